// The line and block characters of code page 437 as strokes and fills of their cell, so
// that the paper shows them whatever glyphs the font has and they join cell to cell.
#pragma once

#include <cstdint>
#include <vector>

namespace ui {

struct Stroke {
    double x1, y1, x2, y2;  // from the cell's top left corner, in the cell's units
};

struct Fill {
    double x, y, width, height;
    double ink;  // 1 black, 0.5 half the dots of a shade
};

struct CellDrawing {
    std::vector<Stroke> strokes;
    std::vector<Fill> fills;
    bool empty() const { return strokes.empty() && fills.empty(); }
};

// What a cell `width` by `height` holding CP437 `code` draws, double lines `gap` either side
// of the middle; nothing for a character the font shows.
CellDrawing DrawnCharacter(std::uint8_t code, double width, double height, double gap);

// Whether `code` is drawn rather than shown from the font.
bool IsDrawnCharacter(std::uint8_t code);

}  // namespace ui
