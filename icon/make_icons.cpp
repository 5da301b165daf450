// The icon build step: draws the icon's picture once and writes it as the
// hicolor theme's PNG files, as the palette indices the window shows and as
// the Windows edition's icon file.
// Usage: megachow_icons THEME_DIR NAME PICTURE_INC ICO SIZE...
// writes THEME_DIR/SIZExSIZE/apps/NAME.png for each size (each a whole
// multiple of the picture's size), the picture as C++ to PICTURE_INC, and
// to ICO (none when it is "-") the picture at its own size and at each
// plain size up to 256.
// A size written SIZE-maskable is a maskable icon (an app icon that the
// system may cut to any shape): the picture within the safe circle that
// every shape keeps (its radius 40 % of the side), on its background, in
// THEME_DIR/SIZExSIZE-maskable/apps/NAME.png.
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
        const std::string argument = argv[i];
        const std::string maskableSuffix = "-maskable";
        const bool maskable = argument.size() > maskableSuffix.size() &&
                              argument.compare(argument.size() - maskableSuffix.size(), maskableSuffix.size(),
                                               maskableSuffix) == 0;
        const int size = std::atoi(argument.c_str());
        if (size <= 0 || size % iconPictureSize != 0) {
            std::fprintf(stderr, "megachow_icons: %s is no whole multiple of %d\n", argv[i], iconPictureSize);
            return 2;
        }
        // Maskable: the largest whole scale whose square fits in the safe circle
        // (a square of side 0.4 * size * sqrt(2), so side^2 <= 0.32 * size^2).
        int scale = size / iconPictureSize;
        if (maskable) {
            while (scale > 1 && 100LL * (scale * iconPictureSize) * (scale * iconPictureSize) > 32LL * size * size)
                --scale;
        }
        const int margin = (size - scale * iconPictureSize) / 2;
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size) + (maskable ? maskableSuffix : "");
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / sizeName / "apps";
        std::error_code failure;
        std::filesystem::create_directories(folder, failure);
        if (failure) {
            std::fprintf(stderr, "megachow_icons: %s: %s\n", folder.c_str(), failure.message().c_str());
            return 1;
        }
        if (!writeScaledPng((folder / fileName).string(), picture, scale, margin)) return 1;
        if (!maskable && size <= 256) icoScales.push_back(scale);
    }
    if (std::string(argv[4]) != "-" && !writeIco(argv[4], picture, icoScales)) return 1;
    if (!writePictureSource(argv[3], picture)) {
        std::fprintf(stderr, "megachow_icons: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
