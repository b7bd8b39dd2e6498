// The list of display modes the display can show, and the question that picks one.
#pragma once

#include "graph/program/chart_settings.h"
#include "ui/toolkit.h"

namespace graph {

// Lists modeList below the banner and asks for a choice: mode is set from it, or false
// when the user chose 0 (QUIT).
bool ShowModeList(ui::Toolkit& ui, ChartSettings& settings);

// The mode a character of modeList names (a hexadecimal digit), or 0.
int ModeOfListCharacter(char c);

}  // namespace graph
