/*
 * Pins down what SkiSlopeGame shows: the staged HUD values, the tile line they feed and the
 * finished frame. The frame tests build an expected FrameImage beside the game's own and compare
 * the whole pixel array, so one wrong pixel fails. Drawing order matters in the expected frame:
 * the course first, then cleared areas or sprites, then text or HUD tiles on top. State is set by
 * writing the game's fields directly, and the overlay cases use the game's own picture without an
 * overlay as their base.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "foundation/stunt_text.h"
#include "ski_slope_fixture.h"
#include "stunts/ski_slope/ski_slope_game.h"

namespace quorvel::ski_slope {
namespace {

using testing::SkiScene;
using testing::syntheticRoofJump;
using testing::syntheticSkiSlope;

// The text is only a view, so its characters must outlive the entry; the entries here hold string
// literals, which last for the whole program. Positions are whole frame pixels, not the 1/16 units
// of the camera.
struct PlacedText {
    int x;
    int y;
    std::string_view text;
};

// The course seen from a camera (1/16 pixel) on the playfield rows.
void drawCourse(FrameImage& frame, const SkiSlopeData& data, const SkiLevel& level, std::int32_t cameraX,
                std::int32_t cameraY) {
    for (int row = 0; row < kPlayfieldRows; ++row) {
        for (int column = 0; column < kFrameWidth; ++column) {
            // The shift drops the fraction of a pixel: a camera at 16005 shows the course from
            // pixel column 1000, just as one at 16000 does.
            frame.at(column, row) = coursePixel(data, level, (cameraX >> 4) + column, (cameraY >> 4) + row);
        }
    }
}

void drawTexts(FrameImage& frame, const std::vector<PlacedText>& texts) {
    for (const PlacedText& text : texts) {
        // The glyphs come from the same roof jump data that the title card test hands to its game,
        // so expected and rendered letters can match pixel for pixel.
        drawStuntText(frame, syntheticRoofJump().font, stuntGlyph, text.x, text.y, text.text);
    }
}

TEST(SkiSlopeHud, StagesThePlayerThePayDigitsAndTheSeconds) {
    struct Case {
        std::int32_t player;
        std::int32_t pay;
        std::int32_t seconds;
        // In order: the player, four pay digits, two digits of the seconds. Digit tiles start at
        // 246, so 0 is 246 and 9 is 255; the player tile is 247 plus the player number.
        std::array<std::uint8_t, 7> staged;
    };
    // Pay keeps only its last four digits: 12345 stages 2, 3, 4, 5 as 248 to 251, and 10000 stages
    // four zeros. Seconds are padded to two digits, so 7 becomes 246, 253.
    for (const Case& c :
         {Case{1, 12345, 7, {248, 248, 249, 250, 251, 246, 253}}, Case{0, 9, 99, {247, 246, 246, 246, 255, 255, 255}},
          Case{0, 10000, 0, {247, 246, 246, 246, 246, 246, 246}}}) {
        SkiScene scene;
        scene.game.player = c.player;
        scene.game.pay = c.pay;
        scene.game.seconds = c.seconds;
        scene.game.rebuildHudValues();
        EXPECT_EQ(scene.game.hudStaged, c.staged) << c.pay;
    }
}

// A staged tile reaches its column one display update at a time; new values
// are staged only when the cursor wraps, so they show in the second cycle.
TEST(SkiSlopeHud, NewValuesReachTheLineOneColumnAnUpdateAfterTheNextWrap) {
    SkiScene scene;
    SkiSlopeGame& game = scene.game;
    const auto& columns = scene.data.hudColumns;
    const auto line = game.hudLine;
    game.pay = 1234;
    // This whole cycle still writes the values staged before the pay changed, so the line stays
    // equal to its copy. The wrap at its end is what stages 1234.
    for (int step = 0; step < kSkiHudStagedValues; ++step) game.stepHudDigit();
    EXPECT_EQ(game.hudLine, line);
    EXPECT_EQ(game.hudCursor, 0);
    for (int step = 0; step < kSkiHudStagedValues; ++step) {
        game.stepHudDigit();
        // Column 1 to 4 take the digits 1, 2, 3, 4 in turn.
        if (step >= 1 && step <= 4) {
            EXPECT_EQ(game.hudLine[columns[static_cast<std::size_t>(step)]], 246 + step);
        }
        // The last pay digit keeps its old 0 (tile 246) until step 4 reaches it, which shows that
        // the line is not refreshed in one go.
        if (step < 4) {
            EXPECT_EQ(game.hudLine[columns[4]], 246) << step;
        }
    }
    game.player = 1;
    // Staging by hand saves waiting for a wrap. The cursor is back at 0 after two full cycles, so
    // the very next step writes the player's column.
    game.rebuildHudValues();
    game.stepHudDigit();
    EXPECT_EQ(game.hudLine[columns[0]], 248);
}

// Before the first start: the course at the difficulty's start column, its
// lower rows cleared, and the four lines of the title card; no HUD.
TEST(SkiSlopeRender, TheTitleCardShowsTheCourseOfTheChosenDifficulty) {
    SkiSlopeData data = syntheticSkiSlope();
    data.levels[3].startCameraX = 25600 + 16 * 50;  // 50 pixels further right than the other levels
    SkiSlopeGame game(data, syntheticRoofJump());
    // Difficulties 0 and 3 start at different columns, so a title card that ignored the choice
    // would fail for one of them.
    for (const int difficulty : {0, 3}) {
        game.difficulty = difficulty;
        game.render(false);
        FrameImage expected;
        const SkiLevel& level = data.levels[static_cast<std::size_t>(difficulty)];
        drawCourse(expected, data, level, level.startCameraX, 0);
        for (int row = 64; row < kFrameHeight; ++row) {
            for (int column = 0; column < kFrameWidth; ++column) expected.at(column, row) = 0;
        }
        drawTexts(expected, {{8, 72, "NATIVE PORT - WIP"},
                             {40, 88, "SKI SLOPE"},
                             {16, 104, "ENTER TO START"},
                             {16, 120, "1-4 DIFFICULTY"}});
        EXPECT_EQ(game.frame.pixels, expected.pixels) << difficulty;
    }
    // The overlay needs a pause or a result.
    const FrameImage title = game.frame;
    game.render(true);
    EXPECT_EQ(game.frame.pixels, title.pixels);
}

// Once started: the course from the display camera (not the live one), the
// visible sprites (not the prepared ones) and the HUD line.
TEST(SkiSlopeRender, ARunningGameShowsItsDisplayState) {
    SkiScene scene;
    SkiSlopeGame& game = scene.game;
    // The fractions 5 and 9 must be dropped: the picture starts at pixel column 1000 and row 700.
    game.displayCameraX = 1000 * 16 + 5;
    game.displayCameraY = 700 * 16 + 9;
    game.cameraX = 0;
    game.cameraY = 0;
    resetSpriteList(game.visibleSprites, 1);
    resetSpriteList(game.preparedSprites, 1);
    SpritePiece piece;
    piece.pixels.fill(3);
    SpriteDefinition solid;
    solid.pieces.push_back(piece);
    // The same solid block goes into both lists, 80 pixels apart, so a picture drawn from the
    // wrong list shows it in the wrong place.
    emitSpritePieces(game.visibleSprites, solid, 20, 30, 0, nullptr);
    emitSpritePieces(game.preparedSprites, solid, 100, 30, 0, nullptr);
    game.hudLine[3] = 250;
    game.render(false);

    FrameImage expected;
    drawCourse(expected, scene.data, scene.data.levels[0], game.displayCameraX, game.displayCameraY);
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 8; ++column) expected.at(20 + column, 30 + row) = 3;
    }
    for (int tile = 0; tile < kHudColumns; ++tile) {
        // A tile number from the line picks the tile, whose pixels are stored row by row: row 2,
        // column 3 is entry 19.
        const HudTile& pixels = scene.data.hudTiles[game.hudLine[static_cast<std::size_t>(tile)]];
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                expected.at(tile * 8 + column, kPlayfieldRows + row) =
                    pixels[static_cast<std::size_t>(row * 8 + column)];
            }
        }
    }
    EXPECT_EQ(game.frame.pixels, expected.pixels);

    // Rendering changes nothing but the picture.
    const SkiSlopeGame before = game;
    game.render(false);
    EXPECT_EQ(game.frame.pixels, expected.pixels);
    EXPECT_EQ(game.hudCursor, before.hudCursor);
    EXPECT_EQ(game.hudLine, before.hudLine);
    EXPECT_EQ(game.visibleSprites.next, before.visibleSprites.next);
}

struct OverlayCase {
    const char* name;
    std::uint8_t paused;
    std::int32_t result;
    bool overlay;
    std::vector<PlacedText> texts;  // empty: no box at all
};

// GoogleTest finds this overload through the argument's namespace and prints the name on a
// failure; without it the report would show the struct's raw bytes.
void PrintTo(const OverlayCase& c, std::ostream* out) { *out << c.name; }

class SkiSlopeOverlay : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(SkiSlopeOverlay, DrawsItsBoxAndLines) {
    const OverlayCase& c = GetParam();
    SkiScene scene;
    snapshotDisplay(scene.game);
    scene.game.render(false);
    // Copied before the pause and the result are set, so that the box and its lines are the only
    // difference a case may make.
    FrameImage expected = scene.game.frame;
    if (!c.texts.empty()) {
        // The box blanks 144 by 56 pixels, columns 8 to 151 and rows 48 to 103, before the text
        // goes over it.
        for (int row = 48; row < 104; ++row) {
            for (int column = 8; column < 152; ++column) expected.at(column, row) = 0;
        }
        drawTexts(expected, c.texts);
    }
    scene.game.paused = c.paused;
    scene.game.result = c.result;
    scene.game.render(c.overlay);
    EXPECT_EQ(scene.game.frame.pixels, expected.pixels);
}

// A pause decides the heading at row 56 and the key hint at row 88, even when there is a result;
// the result decides only row 72. A pause without a result therefore leaves row 72 blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkiSlopeOverlay,
    ::testing::Values(OverlayCase{"running", 0, 0, true, {}},
                      OverlayCase{"paused", 1, 0, true, {{40, 56, "PAUSED"}, {16, 88, "ESC TO RESUME"}}},
                      OverlayCase{"paused without the overlay flag", 1, 0, false, {}},
                      OverlayCase{"a success",
                                  0,
                                  kSkiResultFinished,
                                  true,
                                  {{40, 56, "STUNT END"}, {16, 72, "TARGET REACHED"}, {16, 88, "R TO RESTART"}}},
                      OverlayCase{"every flag",
                                  0,
                                  kSkiResultAllFlags,
                                  true,
                                  {{40, 56, "STUNT END"}, {16, 72, "TARGET REACHED"}, {16, 88, "R TO RESTART"}}},
                      OverlayCase{"short of flags",
                                  0,
                                  kSkiResultFinishShort,
                                  true,
                                  {{40, 56, "STUNT END"}, {16, 72, "TRY AGAIN"}, {16, 88, "R TO RESTART"}}},
                      OverlayCase{"a wipe-out",
                                  0,
                                  kSkiResultWipeOut,
                                  true,
                                  {{40, 56, "STUNT END"}, {16, 72, "TRY AGAIN"}, {16, 88, "R TO RESTART"}}},
                      OverlayCase{"paused with a result",
                                  1,
                                  kSkiResultTimeUp,
                                  true,
                                  {{40, 56, "PAUSED"}, {16, 72, "TRY AGAIN"}, {16, 88, "ESC TO RESUME"}}}));

}  // namespace
}  // namespace quorvel::ski_slope
