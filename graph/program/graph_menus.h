// The menu screen of the graph program: the category menu, the parameter menu and the
// account list, over the settings they change.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "graph/program/chart_data.h"
#include "graph/program/chart_settings.h"
#include "ui/toolkit.h"

namespace graph {

enum class MenuEnd { CHART, NEW_MODE, QUIT };

struct MenuOutcome {
    MenuEnd end = MenuEnd::QUIT;
    ChartRequest request;  // for CHART
};

// Runs the menus on the 80x25 text screen until they end with a chart request, "Screen Mode"
// (modeName "NEW") or "Quit" (modeName "QUIT"). `accountNames` gives the account list's lines.
MenuOutcome RunMenus(ui::Toolkit& ui, ChartSettings& settings,
                     const std::function<std::vector<std::string>()>& accountNames);

}  // namespace graph
