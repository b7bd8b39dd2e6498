/*
 * Looks up a display mode's geometry in a fixed table and returns a copy of the row, or none.
 */
#include "graph/screen_modes.h"

#include <array>

namespace graph {
namespace {

// In each row columns * 8 is the width and rows * cellHeight the height: mode 9 has 25 * 14 = 350.
constexpr std::array<ScreenGeometry, 9> kGeometries = {{
    {1, 320, 200, 40, 25, 8, 4},
    {2, 640, 200, 80, 25, 8, 2},
    {7, 320, 200, 40, 25, 8, 16},
    {8, 640, 200, 80, 25, 8, 16},
    {9, 640, 350, 80, 25, 14, 16},
    {10, 640, 350, 80, 25, 14, 2},
    {11, 640, 480, 80, 30, 16, 2},
    {12, 640, 480, 80, 30, 16, 16},
    {13, 320, 200, 40, 25, 8, 256},
}};

}  // namespace

std::optional<ScreenGeometry> FindScreenGeometry(int mode) {
    for (const ScreenGeometry& g : kGeometries) {
        if (g.mode == mode) return g;
    }
    return std::nullopt;
}

}  // namespace graph
