/*
 * Places texts by character cell and their ticks by window coordinates, two systems that have to
 * agree. DrawValueScale and DrawMonthLabels each set a viewport and window for their strip and
 * leave them behind, so later drawing cannot rely on the plot's.
 */
#include "graph/program/chart_labels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "graph/program/axis_value.h"
#include "ui/text.h"

namespace graph {

namespace {

constexpr float kLabelEnd = 0.2f;       // scale labels end in column C / 5 - 1
constexpr float kFirstMonth = 0.225f;   // month labels run from column C x 0.225 ...
constexpr float kLastMonth = 0.95f;     // ... to C x 0.95
constexpr double kTickOffset = 0.35;    // under the middle of a point's bars
constexpr std::size_t kShortenFrom = 7; // 40-column labels this long lose their last 3 characters

int Int(double x) { return static_cast<int>(std::floor(x)); }

bool Narrow(const ScreenGeometry& g) { return g.columns == 40; }

}  // namespace

void DrawTitle(GraphicsScreen& screen, const ChartData& data) {
    const ScreenGeometry& g = screen.geometry();
    const int row = IsBigMode(g) ? 2 : 1;
    // A 20-character title starts at column 38 of 80, or at 14 of 40.
    const auto half = static_cast<int>(ui::Trimmed(data.title).size() / 2);
    const int column = (Narrow(g) ? 24 : 48) - half;
    screen.WriteText(row, column, data.title, DefaultTextColour(g));
}

void DrawValueScale(GraphicsScreen& screen, const ChartScale& scale, const DisplayMode& mode,
                    const ChartLayout& layout) {
    const ScreenGeometry& g = screen.geometry();
    const int colour = DefaultTextColour(g);
    screen.Viewport(layout.scaleX1, layout.py1, layout.scaleX2, layout.py2);
    screen.Window({0, World(scale.yMin)}, {1, World(scale.yMax)}, WindowKind::SCREEN_WISE);

    const int bottom = mode.labelRowBottom;
    const int top = mode.labelRowTop;
    // Maps a row to its value along a straight line: with rows 21 to 3 and a scale of 0 to 900,
    // step is -50 and shift 1050, so row 19 gives 100.
    const double step = (scale.yMin - scale.yMax) / (bottom - top);
    const double shift = scale.yMin - bottom * step;
    for (int r = bottom; r >= top; r -= 2) {
        const double value = r * step + shift;
        std::string label = ui::Trimmed(FormatAxisValue(value));
        // Cuts "123,456" to "123,", with the comma left at the end.
        if (Narrow(g) && label.size() >= kShortenFrom) label.resize(label.size() - 3);
        // On 80 columns a 5-character label fills columns 11 to 15; one of 16 characters would
        // start at 0, outside the 1-based grid.
        const int column = Int(g.columns * static_cast<double>(kLabelEnd) - static_cast<double>(label.size()));
        screen.WriteText(r, column, label, colour);
        screen.Line({0, World(value)}, {1, World(value)}, mode.axisColour);
    }
}

void DrawMonthLabels(GraphicsScreen& screen, const ChartData& data, const DisplayMode& mode,
                     const ChartLayout& layout) {
    const ScreenGeometry& g = screen.geometry();
    const int colour = DefaultTextColour(g);
    const int n = data.pointCount;
    screen.Viewport(layout.px1, layout.monthY1, layout.px2, layout.monthY2);
    // The same x range and pixel columns as the plot, so the ticks line up with the bars.
    screen.Window({0, 0}, {World(n - 0.25), 1}, WindowKind::SCREEN_WISE);

    const double first = g.columns * static_cast<double>(kFirstMonth);
    const double last = g.columns * static_cast<double>(kLastMonth);
    const double perPoint = (last - first) / (n - 0.25);
    std::size_t longest = 0;
    for (int i = 1; i <= n; ++i) {
        longest = std::max(longest, ui::Trimmed(data.labels.at(static_cast<std::size_t>(i - 1))).size());
    }
    const int width = Narrow(g) ? 25 : 50;
    // Past n the count no longer matters: only the first point is labelled.
    const double crowd = static_cast<double>(n) * static_cast<double>(longest) / width;
    // 12 labels of 3 characters give 36 / 50 on a wide grid, so step 1; on 40 columns 36 / 25
    // gives step 2, every other point.
    const int every = Int(std::min(crowd, static_cast<double>(n))) + 1;

    for (int i = 0; i <= n - 1; i += every) {
        // The offset is rounded before the sum: with 12 points on 80 columns, i = 1 gives 4.94,
        // then 5, then column 23.
        const double column = std::min(Nearest(Nearest(i * perPoint) + first), Nearest(last));
        screen.Line({World(i + kTickOffset), 0}, {World(i + kTickOffset), 1}, mode.axisColour);
        screen.WriteText(mode.labelRowBottom + 2, static_cast<int>(column),
                         ui::Trimmed(data.labels.at(static_cast<std::size_t>(i))), colour);
    }
}

void DrawModeName(GraphicsScreen& screen, const DisplayMode& mode) {
    const ScreenGeometry& g = screen.geometry();
    // On 80 columns an 8-character name fills columns 72 to 79.
    screen.WriteText(1, g.columns - static_cast<int>(mode.name.size()), mode.name, DefaultTextColour(g));
}

}  // namespace graph
