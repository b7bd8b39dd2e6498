// Writes the picture of the graphics screen as an RGB PNG file.
#pragma once

#include <string>

#include "graph/graphics_screen.h"

namespace graph {

// A file that cannot be written raises error 75 (or 5 when no mode is entered).
void WritePng(const GraphicsScreen& screen, const std::string& path);

// The same picture as the bytes of a PNG file, for a caller that writes the file itself.
std::string PngBytes(const GraphicsScreen& screen);

}  // namespace graph
