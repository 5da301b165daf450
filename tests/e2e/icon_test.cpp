// The game's icon as the desktop shows it: the window carries the installed
// icon of its size, and every installed size shows the same picture.
#include "game_run.h"
#include "png_file.h"

namespace {

struct Icon {
    std::vector<Rgb> pixels;
    int width = 0, height = 0;
};

// The built hicolor icon that is installed in share/icons/hicolor/NxN/apps/, named after the game's id.
Icon installedIcon(int size) {
    Icon icon;
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    icon.pixels = loadPng(std::string(MEGACHOW_ICON_THEME) + "/" + name + "/apps/" + MEGACHOW_ICON_NAME + ".png",
                          icon.width, icon.height);
    return icon;
}

using GameWindow = GameRun;

TEST_F(GameWindow, CarriesTheInstalledIconOfItsSize) {
    Icon shown;
    shown.pixels = x.windowIcon(window, shown.width, shown.height);
    ASSERT_GT(shown.width, 0) << "the window gives no icon";
    ASSERT_EQ(shown.width, shown.height);
    const Icon installed = installedIcon(shown.width);
    ASSERT_EQ(installed.width, shown.width) << "no installed icon of the window icon's size";
    EXPECT_TRUE(installed.pixels == shown.pixels);
}

// Each pixel of a size is the pixel at the same place of the smallest.
TEST(IconSizes, ShowTheSmallestsPicture) {
    const Icon smallest = installedIcon(32);
    ASSERT_EQ(smallest.width, 32);
    for (const int size : {48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const Icon icon = installedIcon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        int differing = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                differing += icon.pixels[y * size + x] != smallest.pixels[(y * 32 / size) * 32 + x * 32 / size];
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
