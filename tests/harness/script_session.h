// Runs the toolkit and meridola headless in a temporary program directory.
#pragma once

#include <filesystem>
#include <string>

#include "ui/script_backend.h"
#include "ui/toolkit.h"

namespace testing_support {

// How a run of meridola ended.
enum class Outcome { Quit, ScriptEnded };

class ScriptSession {
public:
    // A program directory with DFILE.DAT naming `dataDirectory` and MXSCRN.DAT "1,1,14,7".
    explicit ScriptSession(const std::string& dataDirectory = "DATA\\");
    // The next start of the program in the program directory of `earlier`, with a
    // screen and a script of its own; the directory stays `earlier`'s to remove.
    struct NextStart {};
    ScriptSession(NextStart, const ScriptSession& earlier);
    ~ScriptSession();
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    ui::ScriptBackend& script() { return *script_; }
    ui::Toolkit& toolkit() { return toolkit_; }
    ui::Console& console() { return toolkit_.console; }
    const std::filesystem::path& directory() const { return directory_; }

    // Row `row` as UTF-8, a stretch of it, and CP437 text of the screen.
    std::string Line(int row) const;
    std::string Utf8At(int row, int column, int length) const;
    std::string TextAt(int row, int column, int length) const;
    int AttrAt(int row, int column) const { return toolkit_.console.AttrAt(row, column); }
    std::string Screen() const;  // all 25 lines, for failure messages

    // A data directory that holds a data file: the month folders with empty files and
    // LAST.DAT holding `lastUse` (nothing written when empty).
    void MakeDataDirectory(const std::string& lastUse = "11-20-2026");
    // A data directory DATA\ as Create File makes it, last used on `lastUse`.
    void MakeBooks(const std::string& lastUse = "11-20-2026");
    std::string ReadFile(const std::filesystem::path& relative) const;
    void WriteFile(const std::filesystem::path& relative, const std::string& bytes) const;

    // Runs meridola until it quits or the script runs dry.
    Outcome RunMeridola(int* exitCode = nullptr);
    // What the last run left to be written on the terminal once the screen is gone.
    const std::string& farewell() const { return farewell_; }

private:
    std::filesystem::path directory_;
    bool ownsDirectory_ = true;
    ui::ScriptBackend* script_;
    ui::Toolkit toolkit_;
    std::string farewell_;
};

}  // namespace testing_support
