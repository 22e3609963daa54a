/*
 * Compares rendered pixels with pictures put together from the package's tiles and the font, and
 * checks the stages that feed them: the sprite list build, the hidden bit and the stepping of the
 * HUD line. render() draws the state as it stands, so most tests write the fields they need and
 * render without a tick. buildSpriteList() fills the prepared list while render() shows the
 * visible one, which is why the playfield test has to tick first. The flag given to render() asks
 * for the overlay on top of the factory picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "bomb_factory_fixture.h"

namespace quorvel::bomb_factory {
namespace {

using testing::startedBombGame;
using testing::syntheticBombFactory;
using testing::syntheticRoofJump;

// Whether the 8 x 8 block of `frame` at tile cell (column, row) shows `tile`.
bool showsTile(const FrameImage& frame, int column, int row, const Tile& tile) {
    // A tile holds its pixels row by row, so the pixel at x 3, y 2 is entry 2 * 8 + 3 = 19.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (frame.at(column * 8 + x, row * 8 + y) != tile[static_cast<std::size_t>(y * 8 + x)]) return false;
        }
    }
    return true;
}

const Tile& tile(int number) { return syntheticBombFactory().tiles[static_cast<std::size_t>(number)]; }

struct CounterCell {
    int column;
    int row;
    int tile;
};

TEST(BombFactoryRender, EachBeltsShownCountInTwoTileDigitsUnderIt) {
    BombFactoryGame game = startedBombGame();
    game.delivered = {9, 9, 9};  // the picture shows the copy the player last made
    game.shownCounts = {7, 0, 42};
    game.render(false);
    // A digit is two tiles high, the lower tile numbered one above the upper. Tens start at tile
    // 47 and units at 67, two tiles per digit: for 42 the tens show 47 + 2 * 4 = 55 over 56, the
    // units 67 + 2 * 2 = 71 over 72. A leading zero is drawn as well.
    const std::vector<CounterCell> cells{
        {2, 15, 47},  {3, 15, 81},  {2, 16, 48},  {3, 16, 82},   // 07
        {9, 15, 47},  {10, 15, 67}, {9, 16, 48},  {10, 16, 68},  // 00
        {16, 15, 55}, {17, 15, 71}, {16, 16, 56}, {17, 16, 72},  // 42
    };
    for (const CounterCell& cell : cells) {
        EXPECT_TRUE(showsTile(game.frame, cell.column, cell.row, tile(cell.tile)))
            << "cell " << cell.column << ", " << cell.row << " should show tile " << cell.tile;
    }
    const auto& map = syntheticBombFactory().screenMap;
    // These cells lie outside the counters and must still show the map, among them the one
    // directly left of the first counter and the last one above the HUD strip.
    for (const auto& [column, row] : {std::pair{0, 0}, std::pair{5, 4}, std::pair{19, 16}, std::pair{1, 15}}) {
        EXPECT_TRUE(showsTile(game.frame, column, row, tile(map[static_cast<std::size_t>(row * 20 + column)])))
            << column << ", " << row;
    }
}

TEST(BombFactoryRender, TheHudStripShowsTheHudLine) {
    BombFactoryGame game = startedBombGame(0, 1);
    game.render(false);
    const BombFactoryData& data = syntheticBombFactory();
    for (int column = 0; column < kHudColumns; ++column) {
        // The HUD line holds indices into its own tile set, not into the factory's tiles. The
        // strip takes tile row 17, which starts at pixel row 136.
        const Tile& shown = data.hudTiles[game.hudLine[static_cast<std::size_t>(column)]];
        EXPECT_TRUE(showsTile(game.frame, column, 17, shown)) << column;
    }
    // The loop above only compares the strip with the line and would pass on a wrong line too, so
    // the marker is pinned to 247 + 1.
    EXPECT_EQ(game.hudLine[data.hudColumns[0]], 248);
}

// The visible sprites lie over the factory and under the HUD strip.
TEST(BombFactoryRender, ThePlayfieldShowsTheVisibleSpritesUnderTheHudStrip) {
    BombFactoryGame game = startedBombGame();
    // The visible list is empty after start, and it takes some ticks before a built list is shown.
    // The assertion below stops the test if there is nothing to compare.
    for (int update = 0; update < 3; ++update) tick(game, 0);
    ASSERT_TRUE(std::ranges::any_of(game.visibleSprites.slots, [](const SpriteSlot& slot) { return slot.used != 0; }));
    BombFactoryGame bare = game;
    bare.visibleSprites = SpriteList{};
    bare.render(false);
    FrameImage expected = bare.frame;
    // The order matters: sprites go over the factory first, and the strip is drawn again
    // afterwards to cover any sprite pixels in its rows.
    composeSpriteList(game.visibleSprites, expected, kFrameWidth, nullptr);
    drawHudStrip(expected, syntheticBombFactory().hudTiles, game.hudLine);
    game.render(false);
    // Shows that the sprites change the picture at all, as the comparison below would also hold
    // for sprites that leave no pixel.
    EXPECT_NE(game.frame.pixels, bare.frame.pixels);
    EXPECT_EQ(game.frame.pixels, expected.pixels);
}

int usedSpriteSlots(const SpriteList& list) {
    return static_cast<int>(std::ranges::count_if(list.slots, [](const SpriteSlot& slot) { return slot.used != 0; }));
}

// One object alone on the screen with the attribute bits it is given; what
// the list build makes of it.
struct ListCase {
    std::int32_t y;
    std::int32_t attributes;
    bool drawn;
    std::uint8_t offScreen;
    std::uint8_t active;
};

TEST(BombFactorySprites, TheListSkipsHiddenObjectsAndReadsPositionsAsSigned16Bit) {
    // A hidden object isn't drawn but doesn't count as off screen. At 0x1000 / 16 = 256 pixels
    // down the object is off screen: it stays active with its flag set, or is freed if its
    // attributes ask for that, and then the flag is left at 0. Just above the top it must not be
    // freed, or an object spawned there would vanish before coming into view.
    const std::vector<ListCase> cases{
        {512, 0, true, 0, 1},
        {512, kAttributeHidden, false, 0, 1},
        {kSpawnY, kAttributeFreeOffScreen, true, 0, 1},  // 8 pixels above the top
        {0x1000, 0, false, 1, 1},                        // 256 pixels down
        {0x1000, kAttributeFreeOffScreen, false, 0, 0},
    };
    for (const ListCase& c : cases) {
        BombFactoryGame game = startedBombGame();
        // With the other slots emptied, any used sprite slot must come from the one object spawned
        // next.
        for (BombEntity& slot : game.entities) slot.active = 0;
        const int slot = spawnEntity(game, kKindArmedBomb, kBeltSpawnX[1], c.y, kNoPlacement);
        BombEntity& object = game.entities[static_cast<std::size_t>(slot)];
        object.attributes = c.attributes;
        // Starts at 1 so that the rows expecting 0 prove that the build clears the flag.
        object.offScreen = 1;
        buildSpriteList(game);
        SCOPED_TRACE(::testing::Message() << "y " << c.y << " attributes " << c.attributes);
        EXPECT_EQ(usedSpriteSlots(game.preparedSprites) != 0, c.drawn);
        EXPECT_EQ(object.offScreen, c.offScreen);
        EXPECT_EQ(object.active, c.active);
    }
}

// Command 15 toggles attribute bit 0x08: there is no hidden byte.
TEST(BombFactorySprites, TheToggleCommandFlipsTheHiddenAttributeBit) {
    BombFactoryData data = syntheticBombFactory();
    // Taken before the push, the size is the index the new command will get, and toggle + 1 is
    // that of the end command after it.
    const auto toggle = static_cast<std::int32_t>(data.script.size());
    data.script.push_back(AnimationCommand{kCommandToggleHidden, 0, 0, 0, toggle + 1});
    data.script.push_back(AnimationCommand{kCommandEnd, 0, 0, 0, 0});
    BombFactoryGame game = startedBombGame(0, 0, data);
    const int slot = spawnEntity(game, kKindArmedBomb, kBeltSpawnX[1], 512, kNoPlacement);
    BombEntity& object = game.entities[static_cast<std::size_t>(slot)];
    object.attributes = 0x27;
    // 0x27 has bit 0x08 clear, so the first run gives 0x2F and the second gives 0x27 again.
    // Position and end flag are set back each time because the end command has stopped the script.
    for (const std::int32_t expected : {0x2F, 0x27}) {
        object.scriptPosition = toggle;
        object.scriptEnded = 0;
        runEntityScript(game, slot);
        EXPECT_EQ(object.attributes, expected);
    }
}

TEST(BombFactoryHud, ANewPayReachesTheStripAfterTheNextRebuildOneColumnPerUpdate) {
    BombFactoryGame game = startedBombGame();
    const auto& columns = syntheticBombFactory().hudColumns;
    game.pay = 12345;
    const auto before = game.hudLine;
    // This first round still puts out the values staged for a pay of 0, so the line doesn't
    // change. The round after it is the one that brings the new pay, of which the four digit
    // columns show the last four digits.
    for (int step = 0; step < kHudStagedValues; ++step) game.stepHudDigit();
    EXPECT_EQ(game.hudLine, before);
    const std::array<int, kHudStagedValues> shown{247, 248, 249, 250, 251};  // marker, then 2, 3, 4, 5
    for (int step = 0; step < kHudStagedValues; ++step) {
        game.stepHudDigit();
        EXPECT_EQ(game.hudLine[columns[static_cast<std::size_t>(step)]], shown[static_cast<std::size_t>(step)]);
        // The column after the current one must still hold its old 0, which proves that a step
        // writes one column. The last step has no column after it.
        if (step + 1 < kHudStagedValues) {
            EXPECT_EQ(game.hudLine[columns[static_cast<std::size_t>(step + 1)]], 246) << "too early at " << step;
        }
    }
}

// A frame with `texts` drawn by the stunts' text drawer over `base`.
struct Text {
    int x;
    int y;
    std::string_view text;
};

// The base comes by value, so the caller's picture stays as it was and can serve as the background
// for other texts.
FrameImage withTexts(FrameImage base, const std::vector<Text>& texts) {
    for (const Text& text : texts) drawStuntText(base, syntheticRoofJump().font, stuntGlyph, text.x, text.y, text.text);
    return base;
}

TEST(BombFactoryRender, TheTitleCardBlanksTheLowerPartAndShowsItsTexts) {
    BombFactoryGame game(syntheticBombFactory(), syntheticRoofJump());
    // These counts would show in the picture if the card drew the counters, but the expected
    // picture has none.
    game.shownCounts = {5, 5, 5};
    game.render(true);  // nothing to overlay before a start
    FrameImage expected;
    // Only the top eight tile rows, 64 pixels, come from the map. Below them the expected picture
    // keeps what a new FrameImage holds, with the texts drawn over it.
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < kScreenColumns; ++column) {
            const Tile& shown = tile(syntheticBombFactory().screenMap[static_cast<std::size_t>(row * 20 + column)]);
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x)
                    expected.at(column * 8 + x, row * 8 + y) = shown[static_cast<std::size_t>(y * 8 + x)];
            }
        }
    }
    expected = withTexts(expected, {{8, 72, "NATIVE PORT - WIP"},
                                    {32, 88, "BOMB FACTORY"},
                                    {16, 104, "ENTER TO START"},
                                    {16, 120, "1-4 DIFFICULTY"}});
    EXPECT_EQ(game.frame.pixels, expected.pixels);
}

struct OverlayCase {
    const char* name;
    std::uint8_t paused;
    std::int32_t result;
    bool overlay;
    std::vector<Text> texts;  // none: nothing is overlaid
};

TEST(BombFactoryRender, TheOverlayShowsPauseOrResultOnlyWhenAsked) {
    // With a pause and a result together, the heading and the key hint come from the pause and the
    // middle line from the result. The last two rows show that the overlay needs both the flag and
    // something to tell.
    const std::vector<OverlayCase> cases{
        {"paused", 1, 0, true, {{40, 56, "PAUSED"}, {16, 88, "ESC TO RESUME"}}},
        {"success",
         0,
         kResultQuota,
         true,
         {{40, 56, "STUNT END"}, {16, 72, "TARGET REACHED"}, {16, 88, "R TO RESTART"}}},
        {"failure",
         0,
         kResultBeltsLost,
         true,
         {{40, 56, "STUNT END"}, {16, 72, "TRY AGAIN"}, {16, 88, "R TO RESTART"}}},
        {"paused with a result",
         1,
         kResultQuotaPerfect,
         true,
         {{40, 56, "PAUSED"}, {16, 72, "TARGET REACHED"}, {16, 88, "ESC TO RESUME"}}},
        {"not asked", 1, kResultQuota, false, {}},
        {"running", 0, 0, true, {}},
    };
    for (const OverlayCase& c : cases) {
        BombFactoryGame game = startedBombGame();
        game.paused = c.paused;
        game.result = c.result;
        game.render(false);
        FrameImage expected = game.frame;
        if (!c.texts.empty()) {
            // The box spans 144 by 56 pixels and is cleared before the texts go in. The whole
            // frames are compared, so a change outside the box fails as well.
            for (int row = 48; row < 104; ++row) {
                for (int column = 8; column < 152; ++column) expected.at(column, row) = 0;
            }
            expected = withTexts(expected, c.texts);
        }
        game.render(c.overlay);
        EXPECT_EQ(game.frame.pixels, expected.pixels) << c.name;
    }
}

TEST(BombFactoryText, DrawsNeitherColonNorExclamationMark) {
    BombFactoryGame game = startedBombGame();
    // Filling with 2 tells a blank glyph from a skipped one: the blank glyph writes 0, while a
    // skipped character would leave the 2. Both characters still take their 8 pixels, so the A
    // starts at x 16.
    game.frame.fill(2);
    game.drawText(0, 0, ":!A");
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) EXPECT_EQ(game.frame.at(x, y), 0) << x << ", " << y;  // glyph 0, blank
    }
    const Glyph& a = syntheticRoofJump().font[11];
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) EXPECT_EQ(game.frame.at(16 + x, y), a[static_cast<std::size_t>(y * 8 + x)]);
    }
}

}  // namespace
}  // namespace quorvel::bomb_factory
