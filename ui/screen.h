// The in-memory text screen: 25 rows of 80 cells, rows and columns from 1.
#pragma once

#include <array>
#include <cstdint>

namespace ui {

constexpr int kRows = 25;
constexpr int kColumns = 80;

struct Cell {
    std::uint8_t ch = ' ';      // CP437 character
    std::uint8_t foreground = 7;  // 0-15
    std::uint8_t background = 0;  // 0-15
    bool blink = false;
    bool operator==(const Cell&) const = default;
};

using Screen = std::array<std::array<Cell, kColumns>, kRows>;

struct Cursor {
    int row = 1;
    int column = 1;
    bool visible = false;
};

}  // namespace ui
