// Finds the best display mode the display can show, and the list of modes to offer.
#pragma once

#include "graph/graphics_screen.h"
#include "graph/program/chart_settings.h"

namespace graph {

// Tries candidateMode and falls back step by step, setting candidateMode and modeList to
// what the display can show; back on the text screen afterwards. False when nothing can be
// shown.
bool ProbeDisplay(GraphicsScreen& screen, ChartSettings& settings);

}  // namespace graph
