/*
 * Splits a text into a flat list of items in one forward pass: the outer loop takes a line, the
 * inner loop an item, and `at` only moves ahead. Line ends are not marked in the result, so a
 * caller cannot tell from it where a line ended.
 */
#include "graph/program/text_items.h"

namespace graph {

std::vector<std::string> ReadTextItems(std::string_view text) {
    std::vector<std::string> items;
    std::size_t at = 0;
    const auto atLineEnd = [&] { return at >= text.size() || text[at] == '\n' || text[at] == '\r'; };
    while (at < text.size()) {
        // One line: items separated by commas.
        for (;;) {
            while (at < text.size() && text[at] == ' ') ++at;
            std::string item;
            if (at < text.size() && text[at] == '"') {
                // The search stops at a line feed too, so a quote left open ends with its line and
                // does not swallow the next.
                const std::size_t close = text.find_first_of("\"\n", at + 1);
                const std::size_t end = close == std::string_view::npos ? text.size() : close;
                item = std::string(text.substr(at + 1, end - at - 1));
                if (!item.empty() && item.back() == '\r') item.pop_back();
                at = end;
                if (at < text.size() && text[at] == '"') ++at;
                while (!atLineEnd() && text[at] != ',') ++at;
            } else {
                const std::size_t start = at;
                while (!atLineEnd() && text[at] != ',') ++at;
                item = std::string(text.substr(start, at - start));
            }
            items.push_back(std::move(item));
            if (at < text.size() && text[at] == ',') {
                ++at;
                // After a comma another item follows even at the line end: "A," gives "A" and an
                // empty item.
                continue;
            }
            break;
        }
        if (at < text.size() && text[at] == '\r') ++at;
        if (at < text.size() && text[at] == '\n') ++at;
    }
    return items;
}

}  // namespace graph
