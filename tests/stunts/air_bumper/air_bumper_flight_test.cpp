/*
 * Checks the flight model one step at a time: steering input, tilt motion, camera following,
 * terrain probing and terrain contact. Each table row builds a fresh started game, writes the
 * fields a step reads, calls that step and compares the fields it leaves, so no row depends on
 * another. Positions count sixteenths of a pixel, 256 to a metatile, and wrap at 65536. A negative
 * speed index means rising, while 0 and above count as falling. The last test goes through
 * updateEntity instead, where probing and the terrain effects run together on a real map.
 */
#include <gtest/gtest.h>

#include "air_bumper_fixture.h"
#include "foundation/joypad.h"

namespace quorvel::air_bumper {
namespace {

using testing::PlainAirGame;
using testing::startedAirGame;
using testing::syntheticFont;

constexpr std::int32_t kBelowTopRows = 0x8000;  // a camera y where thrust and brake act
constexpr std::int32_t kNearTop = 0x0E00;       // a camera y within the top 240 pixels

// Thrust every fourth tick, brake every second, drag every sixteenth unless
// Up or Down is held; near the top the craft is pulled up whatever is held.
TEST(AirBumperSteering, ThrustBrakeAndDragActOnTheirFrameCounterPhases) {
    struct Case {
        const char* name;
        std::int32_t counter;
        std::int32_t held;
        std::int32_t cameraY;
        std::int32_t indexBefore;
        std::int32_t indexAfter;
        std::int32_t leadTarget;
    };
    // Several effects can meet on one tick. On counter 16 with A held, thrust takes the index from
    // -3 to -4 and the drag brings it back to -3; holding Up removes the drag, so -4 stays. With A
    // and B on counter 4, thrust and brake cancel out. The index is clamped at -20 and 11, yet
    // thrust at the lower end still sets the camera lead.
    for (const Case& c : {
             Case{"A on phase 4", 4, kButtonA, kBelowTopRows, 0, -1, kLeadAfterThrust},
             Case{"A on an odd tick", 5, kButtonA, kBelowTopRows, 0, 0, kLeadAfterBrake},
             Case{"A on an even tick off phase", 6, kButtonA, kBelowTopRows, 0, 0, kLeadAfterBrake},
             Case{"A at the bottom of the curve", 8, kButtonA, kBelowTopRows, -20, -20, kLeadAfterThrust},
             Case{"A and drag on phase 16", 16, kButtonA, kBelowTopRows, -3, -3, kLeadAfterThrust},
             Case{"A held with Up skips the drag", 16, kButtonA | kButtonUp, kBelowTopRows, -3, -4, kLeadAfterThrust},
             Case{"B on an even tick", 6, kButtonB, kBelowTopRows, 2, 3, kLeadAfterBrake},
             Case{"B on an odd tick", 7, kButtonB, kBelowTopRows, 2, 2, kLeadAfterBrake},
             Case{"B at the top of the curve", 2, kButtonB, kBelowTopRows, 11, 11, kLeadAfterBrake},
             Case{"A and B on phase 4", 4, kButtonA | kButtonB, kBelowTopRows, 0, 0, kLeadAfterBrake},
             Case{"drag from below", 32, 0, kBelowTopRows, -5, -4, kLeadAfterBrake},
             Case{"drag from above", 32, kButtonLeft, kBelowTopRows, 5, 4, kLeadAfterBrake},
             Case{"nothing near the top on phase 4", 4, 0, kNearTop, 0, -1, kLeadAfterThrust},
             Case{"B near the top", 2, kButtonB, kNearTop, 3, 3, kLeadAfterBrake},
             Case{"nothing near the top off phase", 6, kButtonA, kNearTop, 0, 0, kLeadAfterBrake},
         }) {
        AirBumperGame game = startedAirGame();
        game.cameraY = c.cameraY;
        // Seeded with the brake's value, so a row in which nothing acts also ends on
        // kLeadAfterBrake. A row that expects kLeadAfterThrust therefore proves that thrust wrote
        // it.
        game.cameraLeadTarget = kLeadAfterBrake;
        game.frameCounter = c.counter;
        game.heldButtons = c.held;
        game.speedIndex = c.indexBefore;
        game.readSteeringInput();
        EXPECT_EQ(game.speedIndex, c.indexAfter) << c.name;
        EXPECT_EQ(game.cameraLeadTarget, c.leadTarget) << c.name;
    }
}

TEST(AirBumperSteering, TiltFollowsLeftAndRightOnlyWhileTheCraftMovesAndNothingHoldsIt) {
    struct Case {
        const char* name;
        std::int32_t held;
        std::int32_t tiltBefore;
        std::int32_t speed;
        std::int32_t steerBlock;
        std::int32_t transferState;
        std::int32_t counter;
        std::int32_t tiltAfter;
    };
    // The two rows with both buttons at an end fix the order: left is applied before right. At -2
    // the left step is clamped and the right one leads to -1; at 2 the left step gives 1 and the
    // right one returns to 2. In the other order these rows would end at -2 and 1.
    for (const Case& c : {
             Case{"left", kButtonLeft, 0, -16, 0, kTransferIdle, 1, -1},
             Case{"left at the end", kButtonLeft, -2, -16, 0, kTransferIdle, 1, -2},
             Case{"right", kButtonRight, 1, -16, 0, kTransferIdle, 1, 2},
             Case{"both cancel", kButtonLeft | kButtonRight, 1, -16, 0, kTransferIdle, 1, 1},
             Case{"both at the left end", kButtonLeft | kButtonRight, -2, -16, 0, kTransferIdle, 1, -1},
             Case{"both at the right end", kButtonLeft | kButtonRight, 2, -16, 0, kTransferIdle, 1, 2},
             Case{"no speed", kButtonRight, 0, 0, 0, kTransferIdle, 1, 0},
             Case{"steering held", kButtonRight, 0, -16, 12, kTransferIdle, 1, 0},
             Case{"conveyor push to the left", kButtonRight, 0, -16, -4, kTransferIdle, 1, 0},
             Case{"a transfer runs", kButtonRight, 0, -16, 0, kTransferRunning, 1, 0},
             Case{"a transfer just completed", kButtonRight, 0, -16, 0, kTransferCompleted, 1, 0},
             Case{"returns toward 0 on phase 4", 0, -2, -16, 0, kTransferIdle, 4, -1},
             Case{"returns even without speed", 0, 2, 0, 0, kTransferRunning, 8, 1},
             Case{"no return off phase", 0, -2, -16, 0, kTransferIdle, 5, -2},
             Case{"no return while held", 0, 2, -16, 4, kTransferIdle, 4, 2},
         }) {
        AirBumperGame game = startedAirGame();
        game.cameraY = kBelowTopRows;
        game.heldButtons = c.held;
        game.tilt = c.tiltBefore;
        game.speed = c.speed;
        // Any nonzero value blocks steering, whatever its sign, because a conveyor stores its
        // signed push here. The block also stops the return toward 0, whereas a running transfer
        // or a speed of 0 does not.
        game.steerBlock = c.steerBlock;
        game.transfer.state = c.transferState;
        // The steering rows use counter 1 to stay off the every-fourth-tick return, so a change of
        // tilt there can come only from the buttons.
        game.frameCounter = c.counter;
        game.readSteeringInput();
        EXPECT_EQ(game.tilt, c.tiltAfter) << c.name;
    }
}

TEST(AirBumperMotion, MovesBySpeedTimesTheTiltMultipliersKeptAsSignedBytes) {
    // The products are cut to a signed byte, so a large speed turns around: 70 times 2 is 140,
    // which reads as -116, and -70 times 2 is -140, which reads as 116. With 40 the product 80
    // still fits and keeps its direction.
    struct Case {
        std::int32_t speed;
        std::int32_t tilt;
        std::int32_t dx;
        std::int32_t dy;
    };
    // Tilt +2 multiplies x by -2, tilt -1 by +1; y always by 2.
    for (const Case& c : {Case{-16, 2, 32, -32}, Case{-16, -1, -16, -32}, Case{40, 2, -80, 80},
                          Case{70, -2, -116, -116}, Case{-70, 0, 0, 116}, Case{0, 2, 0, 0}}) {
        AirBumperGame game = startedAirGame();
        AirBumperEntity& craft = game.playerSlot();
        // Starting in the middle of the course keeps every step clear of the wrap, so the plain
        // differences below are the signed steps.
        craft.x = 0x8000;
        craft.y = 0x8000;
        game.speed = c.speed;
        game.tilt = c.tilt;
        game.applyTiltMotion();
        EXPECT_EQ(craft.x - 0x8000, c.dx) << "speed " << c.speed << " tilt " << c.tilt;
        EXPECT_EQ(craft.y - 0x8000, c.dy) << "speed " << c.speed << " tilt " << c.tilt;
    }
}

TEST(AirBumperMotion, PositionsWrapAtTheCourseEdgeAndAFallStopsInTheSecondLastRow) {
    AirBumperGame game = startedAirGame(1);
    AirBumperEntity& craft = game.playerSlot();
    // Both axes cross the edge in one step: x gains 32 and goes from 0xFFF0 past 65535 to 0x0010,
    // while y loses 32 and goes from 0x0010 below 0 to 0xFFF0.
    craft.x = 0xFFF0;
    craft.y = 0x0010;
    game.speed = -16;
    game.tilt = 2;
    game.applyTiltMotion();
    EXPECT_EQ(craft.x, 0x0010);
    EXPECT_EQ(craft.y, 0xFFF0);
    const std::int32_t rows = game.level().rows;
    // The craft starts 8 units above row rows - 2. Speed 10 times the y multiplier 2 lowers it by
    // 20, which puts it 12 units inside that row.
    craft.y = (rows - 2) * 256 - 8;
    game.speedIndex = 5;
    game.speed = 10;
    game.tilt = 0;
    game.applyTiltMotion();
    EXPECT_EQ(game.speedIndex, 0) << "a falling craft stops in row rows - 2";
    // One row higher the same fall must leave the index alone, so the stop depends on the row
    // reached and not on falling as such.
    craft.y = (rows - 3) * 256 - 8;
    game.speedIndex = 5;
    game.applyTiltMotion();
    EXPECT_EQ(game.speedIndex, 5);
}

TEST(AirBumperMotion, ABoostFliesTheBoostTiltUntilItsCountdownRunsOut) {
    AirBumperGame game = startedAirGame();
    AirBumperEntity& craft = game.playerSlot();
    game.speed = -16;
    game.tilt = 0;
    craft.parameters.p3 = 3;
    craft.parameters.p4 = 0xFE;  // tilt -2: left while rising
    std::int32_t x = craft.x;
    // The countdown is lowered before it is tested. Starting from 3, the first two steps see 2 and
    // 1 and fly the boost tilt, -16 times 2 being -32; the third sees 0 and already uses the
    // craft's own tilt 0, which gives no sideways motion.
    for (const std::int32_t step : {-32, -32, 0}) {
        game.applyTiltMotion();
        EXPECT_EQ(craft.x - x, step);
        x = craft.x;
    }
    EXPECT_EQ(craft.parameters.p3, 0);
    // The tilt table is indexed by tilt + 2, so entry 2 belongs to level flight and entry 0 to
    // tilt -2.
    EXPECT_EQ(craft.frame, game.data->tiltTable[2].frame) << "the picture of tilt 0";
}

TEST(AirBumperCamera, FollowsTheCraftSidewaysBeyondItsMarginAndUpAndDownWithinTheCourse) {
    struct Case {
        std::int32_t craftX;
        std::int32_t cameraX;
        std::int32_t movedX;
    };
    // The camera moves by a sixteenth of the craft's distance from a point 1024 units right of the
    // camera. A craft at 0x4410 is 16 units beyond it and moves the camera by 1; one at 0x3C00 is
    // 2048 units short and moves it by -128. The last row measures across the course edge: from
    // 0xFF00 to 0x0100 is 512, which is 512 short, hence -32.
    for (const Case& c : {Case{0x4400, 0x4000, 0}, Case{0x4410, 0x4000, 1}, Case{0x4800, 0x4000, 64},
                          Case{0x3C00, 0x4000, -128}, Case{0x0100, 0xFF00, -32}}) {
        AirBumperGame game = startedAirGame();
        game.playerSlot().x = c.craftX;
        // A craft 1408 units below the camera sits exactly at the lead of a started game, so the
        // vertical part has nothing to correct.
        game.playerSlot().y = game.cameraY + 1408;
        game.cameraX = c.cameraX;
        game.followCamera(true);
        // Adding and removing 0x8000 around the mask folds the difference into -32768 to 32767, so
        // a camera that wraps still shows a small signed step.
        EXPECT_EQ(((game.cameraX - c.cameraX + 0x8000) & 0xFFFF) - 0x8000, c.movedX) << std::hex << c.craftX;
    }
    AirBumperGame game = startedAirGame();
    game.playerSlot().y = game.cameraY + 1408 + 800;
    game.followCamera(false);
    EXPECT_EQ(game.cameraY, game.level().cameraOriginY) << "never below the origin camera";
    game.cameraY = 40;
    // The craft is 480 units above the lead, so an eighth would move the camera by -60, from 40 to
    // -20. The result must be clamped at 0, since a wrap would throw the view to the other end of
    // the course.
    game.playerSlot().y = 40 + 1408 - 8 * 60;
    game.followCamera(false);
    EXPECT_EQ(game.cameraY, 0) << "never above the course";
    game.cameraY = 0x2000;
    game.playerSlot().y = 0x2000 + 1408 - 160;
    game.followCamera(false);
    EXPECT_EQ(game.cameraY, 0x2000 - 20) << "an eighth of the distance to the lead";
}

// The leading probes: 0 left, 1 right, 2 nose while rising; 3 right, 4 left,
// 5 nozzle while falling. A side probe turns the craft away, the nose or
// nozzle (or a turn past the end) is an impact.
TEST(AirBumperTerrain, TheFirstLeadingProbeThatTouchesDecidesTurnOrImpact) {
    struct Case {
        const char* name;
        std::array<std::int32_t, kProbeCount> classes;
        std::int32_t speedIndex;
        std::int32_t tilt;
        std::int32_t tiltAfter;
        std::int32_t speedIndexAfter;
        std::uint8_t damage;
        std::int32_t effect;
    };
    // Crash strips count on the side probes only while falling; while rising, a side probe reacts
    // to walls and cushions. An impact reverses the flight: rising at -8 or at -1 both end at 9,
    // and falling at 4 ends at -4. A turn past the end leaves the tilt as it was and costs the
    // same 16 damage as a hit on the nose. In the last row several bits share one probe and none
    // of them is a contact.
    for (const Case& c : {
             Case{"rising left wall", {kTileWall, 0, 0, 0, 0, 0}, -8, 0, 1, -8, 0, kEffectTurn},
             Case{"rising right cushion", {0, kTileRecovery, 0, 0, 0, 0}, -8, 0, -1, -8, 0, kEffectTurn},
             Case{"rising left crash strip is not a wall", {kTileCrash, 0, 0, 0, 0, 0}, -8, 0, 0, -8, 0, -1},
             Case{"rising left before right", {kTileWall, kTileWall, 0, 0, 0, 0}, -8, -1, 0, -8, 0, kEffectTurn},
             Case{"rising nose", {0, 0, kTileWall, 0, 0, 0}, -8, 0, 0, 9, 16, kEffectImpact},
             Case{"rising turn past the end", {kTileWall, 0, 0, 0, 0, 0}, -1, 2, 2, 9, 16, kEffectImpact},
             Case{"falling ignores the rising probes", {kTileWall, kTileWall, kTileWall, 0, 0, 0}, 3, 0, 0, 3, 0, -1},
             Case{"falling right crash strip", {0, 0, 0, kTileCrash, 0, 0}, 3, 0, -1, 3, 0, kEffectTurn},
             Case{"falling left wall", {0, 0, 0, 0, kTileWall, 0}, 0, 1, 2, 0, 0, kEffectTurn},
             Case{"falling nozzle", {0, 0, 0, 0, 0, kTileCrash}, 4, 0, 0, -4, 16, kEffectImpact},
             Case{"falling turn past the end", {0, 0, 0, kTileRecovery, 0, 0}, 4, -2, -2, -4, 16, kEffectImpact},
             Case{"other classes",
                  {kTileSlow | kTileGate | kTileConveyor, kTileBonus, 0x80, 0x80, 0x80, 0x80},
                  -8,
                  0,
                  0,
                  -8,
                  0,
                  -1},
         }) {
        AirBumperGame game = startedAirGame();
        // Writing the classes directly bypasses the map, so each row tests the decision alone and
        // not where the probes lie.
        game.probeClasses = c.classes;
        game.speedIndex = c.speedIndex;
        game.tilt = c.tilt;
        game.resolveTerrainContact();
        EXPECT_EQ(game.tilt, c.tiltAfter) << c.name;
        EXPECT_EQ(game.speedIndex, c.speedIndexAfter) << c.name;
        EXPECT_EQ(game.playerSlot().parameters.p5, c.damage) << c.name;
        EXPECT_EQ(game.effectRequest, c.effect) << c.name;
        EXPECT_EQ(game.steerBlock, c.effect == kEffectTurn ? 12 : 0) << c.name;
    }
}

TEST(AirBumperTerrain, ABoostEndsOnAnyProbeOfWallCrashOrCushionWithoutFurtherEffect) {
    for (const std::int32_t tileClass : {kTileWall, kTileCrash, kTileRecovery}) {
        for (int probe = 0; probe < kProbeCount; ++probe) {
            AirBumperGame game = startedAirGame();
            game.playerSlot().parameters.p3 = 10;
            // Rising with a wall on probe 0 would normally turn the craft. During a boost the same
            // contact merely clears the countdown, and even the falling probes 3 to 5 count,
            // although the craft rises.
            game.speedIndex = -8;
            game.probeClasses[static_cast<std::size_t>(probe)] = tileClass;
            game.resolveTerrainContact();
            EXPECT_EQ(game.playerSlot().parameters.p3, 0) << "class " << tileClass << " probe " << probe;
            EXPECT_EQ(game.tilt, 0);
            EXPECT_EQ(game.playerSlot().parameters.p5, 0);
        }
    }
    AirBumperGame game = startedAirGame();
    game.playerSlot().parameters.p3 = 10;
    game.probeClasses = {kTileSlow, kTileGate, kTileConveyor, 0, 0, 0};
    game.resolveTerrainContact();
    EXPECT_EQ(game.playerSlot().parameters.p3, 10);
}

TEST(AirBumperTerrain, ProbesReadTheClassesAroundTheCraftAndWrapAtTheCourseEdge) {
    // Tile 1, the right upper quarter of every metatile, is a wall.
    PlainAirGame plain({0, kTileWall, 0, 0}, 0);
    AirBumperGame& game = plain.game;
    AirBumperEntity& craft = game.playerSlot();
    // Probe sets are indexed by tilt + 2, so set 2 matches the probeTerrain(0) calls below.
    // Subtracting the probe's offset from the wanted spot makes the probe, not the craft, land on
    // the wall quarter.
    const ProbeSet& probes = game.data->probeSets[2];
    craft.x = 0x0080 - probes[1].dx;  // probe 1 on the first right quarter
    craft.y = 0x0010 - probes[1].dy;
    game.probeTerrain(0);
    EXPECT_EQ(game.probeClasses[1], kTileWall);
    craft.x = (0x10080 - probes[1].dx) & 0xFFFF;
    craft.y = (0x10010 - probes[1].dy) & 0xFFFF;
    game.probeTerrain(0);
    EXPECT_EQ(game.probeClasses[1], kTileWall) << "a sum past 65535 lands at the course's start";
    // Sets exist for tilts -2 to 2, so tilt 3 asks for index 5 and the checked lookup throws.
    EXPECT_THROW(game.probeTerrain(3), std::out_of_range);
}

// The flight step after the steering: conveyors push the craft and hold its
// steering; slow tiles pin the speed index every fourth tick. The craft sits
// where probes 0 and 1 (and the nose) meet the upper quarters of a
// metatile, left and right, and probes 3 to 5 its lower ones.
TEST(AirBumperTerrain, ConveyorsPushAndSlowTilesPinTheSpeedIndex) {
    struct Case {
        const char* name;
        std::array<std::uint8_t, 4> classes;  // top left, top right, bottom left, bottom right
        std::int32_t counter;
        std::int32_t speedIndex;
        std::int32_t dx;
        std::int32_t steerBlock;
        std::int32_t speedIndexAfter;
    };
    // A conveyor's push is also the value left in steerBlock, 4 or -4 units. Its direction depends
    // on the flight: under a left probe it is 4 while rising but -4 while falling. Slow tiles pin
    // the index to -2 while rising and to 4 while falling, but they are looked for under the upper
    // probes in both cases, so slow tiles in the lower quarters alone leave a falling craft at 6.
    for (const Case& c : {
             Case{"rising, left probe", {kTileConveyor, 0, 0, 0}, 1, -8, 4, 4, -8},
             Case{"rising, right probe", {0, kTileConveyor, 0, 0}, 1, -8, -4, -4, -8},
             Case{"rising, both: the left one pushes", {kTileConveyor, kTileConveyor, 0, 0}, 1, -8, 4, 4, -8},
             Case{"falling, left probe 4", {0, 0, kTileConveyor, 0}, 1, 3, -4, -4, 3},
             Case{"falling, right probe 3", {0, 0, 0, kTileConveyor}, 1, 3, 4, 4, 3},
             Case{"rising slow on phase 4", {kTileSlow, 0, 0, 0}, 4, -8, 0, 0, -2},
             Case{"rising slow off phase", {kTileSlow, 0, 0, 0}, 5, -8, 0, 0, -8},
             Case{"falling, slow under the rising probes", {0, kTileSlow, 0, 0}, 8, 6, 0, 0, 4},
             Case{"falling, slow only under the falling ones", {0, 0, kTileSlow, kTileSlow}, 8, 6, 0, 0, 6},
         }) {
        PlainAirGame plain(c.classes, 1);
        AirBumperGame& game = plain.game;
        AirBumperEntity& craft = game.playerSlot();
        // The flight step belongs to the play state, so the craft is put there directly instead of
        // ticking through the start.
        craft.behaviourState = kStatePlay;
        craft.x = 0x4000;
        craft.y = 0x4080;
        game.cameraY = 0x3800;
        game.frameCounter = c.counter;
        game.speedIndex = c.speedIndex;
        game.updateEntity(kPlayerSlot);
        EXPECT_EQ(craft.x - 0x4000, c.dx) << c.name;
        EXPECT_EQ(game.steerBlock, c.steerBlock) << c.name;
        EXPECT_EQ(game.speedIndex, c.speedIndexAfter) << c.name;
    }
}

}  // namespace
}  // namespace quorvel::air_bumper
