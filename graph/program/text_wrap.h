// Texts broken into lines of a screen's width.
#pragma once

#include <string>
#include <vector>

namespace graph {

// `line` in pieces of at most `width` characters, broken at blanks where it can be (the
// blanks at a break are dropped) and inside a word longer than the width. An empty line
// stays one empty piece.
std::vector<std::string> Wrapped(const std::string& line, int width);

}  // namespace graph
