#include "graph/program/chart_bars.h"

#include <array>
#include <cstdint>
#include <span>

#include "graph/program/chart_layout.h"

namespace graph {

namespace {

constexpr double kBase = 0;
constexpr double kDepthFactor = static_cast<double>(0.15f);

// One bar of a month: its box's edges left of b, and the tile that marks it in the
// two-colour modes (none: drawn filled there too).
struct BarShape {
    double left;
    double right;
    std::span<const std::uint8_t> tile;
    double fillX;  // where the pattern fill starts, left of b
};

constexpr std::array<BarShape, 2> kTwoBars = {{
    {1, 0.64, {}, 0},
    {0.6, 0.24, kChecker, 0.42},
}};
constexpr std::array<BarShape, 3> kThreeBars = {{
    {1, 0.8, kDiagonalA, 0.9},
    {0.75, 0.55, kDiagonalB, 0.65},
    {0.5, 0.3, kChecker, 0.4},
}};

const BarShape& ShapeOf(int bars, int series) {
    const auto i = static_cast<std::size_t>(series - 1);
    return bars == 2 ? kTwoBars.at(i) : kThreeBars.at(i);
}

Point At(double x, double y) { return {World(x), World(y)}; }

int SeriesColour(const DisplayMode& mode, int series) {
    return mode.seriesColours.at(static_cast<std::size_t>(series - 1));
}

void DrawThreeDBar(GraphicsScreen& screen, int b, double h, double& depth, int colour, int axis) {
    // A bar lower than twice the depth thins it, for itself and for every bar after it.
    if (h / 2 < depth) depth = h / 2;
    screen.Line(At(b - 1, kBase), At(b - 0.55, h), colour, Shape::FILLED_BOX);
    screen.Line(At(b - 0.55, h), At(b - 0.3, h + depth), colour);
    screen.Line(At(b - 1, h), At(b - 0.75, h + depth), colour);
    screen.Line(At(b - 0.55, kBase), At(b - 0.3, kBase + depth), colour);
    screen.LineOn(At(b - 0.3, h + depth), colour);
    screen.LineOn(At(b - 0.75, h + depth), colour);
    screen.Line(At(b - 0.25, kBase + depth), At(b + 0.45, kBase + depth), axis);
}

void DrawGroupedBar(GraphicsScreen& screen, int b, double h, const BarShape& shape, int colour, bool patterns) {
    const Point from = At(b - shape.left, kBase);
    const Point to = At(b - shape.right, h);
    if (!patterns || shape.tile.empty()) {
        screen.Line(from, to, colour, Shape::FILLED_BOX);
        return;
    }
    // The outline bounds the fill, so the fill is drawn in the outline's own colour.
    screen.Line(from, to, colour, Shape::BOX);
    screen.PatternFill(At(b - shape.fillX, kBase + h / 2), shape.tile, colour, colour);
}

}  // namespace

void DrawBars(GraphicsScreen& screen, const ChartData& data, int bars, bool threeD, const DisplayMode& mode,
              const ChartScale& scale) {
    const int n = data.pointCount;
    double depth = 0;
    if (bars == 1 && threeD) depth = kDepthFactor * (scale.yMax - kBase) / (n - 0.25);
    const bool inThreeD = bars == 1 && threeD && scale.yMin >= 0;

    for (int b = 1; b <= n; ++b) {
        if (bars == 1) {
            const double h = data.Value(1, b);
            if (inThreeD) {
                DrawThreeDBar(screen, b, h, depth, SeriesColour(mode, 2), mode.axisColour);
            } else {
                screen.Line(At(b - 1, kBase), At(b - 0.25, h), SeriesColour(mode, 2), Shape::FILLED_BOX);
            }
            continue;
        }
        for (int k = 1; k <= bars; ++k) {
            DrawGroupedBar(screen, b, data.Value(k, b), ShapeOf(bars, k), SeriesColour(mode, k), mode.patterns);
        }
    }
}

}  // namespace graph
