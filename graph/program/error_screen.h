// What the graph program shows when an operation fails.
#pragma once

#include <string>

#include "graph/graphics_screen.h"
#include "graph/program/chart_settings.h"
#include "ui/toolkit.h"

namespace graph {

// The text screen with the failure's message and, from row 8, `detail` (what failed, in the
// user's words; '\n' breaks a line) in lines of the screen's width; the caller then waits
// for a key.
void ShowErrorScreen(ui::Toolkit& ui, GraphicsScreen& screen, const ChartSettings& settings, int errorNumber,
                     const std::string& detail = {});

}  // namespace graph
