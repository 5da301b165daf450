// The default palette and the text font.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "font.h"
#include "palette.h"

namespace {

// Checks chosen palette colours against known red, green and blue values, and the text font
// against known shapes and a BIOS image read from disk. Each colour is looked at two ways, as
// separate components and as a packed word, so the two forms cannot drift apart. A glyph is first
// turned into an eight-byte string, which lets shapes be compared, joined and searched for as
// ordinary text.
struct PaletteCase {
    int index;
    int red, green, blue;
};

void PrintTo(const PaletteCase& c, std::ostream* os) { *os << "colour " << c.index; }

TEST(Palette, HoldsTheStandardColour) {
    const PaletteCase cases[] = {
        // The colours the game draws with.
        PaletteCase{0, 0, 0, 0}, PaletteCase{1, 0, 0, 170}, PaletteCase{4, 170, 0, 0}, PaletteCase{7, 170, 170, 170},
        PaletteCase{15, 255, 255, 255}, PaletteCase{16, 0, 0, 0}, PaletteCase{31, 255, 255, 255},
        PaletteCase{32, 0, 0, 255}, PaletteCase{40, 255, 0, 0}, PaletteCase{44, 255, 255, 0}, PaletteCase{48, 0, 255, 0},
        // Others of the standard table.
        PaletteCase{2, 0, 170, 0}, PaletteCase{6, 170, 85, 0}, PaletteCase{8, 85, 85, 85}, PaletteCase{9, 85, 85, 255},
        PaletteCase{14, 255, 255, 85}, PaletteCase{17, 20, 20, 20}, PaletteCase{23, 97, 97, 97},
        PaletteCase{24, 113, 113, 113}, PaletteCase{30, 226, 226, 226}, PaletteCase{36, 255, 0, 255},
        PaletteCase{52, 0, 255, 255}, PaletteCase{56, 125, 125, 255}, PaletteCase{64, 255, 125, 125},
        PaletteCase{80, 182, 182, 255}, PaletteCase{104, 0, 0, 113}, PaletteCase{128, 56, 56, 113},
        PaletteCase{152, 80, 80, 113}, PaletteCase{176, 0, 0, 64}, PaletteCase{200, 32, 32, 64},
        PaletteCase{224, 44, 44, 64}, PaletteCase{247, 44, 48, 64}, PaletteCase{248, 0, 0, 0},
        PaletteCase{255, 0, 0, 0}};
    for (const PaletteCase& want : cases) {
        SCOPED_TRACE(::testing::PrintToString(want));
        const PaletteColour c = paletteColour(want.index);
        EXPECT_EQ(c.red, want.red);
        EXPECT_EQ(c.green, want.green);
        EXPECT_EQ(c.blue, want.blue);
        const std::uint32_t word = paletteArgb()[want.index];
        // The word is opaque alpha, then red, green and blue from high byte to low: colour 6 (170,
        // 85, 0) must be 0xFFAA5500.
        EXPECT_EQ(word, 0xFF000000u | (c.red << 16) | (c.green << 8) | c.blue);
    }
}

TEST(PaletteGreys, RampClimbsFromBlackToWhite) {
    // Starts at 17 because each grey is compared with the one before it, so the ramp covers 16 to
    // 31.
    for (int i = 17; i < 32; ++i) {
        const PaletteColour c = paletteColour(i);
        EXPECT_GT(c.red, paletteColour(i - 1).red) << i;
        EXPECT_TRUE(c.red == c.green && c.green == c.blue) << i;
    }
}

// The explicit length of 8 keeps zero rows, which would otherwise end the string early.
std::string rows(int c) { return std::string(reinterpret_cast<const char*>(glyphRows(static_cast<std::uint8_t>(c))), 8); }
// Built byte by byte for the same reason: a 0x00 in the list is kept as a row.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

TEST(Font, HasTheVgaShapes) {
    EXPECT_EQ(rows(0), std::string(8, '\0'));
    EXPECT_EQ(rows(' '), std::string(8, '\0'));
    EXPECT_EQ(rows(219), std::string(8, '\xFF'));  // the typed line's block cursor
    EXPECT_EQ(rows('A'), bytes({0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}));
    EXPECT_EQ(rows(1), bytes({0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E}));  // smiling face
    EXPECT_EQ(rows(3), bytes({0x6C, 0xFE, 0xFE, 0xFE, 0x7C, 0x38, 0x10, 0x00}));  // heart
    EXPECT_EQ(rows(176), bytes({0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88}));  // light shade
    EXPECT_EQ(rows(220), bytes({0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));  // lower half block
    // Every printable character and every control-range symbol has a shape of its own.
    for (int c = 1; c < 256; ++c) {
        // Codes 32 and 255 are blank, so they would fail both checks below.
        if (c == 32 || c == 255) continue;
        EXPECT_NE(rows(c), std::string(8, '\0')) << c;
        // Comparing only with lower codes takes each pair once.
        for (int other = 1; other < c; ++other) {
            if (other != 32) {
                EXPECT_NE(rows(c), rows(other)) << c << " and " << other;
            }
        }
    }
}

TEST(Font, MatchesTheOtherVgaBiosFont) {
    // A second VGA BIOS image, from another Debian package, carries the same font.
    std::ifstream file(VGA_BIOS_SECOND_IMAGE, std::ios::binary);
    ASSERT_TRUE(file) << VGA_BIOS_SECOND_IMAGE << " is missing: apt-get install vgabios";
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Glyph 0 alone would match any eight zero bytes; the 24 bytes of glyphs 0 to 2 pin down where
    // the font begins.
    const std::string start = std::string(8, '\0') + rows(1) + rows(2);
    const std::size_t at = image.find(start);
    ASSERT_NE(at, std::string::npos);
    // 256 glyphs of 8 bytes are 2048, so no substr below runs past the image. Glyph 65, for
    // instance, lies 520 bytes in.
    ASSERT_LE(at + 2048, image.size());
    for (int c = 0; c < 256; ++c) EXPECT_EQ(rows(c), image.substr(at + c * 8, 8)) << c;
}

}  // namespace
