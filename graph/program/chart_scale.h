// The vertical extent of a chart in value units, with room above the highest bar.
#pragma once

#include "graph/program/chart_data.h"

namespace graph {

struct ChartScale {
    double yMin;
    double yMax;
};

// Over series 1 to `bars` and points 1 to pointCount. The plot always shows the base line 0.
ChartScale ScaleChart(const ChartData& data, int bars);

}  // namespace graph
