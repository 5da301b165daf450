// Whole-number scaling keeps the picture's pixels square and sharp at every size.
#include "icon_png.h"

#include <png.h>

#include <cstdio>

#include "icon_picture.h"
#include "palette.h"

namespace {

// The picture at `scale` inside `margin` pixels of its background as 8-bit
// RGB rows, and libpng's description of them.
std::vector<std::uint8_t> scaledRgb(const std::vector<std::uint8_t>& picture, int scale, int margin,
                                    png_image& image) {
    const int drawn = iconPictureSize * scale;
    // The margin counts on both sides: scale 6 with margin 48 gives 96 + 96 = 192 pixels.
    const int size = drawn + 2 * margin;
    std::vector<std::uint8_t> rgb;
    // Three bytes a pixel, reserved once so that the inserts below need not reallocate.
    rgb.reserve(static_cast<std::size_t>(size * size * 3));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool inside = x >= margin && x < margin + drawn && y >= margin && y < margin + drawn;
            // With scale 6 and margin 48, x = 100 gives column 52 / 6 = 8. Margin pixels take the
            // top-left index and skip the division, whose result could fall outside the picture.
            const PaletteColour c = paletteColour(
                inside ? picture[((y - margin) / scale) * iconPictureSize + (x - margin) / scale] : picture[0]);
            rgb.insert(rgb.end(), {c.red, c.green, c.blue});
        }
    }
    // libpng's simplified writer needs a cleared record with its version set.
    image = png_image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGB;
    return rgb;
}

}  // namespace

bool writeScaledPng(const std::string& path, const std::vector<std::uint8_t>& picture, int scale, int margin) {
    png_image image;
    const std::vector<std::uint8_t> rgb = scaledRgb(picture, scale, margin, image);
    // A row stride of 0 tells libpng that the rows are packed without padding.
    if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), image.message);
        return false;
    }
    return true;
}

bool scaledPng(std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& picture, int scale) {
    png_image image;
    const std::vector<std::uint8_t> rgb = scaledRgb(picture, scale, 0, image);
    png_alloc_size_t bytes = 0;
    // Without a buffer, libpng only reports the bytes needed; if that fails, file keeps its old
    // contents.
    if (png_image_write_to_memory(&image, nullptr, &bytes, 0, rgb.data(), 0, nullptr) == 0) return false;
    file.resize(bytes);
    return png_image_write_to_memory(&image, file.data(), &bytes, 0, rgb.data(), 0, nullptr) != 0;
}
