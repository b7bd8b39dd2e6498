// The terminal backend: presents the screen in a real terminal through ncursesw.
#pragma once

#include <filesystem>
#include <memory>

#include "ui/backend.h"

namespace ui {

// Sets up the terminal; the terminal is restored when the backend is destroyed. When the
// terminal's input ends (closed, or at the end of a file or pipe) Poll throws EndProgram{1};
// SIGINT, SIGTERM and SIGHUP end the process as the signal would, the terminal given back.
std::unique_ptr<Backend> MakeTerminalBackend(const std::filesystem::path& printerSpool);

}  // namespace ui
