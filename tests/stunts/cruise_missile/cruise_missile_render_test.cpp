/*
 * Checks the frame that render draws, pixel by pixel: the title card, the scrolled world, the
 * sprites, the HUD line and the pause or result box. Each test sets the game's fields, renders,
 * and compares the frame with two helpers, one working out a world pixel from the rock layout, the
 * other redrawing a text over a copy. Started games come from the fixture, and their visible
 * sprites are emptied before rendering so that leftover ones cannot cover the pixels compared.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "cruise_missile_fixture.h"
#include "foundation/stunt_text.h"
#include "stunts/cruise_missile/cruise_missile_game.h"

namespace quorvel::cruise_missile {
namespace {

using testing::kRockMetatile;
using testing::kRockTile;
using testing::setMetatile;
using testing::syntheticRoofJump;

// Open sky with rock in metatile column 2, row 8 (pixels 32 to 47, 128 to 143)
// and column 1, row 9 (16 to 31, 144 to 159).
const CruiseMissileData& rockWorld() {
    // Built once, on the first call, and kept until the program ends, so the games under test and
    // showsWorld read the same tiles.
    static const CruiseMissileData data = [] {
        CruiseMissileData world = testing::makeOpenWorld();
        setMetatile(world, 2, 8, kRockMetatile);
        setMetatile(world, 1, 9, kRockMetatile);
        return world;
    }();
    return data;
}

// Whether the frame's pixel (x, y) shows pixel (worldX, worldY) of the rock
// world: the rock tile in the two rock metatiles, tile 0 elsewhere.
bool showsWorld(const FrameImage& frame, int x, int y, int worldX, int worldY) {
    // Division by 16 finds the metatile and the low three bits find the pixel in its 8 x 8 tile.
    // World pixel (35, 130) lies in column 2, row 8, so it is rock, at index 2 * 8 + 3 = 19. The
    // two rocks must stay in step with rockWorld.
    const bool rock = (worldX / 16 == 2 && worldY / 16 == 8) || (worldX / 16 == 1 && worldY / 16 == 9);
    const BackgroundTile& tile = rockWorld().tiles[rock ? kRockTile : 0];
    return frame.at(x, y) == tile[static_cast<std::size_t>((worldY & 7) * 8 + (worldX & 7))];
}

// Whether `text` stands at (x, y): drawing it again changes nothing.
bool showsText(const FrameImage& frame, int x, int y, std::string_view text) {
    FrameImage again = frame;
    drawStuntText(again, syntheticRoofJump().font, stuntGlyph, x, y, text);
    return again.pixels == frame.pixels;
}

TEST(CruiseMissileRender, BeforeTheFirstStartShowsTheTitleCardOverTheWorldsBottomLeft) {
    for (const bool overlay : {false, true}) {
        CruiseMissileGame game(rockWorld(), syntheticRoofJump());
        game.paused = 1;
        game.result = kResultTargetHit;
        game.render(overlay);
        // The view starts 120 pixels down, so the rock of row 8 shows at frame rows 8 to 23.
        // Stopping at row 63 keeps clear of the card's first text at 72, yet takes in rows 48 to
        // 63, where an overlay box would break the match.
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < kFrameWidth; ++x)
                ASSERT_TRUE(showsWorld(game.frame, x, y, x, y + 120)) << x << "," << y;
        }
        EXPECT_TRUE(showsText(game.frame, 8, 72, "NATIVE PORT - WIP"));
        EXPECT_TRUE(showsText(game.frame, 24, 88, "CRUISE MISSILE"));
        EXPECT_TRUE(showsText(game.frame, 16, 104, "ENTER TO START"));
        EXPECT_TRUE(showsText(game.frame, 16, 120, "1-4 DIFFICULTY"));
        EXPECT_FALSE(showsText(game.frame, 40, 56, "STUNT END")) << "no overlay before a start";
        for (int y = 128; y < kFrameHeight; ++y) {
            for (int x = 0; x < kFrameWidth; ++x) ASSERT_EQ(game.frame.at(x, y), 0) << "the HUD strip stays blank";
        }
    }
}

TEST(CruiseMissileRender, ShowsTheWorldAtTheDisplayCameraInWholePixels) {
    CruiseMissileGame game = testing::startedCruise(0, rockWorld());
    // Positions count sixteenths of a pixel: 0x135 is 309, or 19 pixels and 5 sixteenths. The
    // vertical 0x70F is 112 pixels and 15 sixteenths, so rounding instead of cutting off would
    // show row 113 and fail.
    game.displayCameraX = 0x135;  // 19 pixels and a fraction
    game.displayCameraY = 0x70F;  // 112 pixels
    game.cameraX = 0x4000;        // the logic's camera does not show
    game.cameraY = 0;
    game.visibleSprites = SpriteList{};
    game.render(false);
    for (int y = 0; y < kPlayfieldRows; ++y) {
        for (int x = 0; x < kFrameWidth; ++x)
            ASSERT_TRUE(showsWorld(game.frame, x, y, x + 19, y + 112)) << x << "," << y;
    }
}

TEST(CruiseMissileRender, DrawsTheVisibleSpritesAndTheHudLine) {
    CruiseMissileGame game = testing::startedCruise(0, rockWorld());
    game.visibleSprites = SpriteList{};
    SpriteDefinition block;
    SpritePiece piece;
    piece.pixels.fill(3);
    block.pieces.push_back(piece);
    emitSpritePieces(game.visibleSprites, block, 24, 40, 0, nullptr);
    game.hudLine[5] = 250;
    game.missile().x += 0x400;  // only published sprites show
    game.render(false);
    // The piece is 8 x 16 pixels, so from (24, 40) its last pixel is (31, 55), and column 32 is
    // the first to show the world again.
    EXPECT_EQ(game.frame.at(24, 40), 3);
    EXPECT_EQ(game.frame.at(31, 55), 3);
    EXPECT_TRUE(showsWorld(game.frame, 32, 40, 32, 40 + 120));
    // Entry 5 of the HUD line starts at x = 5 * 8 = 40. Its number picks from the HUD's own tiles,
    // not from the background tiles.
    const HudTile& tile = rockWorld().hudTiles[250];
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(game.frame.at(40 + x, 136 + y), tile[static_cast<std::size_t>(y * 8 + x)]) << x << "," << y;
        }
    }
}

TEST(CruiseMissileRender, TheOverlayNamesPauseAndResultOnlyWhenAsked) {
    struct Case {
        const char* name;
        bool overlay;
        std::uint8_t paused;
        std::int32_t result;
        const char* heading;  // nullptr: no box
        const char* outcome;  // nullptr: no outcome line
        const char* hint;
    };
    // Pause decides the heading and the hint even when a result is set, while the outcome line
    // depends on the result alone. With neither, or with the overlay off, no box may appear.
    const Case cases[] = {
        {"paused", true, 1, 0, "PAUSED", nullptr, "ESC TO RESUME"},
        {"success", true, 0, kResultTargetHit, "STUNT END", "TARGET REACHED", "R TO RESTART"},
        {"perfect", true, 0, kResultPerfectHit, "STUNT END", "TARGET REACHED", "R TO RESTART"},
        {"crash", true, 0, kResultCrashed, "STUNT END", "TRY AGAIN", "R TO RESTART"},
        {"time up", true, 0, kResultTimedOut, "STUNT END", "TRY AGAIN", "R TO RESTART"},
        {"paused after the end", true, 1, kResultCrashed, "PAUSED", "TRY AGAIN", "ESC TO RESUME"},
        {"running", true, 0, 0, nullptr, nullptr, nullptr},
        {"without the overlay", false, 1, kResultCrashed, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        CruiseMissileGame game = testing::startedCruise(0, rockWorld());
        game.visibleSprites = SpriteList{};
        game.displayCameraX = 0;
        game.displayCameraY = 0;
        game.paused = c.paused;
        game.result = c.result;
        game.render(c.overlay);
        if (c.heading == nullptr) {
            for (int y = 0; y < kPlayfieldRows; ++y) {
                for (int x = 0; x < kFrameWidth; ++x) ASSERT_TRUE(showsWorld(game.frame, x, y, x, y)) << c.name;
            }
            continue;
        }
        EXPECT_TRUE(showsText(game.frame, 40, 56, c.heading)) << c.name;
        EXPECT_TRUE(showsText(game.frame, 16, 88, c.hint)) << c.name;
        if (c.outcome != nullptr) {
            EXPECT_TRUE(showsText(game.frame, 16, 72, c.outcome)) << c.name;
        }
        // The box is blank outside its texts, and the world shows round it.
        const int outcomeLine = c.outcome != nullptr ? 72 : -100;
        // Without an outcome the skipped range becomes rows -100 to -93, so rows 72 to 79 are
        // checked as blank too. Rows holding a text are skipped over their whole width.
        for (int y = 48; y < 104; ++y) {
            if (y >= 56 && y < 64) continue;
            if (y >= outcomeLine && y < outcomeLine + 8) continue;
            if (y >= 88 && y < 96) continue;
            for (int x = 8; x < 152; ++x) ASSERT_EQ(game.frame.at(x, y), 0) << c.name << " " << x << "," << y;
        }
        // The box spans columns 8 to 151 and ends at row 103, so these three pixels lie just
        // outside its left, right and bottom edges.
        EXPECT_TRUE(showsWorld(game.frame, 7, 60, 7, 60)) << c.name;
        EXPECT_TRUE(showsWorld(game.frame, 152, 60, 152, 60)) << c.name;
        EXPECT_TRUE(showsWorld(game.frame, 60, 104, 60, 104)) << c.name;
    }
}

}  // namespace
}  // namespace quorvel::cruise_missile
