// What the graph program shows when an operation fails.
#pragma once

#include "graph/graphics_screen.h"
#include "graph/program/chart_settings.h"
#include "ui/toolkit.h"

namespace graph {

// The text screen with the failure's message; the caller then waits for a key.
void ShowErrorScreen(ui::Toolkit& ui, GraphicsScreen& screen, const ChartSettings& settings, int errorNumber);

}  // namespace graph
