/*
 * Reads and rewrites two small text files of settings. Both readers take their lines from
 * ReadLines and throw ConfigError when the file cannot be opened or its content cannot be used.
 * Both writers build the whole text in memory and pass it to RewriteTextFile, whose errors go to
 * the error handler in force.
 */
#include "store/config_files.h"

#include <charconv>
#include <fstream>

#include "store/dos_path.h"
#include "store/file_faults.h"
#include "store/host_files.h"
#include "ui/error_handling.h"
#include "ui/text.h"

namespace store {

namespace {

std::vector<std::string> ReadLines(const std::string& dosPath) {
    std::ifstream file(HostPath(dosPath), std::ios::binary);
    if (!file) throw ConfigError(dosPath + ": cannot be opened");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        // The file is opened in binary and getline takes off only the LF, so the CR of a CR LF
        // pair is cut here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // The loop ends alike at the end of the file and on a read error; only bad() tells them apart,
    // so a half-read file is not taken for a whole one.
    if (file.bad()) throw ConfigError(dosPath + ": cannot be read");
    return lines;
}

// A line `"C:\BOOKS\" x` has its quotes at 0 and 10, so substr(1, 9) gives `C:\BOOKS\`. Without a
// closing quote the rest of the line counts.
std::string LineText(std::string_view line) {
    const auto open = line.find('"');
    if (open != std::string_view::npos) {
        const auto close = line.find('"', open + 1);
        line = line.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
    }
    return ui::Trimmed(line);
}

}  // namespace

DataDirectoryList ReadDataDirectoryList(const std::string& dosPath) {
    const auto lines = ReadLines(dosPath);
    DataDirectoryList list;
    if (!lines.empty()) list.current = LineText(lines.front());
    // An empty file, a blank first line and an empty pair of quotes all end here, since each
    // leaves `current` empty.
    if (list.current.empty()) throw ConfigError(dosPath + ": names no data directory on its first line");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string known = LineText(lines[i]);
        if (!known.empty()) list.known.push_back(std::move(known));
    }
    return list;
}

std::array<int, 4> ReadColourFile(const std::string& dosPath) {
    const auto lines = ReadLines(dosPath);
    std::array<int, 4> colours{};
    std::string_view rest = lines.empty() ? std::string_view{} : std::string_view{lines.front()};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const auto comma = rest.find(',');
        const std::string item = ui::Trimmed(rest.substr(0, comma));
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), colours[i]);
        // from_chars stops at the first character that is no digit, so `end` must reach the item's
        // end: "7x" is refused although 7 was read. A line "1,2,3" leaves nothing for the fourth
        // round and fails as an empty item.
        if (item.empty() || error != std::errc{} || end != item.data() + item.size() || colours[i] < 0 ||
            colours[i] > 15)
            throw ConfigError(dosPath + ": four colour numbers 0-15 separated by commas expected");
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return colours;
}

namespace {

// Replaces the file's whole text in one step under the error handler in force. The text
// goes to a new file first, so a failed write leaves the old file as it was.
void RewriteTextFile(const std::string& dosPath, const std::string& text) {
    ui::RunStep(ui::Step::Write, [&] {
        CheckFileFault(FileCall::Open);
        CheckFileFault(FileCall::Write);
        ReplaceHostFile(HostPath(dosPath), text);
    });
}

}  // namespace

void WriteDataDirectoryList(const DataDirectoryList& list, const std::string& dosPath) {
    std::string text = "\"" + list.current + "\"\r\n";
    for (const auto& known : list.known) text += "\"" + known + "\"\r\n";
    RewriteTextFile(dosPath, text);
}

void WriteColourFile(const std::array<int, 4>& colours, const std::string& dosPath) {
    RewriteTextFile(dosPath, std::to_string(colours[0]) + "," + std::to_string(colours[1]) + "," +
                                 std::to_string(colours[2]) + "," + std::to_string(colours[3]) + "\r\n");
}

}  // namespace store
