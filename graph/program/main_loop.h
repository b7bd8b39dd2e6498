// The graph program from the display probe to the end: mode list, menus, chart, key wait.
#pragma once

#include "graph/graphics_screen.h"
#include "graph/program/chart_data.h"
#include "graph/program/chart_loader.h"
#include "graph/program/chart_settings.h"
#include "ui/toolkit.h"

namespace graph {

// The program-wide records of the graph program.
struct GraphProgram {
    ui::Toolkit& ui;
    GraphicsScreen& screen;
    ChartSettings settings;
    ChartTables tables;
    ChartData data;
};

constexpr const char* kNoGraphicsMessage = "Sorry. Graphics not available. Can't run ORVEX.";

// Makes the toolkit the graph program's variant, with its help pages behind Alt-H.
void PrepareToolkit(GraphProgram& program);

// Runs until Quit or 0 in the mode list (0), or until no display mode can be shown (1, with
// the Sorry message on the text screen).
int RunOrvex(GraphProgram& program);

}  // namespace graph
