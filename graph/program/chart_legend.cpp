#include "graph/program/chart_legend.h"

#include <array>
#include <cstdint>
#include <span>

namespace graph {

namespace {

// Where the legends go, and the window over the legend's viewport that places their boxes.
struct LegendPlace {
    int row;
    std::array<int, 3> columns;
    float windowLeft;
    float windowBottom;
};

constexpr LegendPlace kNarrow = {2, {13, 22, 32}, 8, 25};
constexpr LegendPlace kBig = {3, {22, 40, 60}, 16, 30};
constexpr LegendPlace kWide = {2, {22, 40, 60}, 16, 25};

// A box starts this far left of its legend (window units) and is 1.5 wide.
constexpr std::array<float, 3> kBoxOffsets = {-4, -3, -1};
constexpr float kBoxWidth = 1.5f;

// How legend k's box looks: the series colour it takes and, in the two-colour modes,
// the tile it is filled with (none: filled solid).
struct LegendBox {
    int colourOf;
    std::span<const std::uint8_t> tile;
};

LegendBox BoxOf(int bars, int series, bool patterns) {
    const std::span<const std::uint8_t> none;
    if (bars == 1) return {2, none};
    if (!patterns) return {series, none};
    if (bars == 2) return series == 1 ? LegendBox{1, none} : LegendBox{2, kChecker};
    switch (series) {
        case 1: return {1, kDiagonalA};
        case 2: return {2, kDiagonalB};
        default: return {2, kChecker};  // the third box is outlined in the second colour
    }
}

}  // namespace

void DrawLegend(GraphicsScreen& screen, const ChartData& data, int bars, const DisplayMode& mode,
                const ChartLayout& layout) {
    const ScreenGeometry& g = screen.geometry();
    const LegendPlace& place = g.columns == 40 ? kNarrow : IsBigMode(g) ? kBig : kWide;
    screen.Viewport(layout.px1, 1, layout.px2, layout.legendHeight - 1);
    screen.Window({place.windowLeft, 0}, {static_cast<float>(g.columns), place.windowBottom},
                  WindowKind::SCREEN_WISE);

    const auto row = static_cast<float>(place.row);
    for (int k = 1; k <= bars; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const int column = place.columns.at(i);
        screen.WriteText(place.row, column, data.legends.at(i), DefaultTextColour(g));

        const float left = static_cast<float>(column) + kBoxOffsets.at(i);
        const LegendBox box = BoxOf(bars, k, mode.patterns);
        const int colour = mode.seriesColours.at(static_cast<std::size_t>(box.colourOf - 1));
        if (box.tile.empty()) {
            screen.Line({left, row}, {left + kBoxWidth, row - 1}, colour, Shape::FILLED_BOX);
        } else {
            screen.Line({left, row}, {left + kBoxWidth, row - 1}, colour, Shape::BOX);
            screen.PatternFill({left + 0.5f, row - 0.5f}, box.tile, colour, colour);
        }
    }
}

}  // namespace graph
