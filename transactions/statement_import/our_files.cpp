/*
 * Reads and writes small text files whole, as lists of lines, with a ceiling on how much is read.
 */
#include "transactions/statement_import/our_files.h"

#include "store/data_paths.h"
#include "store/record_file.h"
#include "transactions/statement_import/text_lines.h"

namespace statement_import {

namespace {
constexpr long long kMostBytes = 8 * 1024 * 1024;
}

std::vector<std::string> ReadOurFile(const std::string& dataDirectory, std::string_view name) {
    std::string bytes;
    {
        store::RecordFile file(store::DataFile(dataDirectory, name), 1, store::Access::Read);
        // For an oversized file the ceiling itself serves as the record length, so record 1 is
        // exactly the first 8 MiB. The last line may then be cut short.
        if (file.Size() > kMostBytes) {
            store::RecordFile head(store::DataFile(dataDirectory, name), static_cast<int>(kMostBytes), store::Access::Read);
            bytes = head.Read(1);
        } else {
            bytes = file.ReadAll();
        }
    }
    std::vector<std::string> lines;
    ForEachLine(bytes, [&](std::string_view line) {
        // Blank lines are dropped, so an empty string written below does not come back.
        if (!line.empty()) lines.emplace_back(line);
    });
    return lines;
}

void WriteOurFile(const std::string& dataDirectory, std::string_view name, const std::vector<std::string>& lines) {
    std::string bytes;
    // A line must hold no line break of its own, or it would read back as two.
    for (const std::string& line : lines) bytes += line + "\r\n";
    store::RecordFile(store::DataFile(dataDirectory, name), 1).Replace(bytes);
}

}  // namespace statement_import
