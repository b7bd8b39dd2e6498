// The graph program's help pages: one page of HELPDOC in a framed box over the screen.
#pragma once

#include <string>
#include <vector>

#include "graph/graphics_screen.h"
#include "graph/program/chart_settings.h"
#include "ui/toolkit.h"

namespace graph {

constexpr int kChartHelpPage = 0;
constexpr int kMenuHelpPage = 10;

// The lines of page `page`, each cut to 60 characters. A missing page raises its file error.
std::vector<std::string> ReadHelpPage(int page);

// Shows page `page` over the text screen, or over the chart when a graphics mode is entered,
// until a key or the right button; then the screen is put back.
void ShowGraphHelp(ui::Toolkit& ui, GraphicsScreen& screen, const ChartSettings& settings, int page);

}  // namespace graph
