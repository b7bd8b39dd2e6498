// Arbitrary bytes as the data-directory list, the colour file and the last-use file. A bad
// configuration file is a ConfigError; anything read must be what the callers expect of it.
// A last-use text that passes the date check is a possible date, and the month that
// start-up compares is the month of that date.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/sandbox.h"
#include "common/program_state.h"
#include "store/config_files.h"
#include "store/dos_path.h"
#include "store/last_use_file.h"
#include "ui/date_text.h"

namespace {

using fuzzing::Put;
using fuzzing::Require;

namespace fs = std::filesystem;


// A path as read: trimmed, without quotes or line ends.
void RequireClean(const std::string& path) {
    Require(path.find_first_of("\"\n") == std::string::npos, "no quote or line end in a path");
    Require(path.empty() || (path.front() != ' ' && path.back() != ' '), "a path is trimmed");
}

// A date text that passes the check: a possible date, which formats as MM-DD-YYYY and
// reads back as itself, and whose month is the one start-up compares.
void RequireDateCheck(std::string_view text) {
    const auto date = ui::ParseDateText(text);
    if (!date) return;
    Require(date->ok() && date->year() >= std::chrono::year{1980} && date->year() <= std::chrono::year{2099},
            "a possible date of 1980-2099");
    const std::string formatted = ui::FormatDateText(*date);
    Require(formatted.size() == 10 && ui::ParseDateText(formatted) == date, "the date text reads back as the date");
    // Start-up keeps a loosely written last use (" 12-1-2026") as the date text of its date.
    Require(common::MonthOf(formatted) == static_cast<int>(static_cast<unsigned>(date->month())),
            "start-up reads the month of the date");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static fuzzing::ProgramDirectory sandbox;
    fuzzing::InputScope run;
    const std::string text(reinterpret_cast<const char*>(bytes), size);

    Put(sandbox.directory / "DFILE.DAT", text);
    try {
        const store::DataDirectoryList list = store::ReadDataDirectoryList();
        Require(!list.current.empty(), "a list names its current directory");
        RequireClean(list.current);
        for (const std::string& known : list.known) {
            Require(!known.empty(), "no empty known directory");
            RequireClean(known);
        }
    } catch (const store::ConfigError&) {
    }

    Put(sandbox.directory / "MXSCRN.DAT", text);
    try {
        for (int colour : store::ReadColourFile()) Require(colour >= 0 && colour <= 15, "a colour is 0-15");
    } catch (const store::ConfigError&) {
    }

    // LAST.DAT holds one record of 10 bytes; a short file reads as zero bytes after its end.
    const fs::path books = sandbox.directory / "BOOKS";
    fs::create_directories(books);
    Put(books / "LAST.DAT", text);
    const std::string lastUse = store::ReadLastUse("BOOKS\\");
    Require(lastUse.size() == 10, "the last-use record is 10 bytes");
    std::string record = text.substr(0, 10);
    record.resize(10, '\0');
    Require(lastUse == record, "the last-use record is the file's first 10 bytes");
    Require(fuzzing::Get(books / "LAST.DAT") == text, "reading the last use writes nothing");
    RequireDateCheck(lastUse);
    RequireDateCheck(text);
    return 0;
}
