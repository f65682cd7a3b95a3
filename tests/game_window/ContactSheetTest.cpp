/*
 * Checks how screenshots are joined into one sheet, first with small tiles of a single shade,
 * whose place can be read from one pixel, then with two rendered buildings. It also covers the
 * greyscale conversion. Pixels are stored row by row, four bytes each, with red first and alpha
 * last.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "main/game/ContactSheet.hpp"

namespace {

GlScreenshot Tile(int w, int h, uint8_t shade) {
    GlScreenshot t;
    t.width = w;
    t.height = h;
    // Fills all four channels, alpha included, with the shade.
    t.rgba.assign(static_cast<size_t>(w * h * 4), shade);
    return t;
}

uint8_t RedAt(const GlScreenshot& s, int x, int y) {
    return s.rgba[(static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)) * 4];
}

// Building k lands in column (k - 1) % 5 of row (k - 1) / 5; a short last row is black beyond its tiles.
TEST(ContactSheet, TilesGoInReadingOrderFiveToARow) {
    std::vector<GlScreenshot> tiles;
    // Shades run from 10 to 16, so every tile differs from the others and from the black of an
    // empty place.
    for (int i = 0; i < 7; ++i) tiles.push_back(Tile(4, 3, static_cast<uint8_t>(10 + i)));
    const GlScreenshot sheet = ContactSheet::Compose(tiles);
    ASSERT_EQ(sheet.width, 20);
    ASSERT_EQ(sheet.height, 6);
    // Compares two opposite corners of each tile, which reveals a shift or a wrong size. Tile 6,
    // for example, starts at x = 4, y = 3.
    for (int i = 0; i < 7; ++i)
        for (auto [dx, dy] : {std::pair{0, 0}, std::pair{3, 2}})
            EXPECT_EQ(RedAt(sheet, i % 5 * 4 + dx, i / 5 * 3 + dy), 10 + i) << "tile " << i;
    // The eighth place is column 2 of row 1, so it begins at x = 8, y = 3.
    EXPECT_EQ(RedAt(sheet, 2 * 4, 3), 0);
    EXPECT_EQ(sheet.rgba[(3 * 20 + 8) * 4 + 3], 255) << "the empty place is opaque";
}

TEST(ContactSheet, FewerTilesThanARowMakeANarrowerSheet) {
    const GlScreenshot sheet = ContactSheet::Compose({Tile(4, 3, 1), Tile(4, 3, 2)});
    EXPECT_EQ(sheet.width, 8);
    EXPECT_EQ(sheet.height, 3);
}

TEST(ContactSheet, TilesOfDifferentSizesAreRefused) {
    // Both tiles have 12 pixels, so comparing buffer sizes alone would not tell them apart.
    EXPECT_THROW(ContactSheet::Compose({Tile(4, 3, 1), Tile(3, 4, 1)}), std::invalid_argument);
}

TEST(ContactSheet, GreyscaleKeepsEachPixelsLuminanceAndAlpha) {
    GlScreenshot s;
    s.width = 4;
    s.height = 1;
    s.rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 255};
    s.ToGreyscale();
    // The separate channels give 54, 182 and 18, which add up to 254, yet white must stay 255:
    // rounding has to come after the weighted sum.
    const std::vector<uint8_t> expected = {54, 54, 54, 255, 182, 182, 182, 128, 18, 18, 18, 0, 255, 255, 255, 255};
    EXPECT_EQ(s.rgba, expected);
}

// Two real buildings in their windows: each tile is its own building, in its own palette.
TEST(ContactSheet, RendersEachBuildingInItsOwnTile) {
    WindowGame::Options o;
    o.session.assets = TORVANE_ASSETS_DIR;
    o.session.bot = "expert";
    o.sound = false;
    o.vsync = false;
    o.pauseInBackground = false;
    o.width = 120;
    o.height = 200;
    const GlScreenshot sheet = ContactSheet::Render(o, {1, 9}, 1);
    ASSERT_EQ(sheet.width, 240);
    ASSERT_EQ(sheet.height, 200);
    // Samples every fifth pixel in both directions, 24 * 40 = 960 pairs. The limit of 9600
    // therefore asks for a mean difference in red above 10.
    long difference = 0;
    for (int y = 0; y < sheet.height; y += 5)
        for (int x = 0; x < 120; x += 5) difference += std::abs(RedAt(sheet, x, y) - RedAt(sheet, x + 120, y));
    EXPECT_GT(difference, 120 / 5 * 200 / 5 * 10) << "the two buildings look alike";
}

}  // namespace
