/*
 * Checks the game around the flight model: starting, spawning, placement streaming, the tick with
 * its pause and picture transfer, map lookup, HUD, rendering and faults. Most tests set up a
 * started game, overwrite a few fields and run either one function or a full tick. The HUD works
 * in two stages, with values first staged and then copied to the visible line one column per
 * update. Rendering reads the display camera, the visible sprites and that line, so those tests
 * fill them in directly and then inspect single pixels.
 */
#include "stunts/air_bumper/air_bumper_game.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "air_bumper_fixture.h"
#include "foundation/joypad.h"
#include "test_support.h"

namespace quorvel::air_bumper {
namespace {

using testing::PlainAirGame;
using testing::plainCourse;
using testing::startedAirGame;
using testing::syntheticAirBumper;
using testing::syntheticFont;
using testing::thrownText;

TEST(AirBumperStart, PutsTheCraftBelowTheOriginCameraAndResetsTheAttempt) {
    // Starting first with another difficulty and player leaves foreign values behind, so the
    // second start has to replace them and cannot pass on a fresh object's defaults.
    AirBumperGame game = startedAirGame(3, 1);
    game.start(0, 0);
    const AirLevel& level = syntheticAirBumper().levels[0];
    EXPECT_EQ(game.cameraX, level.cameraOriginX);
    EXPECT_EQ(game.cameraY, level.cameraOriginY);
    const AirBumperEntity& craft = game.playerSlot();
    EXPECT_EQ(craft.kind, kKindPlayer);
    EXPECT_EQ(craft.x, 0x5300);
    EXPECT_EQ(craft.y, 0xB600) << "rounded down to the row of origin y + 2048";
    // The craft and the start sign take slots 0 and 1, which makes slot 2 the first free one for
    // anything spawned later.
    EXPECT_EQ(game.entities[1].kind, kKindStartSign);
    EXPECT_EQ(game.entities[1].x, 0x5000);
    EXPECT_EQ(game.entities[1].y, 0xAF00);
    EXPECT_EQ(game.seconds, level.seconds);
    EXPECT_EQ(game.resultCountdown, 128);
    EXPECT_EQ(game.randomState, 0);
    // A distance of 128 flips bit 7 of the low byte, which is exactly what the tick reads as a row
    // crossing; the crossing flag starts at 1 to match.
    EXPECT_EQ(game.previousCameraY, level.cameraOriginY + 128) << "the first display update skips its chunk step";
    EXPECT_EQ(game.cameraCrossedBoundary, 1);
    // The marker tile is 247 plus the player number, so player 1 shows 248.
    EXPECT_EQ(game.hudStaged[0], 247);
    EXPECT_EQ(game.hudLine[syntheticAirBumper().hudColumns[0]], 247) << "every staged tile is shown at once";
    // The first picture is loaded whole during the start, without going through the chunked
    // transfer that later pictures use.
    EXPECT_EQ(game.banks.banks[0][0], syntheticAirBumper().sprites[static_cast<std::size_t>(craft.frame)].resource[0]);
}

TEST(AirBumperStart, ARestartClearsTheResultThePendingRecoveryAndTheSlots) {
    AirBumperGame game = startedAirGame(1);
    game.result = kResultTimeOut;
    game.recoveryPending = 1;
    game.placements[0].spawned = 1;
    game.entities[7].active = 1;
    // Spawning keeps this field from a slot's previous entity, so the restart has to clear it, or
    // a value from the last attempt would reach the next entity in the slot.
    game.entities[7].wait = 9;
    game.start(1, 0);
    EXPECT_EQ(game.result, 0);
    EXPECT_EQ(game.recoveryPending, 0);
    EXPECT_EQ(game.placements[0].spawned, 0);
    EXPECT_EQ(game.entities[7].active, 0);
    EXPECT_EQ(game.entities[7].wait, 0);
    EXPECT_EQ(game.difficulty, 1);
}

TEST(AirBumperSpawn, KeepsTheScriptFieldsOfTheSlotsPreviousEntityAndWrapsPositions) {
    AirBumperGame game = startedAirGame();
    // These two kinds are refused with -1 and use up no slot, as the accepted spawn below still
    // gets slot 2.
    EXPECT_EQ(spawnEntity(game, 16, 0, 0, -1), -1);
    EXPECT_EQ(spawnEntity(game, 35, 0, 0, -1), -1);
    AirBumperEntity& free = game.entities[2];
    free.wait = 5;
    free.duration = 6;
    free.loopCount = 7;
    free.loopTarget = 8;
    free.scriptPosition = 9;
    // Set to 0 to show that spawning does write this one script field, to 1, while the five around
    // it keep their old values.
    free.scriptEnded = 0;
    ASSERT_EQ(spawnEntity(game, kKindPickup, 0x1FFFF, -16, 3), 2);
    EXPECT_EQ(free.x, 0xFFFF);
    EXPECT_EQ(free.y, 0xFFF0);
    EXPECT_EQ(free.placementIndex, 3);
    EXPECT_EQ(free.scriptEnded, 1);
    EXPECT_EQ(free.wait, 5);
    EXPECT_EQ(free.duration, 6);
    EXPECT_EQ(free.loopCount, 7);
    EXPECT_EQ(free.loopTarget, 8);
    EXPECT_EQ(free.scriptPosition, 9);
    // With every slot active there is no room left, and the spawn reports -1 instead of replacing
    // an entity.
    for (AirBumperEntity& slot : game.entities) slot.active = 1;
    EXPECT_EQ(spawnEntity(game, kKindPickup, 0, 0, -1), -1);
}

// A placement spawns while its row lies two rows above to eleven below the
// camera row, the window compared as bytes: from camera row 242 on, its end
// wraps past 255 and nothing spawns at all, while at the top of the course
// rows 254 and 255 still count as lying above camera rows 0 and 1.
TEST(AirBumperPlacements, SpawnInTheWindowAroundTheCameraRowWhichWrapsAtTheCourseEdge) {
    struct Case {
        std::int32_t cameraRow;
        std::int32_t placementRow;
        bool spawns;
    };
    // For camera row 100 the window runs from row 98 to row 111. For row 1 it begins at -1, which
    // as a byte is 255, so a placement in row 255 spawns; for row 2 it begins at 0 and row 255 is
    // out. Row 241 is the last one that works, with rows 239 to 252 shown inside.
    for (const Case& c : {Case{100, 98, true}, Case{100, 97, false}, Case{100, 111, true}, Case{100, 112, false},
                          Case{0, 0, true}, Case{0, 11, true}, Case{0, 253, false}, Case{0, 254, true},
                          Case{1, 255, true}, Case{2, 255, false}, Case{241, 252, true}, Case{241, 239, true},
                          Case{242, 242, false}, Case{242, 250, false}, Case{250, 249, false}}) {
        AirBumperGame game = startedAirGame();
        game.placements.assign(1, Placement{kKindPickup, 0x5300, c.placementRow * 256 + 100, 0, 0});
        // The camera stands on the last unit of its row and the placement 100 units into its own,
        // so the test holds only if both are reduced to whole rows before they are compared.
        game.cameraY = c.cameraRow * 256 + 255;
        streamPlacements(game);
        EXPECT_EQ(game.placements[0].spawned == 1, c.spawns)
            << "camera row " << c.cameraRow << ", placement row " << c.placementRow;
    }
}

TEST(AirBumperPlacements, EightAreExaminedPerTickInARoundRobin) {
    AirBumperGame game = startedAirGame(2);
    ASSERT_EQ(game.placements.size(), 143u);
    std::vector<Placement> far(game.placements.size(), Placement{kKindPickup, 0, 0x0100, 0, 0});
    game.placements = far;
    game.cameraY = 0xC000;  // no placement is near
    // Eighteen ticks examine 144 entries of a list of 143, so the cursor passes the end once and
    // stops at 1.
    for (int tick = 0; tick < 18; ++tick) streamPlacements(game);
    EXPECT_EQ(game.placementCursor, (18 * 8) % 143);
}

TEST(AirBumperTick, APausedTickOnlyCountsAndSamplesAfterOneLastDisplayUpdate) {
    AirBumperGame game = startedAirGame();
    // The craft has to be under way before the pause, otherwise its unchanged position afterwards
    // would prove nothing.
    for (int tick = 0; tick < 300; ++tick) quorvel::tick(game, kButtonA);
    game.paused = 1;
    // The frame counter has 16 bits, so the paused tick takes it from 0xFFFF to 0 and shows that
    // it still counts.
    game.frameCounter = 0xFFFF;
    const AirBumperEntity before = game.playerSlot();
    const std::int32_t cursor = game.hudCursor;
    quorvel::tick(game, kButtonB);
    EXPECT_EQ(game.frameCounter, 0);
    EXPECT_EQ(game.hudCursor, (cursor + 1) % 13) << "entering pause publishes one display update";
    EXPECT_EQ(game.pauseFramePublished, 1);
    quorvel::tick(game, kButtonB);
    EXPECT_EQ(game.hudCursor, (cursor + 1) % 13);
    EXPECT_EQ(game.playerSlot().x, before.x);
    EXPECT_EQ(game.playerSlot().y, before.y);
    EXPECT_EQ(game.heldButtons, kButtonB);
    // B was already down on the tick before, so it is held but not fresh. Sampling during the
    // pause keeps a long press from looking new on resuming.
    EXPECT_EQ(game.freshButtons, 0);
    game.paused = 0;
    quorvel::tick(game, kButtonB);
    // Clearing the flag lets the next pause publish its one display update again.
    EXPECT_EQ(game.pauseFramePublished, 0);
    EXPECT_EQ(game.hudCursor, (cursor + 1) % 13) << "resuming runs the logic without another publication";
}

TEST(AirBumperTick, AThirteenChunkFrameArrivesInFourDisplayUpdatesUnlessARowCrossingHoldsOne) {
    AirBumperGame game = startedAirGame();
    AirBumperEntity& craft = game.playerSlot();
    const std::int32_t oldFrame = craft.frame;
    // The new picture is set first, and the request then gets the old frame. The craft keeps
    // showing that old frame until all chunks have arrived, so a half-loaded picture never
    // appears; frame 1 and its flip are in place once the transfer completes.
    setEntityFrame(game, kPlayerSlot, 1, kAttributeFlipX);
    requestPlayerFrame(game, oldFrame, craft.attributes & 0x1F);
    ASSERT_EQ(game.transfer.chunksLeft, 13);
    // A started game has the crossing flag set, which would hold back the first update. Without it
    // each update moves four chunks, so 13 fall to 9, 5 and 1.
    game.cameraCrossedBoundary = 0;
    for (const int left : {9, 5, 1}) {
        finishPostUpdate(game);
        EXPECT_EQ(game.transfer.chunksLeft, left);
        EXPECT_EQ(craft.frame, oldFrame);
    }
    // The crossing uses up this update, so the last chunk stays waiting and the old picture
    // remains for one more.
    game.cameraCrossedBoundary = 1;
    finishPostUpdate(game);
    EXPECT_EQ(game.transfer.chunksLeft, 1);
    game.cameraCrossedBoundary = 0;
    finishPostUpdate(game);
    EXPECT_EQ(game.transfer.state, kTransferCompleted);
    EXPECT_EQ(craft.frame, 1);
    EXPECT_EQ(craft.attributes & kAttributeFlipX, kAttributeFlipX);
}

TEST(AirBumperTick, ACameraRowCrossingIsTheChangeOfBit7OfItsLowByte) {
    struct Case {
        std::int32_t previous;
        std::int32_t now;
        std::uint8_t crossed;
    };
    // Bit 7 changes every 128 units, or 8 pixels. From 0x8000 to 0x7FE0 the low byte goes from 00
    // to E0 and the bit changes; from 0x807F to 0x8000 it stays clear. A jump of a whole 256
    // units, as from 0x8180 to 0x8080, leaves the bit alike and is not seen as a crossing.
    for (const Case& c : {Case{0x8000, 0x7FE0, 1}, Case{0x807F, 0x8000, 0}, Case{0x8080, 0x807F, 1},
                          Case{0x80FF, 0x8100, 1}, Case{0x8180, 0x8080, 0}}) {
        AirBumperGame game = startedAirGame();
        // An idle craft does not move the camera, so the tick compares exactly the two values set
        // here.
        game.playerSlot().behaviourState = kStateIdle;
        game.cameraY = c.now;
        game.previousCameraY = c.previous;
        quorvel::tick(game, 0);
        EXPECT_EQ(game.cameraCrossedBoundary, c.crossed) << std::hex << c.previous << " to " << c.now;
        EXPECT_EQ(game.previousCameraY, c.now);
    }
}

TEST(AirBumperTick, ACopyPlaysOnIndependentlyOfItsOriginal) {
    AirBumperGame game = startedAirGame(2);
    for (int tick = 0; tick < 400; ++tick) quorvel::tick(game, kButtonA | kButtonLeft);
    // Both games point to the same package, which lives for the whole test run, while slots and
    // placements are separate values in each.
    AirBumperGame copy = game;
    for (int tick = 0; tick < 200; ++tick) {
        quorvel::tick(game, kButtonA | kButtonRight);
        quorvel::tick(copy, kButtonA | kButtonRight);
    }
    EXPECT_EQ(copy.playerSlot().x, game.playerSlot().x);
    EXPECT_EQ(copy.cameraY, game.cameraY);
    EXPECT_EQ(copy.placements.size(), game.placements.size());
    // The first half shows that equal input gives equal play; from here only the original runs,
    // and any change in the copy would mean shared state.
    const AirBumperGame frozen = copy;
    for (int tick = 0; tick < 100; ++tick) quorvel::tick(game, kButtonB);
    EXPECT_EQ(copy.playerSlot().y, frozen.playerSlot().y);
    EXPECT_EQ(copy.placements[5].spawned, frozen.placements[5].spawned);
}

TEST(AirBumperCourse, LooksUpTilesByMetatileAndQuadrantModuloTheCourse) {
    AirBumperData data = plainCourse();
    // Metatile 1 is put at column 3, row 5. Its four tiles come from four consecutive tables of
    // kAirTileCount entries, in the order upper left, upper right, lower left, lower right, so
    // each quarter gets a number of its own.
    data.levels[0].map[5 * kCourseColumns + 3] = 1;
    data.quadrants[1] = 10;
    data.quadrants[kAirTileCount + 1] = 11;
    data.quadrants[2 * kAirTileCount + 1] = 12;
    data.quadrants[3 * kAirTileCount + 1] = 13;
    data.tileClasses[13] = 0x40;
    AirBumperGame game(data, syntheticFont());
    game.start(0, 0);
    struct Case {
        std::uint32_t x;
        std::uint32_t y;
        std::uint8_t tile;
    };
    // The high byte of a coordinate picks the column or row and bit 7 picks the half: 0x037F is
    // still the left half of column 3, 0x0380 the right. Column 0x73 also lands on column 3,
    // because columns repeat with the course width, and y 0x10580 loses its seventeenth bit.
    for (const Case& c : {Case{0x0300, 0x0500, 10}, Case{0x0380, 0x0500, 11}, Case{0x037F, 0x0580, 12},
                          Case{0x03FF, 0x05FF, 13}, Case{0x7380, 0x0580, 13}, Case{0x0380, 0x10580, 13},
                          Case{0xF380, 0x0580, 13}, Case{0x0400, 0x0500, 0}, Case{0x0300, 0x0600, 0}}) {
        EXPECT_EQ(game.backgroundTileAt(c.x, c.y), c.tile) << std::hex << c.x << ", " << c.y;
    }
    EXPECT_EQ(game.tileClassAt(0x03C0, 0x05C0), 0x40);
    // A probe 32-bit sum below 0 lands as if taken modulo 65536.
    EXPECT_EQ(game.tileClassAt(static_cast<std::uint32_t>(0x0380 - 0x10000), 0x0580), 0x40);
}

TEST(AirBumperHud, StagesMarkerPaySecondsAndTheQuotaGauge) {
    struct Case {
        std::uint8_t pickups;
        std::array<std::uint8_t, 6> cells;
    };
    // Quota 14: g = pickups * 48 / 14.
    for (const Case& c : {Case{0, {0, 0, 0, 0, 0, 0}}, Case{1, {237, 0, 0, 0, 0, 0}},
                          Case{7, {233, 233, 233, 240, 0, 0}}, Case{10, {233, 233, 233, 233, 238, 0}},
                          Case{14, {233, 233, 233, 233, 233, 233}}, Case{20, {233, 233, 233, 233, 233, 233}}}) {
        AirBumperGame game = startedAirGame(0, 1);
        game.playerSlot().parameters.p1 = c.pickups;
        // The strip has four pay digits, so 12345 shows as 2345 and its leading 1 is dropped. A
        // digit's tile is 246 plus the digit, which turns these into 248 to 251 and the seconds 07
        // into 246 and 253.
        game.pay = 12345;
        game.seconds = 7;
        game.rebuildHudValues();
        EXPECT_EQ(game.hudStaged[0], 248);
        EXPECT_EQ(
            (std::array<std::uint8_t, 4>{game.hudStaged[1], game.hudStaged[2], game.hudStaged[3], game.hudStaged[4]}),
            (std::array<std::uint8_t, 4>{248, 249, 250, 251}));
        EXPECT_EQ(game.hudStaged[5], 246);
        EXPECT_EQ(game.hudStaged[6], 253);
        std::array<std::uint8_t, 6> cells{};
        // Each of the six cells stands for 8 of the 48 gauge units. Tile 233 is a full cell, and
        // the next one shows 240 minus the remainder: 10 pickups give 480 / 14 = 34, four full
        // cells and 2 over, hence 238. Seven pickups give 24, three full cells and a 240 for
        // remainder 0. No pickups leave every cell at 0, and anything over the quota is capped at
        // six full cells.
        std::copy(game.hudStaged.begin() + 7, game.hudStaged.end(), cells.begin());
        EXPECT_EQ(cells, c.cells) << int{c.pickups} << " pickups";
    }
}

TEST(AirBumperHud, ANewPayReachesTheStripOnlyAfterTheNextRebuildOneColumnPerUpdate) {
    AirBumperGame game = startedAirGame();
    const std::size_t thousands = syntheticAirBumper().hudColumns[1];
    game.pay = 4000;
    // The first round of 13 steps still copies the values staged by the start. The new pay is
    // staged only when the next round begins, so a number never changes between two of its digits.
    for (int step = 0; step < 13; ++step) {
        EXPECT_EQ(game.hudLine[thousands], 246) << "step " << step;
        game.stepHudDigit();
    }
    game.stepHudDigit();  // the rebuilt marker first
    EXPECT_EQ(game.hudLine[thousands], 246);
    game.stepHudDigit();
    EXPECT_EQ(game.hudLine[thousands], 246 + 4);
}

// The plain course draws tile t as shade t: rows and columns show which
// quarter of metatile 0 lies under each pixel.
TEST(AirBumperRender, ThePlayfieldFollowsTheDisplayCameraAndTheHudShowsItsLine) {
    PlainAirGame plain({}, 0);
    AirBumperGame& game = plain.game;
    // The picture is drawn from the display camera and not from cameraX and cameraY, so setting it
    // is enough and no tick is needed.
    game.displayCameraX = 0x0048;  // 4.5 pixels: drawn from pixel 4 of the course
    game.displayCameraY = 0x0030;  // 3 pixels
    game.render(false);
    EXPECT_EQ(game.frame.at(0, 0), 0);
    EXPECT_EQ(game.frame.at(3, 0), 0);
    EXPECT_EQ(game.frame.at(4, 0), 1) << "course column 8 is the right quarter";
    EXPECT_EQ(game.frame.at(0, 5), 2) << "course row 8 is the lower quarter";
    EXPECT_EQ(game.frame.at(4, 5), 3);
    EXPECT_EQ(game.frame.at(12, 13), 0) << "course column 16 and row 16 start the next metatile";
    // Each entry of the HUD line names an 8 by 8 tile, so entry 3 starts at pixel column 24,
    // directly below the playfield.
    const HudTile& hud = syntheticAirBumper().hudTiles[game.hudLine[3]];
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            EXPECT_EQ(game.frame.at(24 + column, kPlayfieldRows + row),
                      hud[static_cast<std::size_t>(row * 8 + column)]);
        }
    }
}

TEST(AirBumperRender, SpritesHonourTheFinalRowLimitAndMarkTheirPaletteOwner) {
    PlainAirGame plain({}, 0);
    AirBumperGame& game = plain.game;
    game.displayCameraX = 0;
    game.displayCameraY = 0;  // shade 0 around the sprite's last row
    SpriteSlot slot;
    slot.used = 1;
    // Sprite positions carry an offset of 8 columns and 16 rows, which lets a sprite start partly
    // beyond the left or upper edge; this one appears at column 20, row 130.
    slot.x = 8 + 20;
    slot.y = 16 + 130;  // rows 130 to 145, of which 130 to 135 are playfield
    slot.attributes = kAttributePalette1;
    slot.pixels.fill(3);
    game.visibleSprites.slots[0] = slot;
    PaletteOwnerMap owner{};
    // The value 9 is written by nothing in the picture, so a cell that render skips would show up
    // as 9 instead of 0.
    owner.fill(9);
    // The limit 22 cuts sprites on the last playfield row, 135, from column 22 on; the rows above
    // are drawn in full.
    game.render(false, 22, &owner);
    EXPECT_EQ(game.frame.at(20, 134), 3);
    EXPECT_EQ(game.frame.at(21, 135), 3) << "left of the limit on the last row";
    EXPECT_EQ(game.frame.at(22, 135), 0) << "right of the limit on the last row";
    EXPECT_EQ(owner[134 * kFrameWidth + 20], 2);
    EXPECT_EQ(owner[135 * kFrameWidth + 22], 0) << "the buffer is cleared before the picture";
    EXPECT_EQ(owner[0], 0);
}

TEST(AirBumperRender, TheTitleCardShowsTheTopOfTheOriginCourseAndTheTexts) {
    const AirBumperData data = plainCourse();
    AirBumperGame game(data, syntheticFont());
    // The difficulty is set without calling start, because the title card is what render draws
    // before the first start.
    game.difficulty = 2;
    game.render(false);
    const std::int32_t originY = syntheticAirBumper().levels[2].cameraOriginY;
    // Course row 16 * k + 8 is a lower quarter: shade 2 or 3.
    const int firstLowerRow = (8 - (originY >> 4)) & 15;
    EXPECT_GE(game.frame.at(0, firstLowerRow), 2);
    // Pixels are stored row by row, so this range covers the full width of the eight rows 64 to
    // 71.
    EXPECT_TRUE(std::all_of(&game.frame.at(0, 64), &game.frame.at(0, 72), [](std::uint8_t s) { return s == 0; }));
    AirBumperGame reference(syntheticAirBumper(), syntheticFont());
    // Ten characters of 8 pixels fill columns 32 to 111, the area compared below. The reference
    // has an otherwise empty frame, so the card's background there must be empty too.
    reference.drawText(32, 88, "AIR BUMPER");
    for (int row = 88; row < 96; ++row) {
        for (int column = 32; column < 112; ++column) {
            EXPECT_EQ(game.frame.at(column, row), reference.frame.at(column, row)) << column << ", " << row;
        }
    }
    EXPECT_TRUE(std::all_of(&game.frame.at(0, kPlayfieldRows), game.frame.pixels.data() + game.frame.pixels.size(),
                            [](std::uint8_t s) { return s == 0; }))
        << "no HUD before the first start";
}

TEST(AirBumperRender, TheOverlayShowsPauseAndResultOnlyWhenAsked) {
    const auto overlaid = [](bool paused, std::int32_t result, bool overlay) {
        PlainAirGame plain;
        plain.game.paused = static_cast<std::uint8_t>(paused);
        plain.game.result = result;
        plain.game.render(overlay);
        return plain.game.frame;
    };
    // Drawing a text over itself changes nothing, so an unchanged frame means that the text
    // already stood at this spot. This avoids comparing against stored pictures.
    const auto textAt = [](const FrameImage& frame, int x, int y, std::string_view text) {
        AirBumperGame reference(syntheticAirBumper(), syntheticFont());
        reference.frame = frame;
        reference.drawText(x, y, text);
        return reference.frame.pixels == frame.pixels;
    };
    // Pause and result are set together: the pause decides the title and the key hint, while the
    // middle line still comes from the result.
    const FrameImage paused = overlaid(true, kResultTimeOut, true);
    EXPECT_TRUE(textAt(paused, 40, 56, "PAUSED"));
    EXPECT_TRUE(textAt(paused, 16, 72, "TRY AGAIN")) << "a result line beside the pause";
    EXPECT_TRUE(textAt(paused, 16, 88, "ESC TO RESUME"));
    const FrameImage won = overlaid(false, kResultGateSuccess, true);
    EXPECT_TRUE(textAt(won, 40, 56, "STUNT END"));
    EXPECT_TRUE(textAt(won, 16, 72, "TARGET REACHED"));
    EXPECT_TRUE(textAt(won, 16, 88, "R TO RESTART"));
    // The left side has a reason for the box but no flag, the right side the flag but no reason,
    // and both must give the bare picture.
    EXPECT_EQ(overlaid(true, 0, false).pixels, overlaid(false, 0, true).pixels)
        << "no box without the flag, nor without pause or result";
    EXPECT_NE(overlaid(true, 0, true).pixels, overlaid(false, 0, true).pixels);
}

// Only a package fault or a table index outside its range throws, with the
// texts every stunt shares.
TEST(AirBumperFaults, TableLookupsOutsideTheirRangeAndAnOversizedStartFrameThrow) {
    struct Case {
        const char* name;
        void (*act)(AirBumperGame&);
        const char* text;
    };
    // Legal speed indices run from -20 to 11 and legal tilts from -2 to 2, and each row goes one
    // step outside. The lookups are checked, so a value out of range stops with an exception
    // instead of reading a neighbouring table.
    for (const Case& c : {
             Case{"speed index 12",
                  [](AirBumperGame& g) {
                      g.speedIndex = kMaxSpeedIndex + 1;
                      g.lookUpSpeed();
                  },
                  "array::at"},
             Case{"speed index -21",
                  [](AirBumperGame& g) {
                      g.speedIndex = kMinSpeedIndex - 1;
                      g.lookUpSpeed();
                  },
                  "array::at"},
             Case{"tilt 3",
                  [](AirBumperGame& g) {
                      g.tilt = kMaxTilt + 1;
                      g.applyTiltMotion();
                  },
                  "array::at"},
             Case{"boost tilt 3 while a transfer runs",
                  [](AirBumperGame& g) {
                      // A running transfer must not hide the fault: the boost tilt is still looked
                      // up, and p3 at 5 keeps the boost alive through this step's countdown.
                      g.transfer.state = kTransferRunning;
                      g.playerSlot().parameters.p3 = 5;
                      g.playerSlot().parameters.p4 = 3;
                      g.applyTiltMotion();
                  },
                  "array::at"},
             Case{"probes of tilt -3", [](AirBumperGame& g) { g.probeTerrain(kMinTilt - 1); }, "array::at"},
             Case{"root 13", [](AirBumperGame& g) { startEntityScript(g, kPlayerSlot, kAirScriptRoots, true); },
                  "vector"},
         }) {
        AirBumperGame game = startedAirGame();
        EXPECT_EQ(thrownText<std::out_of_range>([&] { c.act(game); }), c.text) << c.name;
    }
    // This is a copy, so enlarging the sprite leaves the package shared by the other tests as it
    // was.
    AirBumperData oversized = syntheticAirBumper();
    SpriteDefinition& first = oversized.sprites[static_cast<std::size_t>(oversized.kinds.front().frame)];
    // One chunk more than a bank holds is the smallest size that must be refused. The constructor
    // accepts the package, and the error comes when the start loads the first picture.
    first.resource.resize(kResourceBankChunks + 1);
    AirBumperGame game(oversized, syntheticFont());
    EXPECT_EQ(thrownText<std::runtime_error>([&] { game.start(0, 0); }), "Sprite resource exceeds its buffer.");
}

}  // namespace
}  // namespace quorvel::air_bumper
