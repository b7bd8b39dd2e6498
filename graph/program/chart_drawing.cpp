/*
 * Takes one chart from checked input to finished picture. The values are scaled before the mode is
 * entered; then the layout is worked out from the mode's geometry, the plot's viewport and window
 * are set for the bars, and the texts follow. The steps share the screen's current viewport,
 * window and palette, so their order matters.
 */
#include "graph/program/chart_drawing.h"

#include <cstdint>

#include "graph/program/chart_bars.h"
#include "graph/program/chart_labels.h"
#include "graph/program/chart_layout.h"
#include "graph/program/chart_legend.h"
#include "graph/program/chart_scale.h"
#include "ui/dos_error.h"

namespace graph {

namespace {

constexpr int kRefused = 5;

// Mode 11 shows its two colours as these, blue * 65536 + green * 256 + red.
constexpr int kPaletteMode = 11;
constexpr std::int64_t kBackdrop = 30 * 65536 + 28 * 256 + 8;
constexpr std::int64_t kForeground = 47 * 65536 + 36 * 256 + 8;

}  // namespace

void DrawChart(GraphicsScreen& screen, const ChartData& data, const ChartSettings& settings,
               const DisplayMode& mode) {
    const int bars = settings.barsPerMonth;
    if (data.pointCount < 1 || data.pointCount > ChartData::kPoints) {
        throw ui::DosError(kRefused, "no points to chart");
    }
    if (bars < 1 || bars > ChartData::kSeries) throw ui::DosError(kRefused, "bars per month out of range");
    const ChartScale scale = ScaleChart(data, bars);

    screen.EnterMode(mode.mode);
    const ScreenGeometry& g = screen.geometry();
    screen.Viewport(1, 1, g.width - 1, g.height - 1, 0);
    const ChartLayout layout = LayOutChart(g);
    // Has to follow EnterMode, which puts back the default palette.
    if (mode.mode == kPaletteMode) {
        screen.PaletteEntry(0, kBackdrop);
        screen.PaletteEntry(1, kForeground);
    }
    screen.Viewport(layout.px1, layout.py1, layout.px2, layout.py2, mode.plotFill, mode.axisColour);
    // The x range stops at the right edge of the last single bar: 12 points span 0 to 11.75.
    screen.Window({0, World(scale.yMin)}, {World(data.pointCount - 0.25), World(scale.yMax)}, WindowKind::UPWARD);
    // Bars need the plot's window, which DrawValueScale replaces with its own.
    DrawBars(screen, data, bars, settings.threeD == 1, mode, scale);

    DrawTitle(screen, data);
    DrawValueScale(screen, scale, mode, layout);
    DrawMonthLabels(screen, data, mode, layout);
    DrawLegend(screen, data, bars, mode, layout);
    DrawModeName(screen, mode);
}

}  // namespace graph
