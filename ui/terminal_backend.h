// The terminal backend: presents the screen in a real terminal through ncursesw.
#pragma once

#include <filesystem>
#include <memory>

#include "ui/backend.h"

namespace ui {

// Sets up the terminal; the terminal is restored when the backend is destroyed.
std::unique_ptr<Backend> MakeTerminalBackend(const std::filesystem::path& printerSpool);

}  // namespace ui
