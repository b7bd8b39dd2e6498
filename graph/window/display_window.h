// The display window of orvex: an SDL2 window in which the console's text screen and the
// graphics modes are shown, and from which keys and mouse presses come.
#pragma once

#include <memory>
#include <string>

#include "graph/graphics_screen.h"
#include "ui/backend.h"

namespace graph {

// True when a real graphics display is there: SDL's video starts with a real driver (x11,
// wayland, kmsdrm...); the offscreen driver counts only when SDL_VIDEODRIVER asks for it on
// purpose (tests).
bool GraphicsDisplayAvailable();

// The console backend of orvex: a resizable window that shows the console's 80x25 text screen
// (8x16 font) while `screen` is on its text screen, and the framebuffer of `screen` while a
// graphics mode is entered, kept 4:3 and scaled by nearest pixel. Keys come as the terminal
// gives them, mouse presses in driver units (640 x 200 across the picture). Closing the window
// ends the program from whatever wait it is in (ui::EndProgram 0, with a help box open too).
// `screen` must outlive the backend. None when no window can be opened on a
// display that counts (see GraphicsDisplayAvailable); a missing font raises error 53.
std::unique_ptr<ui::Backend> OpenDisplayWindow(const GraphicsScreen& screen,
                                               const std::string& fontFolder = "/usr/share/consolefonts");

}  // namespace graph
