// The display modes the charts are drawn in: what the menus list and how a chart looks in each.
#pragma once

#include <array>
#include <string_view>

#include "graph/screen_modes.h"

namespace graph {

struct DisplayMode {
    int mode;
    std::string_view listText;  // the line of the mode list
    std::string_view name;
    std::array<int, 3> seriesColours;  // a chart of one bar per month uses the second
    int plotFill;
    int axisColour;
    bool patterns;  // two-colour mode: bars told apart by fill patterns
    int labelRowBottom;
    int labelRowTop;

    // Pixel size, text grid and cell height.
    ScreenGeometry geometry() const { return *FindScreenGeometry(mode); }
};

inline constexpr std::array<DisplayMode, 9> kDisplayModes = {{
    {1, "CGA......................4 COLORS", "CGA", {1, 2, 3}, 0, 1, false, 23, 3},
    {2, "HERCULES.................2 COLORS", "HERCULES", {1, 2, 3}, 0, 1, true, 23, 3},
    {7, "EGA LOW RESOLUTION......16 COLORS", "EGA LOW", {1, 2, 3}, 5, 14, false, 23, 3},
    {8, "EGA MED RESOLUTION......16 COLORS", "EGA MED", {1, 2, 3}, 5, 14, false, 23, 3},
    {9, "EGA HIGH RESOLUTION......4 COLORS", "EGA HIGH", {1, 2, 3}, 5, 14, false, 23, 3},
    {10, "MONOCHROME...............2 COLORS", "MONOCHROME", {1, 2, 3}, 0, 1, true, 23, 3},
    {11, "MCGA HIGH RESOLUTION.....2 COLORS", "MCGA HIGH", {1, 2, 3}, 0, 1, true, 28, 4},
    {12, "VGA.....................16 COLORS", "VGA", {9, 11, 10}, 5, 14, false, 28, 4},
    {13, "MCGA LOW RESOLUTION....256 COLORS", "MCGA LOW", {12, 13, 14}, 5, 5, false, 23, 3},
}};

// The row of mode `mode`, or nullptr when it is not one of the nine.
inline const DisplayMode* FindDisplayMode(int mode) {
    for (const DisplayMode& row : kDisplayModes)
        if (row.mode == mode) return &row;
    return nullptr;
}

}  // namespace graph
