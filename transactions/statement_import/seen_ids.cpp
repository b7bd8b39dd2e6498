/*
 * Remembers which bank transaction ids each account has taken in, as a set of the very lines the
 * file holds. Add and Seen build the same escaped line through LineOf, so loaded lines are
 * compared without being decoded.
 */
#include "transactions/statement_import/seen_ids.h"

#include <vector>

#include "transactions/statement_import/our_files.h"

namespace statement_import {

namespace {

std::string LineOf(const std::string& accountCode, const std::string& id) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string line = accountCode + " ";
    for (char c : id) {
        // Unsigned, since a negative char would give a wrong index into kHex. With account "10",
        // the id "A%1" becomes "10 A%251".
        const auto byte = static_cast<unsigned char>(c);
        if (byte > ' ' && byte < 127 && byte != '%') {
            line += c;
        } else {
            line += '%';
            line += kHex[byte >> 4];
            line += kHex[byte & 15];
        }
    }
    return line;
}

}  // namespace

SeenIds SeenIds::Load(const std::string& dataDirectory) {
    SeenIds seen;
    for (const std::string& line : ReadOurFile(dataDirectory, kSeenIdsFile))
        if (line.size() > 3 && line[2] == ' ') seen.lines_.insert(line);
    return seen;
}

void SeenIds::Save(const std::string& dataDirectory) const {
    WriteOurFile(dataDirectory, kSeenIdsFile, std::vector<std::string>(lines_.begin(), lines_.end()));
}

bool SeenIds::Seen(const std::string& accountCode, const std::string& id) const {
    return !id.empty() && lines_.count(LineOf(accountCode, id)) > 0;
}

void SeenIds::Add(const std::string& accountCode, const std::string& id) {
    if (id.empty()) return;
    // The insert stands first because || would skip it once changed_ is true, and the id would be
    // lost.
    changed_ = lines_.insert(LineOf(accountCode, id)).second || changed_;
}

}  // namespace statement_import
