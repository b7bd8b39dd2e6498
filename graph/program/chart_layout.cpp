/*
 * Derives the chart's pixel rectangles from a mode's width and height, and holds the rounding and
 * range checks the drawing code shares. Plot edges are rounded down first; the scale and month
 * strips are then taken from those whole-pixel edges, not from the screen size.
 */
#include "graph/program/chart_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/dos_error.h"

namespace graph {

namespace {

constexpr int kRefused = 5;

// The layout's factors are single-precision constants; the products are formed in binary64,
// which is why 200 x 0.9 gives 179 and not 180.
constexpr float kLeft = 0.21f;
constexpr float kRight = 0.93f;
constexpr float kTop = 0.1f;
constexpr float kBottom = 0.9f;
constexpr float kTopBig = 0.12f;
constexpr float kBottomBig = 0.91f;
constexpr float kScaleFrom = 0.96f;
constexpr float kScaleTo = 0.99f;
constexpr float kMonthFrom = 1.005f;
constexpr float kMonthTo = 1.02f;

int Int(double x) { return static_cast<int>(std::floor(x)); }

int Times(int pixels, float factor) { return Int(pixels * static_cast<double>(factor)); }

int NearestTimes(int pixels, float factor) {
    return static_cast<int>(Nearest(pixels * static_cast<double>(factor)));
}

}  // namespace

bool IsBigMode(const ScreenGeometry& g) { return g.width == 640 && g.height == 480; }

ChartLayout LayOutChart(const ScreenGeometry& g) {
    const bool big = IsBigMode(g);
    ChartLayout layout{};
    layout.px1 = Times(g.width, kLeft);
    layout.px2 = Times(g.width, kRight);
    layout.py1 = Times(g.height, big ? kTopBig : kTop);
    layout.py2 = Times(g.height, big ? kBottomBig : kBottom);
    // At width 640 px1 is 134, so the scale strip runs from 129 to 133, just left of the plot.
    layout.scaleX1 = NearestTimes(layout.px1, kScaleFrom);
    layout.scaleX2 = NearestTimes(layout.px1, kScaleTo);
    layout.monthY1 = NearestTimes(layout.py2, kMonthFrom);
    layout.monthY2 = NearestTimes(layout.py2, kMonthTo);
    // Divides the factor back out of the floored edge: 436 / 0.91 gives 479 on a 480-line screen.
    layout.legendHeight = Int(layout.py2 / static_cast<double>(big ? kBottomBig : kBottom));
    return layout;
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
double Nearest(double x) {
    const double down = std::floor(x);
    const double fraction = x - down;
    if (fraction < 0.5) return down;
    if (fraction > 0.5) return down + 1;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

float World(double x) {
    // Tested before the cast, as converting a double beyond float's range is undefined; NaN is
    // refused here too.
    if (!std::isfinite(x) || std::fabs(x) > std::numeric_limits<float>::max()) {
        throw ui::DosError(kRefused, "value beyond the graphics screen's range");
    }
    return static_cast<float>(x);
}

// 2 colours give 1, 4 give 3, and 256 still give 15.
int DefaultTextColour(const ScreenGeometry& g) { return std::min(g.colours, 16) - 1; }

}  // namespace graph
