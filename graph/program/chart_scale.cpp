#include "graph/program/chart_scale.h"

namespace graph {

namespace {
// Single-precision factors, widened.
constexpr double kHeadroom = static_cast<double>(1.2f);
constexpr double kFootroom = static_cast<double>(1.05f);
constexpr double kFarOff = 1e12;
}  // namespace

ChartScale ScaleChart(const ChartData& data, int bars) {
    ChartScale scale{kFarOff, -kFarOff};
    for (int k = 1; k <= bars; ++k) {
        for (int i = 1; i <= data.pointCount; ++i) {
            const double v = data.Value(k, i);
            if (v > scale.yMax) scale.yMax = v;
            if (v < scale.yMin) scale.yMin = v;
        }
    }
    if (scale.yMin == scale.yMax) scale.yMax = scale.yMin + 100;
    // With every value negative the headroom factor would pull the top below the highest bar.
    if (scale.yMax < 0) scale.yMax = 0;
    scale.yMax *= kHeadroom;
    scale.yMin = scale.yMin < 0 ? scale.yMin * kFootroom : 0;
    return scale;
}

}  // namespace graph
