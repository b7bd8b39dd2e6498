/*
 * Both functions take the picture as packed RGB rows from the screen and hand it to libpng's
 * simplified API, one straight to a file, the other through a buffer in memory.
 */
#include "graph/png_writer.h"

#include <png.h>

#include <cstring>

#include "ui/dos_error.h"

namespace graph {

namespace {

// libpng wants the structure zeroed, its opaque pointer included, and the version set before any
// write.
png_image ImageOf(const ScreenGeometry& g) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(g.width);
    image.height = static_cast<png_uint_32>(g.height);
    image.format = PNG_FORMAT_RGB;
    return image;
}

}  // namespace

void WritePng(const GraphicsScreen& screen, const std::string& path) {
    const ScreenGeometry& g = screen.geometry();
    const std::vector<std::uint8_t> rgb = screen.Rgb();
    png_image image = ImageOf(g);
    // The 0 after the pixel data is the row stride: libpng then takes rows of width * 3 bytes with
    // no padding, as Rgb() lays them out.
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
    png_image_free(&image);
    if (!ok) throw ui::DosError(75, "cannot write " + path);
}

std::string PngBytes(const GraphicsScreen& screen) {
    const ScreenGeometry& g = screen.geometry();
    const std::vector<std::uint8_t> rgb = screen.Rgb();
    png_image image = ImageOf(g);
    // Room for the largest file the picture can give, so it is compressed once.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(size, '\0');
    const int ok = png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr);
    png_image_free(&image);
    if (!ok) throw ui::DosError(5, "the picture cannot be made a PNG");
    // The write has set size to the bytes really used, so the unused tail goes.
    bytes.resize(size);
    return bytes;
}

}  // namespace graph
