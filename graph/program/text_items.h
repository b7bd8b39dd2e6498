// The item reader of the graph program's text files: its help pages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace graph {

// Every item of `text`: blanks before an item are skipped; an item that begins with a double
// quote runs to the next double quote (the quotes dropped, anything after it up to the comma
// or line end ignored); any other item ends at a comma or at the end of the line. An empty
// line is one empty item. CR LF and LF both end a line.
std::vector<std::string> ReadTextItems(std::string_view text);

}  // namespace graph
