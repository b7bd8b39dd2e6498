// The colours of a help box over a chart, chosen for the mode's own palette.
#pragma once

#include "graph/graphics_screen.h"
#include "ui/toolkit.h"

namespace graph {

struct HelpColours {
    int foreground;
    int background;
};

// The inverse of the main screen (mainBackground on mainForeground) when the mode has both
// colour numbers and shows them far enough apart to read; otherwise the mode's darkest
// colour on its brightest. `screen` must be in a graphics mode.
HelpColours ChooseHelpColours(const GraphicsScreen& screen, const ui::Colours& colours);

// How far apart two shown colours (0xAARRGGBB) are to the eye: 1 for the same, 21 for black
// and white (the ratio of their relative luminances, each plus 0.05).
double ContrastRatio(std::uint32_t first, std::uint32_t second);

}  // namespace graph
