// The two lines the shared routines show for a failed step, by error number.
#pragma once

#include <string>
#include <utility>

namespace ui {

std::pair<std::string, std::string> UtilityErrorLines(int errorNumber);

// Rows 22 and 23 of the left panel get the two lines, row 24 the question; then the
// next key: true for the space bar (try again), false for any other key.
struct Toolkit;
bool AskToRetry(Toolkit& ui, int errorNumber);

}  // namespace ui
