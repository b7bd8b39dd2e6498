/*
 * Passes the console a foreground and background read from `ui.colours` at the call, so changed
 * roles need another call.
 */
#include "ui/toolkit.h"

namespace ui {

void OrdinaryColours(Toolkit& ui) { ui.console.Color(ui.colours.mainForeground, ui.colours.mainBackground); }

void ReverseColours(Toolkit& ui) { ui.console.Color(ui.colours.mainBackground, ui.colours.mainForeground); }

void HighlightColours(Toolkit& ui) { ui.console.Color(ui.colours.highlight, ui.colours.mainBackground); }

}  // namespace ui
