// Timing of drawing a whole chart into the framebuffer, without a window.
#include <benchmark/benchmark.h>

#include "graph/graphics_screen.h"
#include "graph/program/chart_drawing.h"
#include "graph/program/chart_months.h"

namespace {

// A rising series with a ripple, so that neighbouring bars differ: month 1 gives 1000 + 350 + 420
// = 1770, month 2 gives 2540 and month 3 falls back to 2050. Points count from 1, labels from 0.
graph::ChartData YearOfNetWorth() {
    graph::ChartData data;
    data.pointCount = 12;
    for (int i = 1; i <= 12; ++i) {
        data.Value(1, i) = 1000.0 + 350.0 * i + (i % 3) * 420.0;
        data.labels.at(static_cast<std::size_t>(i - 1)) = graph::ChartMonth(i);
    }
    data.legends = {"Y-T-D", "", ""};
    data.title = "NET WORTH";
    return data;
}

void DrawThreeDYearInVga(benchmark::State& state) {
    graph::GraphicsScreen screen({12});
    const graph::ChartData data = YearOfNetWorth();
    graph::ChartSettings settings;
    settings.barsPerMonth = 1;
    settings.threeD = 1;
    const graph::DisplayMode& mode = *graph::FindDisplayMode(12);
    graph::DrawChart(screen, data, settings, mode);  // reads the font once
    for (auto _ : state) {
        graph::DrawChart(screen, data, settings, mode);
        // Reading a pixel back gives the benchmark a result that depends on the drawing.
        benchmark::DoNotOptimize(screen.Pixel(300, 300));
    }
}
BENCHMARK(DrawThreeDYearInVga)->Unit(benchmark::kMillisecond);

// The same drawing with three bars a month.
void DrawThreeSeriesInHercules(benchmark::State& state) {
    graph::GraphicsScreen screen({2});
    graph::ChartData data = YearOfNetWorth();
    for (int i = 1; i <= 12; ++i) {
        // The second series climbs from 800 to 9600 while the third falls from 4700 to 1400, so
        // they cross within the year.
        data.Value(2, i) = 800.0 * i;
        data.Value(3, i) = 5000.0 - 300.0 * i;
    }
    graph::ChartSettings settings;
    settings.barsPerMonth = 3;
    const graph::DisplayMode& mode = *graph::FindDisplayMode(2);
    // Drawn once untimed, so the font reading stays out of the loop here too.
    graph::DrawChart(screen, data, settings, mode);
    for (auto _ : state) {
        graph::DrawChart(screen, data, settings, mode);
        benchmark::DoNotOptimize(screen.Pixel(300, 100));
    }
}
BENCHMARK(DrawThreeSeriesInHercules)->Unit(benchmark::kMillisecond);

}  // namespace
