/*
 * Checks what the front end draws, pixel by pixel, by forcing its state and rendering single
 * pictures; no update has to run first. Where it matters which map cell landed where, tiles that
 * spell out their own number replace the artwork, and the picture is read back into tile and row.
 * The fade tests use palettes that permute the shades, so that one step can be told from the next.
 * A FrontEnd reads the UiData it was built from while rendering, so that object has to outlive it,
 * and later edits to it show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/result_flags.h"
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
            // Four base-4 digits cover tiles 0 to 255. Tile 123 is 3 + 2*4 + 3*16 + 1*64, so each
            // of its rows starts with 3, 2, 3, 1.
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
    // The shades have to reach the picture unchanged and without a sprite on top. An x that is not
    // a cell's left edge mixes two tiles and gives a meaningless number.
    int tile = 0;
    for (int digit = 0; digit < 4; ++digit) tile |= picture.at(x + digit, y) << (2 * digit);
    return {tile, picture.at(x + 4, y) + 4 * picture.at(x + 5, y)};
}

class NameEntryBand : public ::testing::Test {
protected:
    // Declared before frontEnd because members are built in order and frontEnd is built from it.
    // SetUp edits it afterwards, and the edits still reach the picture.
    UiData ui = syntheticUi();
    FrontEnd frontEnd{ui};
    FrameImage picture;

    void SetUp() override {
        ui.nameEntryTiles = selfIdentifyingTiles();
        // Tiles 100 to 131 name the 32 cells of the alphabet row, map pixel rows 120 to 127. Tiles
        // 7 and 9 mark the rows above and below, so a read tells which side of the alphabet it
        // fell on.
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
    // A cell's left edge stands where column + offset, modulo 256, is 8 times the cell. 180 + 76
    // is 256, so cell 0 stands at column 76; 252 + 148 is 400, which wraps to 144, cell 18. An
    // offset such as 250 cuts a cell at the screen's left edge, so the first whole one starts at
    // column 6.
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
    // Screen row y from 119 to 134 shows map row 119 + (y - 119) / 2, so 121 shows 120, the first
    // alphabet row, and 134 shows 126. The repeats push what follows down by eight rows: 135 shows
    // 127 and 136 shows 128.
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
    // Were the rows still stretched, screen row 120 would repeat map row 119 and read tile 7, row
    // 7.
    EXPECT_EQ(drawnCell(picture, 0, 120).tile, 0) << "row 120 shows the cleared alphabet row, unstretched";
    EXPECT_EQ(drawnCell(picture, 0, 120).row, 0);
}

TEST_F(NameEntryBand, DrawsBothArrowsInOppositePhasesOverTheBand) {
    // Phase 0 draws tile 255 as the upper arrow and 254 as the lower one, and phase 1 swaps them.
    // Shades 1 and 3 come through the sprite palette unchanged, so the value in the picture names
    // the tile.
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
    // The read needs a cell edge at column 76, which the front end's initial offset has to
    // provide, as 180 does. Screen row 136 is map row 128, the first row of the cells below the
    // alphabet.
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
    // The state is forced without the transition into it, so the map is filled in by hand. Cell
    // (9, 21) is drawn at column 72, row 80, so this screen shows the map from cell row 11 down.
    frontEnd.screenMap.at(9, 21) = 120;
    // The two cursors differ so that the test can tell them apart: the sprite has to stand at the
    // place for 3, not the one for 4.
    frontEnd.previousPasswordCursor = 3;
    frontEnd.passwordCursor = 4;
    FrameImage picture;
    frontEnd.render(picture, true);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t under = static_cast<std::uint8_t>((x + y) % 2 * 2);
            std::uint8_t expected = under;
            // The sprite shows where the ground is shade 0 and its own pixel is not transparent.
            // At (1, 0) the ground is 2 and stays; at (1, 1) it is 0 and the sprite's 3 shows.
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
    // Offsets run from -80 to 0 and pages from 0 to 5. The row {1, 6} breaks both limits and has
    // to report the scroll, which fixes the order of the checks.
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
    // Each cell in column 0 holds its own row number, so the tile read back is the map row.
    for (int row = 0; row < kUiMapSide; ++row) ui.titlePageMaps[1].at(0, row) = static_cast<std::uint8_t>(row);
    FrameImage picture;
    struct Case {
        std::int32_t offset;
        int y;
        int mapRow;
        int pixelRow;
    };
    // The window covers screen rows 24 to 103. Open rows show map pixel row y + 88; the first
    // -offset rows show y + 88 + offset instead. At -10, row 24 shows 102 (cell row 12, pixel row
    // 6) and row 33 shows 111, then row 34 jumps to 122 (cell row 15, pixel row 2). At -80 the
    // whole window is closed, and row 24 shows 32.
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

// Only the text area below row 96 scrolls; it wraps through the map's 256 pixel rows.
TEST(InstructionPicture, ScrollsOnlyTheLowerTextArea) {
    UiData ui = syntheticUi();
    ui.instructionScreens[0].tiles = selfIdentifyingTiles();
    FrontEnd frontEnd(ui);
    frontEnd.screenState = ScreenState::kInstructions;
    for (int row = 0; row < kUiMapSide; ++row) frontEnd.screenMap.at(0, row) = static_cast<std::uint8_t>(row);
    FrameImage picture;
    struct Case {
        std::int32_t scroll;
        int y;
        int mapRow;
        int pixelRow;
    };
    // From screen row 96 on, the map row is (y + scroll) modulo 256: 143 + 8 is 151, cell row 18,
    // pixel row 7, and 96 + 200 is 296, which wraps to 40, cell row 5. Row 95 reads the same at
    // scroll 0 and 3, which pins the border.
    for (const Case& c : {Case{0, 95, 11, 7}, Case{0, 96, 12, 0}, Case{3, 95, 11, 7}, Case{3, 96, 12, 3},
                          Case{8, 143, 18, 7}, Case{200, 96, 5, 0}, Case{255, 143, 17, 6}}) {
        frontEnd.textScroll = c.scroll;
        frontEnd.render(picture, true);
        const DrawnCell drawn = drawnCell(picture, 0, c.y);
        EXPECT_EQ(drawn.tile, c.mapRow) << "scroll " << c.scroll << ", row " << c.y;
        EXPECT_EQ(drawn.row, c.pixelRow) << "scroll " << c.scroll << ", row " << c.y;
    }
}

// After the title the screen fades in from white over its entry wait; after
// a result it alternates with the old picture instead of fading.
TEST(InstructionPicture, FadesInAfterTheTitleOnly) {
    FrontEnd frontEnd(syntheticUi());
    testing::startOnePlayerCampaign(frontEnd);
    frontEnd.beginInstructions(false, false);
    FrameImage full;
    // This picture is the unfaded reference for the waits below, so beginInstructions has to leave
    // the screen without a fade here.
    frontEnd.render(full, true);
    // Shade 3 is the one that 0xA4 and 0xE4 map differently, to 2 and to 3. Without it waits 13
    // and 12 would look the same.
    ASSERT_NE(std::count(full.pixels.begin(), full.pixels.end(), 3), 0) << "the picture has dark ink to fade";
    FrameImage picture;
    // The waits sit on the borders of the steps: 29 is still white, 28 shows shades 2 and 3 as 1,
    // 13 still holds back the darkest shade, and 12 shows the picture whole.
    for (const auto& [wait, palette] :
         {std::pair{33, 0x00}, {29, 0x00}, {28, 0x50}, {13, 0xA4}, {12, 0xE4}, {1, 0xE4}}) {
        frontEnd.instructionEntryWait = wait;
        frontEnd.render(picture, true);
        for (std::size_t i = 0; i < full.pixels.size(); ++i) {
            ASSERT_EQ(picture.pixels[i], (palette >> (2 * full.pixels[i])) & 3) << "wait " << wait << ", pixel " << i;
        }
    }
    // The alternation reads one bit per update, numbered 63 minus the wait: 62 gives bit 1 and 52
    // gives bit 11. A set bit keeps the old picture, here a flat shade 2 that cannot be taken for
    // the new one.
    frontEnd.instructionAfterResult = 1;
    frontEnd.snapshotImage.fill(2);
    for (const std::int32_t firstWaits : {65, 64}) {
        frontEnd.instructionEntryWait = firstWaits;  // before the alternation begins: the old picture
        EXPECT_EQ(frontEnd.render(picture, true).pixels, frontEnd.snapshotImage.pixels) << "wait " << firstWaits;
    }
    frontEnd.instructionEntryWait = 62;  // bit 1: set in the first alternation byte, 0xFF: the old picture
    EXPECT_EQ(frontEnd.render(picture, true).pixels, frontEnd.snapshotImage.pixels);
    frontEnd.instructionEntryWait = 52;  // bit 11: bit 3 of the second byte, 0xF7, is clear: the new picture
    EXPECT_EQ(frontEnd.render(picture, true).pixels, full.pixels);
}

// The result screen's lines, read back cell by cell through self-identifying tiles.
class ResultLines : public ::testing::Test {
protected:
    UiData ui = syntheticUi();
    FrontEnd frontEnd{ui};
    FrameImage picture;

    void SetUp() override {
        for (UiTileSet& tiles : ui.resultTiles) tiles = selfIdentifyingTiles();
        for (UiTileMap& map : ui.resultMaps) map.cells.fill(0);
        // Maps 21 and 23 both mark row 17, with 62 and 64, so the mark tells the bonus line from
        // the game-over line.
        ui.resultMaps[19].at(0, 15) = 60;  // each line's own map marks that it was laid
        ui.resultMaps[20].at(0, 16) = 61;
        ui.resultMaps[21].at(0, 17) = 62;
        ui.resultMaps[22].at(0, 14) = 63;
        ui.resultMaps[23].at(0, 17) = 64;
        testing::startOnePlayerCampaign(frontEnd);
        frontEnd.screenState = ScreenState::kResults;
    }

    std::vector<int> cells(int row, int firstColumn, int count) {
        // Each call renders again, so a test can change a flag and read the row at once. Sprites
        // are left out because one lying over a cell would spoil the read.
        frontEnd.render(picture, false);
        std::vector<int> tiles;
        for (int column = firstColumn; column < firstColumn + count; ++column) {
            tiles.push_back(drawnCell(picture, column * 8, row * 8).tile);
        }
        return tiles;
    }
};

TEST_F(ResultLines, ShowEachFigureInItsCellsWithTheDoublingMarkWhenPerfect) {
    frontEnd.campaign.settleResult(kResultValid | kResultSuccess | kResultPerfect, 7, 42, 0);
    frontEnd.resultLineSavings = 1;
    frontEnd.resultLinePay = 1;
    frontEnd.resultLineBonus = 1;
    frontEnd.resultLineSki = 1;
    frontEnd.displayedSavings = 123456;
    // The lines show these counters as they stand: pay reads 7 although the perfect settlement
    // credited 14.
    frontEnd.payToCount = 7;
    frontEnd.bonusToCount = 42;
    frontEnd.skiFlagsCollected = 9;
    // Digit d is tile d + 1, so a blank cell, tile 0, differs from a zero. Savings 123456 read
    // 1234, tile 44, then 56. Pay 7 reads 0, tile 44, then 07, and zeros further left are dropped.
    // The doubling mark is tile 37 followed by the digit 2.
    EXPECT_EQ(cells(15, 12, 8), (std::vector<int>{51, 2, 3, 4, 5, 44, 6, 7})) << "savings";
    EXPECT_EQ(cells(16, 10, 10), (std::vector<int>{37, 3, 0, 0, 0, 51, 1, 44, 1, 8})) << "pay, doubled";
    EXPECT_EQ(cells(17, 10, 2), (std::vector<int>{37, 3})) << "bonus, doubled";
    EXPECT_EQ(cells(17, 18, 2), (std::vector<int>{5, 3})) << "bonus tens and units";
    EXPECT_EQ(cells(14, 18, 2), (std::vector<int>{1, 10})) << "Ski flags tens and units";
    EXPECT_EQ(cells(14, 0, 1).front(), 63);
    EXPECT_EQ(cells(17, 0, 1).front(), 62);

    frontEnd.campaign.lastResult.perfect = 0;
    EXPECT_EQ(cells(16, 10, 2), (std::vector<int>{0, 0})) << "no doubling mark on a plain success";
    EXPECT_EQ(cells(17, 10, 2), (std::vector<int>{0, 0}));
    frontEnd.resultLinePay = 0;
    frontEnd.resultLineSki = 0;
    EXPECT_EQ(cells(16, 0, 20), std::vector<int>(20, 0)) << "a hidden line draws nothing";
    EXPECT_EQ(cells(14, 0, 20), std::vector<int>(20, 0));
}

TEST_F(ResultLines, TheLastLifeShowsTheGameOverLineWithTheSavings) {
    frontEnd.campaign.players[0].lives = 1;
    frontEnd.campaign.players[0].savings = 4321;
    frontEnd.campaign.settleResult(kResultValid, 0, 0, 0);
    frontEnd.resultLineSavings = 1;  // lines belong to successes only
    EXPECT_EQ(cells(17, 0, 20), (std::vector<int>{64, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 51, 5, 4, 44, 3, 2}));
    EXPECT_EQ(cells(15, 0, 20), std::vector<int>(20, 0));

    frontEnd.campaign.players[0].lives = 3;
    // A settlement is refused while another is pending, so the flag is cleared by hand. The second
    // failure takes the lives from 3 to 2.
    frontEnd.campaign.resultPending = 0;
    frontEnd.campaign.settleResult(kResultValid, 0, 0, 0);
    EXPECT_EQ(cells(17, 0, 20), std::vector<int>(20, 0)) << "a failure with lives left shows no line";
}

// Celebration pieces over a blank result screen: by x, ties in piece order,
// the first non-transparent pixel deciding.
TEST(CelebrationSprites, TheLeftmostOpaquePixelWinsAndTiesKeepPieceOrder) {
    UiData ui = syntheticUi();
    UiTileSet& tiles = ui.resultTiles[2];
    std::fill(tiles.shades.begin(), tiles.shades.end(), std::uint8_t{0});
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            tiles.shades[static_cast<std::size_t>(10 * 64 + y * 8 + x)] = x < 4 ? 1 : 0;  // left half only
            tiles.shades[static_cast<std::size_t>(11 * 64 + y * 8 + x)] = 2;
            tiles.shades[static_cast<std::size_t>(12 * 64 + y * 8 + x)] = 3;
        }
    }
    for (UiTileMap& map : ui.resultMaps) map.cells.fill(0);
    FrontEnd frontEnd(ui);
    testing::startOnePlayerCampaign(frontEnd);
    frontEnd.campaign.settleResult(kResultValid | kResultSuccess | kResultPerfect, 0, 0, 0);
    frontEnd.screenState = ScreenState::kResults;
    // Row 40 to 47: piece 0 (all shade 3) at columns 24 to 31, piece 1 (left half) and
    // piece 2 (all 2) tied at columns 20 to 27.
    frontEnd.celebrationPieces[0] = {32, 56, 12};
    // A piece holds x, y and tile, and its top left pixel lands at x - 8, y - 16: 32, 56 becomes
    // column 24, row 40. Piece 0 is first in order but stands four columns further right, so
    // pieces 1 and 2 come before it where they overlap.
    frontEnd.celebrationPieces[1] = {28, 56, 10};
    frontEnd.celebrationPieces[2] = {28, 56, 11};
    frontEnd.celebrationPieceCount = 3;
    FrameImage picture;
    frontEnd.render(picture, true);
    // 0xC4 maps sprite values 1, 2, 3 to shades 1, 0, 3.
    const std::array<std::uint8_t, 14> expected{0, 1, 1, 1, 1, 0, 0, 0, 0, 3, 3, 3, 3, 0};
    // Columns 20 to 23 show piece 1. At 24 to 27 it is transparent, so piece 2 decides: its value
    // 2 is opaque although it maps to shade 0, and it hides the 3 of piece 0. From 28 to 31 only
    // piece 0 is left.
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(picture.at(19 + i, 44), expected[static_cast<std::size_t>(i)]) << "column " << 19 + i;
    }
    EXPECT_EQ(picture.at(20, 39), 0);
    EXPECT_EQ(picture.at(20, 48), 0);
    frontEnd.render(picture, false);
    EXPECT_EQ(picture.at(20, 44), 0) << "no sprites without drawSprites";
}

// Every fade of the screen table, told apart by eight palettes that each map
// the four shades to a different permutation.
class FadeSteps : public ::testing::Test {
protected:
    // 0x1B, for example, turns shades 0, 1, 2, 3 into 3, 2, 1, 0.
    static constexpr std::array<std::uint8_t, 8> kPalettes{0x1B, 0x4E, 0x93, 0x39, 0xC6, 0x6C, 0xB1, 0x8D};
    static constexpr int kNone = -1;

    UiData ui = syntheticUi();
    FrontEnd frontEnd{ui};

    void SetUp() override {
        ui.fadePalettes = kPalettes;
        ui.commonTiles = selfIdentifyingTiles();
        ui.endingTiles = selfIdentifyingTiles();
        ui.nameEntryTiles = selfIdentifyingTiles();
        for (UiTileSet& tiles : ui.resultTiles) tiles = selfIdentifyingTiles();
        for (std::size_t i = 0; i < frontEnd.snapshotImage.pixels.size(); ++i) {
            // The two pictures carry different patterns, one changing at each pixel and the other
            // at every third, so a fade taken from the wrong one fails.
            frontEnd.snapshotImage.pixels[i] = static_cast<std::uint8_t>(i % 4);
            frontEnd.stuntExitImage.pixels[i] = static_cast<std::uint8_t>(i / 3 % 4);
        }
        testing::startOnePlayerCampaign(frontEnd);
        frontEnd.campaign.settleResult(kResultValid | kResultSuccess, 0, 0, 0);
    }

    // The picture `reference` faded with palette `index`, or unchanged for kNone.
    void expectFaded(const FrameImage& picture, const FrameImage& reference, int index, const std::string& what) {
        // A picture without these shades could let a wrong palette pass unseen. A failed ASSERT
        // leaves only this function, so the caller goes on with its next case.
        ASSERT_EQ(std::count(reference.pixels.begin(), reference.pixels.end(), 3) != 0 &&
                      std::count(reference.pixels.begin(), reference.pixels.end(), 1) != 0,
                  true)
            << what << ": the picture needs its shades to tell the palettes apart";
        const std::uint8_t palette = index == kNone ? 0xE4 : kPalettes[static_cast<std::size_t>(index)];
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            ASSERT_EQ(picture.pixels[i], (palette >> (2 * reference.pixels[i])) & 3) << what << ", pixel " << i;
        }
    }
};

TEST_F(FadeSteps, FollowTheUpdateCountOnTimedScreens) {
    struct Case {
        ScreenState screen;
        std::int32_t k;
        int index;
    };
    FrameImage picture;
    FrameImage reference;
    // Boot and the title intro fade in by index 7 - k / 4: k 3 gives 7, k 4 gives 6, k 31 gives 0,
    // and at 32 the picture is plain. Boot fades out again by (k - 212) / 4, so 216 gives 1 and
    // 243 gives 7. The title exit and the return use k / 4. The index stops at 7, as k 400 and k
    // 60 show.
    for (const Case& c :
         {Case{ScreenState::kBoot, 0, 7}, Case{ScreenState::kBoot, 3, 7}, Case{ScreenState::kBoot, 4, 6},
          Case{ScreenState::kBoot, 31, 0}, Case{ScreenState::kBoot, 32, kNone}, Case{ScreenState::kBoot, 211, kNone},
          Case{ScreenState::kBoot, 212, 0}, Case{ScreenState::kBoot, 215, 0}, Case{ScreenState::kBoot, 216, 1},
          Case{ScreenState::kBoot, 243, 7}, Case{ScreenState::kBoot, 400, 7}, Case{ScreenState::kTitleIntro, 0, 7},
          Case{ScreenState::kTitleIntro, 28, 0}, Case{ScreenState::kTitleIntro, 32, kNone},
          Case{ScreenState::kTitleExit, 0, 0}, Case{ScreenState::kTitleExit, 4, 1},
          Case{ScreenState::kTitleExit, 31, 7}, Case{ScreenState::kReturnToTitle, 3, 0},
          Case{ScreenState::kReturnToTitle, 60, 7}}) {
        frontEnd.screenState = c.screen;
        frontEnd.updatesInState = c.k;
        frontEnd.render(picture, true);
        if (c.screen == ScreenState::kBoot || c.screen == ScreenState::kTitleIntro) {
            // Update 50 lies after the fade-in and, for boot, before the fade-out, so this render
            // gives the plain picture.
            frontEnd.updatesInState = 50;
            frontEnd.render(reference, true);
        } else {
            reference = frontEnd.snapshotImage;
        }
        expectFaded(picture, reference, c.index,
                    "screen " + std::to_string(static_cast<int>(c.screen)) + ", k " + std::to_string(c.k));
    }
}

TEST_F(FadeSteps, TheStuntExitShowsTheGameplayFadeFirstThenItsOwn) {
    struct Case {
        std::int32_t k;
        std::int32_t gameplayFade;
        int index;
    };
    FrameImage picture;
    frontEnd.screenState = ScreenState::kStuntExit;
    // At k 0 the index is the gameplay fade, cut to 7, over the snapshot. From k 1 on it is (k -
    // 1) / 4 over stuntExitImage: 4 gives 0, 5 gives 1, 29 gives 7. The gameplay fade no longer
    // counts by then, as k 1 with a fade of 8 gives 0.
    for (const Case& c : {Case{0, 8, 7}, Case{0, 3, 3}, Case{0, 0, 0}, Case{1, 8, 0}, Case{4, 8, 0}, Case{5, 8, 1},
                          Case{29, 0, 7}, Case{40, 0, 7}}) {
        frontEnd.updatesInState = c.k;
        frontEnd.gameplayFade = c.gameplayFade;
        frontEnd.render(picture, true);
        expectFaded(picture, c.k == 0 ? frontEnd.snapshotImage : frontEnd.stuntExitImage, c.index,
                    "k " + std::to_string(c.k));
    }
}

TEST_F(FadeSteps, ResultEndingAndNameEntryFadeOutThenIn) {
    struct Case {
        ScreenState screen;
        std::int32_t countdown;  // resultFadeWait, endingCountdown or nameEntryFades
        int index;
    };
    FrameImage picture;
    FrameImage resultPicture;
    frontEnd.screenState = ScreenState::kResults;
    frontEnd.render(resultPicture, true);
    frontEnd.screenState = ScreenState::kEnding;
    FrameImage endingPicture;
    frontEnd.render(endingPicture, true);
    frontEnd.screenState = ScreenState::kNameEntry;
    frontEnd.nameEntryRank = 0;
    FrameImage namePicture;
    frontEnd.render(namePicture, true);
    // Fading in uses (countdown - 1) / 4, cut to 7: 32 gives 7, 28 gives 6, 1 gives 0. Before
    // that, the ending fades out the result picture by (65 - countdown) / 4 down to 34, and name
    // entry fades out the snapshot by (64 - countdown) / 4 down to 33. The ending's 33 already
    // belongs to the fade-in, where it would give 8 without the cut.
    for (const Case& c :
         {Case{ScreenState::kResults, 32, 7}, Case{ScreenState::kResults, 28, 6}, Case{ScreenState::kResults, 1, 0},
          Case{ScreenState::kEnding, 65, 0}, Case{ScreenState::kEnding, 62, 0}, Case{ScreenState::kEnding, 61, 1},
          Case{ScreenState::kEnding, 34, 7}, Case{ScreenState::kEnding, 33, 7}, Case{ScreenState::kEnding, 29, 7},
          Case{ScreenState::kEnding, 28, 6}, Case{ScreenState::kEnding, 1, 0}, Case{ScreenState::kNameEntry, 64, 0},
          Case{ScreenState::kNameEntry, 61, 0}, Case{ScreenState::kNameEntry, 60, 1},
          Case{ScreenState::kNameEntry, 33, 7}, Case{ScreenState::kNameEntry, 32, 7},
          Case{ScreenState::kNameEntry, 28, 6}, Case{ScreenState::kNameEntry, 1, 0}}) {
        frontEnd.screenState = c.screen;
        // One countdown runs per case and the other two are set to 0, so none is left over from
        // the case before.
        frontEnd.resultFadeWait = c.screen == ScreenState::kResults ? c.countdown : 0;
        frontEnd.endingCountdown = c.screen == ScreenState::kEnding ? c.countdown : 0;
        frontEnd.nameEntryFades = c.screen == ScreenState::kNameEntry ? c.countdown : 0;
        frontEnd.render(picture, true);
        const FrameImage& reference = c.screen == ScreenState::kResults ? resultPicture
                                      : c.screen == ScreenState::kEnding
                                          ? (c.countdown > 33 ? resultPicture : endingPicture)
                                          : (c.countdown > 32 ? frontEnd.snapshotImage : namePicture);
        expectFaded(
            picture, reference, c.index,
            "screen " + std::to_string(static_cast<int>(c.screen)) + ", countdown " + std::to_string(c.countdown));
    }
}

// The options page's arrow: two phases by bit 4 of the counter, a row by the
// player count, over anything, and only while the title window stands still.
TEST(OptionsArrow, BlinksByBitFourAndMarksThePlayerCount) {
    UiData ui = syntheticUi();
    // The two phases and the page each get their own shade: 3, 1 and 2. An arrow that shows over
    // shade 2 is also not limited to shade 0, as the password cursor is.
    std::fill_n(ui.commonTiles.shades.begin() + 254 * 64, 64, std::uint8_t{3});  // shade 3 in 0xC4
    std::fill_n(ui.commonTiles.shades.begin() + 255 * 64, 64, std::uint8_t{1});  // shade 1
    for (UiTileMap& page : ui.titlePageMaps) page.cells.fill(0);
    std::fill_n(ui.commonTiles.shades.begin(), 64, std::uint8_t{2});  // the page itself all shade 2
    struct Case {
        std::uint8_t twoPlayers;
        std::int32_t counter;
        int row;
        std::uint8_t shade;
    };
    FrameImage picture;
    // Bit 4 flips every 16 counts: 15 still shows tile 254, 16 shows 255 and 32 is back at 254.
    // 0x1F0 is 31 times 16, an odd multiple, so the bit is set. One player marks row 56, two
    // players row 72.
    for (const Case& c : {Case{0, 0, 56, 3}, Case{0, 15, 56, 3}, Case{0, 16, 56, 1}, Case{0, 31, 56, 1},
                          Case{0, 32, 56, 3}, Case{1, 0, 72, 3}, Case{1, 0x1F0, 72, 1}}) {
        renderTitlePage(picture, ui, 5, c.twoPlayers, c.counter, 0, true);
        const int other = c.row == 56 ? 72 : 56;
        for (const auto& [x, y] : {std::pair{16, c.row}, {23, c.row + 7}}) {
            EXPECT_EQ(picture.at(x, y), c.shade) << "counter " << c.counter << " at " << x << ", " << y;
        }
        EXPECT_EQ(picture.at(15, c.row), 2) << "counter " << c.counter;
        EXPECT_EQ(picture.at(24, c.row), 2) << "counter " << c.counter;
        EXPECT_EQ(picture.at(16, c.row + 8), 2) << "counter " << c.counter;
        EXPECT_EQ(picture.at(16, other), 2) << "counter " << c.counter;
    }
    renderTitlePage(picture, ui, 4, 0, 0, 0, true);
    EXPECT_EQ(picture.at(16, 56), 2) << "only the options page has the arrow";
    renderTitlePage(picture, ui, 5, 0, 0, 0, false);
    EXPECT_EQ(picture.at(16, 56), 2) << "no arrow when it is not asked for";

    FrontEnd frontEnd(ui);
    frontEnd.titlePage = 5;
    frontEnd.windowOffset = -40;
    frontEnd.windowDirection = 1;
    frontEnd.frameCounter = 0;
    frontEnd.render(picture, true);
    EXPECT_EQ(picture.at(16, 56), 2) << "no arrow while the window moves";
    // The window has to be at rest: its offset and its direction both go back to 0 before the
    // arrow is expected.
    frontEnd.windowOffset = 0;
    frontEnd.windowDirection = 0;
    frontEnd.render(picture, false);
    EXPECT_EQ(picture.at(16, 56), 3) << "the title draws it whatever drawSprites says";
}

}  // namespace
}  // namespace quorvel
