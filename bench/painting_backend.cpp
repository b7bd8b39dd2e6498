/*
 * Measures screen output without a terminal. Each presented screen goes through a painter set up
 * once with xterm's sequences, and only the length of the result is kept. The backup books are
 * made apart from this, through the store.
 */
#include "bench/painting_backend.h"

#include "store/create_data_file.h"
#include "store/dos_path.h"
#include "ui/host_clock.h"

namespace bench {

namespace {

std::string Csi(int a, int b, char final) { return "\x1b[" + std::to_string(a) + ";" + std::to_string(b) + final; }

ui::TerminalStrings Xterm() {
    ui::TerminalStrings s;
    s.moveTo = [](int row, int column) { return Csi(row + 1, column + 1, 'H'); };
    s.right = [](int columns) { return "\x1b[" + std::to_string(columns) + "C"; };
    // Colours 0-7 give codes 30-37 and 8-15 the bright 90-97: colour 9 is 82 + 9 = 91. The
    // background codes lie ten higher.
    s.foreground = [](int colour) { return "\x1b[" + std::to_string(colour < 8 ? 30 + colour : 82 + colour) + "m"; };
    s.background = [](int colour) { return "\x1b[" + std::to_string(colour < 8 ? 40 + colour : 92 + colour) + "m"; };
    s.normal = "\x1b[m";
    s.defaultColours = "\x1b[39;49m";
    s.clear = "\x1b[H\x1b[2J";
    s.colours = 16;
    return s;
}

}  // namespace

PaintingBackend::PaintingBackend(Clock clock) : painter_(Xterm()), clock_(clock) { painter_.SetSize(25, 80); }

void PaintingBackend::Present(const ui::Screen& screen, const ui::Cursor&) {
    bytes += static_cast<long>(painter_.Paint(screen, 0, 0).size());
    ++frames;
}

double PaintingBackend::SecondsSinceMidnight() {
    // The base class must be named here, or the call would come back to this override without end.
    return clock_ == Clock::Host ? ui::HostSecondsSinceMidnight() : ScriptBackend::SecondsSinceMidnight();
}

const std::string kBackupBooks = "BACKUP\\";

void NewBackupBooks(ui::Toolkit& ui, const std::filesystem::path& programDirectory) {
    std::filesystem::remove_all(programDirectory / "BACKUP");
    std::filesystem::create_directories(programDirectory / "BACKUP");
    // Comes after the directory is replaced behind the store's back and before the store writes
    // into it.
    store::ForgetResolvedPaths();
    store::WriteNewBooks(ui, kBackupBooks);
}

}  // namespace bench
