/*
 * Writes a graphics screen to a PNG file and reads it back with libpng, so that size and colours
 * are checked as another program would see them. The error cases expect a ui::DosError whose
 * number tells a text screen from a path that cannot be written.
 */
#include "graph/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "ui/dos_error.h"

namespace graph {
namespace {

TEST(PngWriter, WritesTheFramebufferInItsShownColours) {
    GraphicsScreen screen({7});
    screen.EnterMode(7);
    screen.Line({10, 20}, {30, 40}, 14, Shape::FILLED_BOX);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "orvex_screen.png";
    WritePng(screen, path.string());

    png_image image;
    // libpng's simplified reader needs a zeroed struct with the version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(image.width, 320u);
    EXPECT_EQ(image.height, 200u);
    // Set after the header is read, since that call fills in the file's own format; PNG_IMAGE_SIZE
    // then counts three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    auto at = [&](int x, int y) { return rgb.data() + (y * 320 + x) * 3; };
    // Colour 14 is yellow (63, 63, 21); outside the box colour 0 is black.
    EXPECT_EQ(at(20, 30)[0], 255);
    EXPECT_EQ(at(20, 30)[1], 255);
    // Palette levels run to 63 and PNG levels to 255: 21 * 255 / 63 = 85.
    EXPECT_EQ(at(20, 30)[2], 85);
    // The box includes its right edge at x = 30, so 31 is the first column outside.
    EXPECT_EQ(at(31, 30)[0], 0);
    std::filesystem::remove(path);
}

TEST(PngWriter, UnwritableFileAndTextScreenAreErrors) {
    GraphicsScreen screen({7});
    try {
        WritePng(screen, "/tmp/orvex_text.png");
        ADD_FAILURE();
    } catch (const ui::DosError& e) {
        EXPECT_EQ(e.number(), 5);
    }
    // In a graphics mode the text-screen error 5 is ruled out, which leaves the path as the cause.
    screen.EnterMode(7);
    try {
        WritePng(screen, "/nonexistent-folder/screen.png");
        ADD_FAILURE();
    } catch (const ui::DosError& e) {
        EXPECT_EQ(e.number(), 75);
    }
}

}  // namespace
}  // namespace graph
