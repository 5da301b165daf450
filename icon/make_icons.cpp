// The icon build step: draws the icon's picture once and writes it as the
// hicolor theme's PNG files, as the palette indices the window shows and as
// the Windows edition's icon file.
// Usage: megachow_icons THEME_DIR NAME PICTURE_INC ICO SIZE...
// writes THEME_DIR/SIZExSIZE/apps/NAME.png for each size (each a whole
// multiple of the picture's size), the picture as C++ to PICTURE_INC, and
// to ICO the picture at its own size and at each size up to 256.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "icon_ico.h"
#include "icon_picture.h"
#include "icon_png.h"

namespace {

bool writePictureSource(const std::string& path, const std::vector<std::uint8_t>& picture) {
    std::ofstream out(path);
    out << "// Generated at build time by megachow_icons; do not edit.\n"
        << "inline constexpr int iconPictureSize = " << iconPictureSize << ";\n"
        << "inline constexpr unsigned char iconPicture[] = {\n";
    for (int y = 0; y < iconPictureSize; ++y) {
        out << "   ";
        for (int x = 0; x < iconPictureSize; ++x) out << ' ' << int{picture[y * iconPictureSize + x]} << ',';
        out << '\n';
    }
    out << "};\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: megachow_icons THEME_DIR NAME PICTURE_INC ICO SIZE...\n");
        return 2;
    }
    const std::vector<std::uint8_t> picture = drawIconPicture();
    const std::string fileName = std::string(argv[2]) + ".png";
    std::vector<int> icoScales = {1};
    for (int i = 5; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size % iconPictureSize != 0) {
            std::fprintf(stderr, "megachow_icons: %s is no whole multiple of %d\n", argv[i], iconPictureSize);
            return 2;
        }
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / sizeName / "apps";
        std::error_code failure;
        std::filesystem::create_directories(folder, failure);
        if (failure) {
            std::fprintf(stderr, "megachow_icons: %s: %s\n", folder.c_str(), failure.message().c_str());
            return 1;
        }
        if (!writeScaledPng((folder / fileName).string(), picture, size / iconPictureSize)) return 1;
        if (size <= 256) icoScales.push_back(size / iconPictureSize);
    }
    if (!writeIco(argv[4], picture, icoScales)) return 1;
    if (!writePictureSource(argv[3], picture)) {
        std::fprintf(stderr, "megachow_icons: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
