// The legend above a chart: each series' name with a small box drawn as its bars are.
#pragma once

#include "graph/graphics_screen.h"
#include "graph/program/chart_data.h"
#include "graph/program/chart_layout.h"
#include "graph/program/display_modes.h"

namespace graph {

void DrawLegend(GraphicsScreen& screen, const ChartData& data, int bars, const DisplayMode& mode,
                const ChartLayout& layout);

}  // namespace graph
