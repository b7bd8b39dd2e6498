/*
 * Takes a statement from the name the user typed to bytes of a known format. StatementPath makes
 * the host path, ReadStatementFile loads the bytes or gives a refusal to show, and DetectFormat
 * picks the reader from the start of the content. The three share no state; the caller passes the
 * result of one to the next, and looks at the refusal before using the bytes.
 */
#include "transactions/statement_import/statement_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "store/host_files.h"
#include "transactions/statement_import/text_lines.h"

namespace statement_import {

namespace {

std::string Upper(std::string_view text) {
    std::string upper;
    for (char c : text) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return upper;
}

// Recognises QIF without a header: each of the first 40 lines that are not empty must start with a
// field letter or be "^", with at least one "^" among them. "D03/12/2026", "T-5.00" and "^" give
// two coded lines and one end, which matches the three lines counted.
bool LooksLikeQif(std::string_view head) {
    int coded = 0;
    int ends = 0;
    int lines = 0;
    ForEachLine(head, [&](std::string_view line) {
        if (line.empty() || ++lines > 40) return;
        if (line == "^") ++ends;
        else if (std::string_view("DTUPMNCLSEA$").find(line.front()) != std::string_view::npos) ++coded;
    });
    // `lines` goes on to 41 and beyond in longer text while the other two stop, hence the min.
    return ends > 0 && coded + ends == std::min(lines, 40);
}

}  // namespace

std::filesystem::path StatementPath(std::string_view typed, const std::filesystem::path& home,
                                    const std::filesystem::path& workingDirectory) {
    const auto first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // Cuts blanks from both ends. A character other than a blank was found above, so the second
    // search finds one too.
    typed = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
    if (typed == "~" || typed.starts_with("~/")) {
        if (home.empty()) return {};
        // Both "~" and "~/" are the home directory itself.
        return typed.size() <= 2 ? home : home / typed.substr(2);
    }
    if (typed.front() == '/') return std::filesystem::path(typed);
    return workingDirectory / typed;
}

StatementFile ReadStatementFile(const std::filesystem::path& path) {
    StatementFile file;
    // Not following the name into a pipe or device: opened without waiting, then looked at.
    store::HostFile fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        // errno still holds the reason from open, as nothing that could change it runs in between.
        file.refusal = errno == ENOENT || errno == ENOTDIR ? "File not found"
                       : errno == EACCES                   ? "File may not be read"
                                                           : "File cannot be read";
        return file;
    }
    struct stat status {};
    // Asks about the opened descriptor, not the name, so the file examined is the one read even if
    // the name is replaced meanwhile.
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        file.refusal = S_ISDIR(status.st_mode) ? "That is a folder, not a file" : "Not a file";
        return file;
    }
    if (status.st_size > static_cast<off_t>(kMostStatementBytes)) {
        file.refusal = "File too large for a statement";
        return file;
    }
    try {
        // One byte more than the size just seen, so that a file at the limit which has grown since
        // then exceeds it and is refused below.
        file.bytes = store::ReadAllAt(fd.get(), static_cast<std::size_t>(status.st_size) + 1, 0);
    } catch (...) {
        file.refusal = "File cannot be read";
        file.bytes.clear();
        return file;
    }
    if (file.bytes.size() > kMostStatementBytes) {
        file.refusal = "File too large for a statement";
        file.bytes.clear();
    } else if (file.bytes.empty()) {
        file.refusal = "The file is empty";
    }
    return file;
}

StatementFormat DetectFormat(std::string_view bytes, const std::filesystem::path& name) {
    // Only the first 4096 bytes after a byte order mark are examined, however long the file is.
    const std::string_view head = WithoutByteOrderMark(bytes).substr(0, 4096);
    const std::string upper = Upper(head);
    if (upper.find("OFXHEADER") != std::string::npos || upper.find("<OFX>") != std::string::npos)
        return StatementFormat::Ofx;
    const auto first = upper.find_first_not_of(" \t\r\n");
    if (first != std::string::npos) {
        const std::string_view start = std::string_view(upper).substr(first);
        if (start.starts_with("!TYPE") || start.starts_with("!ACCOUNT") || start.starts_with("!OPTION") ||
            start.starts_with("!CLEAR"))
            return StatementFormat::Qif;
    }
    // Text with a zero byte, or nothing but blanks, stays unknown whatever its name ends in.
    if (head.find('\0') != std::string_view::npos || first == std::string::npos) return StatementFormat::Unknown;
    // Tried before the separators, because a QIF total such as "T1,234.50" holds a comma and would
    // pass for CSV.
    if (LooksLikeQif(head)) return StatementFormat::Qif;
    if (head.find_first_of(",;\t|") != std::string_view::npos) return StatementFormat::Csv;
    // Reached only by text without any separator, where the content gives no further clue.
    const std::string ending = Upper(name.extension().string());
    if (ending == ".OFX" || ending == ".QFX") return StatementFormat::Ofx;
    if (ending == ".QIF") return StatementFormat::Qif;
    if (ending == ".CSV") return StatementFormat::Csv;
    return StatementFormat::Unknown;
}

}  // namespace statement_import
