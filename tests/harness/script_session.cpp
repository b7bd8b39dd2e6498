/*
 * Gives a test a program directory of its own and a toolkit driven by a scripted backend, then
 * runs the program in it. The constructor makes the directory the program's and writes the two
 * settings files; a test adds books, queues keys on the script, calls RunMeridola and reads the
 * screen or the files. A session made with NextStart works in the directory of an earlier one,
 * which must therefore outlive it.
 */
#include "tests/harness/script_session.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>

#include "shell/main_loop.h"
#include "store/create_data_file.h"
#include "store/dos_path.h"
#include "ui/dos_error.h"
#include "ui/cp437.h"

namespace testing_support {

namespace {

std::filesystem::path MakeTemporaryDirectory() {
    std::random_device random;
    for (;;) {
        auto path = std::filesystem::temp_directory_path() / ("meridola-test-" + std::to_string(random()));
        // create_directory returns false when the name is already there, so another number is
        // tried and two sessions never share a directory by chance.
        if (std::filesystem::create_directory(path)) return path;
    }
}

// The toolkit takes ownership of the script; `keep` is a plain pointer to the same object, valid
// as long as its owner lives.
std::unique_ptr<ui::ScriptBackend> NewScript(ui::ScriptBackend*& keep) {
    auto script = std::make_unique<ui::ScriptBackend>();
    keep = script.get();
    return script;
}

}  // namespace

// script_ is declared before toolkit_ and so is set to null first; NewScript then fills it while
// toolkit_ is built. In the other order the null would wipe out the pointer.
ScriptSession::ScriptSession(const std::string& dataDirectory)
    : directory_(MakeTemporaryDirectory()), script_(nullptr), toolkit_(NewScript(script_)) {
    store::SetProgramDirectory(directory_);
    // Print jobs go to the spool of the session unless a test chooses otherwise.
    ::unsetenv("MERIDOLA_PRINTER");
    toolkit_.printer.home = directory_;
    WriteFile("DFILE.DAT", "\"" + dataDirectory + "\"\r\n\"" + dataDirectory + "\"\r\n");
    WriteFile("MXSCRN.DAT", "1,1,14,7\r\n");
    ui::OrdinaryColours(toolkit_);
}

ScriptSession::ScriptSession(NextStart, const ScriptSession& earlier)
    : directory_(earlier.directory_), ownsDirectory_(false), script_(nullptr), toolkit_(NewScript(script_)) {
    store::SetProgramDirectory(directory_);
    ui::OrdinaryColours(toolkit_);
}

ScriptSession::~ScriptSession() {
    if (!ownsDirectory_) return;
    // The error code keeps remove_all from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(directory_, error);
}

std::string ScriptSession::Line(int row) const { return ui::ScreenLine(toolkit_.console.screen(), row); }

std::string ScriptSession::Utf8At(int row, int column, int length) const {
    std::string text;
    // Goes cell by cell, as one CP437 character may take several bytes in UTF-8: `length` counts
    // columns, not bytes.
    for (int i = 0; i < length; ++i)
        text += ui::Utf8(ui::Cp437ToUnicode(toolkit_.console.CharAt(row, column + i)));
    return text;
}

std::string ScriptSession::TextAt(int row, int column, int length) const {
    return toolkit_.console.TextAt(row, column, length);
}

std::string ScriptSession::Screen() const {
    std::string all;
    for (int row = 1; row <= 25; ++row) all += Line(row) + "\n";
    return all;
}

void ScriptSession::MakeDataDirectory(const std::string& lastUse) {
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (const char* month : kMonths) {
        std::filesystem::create_directories(directory_ / "DATA" / month);
        WriteFile(std::filesystem::path("DATA") / month / "BAN.DAT", "");
    }
    if (!lastUse.empty()) WriteFile("DATA/LAST.DAT", lastUse);
}

void ScriptSession::MakeBooks(const std::string& lastUse) {
    std::filesystem::create_directories(directory_ / "DATA");
    store::WriteNewBooks(toolkit_, "DATA\\");
    WriteFile("DATA/LAST.DAT", lastUse);
    toolkit_.console.ClearScreen();
}

std::string ScriptSession::ReadFile(const std::filesystem::path& relative) const {
    std::ifstream file(directory_ / relative, std::ios::binary);
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void ScriptSession::WriteFile(const std::filesystem::path& relative, const std::string& bytes) const {
    std::filesystem::create_directories((directory_ / relative).parent_path());
    std::ofstream file(directory_ / relative, std::ios::binary | std::ios::trunc);
    file << bytes;
}

// A normal return and an EndProgram exception both count as Quit and give an exit code; only the
// exception leaves a farewell. When the script runs out, `exitCode` keeps the value the caller had
// in it.
Outcome ScriptSession::RunMeridola(int* exitCode) {
    farewell_.clear();
    try {
        const int code = shell::RunMeridola(toolkit_);
        if (exitCode) *exitCode = code;
        return Outcome::Quit;
    } catch (const ui::EndProgram& end) {
        if (exitCode) *exitCode = end.exitCode;
        farewell_ = end.note;
        return Outcome::Quit;
    } catch (const ui::ScriptEnded&) {
        return Outcome::ScriptEnded;
    }
}

}  // namespace testing_support
