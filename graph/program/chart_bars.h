// The bars of a chart, drawn in the plot area's window: one month's bars stand on
// x from b - 1 to the right of point b.
#pragma once

#include "graph/graphics_screen.h"
#include "graph/program/chart_data.h"
#include "graph/program/chart_scale.h"
#include "graph/program/display_modes.h"

namespace graph {

// `bars` series side by side, or single bars in 3D when `threeD` and no value lies below 0.
void DrawBars(GraphicsScreen& screen, const ChartData& data, int bars, bool threeD, const DisplayMode& mode,
              const ChartScale& scale);

}  // namespace graph
