// A script backend that paints every screen shown through the terminal painter with
// xterm's strings, as a terminal would be sent it, and counts the frames and bytes. Its
// clock is the host's, so that what waits on the clock sees time pass as on a terminal,
// or the script backend's fixed one, for counts that are the same at every run.
#pragma once

#include <filesystem>
#include <string>

#include "ui/script_backend.h"
#include "ui/terminal_painter.h"
#include "ui/toolkit.h"

namespace bench {

class PaintingBackend : public ui::ScriptBackend {
public:
    enum class Clock { Host, Fixed };
    explicit PaintingBackend(Clock clock = Clock::Host);
    void Present(const ui::Screen& screen, const ui::Cursor& cursor) override;
    double SecondsSinceMidnight() override;

    long bytes = 0;
    long frames = 0;

private:
    ui::TerminalPainter painter_;
    Clock clock_;
};

// The data directory the copies of the benchmarks go to, "BACKUP\".
extern const std::string kBackupBooks;

// Makes BACKUP\ in `programDirectory` anew, with the files of Create File.
void NewBackupBooks(ui::Toolkit& ui, const std::filesystem::path& programDirectory);

}  // namespace bench
