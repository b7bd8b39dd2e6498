// The 80x25 text screen drawn as pixels: 8x16 cells in the sixteen text colours, with the
// blinking cursor and blinking text in the phase given.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>

#include "graph/psf_font.h"
#include "ui/screen.h"

namespace graph {

constexpr int kCellPixelsAcross = 8;
constexpr int kCellPixelsDown = 16;
constexpr int kTextPictureWidth = ui::kColumns * kCellPixelsAcross;
constexpr int kTextPictureHeight = ui::kRows * kCellPixelsDown;

// Text colour 0-15 as 0xAARRGGBB (opaque).
std::uint32_t TextColour(int colour);

// Which blinking things are lit at one moment.
struct BlinkPhase {
    bool cursorLit = true;
    bool textLit = true;
    bool operator==(const BlinkPhase&) const = default;
};

// The cursor blinks twice as fast as blinking text, as a VGA card does it.
constexpr std::chrono::milliseconds kCursorBlinkHalf{267};
constexpr std::chrono::milliseconds kTextBlinkHalf{2 * kCursorBlinkHalf};

BlinkPhase BlinkPhaseAt(std::chrono::milliseconds sinceStart);
// Time from `sinceStart` until the phase next changes.
std::chrono::milliseconds UntilBlinkChange(std::chrono::milliseconds sinceStart);

// True when the picture depends on the blink phase: a visible cursor or a blinking cell.
bool Blinks(const ui::Screen& screen, const ui::Cursor& cursor);

// Draws the screen into `pixels`, kTextPictureWidth x kTextPictureHeight, row by row. The
// cursor covers scan lines 4 to 7 of an 8-line cell (the lower half) in the cell's colour.
void PaintTextScreen(const ui::Screen& screen, const ui::Cursor& cursor, const PsfFont& font, BlinkPhase phase,
                     std::span<std::uint32_t> pixels);

}  // namespace graph
