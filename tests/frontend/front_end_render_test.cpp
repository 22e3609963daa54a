#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "front_end_fixture.h"
#include "frontend/front_end.h"
#include "test_support.h"

namespace quorvel {
namespace {

using testing::syntheticUi;
using testing::thrownText;

// Tile t names itself: pixels 0 to 3 of each row hold t in base 4, least
// significant first, and pixels 4 and 5 the row within the tile.
UiTileSet selfIdentifyingTiles() {
    UiTileSet tiles;
    for (int tile = 0; tile < kUiTileCount; ++tile) {
        for (int y = 0; y < kUiTileSide; ++y) {
            auto* row = &tiles.shades[static_cast<std::size_t>(tile * 64 + y * 8)];
            for (int digit = 0; digit < 4; ++digit) row[digit] = static_cast<std::uint8_t>((tile >> (2 * digit)) & 3);
            row[4] = static_cast<std::uint8_t>(y % 4);
            row[5] = static_cast<std::uint8_t>(y / 4);
        }
    }
    return tiles;
}

struct DrawnCell {
    int tile;
    int row;
};

// Reads the self-identifying tile whose left edge stands at screen (x, y).
DrawnCell drawnCell(const FrameImage& picture, int x, int y) {
    int tile = 0;
    for (int digit = 0; digit < 4; ++digit) tile |= picture.at(x + digit, y) << (2 * digit);
    return {tile, picture.at(x + 4, y) + 4 * picture.at(x + 5, y)};
}

class NameEntryBand : public ::testing::Test {
protected:
    UiData ui = syntheticUi();
    FrontEnd frontEnd{ui};
    FrameImage picture;

    void SetUp() override {
        ui.nameEntryTiles = selfIdentifyingTiles();
        for (int column = 0; column < kUiMapSide; ++column) {
            ui.nameEntryMaps[0].at(column, 15) = static_cast<std::uint8_t>(100 + column);  // alphabet cells
            ui.nameEntryMaps[0].at(column, 14) = 7;
            ui.nameEntryMaps[0].at(column, 16) = 9;
        }
        frontEnd.screenState = ScreenState::kNameEntry;
        frontEnd.nameEntryFades = 0;
    }
};

TEST_F(NameEntryBand, ScrollsTheAlphabetRowAndWrapsAfterThirtyTwoCells) {
    // Screen row 128 shows map pixel row 123: row 3 of the alphabet cells.
    struct Case {
        std::int32_t offset;
        int screenColumn;  // where a cell's left edge lands
        int cell;
    };
    for (const Case& c : {Case{180, 76, 0}, Case{0, 0, 0}, Case{0, 152, 19}, Case{248, 0, 31}, Case{248, 8, 0},
                          Case{250, 6, 0}, Case{252, 148, 18}, Case{8, 144, 19}, Case{172, 76, 31}}) {
        frontEnd.alphabetOffset = c.offset;
        frontEnd.render(picture, false);
        const DrawnCell drawn = drawnCell(picture, c.screenColumn, 128);
        EXPECT_EQ(drawn.tile, 100 + c.cell) << "offset " << c.offset << ", column " << c.screenColumn;
        EXPECT_EQ(drawn.row, 3);
    }
}

TEST_F(NameEntryBand, StretchesItsUpperRowsAndLeavesTheRestInPlace) {
    frontEnd.alphabetOffset = 0;
    frontEnd.render(picture, false);
    // Rows 119 to 134 show map pixel rows 119 to 126 twice each, then one to one.
    const std::array<std::pair<int, DrawnCell>, 8> rows{{{118, {7, 6}},
                                                         {119, {7, 7}},
                                                         {120, {7, 7}},
                                                         {121, {100, 0}},
                                                         {134, {100, 6}},
                                                         {135, {100, 7}},
                                                         {136, {9, 0}},
                                                         {143, {9, 7}}}};
    for (const auto& [y, expected] : rows) {
        const DrawnCell drawn = drawnCell(picture, 0, y);
        EXPECT_EQ(drawn.tile, expected.tile) << "screen row " << y;
        EXPECT_EQ(drawn.row, expected.row) << "screen row " << y;
    }
}

TEST_F(NameEntryBand, AFinishedEntryClearsTheVisibleAlphabetAndDropsTheBand) {
    frontEnd.alphabetOffset = 180;
    frontEnd.nameEntryFinished = 1;
    frontEnd.render(picture, true);
    EXPECT_EQ(drawnCell(picture, 0, 123).tile, 0) << "alphabet cell 0 cleared";
    EXPECT_EQ(drawnCell(picture, 152, 123).tile, 0) << "alphabet cell 19 cleared";
    EXPECT_EQ(drawnCell(picture, 0, 120).tile, 0) << "row 120 shows the cleared alphabet row, unstretched";
    EXPECT_EQ(drawnCell(picture, 0, 120).row, 0);
}

TEST_F(NameEntryBand, DrawsBothArrowsInOppositePhasesOverTheBand) {
    std::fill_n(ui.nameEntryTiles.shades.begin() + 254 * 64, 64, std::uint8_t{1});  // shade 1 in the sprite palette
    std::fill_n(ui.nameEntryTiles.shades.begin() + 255 * 64, 64, std::uint8_t{3});  // shade 3
    struct Case {
        std::uint8_t phase;
        std::uint8_t upper;
        std::uint8_t lower;
    };
    for (const Case& c : {Case{0, 3, 1}, Case{1, 1, 3}}) {
        frontEnd.nameEntryArrowPhase = c.phase;
        frontEnd.render(picture, true);
        for (const auto& [x, y] : {std::pair{76, 112}, {83, 119}})
            EXPECT_EQ(picture.at(x, y), c.upper) << x << ", " << y;
        for (const auto& [x, y] : {std::pair{76, 136}, {83, 143}})
            EXPECT_EQ(picture.at(x, y), c.lower) << x << ", " << y;
        EXPECT_NE(picture.at(75, 112), c.upper == 3 ? 3 : 1) << "nothing left of the arrows";
    }
    FrameImage withoutSprites;
    frontEnd.render(withoutSprites, false);
    const DrawnCell under = drawnCell(withoutSprites, 76, 136);
    EXPECT_EQ(under.row, 0) << "without sprites the band itself shows under the lower arrow";
}

// The password cursor is a sprite that shows only over the lightest shade.
TEST(PasswordCursor, DrawsOnlyOverShadeZeroAtThePreviousCursor) {
    UiData ui = syntheticUi();
    auto tilePixel = [&ui](int tile, int x, int y) -> std::uint8_t& {
        return ui.commonTiles.shades[static_cast<std::size_t>(tile * 64 + y * 8 + x)];
    };
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            tilePixel(69, x, y) = x < 4 ? 3 : 1;     // sprite values 3 and 1 give shades 3 and 1 in 0xC4
            tilePixel(120, x, y) = (x + y) % 2 * 2;  // a checker of shades 0 and 2 under it
        }
    }
    tilePixel(69, 0, 0) = 0;  // transparent
    FrontEnd frontEnd(ui);
    frontEnd.screenState = ScreenState::kPasswordEntry;
    frontEnd.screenMap = ui.passwordMaps[0];
    frontEnd.screenMap.at(9, 21) = 120;
    frontEnd.previousPasswordCursor = 3;
    frontEnd.passwordCursor = 4;
    FrameImage picture;
    frontEnd.render(picture, true);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t under = static_cast<std::uint8_t>((x + y) % 2 * 2);
            std::uint8_t expected = under;
            if (under == 0 && !(x == 0 && y == 0)) expected = x < 4 ? 3 : 1;
            EXPECT_EQ(picture.at(72 + x, 80 + y), expected) << x << ", " << y;
        }
    }
    frontEnd.screenState = ScreenState::kPasswordFeedback;
    frontEnd.render(picture, true);
    EXPECT_EQ(picture.at(73, 81), 0) << "no cursor once the password is being judged";
}

TEST(TitlePage, RejectsOffsetsBeforePages) {
    const UiData& ui = syntheticUi();
    FrameImage picture;
    struct Case {
        std::int32_t offset;
        std::int32_t page;
        const char* fault;
    };
    for (const Case& c :
         {Case{1, 0, "Invalid title scroll"}, Case{-81, 0, "Invalid title scroll"},
          Case{-82, 5, "Invalid title scroll"}, Case{0, 6, "Invalid title page"}, Case{-80, 6, "Invalid title page"},
          Case{1, 6, "Invalid title scroll"}, Case{0, -1, "Invalid title page"}, Case{0, 5, "no exception"},
          Case{-80, 0, "no exception"}}) {
        EXPECT_EQ(
            thrownText<std::invalid_argument>([&] { renderTitlePage(picture, ui, c.page, 0, 0, c.offset, true); }),
            c.fault)
            << "offset " << c.offset << ", page " << c.page;
    }
}

TEST(TitlePage, TheWindowShowsTheClosedRowsAboveTheOpenOnes) {
    UiData ui = syntheticUi();
    ui.commonTiles = selfIdentifyingTiles();
    for (int row = 0; row < kUiMapSide; ++row) ui.titlePageMaps[1].at(0, row) = static_cast<std::uint8_t>(row);
    FrameImage picture;
    struct Case {
        std::int32_t offset;
        int y;
        int mapRow;
        int pixelRow;
    };
    for (const Case& c : {Case{0, 24, 14, 0}, Case{0, 103, 23, 7}, Case{-80, 24, 4, 0}, Case{-80, 103, 13, 7},
                          Case{-10, 24, 12, 6}, Case{-10, 33, 13, 7}, Case{-10, 34, 15, 2}}) {
        renderTitlePage(picture, ui, 1, 0, 0, c.offset, false);
        const DrawnCell drawn = drawnCell(picture, 0, c.y);
        EXPECT_EQ(drawn.tile, c.mapRow) << "offset " << c.offset << ", row " << c.y;
        EXPECT_EQ(drawn.row, c.pixelRow) << "offset " << c.offset << ", row " << c.y;
    }
    renderTitlePage(picture, ui, 1, 0, 0, 0, false);
    EXPECT_TRUE(std::equal(picture.pixels.begin(), picture.pixels.begin() + 24 * kFrameWidth, ui.titlePicture.begin()))
        << "the title picture stands above the window";
}

}  // namespace
}  // namespace quorvel
