/*
 * Turns the raw bytes of a help text into lines, holding the result to kMaxHelpLines with the
 * closing empty line included.
 */
#include "help/help_file.h"

#include <fstream>
#include <iterator>

namespace help {

std::vector<std::string> ReadHelpFile(const std::filesystem::path& path) {
    std::vector<std::string> lines(1);
    std::ifstream file(path, std::ios::binary);
    if (file) {
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == '\x1a') break;
            if (c == '\r') {
                // With 271 lines held, the text after this CR is dropped, which leaves room for
                // the empty line added last.
                if (static_cast<int>(lines.size()) == kMaxHelpLines - 1) break;
                lines.emplace_back();
                ++i;  // the line feed
            } else {
                lines.back() += c;
            }
        }
    }
    lines.emplace_back();  // every text ends with an empty line
    return lines;
}

}  // namespace help
