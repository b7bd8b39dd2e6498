// Timing of the display window's redraw of a whole 640x480 framebuffer, and of a pattern fill
// of a whole plot area. The window opens on SDL's offscreen driver, so no display is needed.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "graph/graphics_screen.h"
#include "graph/window/window_backend.h"

namespace {

void RedrawWholeFramebuffer(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    graph::GraphicsScreen screen({12});
    auto window = graph::DisplayWindow::Open(screen, {.width = 640, .height = 480});
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    screen.EnterMode(12);
    screen.Line({0, 0}, {639, 479}, 5, graph::Shape::FILLED_BOX);
    const ui::Screen text{};
    const ui::Cursor cursor{};
    int colour = 0;
    for (auto _ : state) {
        // One changed pixel makes the window take the whole framebuffer again.
        screen.Line({320, 240}, {320, 240}, colour = (colour + 1) % 16);
        window->Present(text, cursor);
    }
}
BENCHMARK(RedrawWholeFramebuffer)->Unit(benchmark::kMillisecond);

void PatternFillOfThePlotArea(benchmark::State& state) {
    graph::GraphicsScreen screen({12});
    screen.EnterMode(12);
    for (auto _ : state) {
        state.PauseTiming();
        screen.Viewport(134, 57, 595, 436, 0, 14);
        state.ResumeTiming();
        screen.PatternFill({230, 190}, graph::kChecker, 14, 14);
        benchmark::DoNotOptimize(screen.Pixel(300, 300));
    }
}
BENCHMARK(PatternFillOfThePlotArea)->Unit(benchmark::kMillisecond);

}  // namespace
