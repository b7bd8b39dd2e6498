/*
 * Breaks a line greedily: each round cuts off the longest piece that fits and carries the rest on.
 */
#include "graph/program/text_wrap.h"

namespace graph {

std::vector<std::string> Wrapped(const std::string& line, int width) {
    const auto most = static_cast<std::size_t>(width > 0 ? width : 1);
    std::vector<std::string> pieces;
    std::string rest = line;
    while (rest.size() > most) {
        // The search includes index `most`, so a word that exactly fills the width stays whole:
        // "abc de" at 3 cuts at 3.
        std::size_t cut = rest.rfind(' ', most);
        std::size_t next = cut;
        if (cut == std::string::npos || cut == 0) {
            cut = most;  // one word longer than the line
            next = most;
        }
        pieces.push_back(rest.substr(0, cut));
        next = rest.find_first_not_of(' ', next);
        rest = next == std::string::npos ? std::string() : rest.substr(next);
    }
    pieces.push_back(rest);
    return pieces;
}

}  // namespace graph
