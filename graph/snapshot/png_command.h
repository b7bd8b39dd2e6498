// orvex --png FILE ...: one chart drawn with the graph program's own loading and drawing,
// without a window, written as a PNG file.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "store/program_home.h"

namespace graph {

// `words` are all the program's arguments. The program directory is found as a start finds
// it, but a new one is not filled and the working directory stays, so that FILE and a
// --books path are the user's paths. The books are only read, under the books' lock as a
// reader, and FILE may not lie inside them; it is replaced whole. The demonstration needs no
// books. Returns 0 when written, 1 when the books cannot be read, the chart not drawn or
// FILE not written (one line on `err`), 2 for a wrong argument (a line saying what is
// wrong, then the usage line). Notices of damaged files go to `err` as well.
int RunPngCommand(const std::vector<std::string>& words, const store::HomeEnvironment& environment, std::FILE* err);

}  // namespace graph
