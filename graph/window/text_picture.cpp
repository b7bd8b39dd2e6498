/*
 * Turns a grid of character cells into a flat array of 32-bit pixels, and works out from elapsed
 * time which blinking parts are lit. No state is kept here: the phase from BlinkPhaseAt is passed
 * in to PaintTextScreen, while Blinks tells whether the phase matters to the picture at all and
 * UntilBlinkChange how long a painted phase stays right.
 */
#include "graph/window/text_picture.h"

#include <array>
#include <stdexcept>

namespace graph {
namespace {

constexpr std::uint32_t Opaque(std::uint32_t rgb) { return 0xFF000000u | rgb; }

constexpr std::array<std::uint32_t, 16> kTextColours = {
    Opaque(0x000000), Opaque(0x0000AA), Opaque(0x00AA00), Opaque(0x00AAAA),
    Opaque(0xAA0000), Opaque(0xAA00AA), Opaque(0xAA5500), Opaque(0xAAAAAA),
    Opaque(0x555555), Opaque(0x5555FF), Opaque(0x55FF55), Opaque(0x55FFFF),
    Opaque(0xFF5555), Opaque(0xFF55FF), Opaque(0xFFFF55), Opaque(0xFFFFFF)};

// Cursor positions count from 1, so row 0 or column 0 is off the screen. Painting relies on this
// check before it subtracts 1 to index the cell.
bool CursorOnScreen(const ui::Cursor& cursor) {
    return cursor.visible && cursor.row >= 1 && cursor.row <= ui::kRows && cursor.column >= 1 &&
           cursor.column <= ui::kColumns;
}

}  // namespace

// The mask keeps the low four bits, so 16 wraps to 0 and the lookup cannot go out of range.
std::uint32_t TextColour(int colour) { return kTextColours.at(static_cast<std::size_t>(colour & 15)); }

BlinkPhase BlinkPhaseAt(std::chrono::milliseconds sinceStart) {
    const auto ms = sinceStart.count() < 0 ? 0 : sinceStart.count();
    // Even half periods are lit, so both start lit at 0. At 600 ms the cursor is in half period 2
    // (600 / 267) and lit, the text in 1 (600 / 534) and dark.
    return {(ms / kCursorBlinkHalf.count()) % 2 == 0, (ms / kTextBlinkHalf.count()) % 2 == 0};
}

std::chrono::milliseconds UntilBlinkChange(std::chrono::milliseconds sinceStart) {
    // The text's half period is a whole number of the cursor's, so the cursor's edges are all.
    const auto ms = sinceStart.count() < 0 ? 0 : sinceStart.count();
    // The result is never 0: at 600 ms 201 remain, and exactly on an edge, at 267, a full 267.
    return std::chrono::milliseconds(kCursorBlinkHalf.count() - ms % kCursorBlinkHalf.count());
}

bool Blinks(const ui::Screen& screen, const ui::Cursor& cursor) {
    if (CursorOnScreen(cursor)) return true;
    for (const auto& row : screen)
        for (const ui::Cell& cell : row)
            if (cell.blink) return true;
    return false;
}

void PaintTextScreen(const ui::Screen& screen, const ui::Cursor& cursor, const PsfFont& font, BlinkPhase phase,
                     std::span<std::uint32_t> pixels) {
    if (pixels.size() != static_cast<std::size_t>(kTextPictureWidth) * kTextPictureHeight) {
        throw std::invalid_argument("text picture of the wrong size");
    }
    for (int row = 0; row < ui::kRows; ++row) {
        for (int column = 0; column < ui::kColumns; ++column) {
            const ui::Cell& cell = screen[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            const std::uint32_t ink = TextColour(cell.foreground);
            const std::uint32_t paper = TextColour(cell.background);
            const bool inkShown = !cell.blink || phase.textLit;
            const std::span<const std::uint8_t> glyph = font.Glyph(cell.ch);
            for (int line = 0; line < kCellPixelsDown; ++line) {
                // Zero bits paint the line as paper, which hides dark text and fills the lines
                // below a font shorter than the cell.
                const std::uint8_t bits =
                    inkShown && line < font.height() ? glyph[static_cast<std::size_t>(line)] : 0;
                const std::size_t start =
                    static_cast<std::size_t>((row * kCellPixelsDown + line) * kTextPictureWidth +
                                             column * kCellPixelsAcross);
                for (int dot = 0; dot < kCellPixelsAcross; ++dot) {
                    pixels[start + static_cast<std::size_t>(dot)] = (bits & (0x80 >> dot)) ? ink : paper;
                }
            }
        }
    }
    // This comes after the cells, which would otherwise paint over the cursor.
    if (CursorOnScreen(cursor) && phase.cursorLit) {
        const ui::Cell& cell =
            screen[static_cast<std::size_t>(cursor.row - 1)][static_cast<std::size_t>(cursor.column - 1)];
        const std::uint32_t ink = TextColour(cell.foreground);
        for (int line = kCellPixelsDown / 2; line < kCellPixelsDown; ++line) {
            const std::size_t start =
                static_cast<std::size_t>(((cursor.row - 1) * kCellPixelsDown + line) * kTextPictureWidth +
                                         (cursor.column - 1) * kCellPixelsAcross);
            for (int dot = 0; dot < kCellPixelsAcross; ++dot) pixels[start + static_cast<std::size_t>(dot)] = ink;
        }
    }
}

}  // namespace graph
