/*
 * Fits the picture into the window and maps window positions back onto it. MouseUnitsAt needs the
 * rectangle the picture is really drawn in, as Letterbox gives it, to take off the bars and the
 * scaling.
 */
#include "graph/window/window_geometry.h"

#include <cstdint>

namespace graph {
namespace {

// The whole grid in driver units: 80 columns and 25 rows of 8.
constexpr int kUnitsAcross = 640;
constexpr int kUnitsDown = 200;
constexpr int kCellUnits = 8;

}  // namespace

PictureRect Letterbox(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    // 64-bit products: a window is never that large, but a bad size must not overflow.
    const std::int64_t w = windowWidth;
    const std::int64_t h = windowHeight;
    PictureRect rect;
    // Compares width / height with 4 / 3 without dividing: 1000 x 600 is wider (3000 >= 2400), so
    // the height rules and the picture is 800 x 600 at x = 100.
    if (w * 3 >= h * 4) {
        rect.height = windowHeight;
        rect.width = static_cast<int>(h * 4 / 3);
    } else {
        rect.width = windowWidth;
        rect.height = static_cast<int>(w * 3 / 4);
    }
    rect.x = (windowWidth - rect.width) / 2;
    rect.y = (windowHeight - rect.height) / 2;
    return rect;
}

std::optional<MouseUnits> MouseUnitsAt(int windowX, int windowY, const PictureRect& picture, bool graphics) {
    const std::int64_t dx = static_cast<std::int64_t>(windowX) - picture.x;
    const std::int64_t dy = static_cast<std::int64_t>(windowY) - picture.y;
    if (picture.width <= 0 || picture.height <= 0 || dx < 0 || dy < 0 || dx >= picture.width ||
        dy >= picture.height) {
        return std::nullopt;
    }
    // Since dx is below the width, x is at most 639. With a picture 800 wide, dx 405 gives 324,
    // which the text screen rounds down to 320.
    int x = static_cast<int>(dx * kUnitsAcross / picture.width);
    int y = static_cast<int>(dy * kUnitsDown / picture.height);
    if (!graphics) {
        x -= x % kCellUnits;
        y -= y % kCellUnits;
    }
    return MouseUnits{x, y};
}

}  // namespace graph
