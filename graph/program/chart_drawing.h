// Draws one bar chart on the graphics screen in a display mode: plot, bars, value scale,
// month labels, title, legend and the mode's name.
#pragma once

#include "graph/graphics_screen.h"
#include "graph/program/chart_data.h"
#include "graph/program/chart_settings.h"
#include "graph/program/display_modes.h"

namespace graph {

// Enters `mode` and draws `data` with barsPerMonth and threeD of `settings`. A chart that
// cannot be drawn (no point, a scale label too long for its place, a value the screen cannot
// place) raises ui::DosError 5; the screen then holds a partial picture.
void DrawChart(GraphicsScreen& screen, const ChartData& data, const ChartSettings& settings,
               const DisplayMode& mode);

}  // namespace graph
