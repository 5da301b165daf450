/*
 * Decodes with libpng's simplified API in two steps, the header for the size and then the pixels;
 * the caller's width and height stay 0 unless both steps succeed.
 */
#include "png_reading.h"

#include <png.h>

std::vector<Rgb> loadPng(const std::string& path, int& width, int& height) {
    width = height = 0;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<Rgb> pixels(static_cast<std::size_t>(image.width) * image.height);
    static_assert(sizeof(Rgb) == 3);
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}
