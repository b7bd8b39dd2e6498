// Where the picture lies in the window, and where the pointer is in mouse driver units.
#pragma once

#include <optional>

namespace graph {

struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PictureRect&) const = default;
};

// The largest 4:3 rectangle centred in a window of the given size (black bars fill the rest).
PictureRect Letterbox(int windowWidth, int windowHeight);

struct MouseUnits {
    int x = 0;
    int y = 0;
    bool operator==(const MouseUnits&) const = default;
};

// The driver units of a window position over `picture`: 640 x 200 units across the picture,
// on the text screen the top-left corner of the 8 x 8 cell the pointer is over. None when the
// pointer is off the picture.
std::optional<MouseUnits> MouseUnitsAt(int windowX, int windowY, const PictureRect& picture, bool graphics);

}  // namespace graph
