// The texts around a chart's plot: title, value scale, month labels and the mode name, each
// written in the mode's cell grid in the mode's default text colour.
#pragma once

#include "graph/graphics_screen.h"
#include "graph/program/chart_data.h"
#include "graph/program/chart_layout.h"
#include "graph/program/chart_scale.h"
#include "graph/program/display_modes.h"

namespace graph {

// Centred on the plot above it.
void DrawTitle(GraphicsScreen& screen, const ChartData& data);

// Labels on every second row from yMin at the bottom label row to yMax at the top one, each
// with a tick in the strip left of the plot. A label too long for its place is refused.
void DrawValueScale(GraphicsScreen& screen, const ChartScale& scale, const DisplayMode& mode,
                    const ChartLayout& layout);

// On the last row, under every point or fewer when the labels would crowd, each with a tick.
void DrawMonthLabels(GraphicsScreen& screen, const ChartData& data, const DisplayMode& mode,
                     const ChartLayout& layout);

// Ends in column C - 1 of row 1, drawn over whatever the title left there.
void DrawModeName(GraphicsScreen& screen, const DisplayMode& mode);

}  // namespace graph
