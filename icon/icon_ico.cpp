// A Windows icon file: a header, a directory entry for each image, and the
// images, here each a whole PNG file.
#include "icon_ico.h"

#include <cstdio>
#include <fstream>

#include "icon_picture.h"
#include "icon_png.h"

namespace {

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

bool writeIco(const std::string& path, const std::vector<std::uint8_t>& picture, const std::vector<int>& scales) {
    std::vector<std::vector<std::uint8_t>> images;
    for (const int scale : scales) {
        images.emplace_back();
        if (iconPictureSize * scale > 256 || !scaledPng(images.back(), picture, scale)) {
            std::fprintf(stderr, "%s: no PNG image at scale %d\n", path.c_str(), scale);
            return false;
        }
    }
    constexpr std::uint32_t headerBytes = 6;
    constexpr std::uint32_t entryBytes = 16;
    std::vector<std::uint8_t> file;
    putLittleEndian(file, 0, 2);  // reserved
    putLittleEndian(file, 1, 2);  // an icon, not a cursor
    putLittleEndian(file, static_cast<std::uint32_t>(images.size()), 2);
    std::uint32_t offset = headerBytes + entryBytes * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = iconPictureSize * scales[i];
        file.push_back(static_cast<std::uint8_t>(size % 256));  // 256 is written 0
        file.push_back(static_cast<std::uint8_t>(size % 256));
        putLittleEndian(file, 0, 2);  // no palette, reserved
        putLittleEndian(file, 1, 2);  // colour planes
        putLittleEndian(file, 32, 2);  // bits a pixel, as Windows files its PNG images
        putLittleEndian(file, static_cast<std::uint32_t>(images[i].size()), 4);
        putLittleEndian(file, offset, 4);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out) {
        std::fprintf(stderr, "megachow_icons: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
