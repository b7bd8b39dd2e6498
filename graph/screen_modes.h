// The pixel sizes, text grids and cell heights of the nine display modes.
#pragma once

#include <optional>

namespace graph {

struct ScreenGeometry {
    int mode;
    int width;       // pixels
    int height;
    int columns;     // text grid; a cell is always 8 pixels wide
    int rows;
    int cellHeight;  // pixel height of one text row
    int colours;     // colour numbers 0 to colours - 1 are the mode's own
};

// The geometry of display mode `mode`, or none when the mode is not one of the nine.
std::optional<ScreenGeometry> FindScreenGeometry(int mode);

}  // namespace graph
