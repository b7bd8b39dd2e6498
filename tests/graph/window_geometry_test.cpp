/*
 * Checks the window arithmetic with tables of worked cases and no window. Letterbox places the 4:3
 * picture in a window, and MouseUnitsAt turns a window pixel into mouse units of 640 x 200
 * relative to such a picture.
 */
#include "graph/window/window_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace graph {
namespace {

TEST(WindowGeometry, PictureIsTheLargestCentredFourByThree) {
    struct Case {
        int width, height;
        PictureRect picture;
    };
    // Fractions are dropped: 1921 x 1080 gives a width of 1080 * 4 / 3 = 1440 and a left edge of
    // 481 / 2 = 240. A zero or negative side gives the empty rectangle.
    const std::vector<Case> cases = {
        {640, 480, {0, 0, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}},
        {1000, 600, {100, 0, 800, 600}},   // bars left and right
        {800, 800, {0, 100, 800, 600}},    // bars above and below
        {1921, 1080, {240, 0, 1440, 1080}},
        {641, 480, {0, 0, 640, 480}},
        {3, 1, {1, 0, 1, 1}},
        {0, 0, {0, 0, 0, 0}},
        {-5, 100, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(Letterbox(c.width, c.height), c.picture);
    }
}

TEST(WindowGeometry, PointerBecomesDriverUnits) {
    const PictureRect picture{100, 0, 800, 600};  // a 1000 x 600 window
    struct Case {
        const char* name;
        int x, y;
        bool graphics;
        // Empty when the pointer is off the picture, which {0, 0} could not express because it is
        // the top-left cell.
        std::optional<MouseUnits> units;
    };
    // For (195, 60) the units are 95 * 640 / 800 = 76 and 60 * 200 / 600 = 20; on a text screen
    // both drop to a multiple of 8, giving 72 and 16. The right edge is exclusive: 899 is the last
    // column inside, 900 is on the bar.
    const std::vector<Case> cases = {
        {"top-left cell", 100, 0, false, MouseUnits{0, 0}},
        {"inside the top-left cell", 109, 23, false, MouseUnits{0, 0}},
        // Cells are 10 x 24 window pixels here; column 2, row 2 starts at (110, 24).
        {"column 2, row 2", 110, 24, false, MouseUnits{8, 8}},
        {"row 3, column 10", 195, 60, false, MouseUnits{72, 16}},
        {"bottom-right cell", 899, 599, false, MouseUnits{632, 192}},
        {"graphics: not held to cells", 109, 23, true, MouseUnits{7, 7}},
        {"graphics: bottom-right", 899, 599, true, MouseUnits{639, 199}},
        {"graphics: middle", 500, 300, true, MouseUnits{320, 100}},
        {"on the bar to the left", 99, 300, false, std::nullopt},
        {"on the bar to the right", 900, 300, true, std::nullopt},
        {"above the window", 500, -1, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MouseUnitsAt(c.x, c.y, picture, c.graphics), c.units);
    }
    // An empty picture contains no point, not even its own corner, so its zero width must never
    // become a divisor.
    EXPECT_EQ(MouseUnitsAt(0, 0, PictureRect{}, false), std::nullopt);
}

}  // namespace
}  // namespace graph
