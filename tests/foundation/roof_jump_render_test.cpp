/*
 * Checks what the roof-jump game draws: HUD values, title card, scrolled playfield, pause and
 * result overlay, and clipped text. Each test builds its own game from the synthetic data, sets
 * fields directly and calls the rebuild, step or draw method under test, so no tick runs in
 * between. HUD values pass from the game's fields into hudStaged, then one entry at a time into
 * hudLine, whose numbers pick the tiles drawn. Expected pixels come from the fixture's own
 * backgrounds, tiles and glyphs.
 */
#include <gtest/gtest.h>

#include <array>

#include "roof_jump_fixture.h"

namespace quorvel::roof_jump {
namespace {

using testing::syntheticRoofJump;

TEST(RoofJumpHud, StagesPaySecondsMarkerAndHeightBar) {
    struct Case {
        int pay;
        int seconds;
        int player;
        int cameraRow;  // 16-pixel rows on level 0 (108 rows of travel)
        // Entry 0 marks the player: 247 for player 0, 248 for player 1. Entries 1 to 4 hold pay
        // digits and 5 and 6 the seconds, each as 246 plus the digit, so pay 12345 keeps only
        // 2345. The six bar entries cover 18 camera rows each: row 63 leaves 45 of 108, which
        // gives two full cells (120) and a partial one (123), while the 33 left at row 75 already
        // show as two full cells.
        std::array<int, kHudStagedValues> staged;
    };
    for (const Case& c : {Case{12345, 7, 1, 63, {248, 248, 249, 250, 251, 246, 253, 120, 120, 123, 0, 0, 0}},
                          Case{0, 99, 0, 75, {247, 246, 246, 246, 246, 255, 255, 120, 120, 0, 0, 0, 0}},
                          Case{980, 60, 0, 0, {247, 246, 255, 254, 246, 252, 246, 120, 120, 120, 120, 120, 120}},
                          Case{5, 0, 1, 108, {248, 246, 246, 246, 251, 246, 246, 0, 0, 0, 0, 0, 0}}}) {
        RoofJumpGame game(syntheticRoofJump());
        game.start(0, c.player);
        game.pay = c.pay;
        game.seconds = c.seconds;
        game.cameraY = c.cameraRow * 256;
        game.rebuildHudValues();
        for (std::size_t i = 0; i < kHudStagedValues; ++i)
            EXPECT_EQ(game.hudStaged[i], c.staged[i]) << "pay " << c.pay << " entry " << i;
    }
}

TEST(RoofJumpHud, ANewValueReachesTheStripAfterTheNextRebuildOneColumnPerUpdate) {
    RoofJumpGame game(syntheticRoofJump());
    game.start(0, 0);
    game.stepHudDigit();  // the cursor is past the first pay digit, which is sampled only at the rebuild
    game.stepHudDigit();
    game.pay = 4321;
    const int unitsColumn = game.data->hudColumns[4];
    int updates = 2;
    // The rest of the current round still copies old values. The rebuild after it picks up 4321,
    // and entries 0 to 4 then take five steps, which gives kHudStagedValues + 5. The limit of 60
    // ends the loop if the digit never arrives.
    while (game.hudLine[static_cast<std::size_t>(unitsColumn)] != 246 + 1 && updates < 60) {
        game.stepHudDigit();
        ++updates;
    }
    EXPECT_EQ(updates, kHudStagedValues + 5);
    EXPECT_EQ(game.hudLine[game.data->hudColumns[1]], 246 + 4);
}

const Glyph& glyphOf(char character) {
    return syntheticRoofJump().font[static_cast<std::size_t>(roofJumpGlyph(character))];
}

// Compares all 64 pixels, blank ones included, so background left inside the cell counts as a
// mismatch.
bool glyphAt(const FrameImage& frame, int x, int y, char character) {
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            if (frame.at(x + column, y + row) != glyphOf(character)[static_cast<std::size_t>(row * 8 + column)]) {
                return false;
            }
        }
    }
    return true;
}

TEST(RoofJumpRender, TheTitleCardShowsTheRoofAndTheTexts) {
    RoofJumpGame game(syntheticRoofJump());
    game.difficulty = 2;
    // Without a call to start() the render shows the title card, over the level picked by the
    // difficulty.
    game.render(false);
    const RoofLevel& level = syntheticRoofJump().levels[2];
    for (int row = 0; row < 72; ++row) {
        for (int x = 0; x < 160; ++x) {
            ASSERT_EQ(game.frame.at(x, row), level.background[static_cast<std::size_t>(row * 160 + x)]);
        }
    }
    EXPECT_TRUE(glyphAt(game.frame, 8, 78, 'N'));
    // The name's 'R' is its character 3, so its cell starts at 16 + 24 = 40.
    EXPECT_TRUE(glyphAt(game.frame, 16 + 3 * 8, 94, 'R'));
    EXPECT_TRUE(glyphAt(game.frame, 16, 110, 'E'));
    EXPECT_TRUE(glyphAt(game.frame, 16 + 13 * 8, 126, 'Y'));
    for (int x = 0; x < 160; ++x) {
        EXPECT_EQ(game.frame.at(x, 104), 0);  // cleared between the texts
        EXPECT_EQ(game.frame.at(x, 140), level.background[static_cast<std::size_t>(140 * 160 + x)]);  // no HUD
    }
}

TEST(RoofJumpRender, ThePlayfieldScrollsWithTheDisplayCameraAndTheHudShowsItsLine) {
    RoofJumpGame game(syntheticRoofJump());
    game.start(0, 0);
    game.displayCameraY = 1000 * 16 + 9;  // rounds toward zero
    game.cameraY = 0;                     // the render reads only the display camera
    game.render(false);
    const RoofLevel& level = syntheticRoofJump().levels[0];
    for (const int row : {0, 71, 135}) {
        for (int x = 0; x < 160; ++x) {
            ASSERT_EQ(game.frame.at(x, row), level.background[static_cast<std::size_t>((1000 + row) * 160 + x)]);
        }
    }
    for (int column = 0; column < 20; ++column) {
        // The conditional yields a temporary copy of the tile, which this reference keeps alive
        // for the loop body.
        const HudTile& tile = level.background.empty() ? HudTile{} : game.data->hudTiles[game.hudLine[column]];
        for (int row = 0; row < 8; ++row) {
            for (int x = 0; x < 8; ++x) {
                ASSERT_EQ(game.frame.at(column * 8 + x, 136 + row), tile[static_cast<std::size_t>(row * 8 + x)]);
            }
        }
    }
    // The background is 1888 rows high. With the camera at row 1788 only 100 rows remain: frame
    // row 99 shows the last one, 1887, and row 100 onwards is blank.
    game.displayCameraY = (1888 - 100) * 16;
    game.render(false);
    EXPECT_EQ(game.frame.at(5, 99), level.background[static_cast<std::size_t>(1887 * 160 + 5)]);
    for (int x = 0; x < 160; ++x) EXPECT_EQ(game.frame.at(x, 100), 0);
}

TEST(RoofJumpRender, TheOverlayShowsPauseOrResultOnlyWhenAsked) {
    RoofJumpGame game(syntheticRoofJump());
    game.start(0, 0);
    game.paused = 1;
    game.render(false);
    const FrameImage plain = game.frame;
    game.render(true);
    EXPECT_TRUE(glyphAt(game.frame, 40, 56, 'P'));
    EXPECT_TRUE(glyphAt(game.frame, 16, 88, 'E'));
    EXPECT_EQ(game.frame.at(8, 72), 0);
    EXPECT_NE(game.frame.pixels, plain.pixels);
    // A second overlay must give the same picture, so nothing may build up from one render to the
    // next.
    game.render(true);
    const FrameImage again = game.frame;
    game.render(true);
    EXPECT_EQ(game.frame.pixels, again.pixels);

    struct Case {
        int code;
        const char* line;
    };
    for (const Case& c : {Case{kCodeTargetReached, "TARGET REACHED"}, Case{kCodeFewBreaks, "MORE BREAKS!"},
                          Case{kCodeMissedTarget, "TRY AGAIN"}, Case{kCodeKnockedOut, "TRY AGAIN"}}) {
        // The pause must be lifted first, because a paused game keeps the PAUSED heading even when
        // it has a result.
        game.paused = 0;
        game.resultCode = c.code;
        game.render(true);
        RoofJumpGame expected = game;
        expected.frame.fill(0);
        expected.drawText(16, 72, c.line);
        // Fourteen cells fit the longest line, TARGET REACHED. For shorter lines the remaining
        // cells must be blank, which also catches leftovers of the previous case.
        for (int x = 16; x < 16 + 8 * 14; ++x) {
            for (int y = 72; y < 80; ++y) ASSERT_EQ(game.frame.at(x, y), expected.frame.at(x, y)) << c.line;
        }
        EXPECT_TRUE(glyphAt(game.frame, 40, 56, 'S'));
        EXPECT_TRUE(glyphAt(game.frame, 16, 88, 'R'));
    }
}

TEST(RoofJumpText, ClipsAtTheFrameEdges) {
    RoofJumpGame game(syntheticRoofJump());
    game.frame.fill(2);
    game.drawText(156, 10, "W");
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(game.frame.at(156 + column, 10 + row), glyphOf('W')[static_cast<std::size_t>(row * 8 + column)]);
        }
    }
    // At y = -4 glyph rows 4 to 7 land on frame rows 0 to 3, so row 4 below keeps the fill of 2.
    game.drawText(0, -4, "Ro!");
    for (int row = 4; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const auto index = static_cast<std::size_t>(row * 8 + column);
            EXPECT_EQ(game.frame.at(column, row - 4), glyphOf('R')[index]);
            EXPECT_EQ(game.frame.at(8 + column, row - 4), 0);  // lower case is blank, and opaque
            EXPECT_EQ(game.frame.at(16 + column, row - 4), glyphOf('!')[index]);
        }
    }
    EXPECT_EQ(game.frame.at(0, 4), 2);
}

}  // namespace
}  // namespace quorvel::roof_jump
