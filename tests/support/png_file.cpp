/*
 * Writes and reads PNG files through libpng's simplified png_image interface, handing it the pixel
 * vectors directly as buffers. Failure is reported by false or by an empty vector.
 */
#include "png_file.h"

#include <png.h>

// Padding in Rgb would shift every pixel after the first.
static_assert(sizeof(Rgb) == 3, "pixels go to and from libpng as packed RGB");

bool savePng(const std::string& path, const std::vector<Rgb>& pixels, int width, int height) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

std::vector<Rgb> loadPng(const std::string& path, int& width, int& height) {
    width = height = 0;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
    // Set between the two read steps, this makes libpng convert whatever the file holds to RGB.
    image.format = PNG_FORMAT_RGB;
    std::vector<Rgb> pixels(static_cast<std::size_t>(image.width) * image.height);
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return {};
    // The size is reported only once all pixels are read.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}
