/*
 * Checks a missile stunt game from its start on the pad through launch, flight, impact or timeout,
 * along with the camera, placement streaming, sprite list and HUD that follow the missile. Some
 * tests run whole updates with tick; others set the counters, buttons and missile by hand and call
 * a single step, so the result depends on that step alone. Positions are in sixteenths of a pixel
 * and wrap at 16 bits, and velocities are signed bytes in the missile's parameters. A game keeps a
 * pointer to its package, so the worlds built here are function statics or locals declared before
 * the game.
 */
#include "stunts/cruise_missile/cruise_missile_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "cruise_missile_fixture.h"
#include "foundation/joypad.h"
#include "foundation/random_byte.h"
#include "test_support.h"

namespace quorvel::cruise_missile {
namespace {

using testing::fly;
using testing::kRockMetatile;
using testing::openWorld;
using testing::setMetatile;
using testing::startedCruise;
using testing::syntheticCruise;

// A slot counts only while active is 1, so a freed slot that still holds its old kind is left out.
int countKind(const CruiseMissileGame& game, int kind) {
    return static_cast<int>(std::ranges::count_if(
        game.entities, [&](const CruiseMissileEntity& slot) { return slot.active == 1 && slot.kind == kind; }));
}

TEST(CruiseMissileStart, PutsTheMissileOnItsPadAtTheWorldsBottom) {
    CruiseMissileGame game(syntheticCruise(), testing::syntheticRoofJump());
    // These fields get leftovers of an earlier run, so that the checks below prove start clears
    // them. Both arguments of start are out of range too: 7 has to come out as difficulty 3, and 3
    // as player 1.
    game.pay = 99;
    game.extraLives = 2;
    game.randomState = 0x1234;
    game.rewardPaid.set(3);
    game.start(7, 3);
    EXPECT_EQ(game.difficulty, 3);
    EXPECT_EQ(game.player, 1);
    EXPECT_EQ(game.cameraX, 0);
    EXPECT_EQ(game.cameraY, 0x780);
    EXPECT_EQ(game.displayCameraY, 0x780);
    const CruiseMissileEntity& missile = game.missile();
    EXPECT_EQ(missile.kind, kKindMissile);
    EXPECT_EQ(missile.x, 1040);
    EXPECT_EQ(missile.y, 3424);
    EXPECT_EQ(missile.behaviourState, kStateLaunchWait);
    EXPECT_EQ(game.heading(), kHeadingUp);
    EXPECT_EQ(signedByte(missile.parameters[kByteVelocityY]), -24);
    EXPECT_EQ(countKind(game, kKindMissile), 1);
    EXPECT_EQ(game.seconds, game.level().seconds);
    EXPECT_EQ(game.placements.size(), game.level().placements.size());
    EXPECT_EQ(game.pay, 0);
    EXPECT_EQ(game.extraLives, 0);
    EXPECT_EQ(game.randomState, 0);
    EXPECT_TRUE(game.rewardPaid.none());
    // The remembered camera is 128 units, one 8-pixel column, away from the real one at 0, so the
    // first update's comparison sees a crossing even if the camera stays still.
    EXPECT_EQ(game.previousCameraX, 128);
    EXPECT_EQ(game.cameraCrossedBoundary, 1);
    EXPECT_EQ(game.started, 1);
    // The staged HUD is on the line at once: the marker of player 2 and the seconds.
    const auto& columns = syntheticCruise().hudColumns;
    // Digit tiles begin at 246, so seconds of 60 would give 252 and 246. The marker for player
    // index 1 is 248, the tile of the digit 2.
    EXPECT_EQ(game.hudLine[columns[0]], 248);
    EXPECT_EQ(game.hudLine[columns[5]], 246 + game.seconds / 10);
    EXPECT_EQ(game.hudLine[columns[6]], 246 + game.seconds % 10);
    EXPECT_EQ(game.hudCursor, 0);
    // The bank holds the missile's picture.
    const SpriteDefinition& picture = syntheticCruise().sprites[static_cast<std::size_t>(missile.frame)];
    ASSERT_FALSE(picture.resource.empty());
    EXPECT_EQ(game.banks.banks[0][0], picture.resource[0]);
}

TEST(CruiseMissileStart, TheFirstDisplayUpdateSkipsItsChunkStep) {
    CruiseMissileGame game = startedCruise();
    // The display update reads the crossing mark left by the update before it. Tick 1 skips
    // because start set the mark; tick 2 skips because tick 1 compared camera 0 with the
    // remembered 128. Tick 2 then finds no move, so tick 3 is the first to run the chunk step,
    // which takes both chunks at once.
    game.transfer = ChunkTransfer{kTransferRunning, 2, 1, 0};
    tick(game, 0);
    EXPECT_EQ(game.transfer.chunksLeft, 2) << "the start marks the camera as having crossed a column";
    tick(game, 0);
    EXPECT_EQ(game.transfer.chunksLeft, 2) << "the camera stayed where it started, 128 units from the remembered";
    tick(game, 0);
    EXPECT_EQ(game.transfer.chunksLeft, 0);
    EXPECT_EQ(game.missile().frame, 1);
}

TEST(CruiseMissileStart, RefusesAStartingPictureLargerThanTheBank) {
    CruiseMissileData data = syntheticCruise();
    data.sprites[static_cast<std::size_t>(data.kinds[kKindMissile].frame)].resource.resize(14);
    // The game is constructed outside the lambda, so the test also shows that the constructor
    // accepts such a package and that the exception comes from start.
    CruiseMissileGame game(data, testing::syntheticRoofJump());
    EXPECT_EQ(testing::thrownText<std::runtime_error>([&] { game.start(0, 0); }),
              "Sprite resource exceeds its buffer.");
}

// The launch, tick by tick from start: 31 updates on the pad, then 160 of
// ignition that shake the missile by a pixel in turn, and flight.
TEST(CruiseMissileLaunch, WaitsIgnitesAndLiftsOffOnTime) {
    struct Moment {
        int ticks;
        std::int32_t state;
        std::int32_t launchCounter;
        std::int32_t y;
    };
    // The tick that leaves the wait also runs the first ignition step, so the counter goes from 31
    // to 33 in tick 32 and stays one ahead of the ticks from then on. Bit 2 of the count before
    // the step decides the shake: 32 to 35 put the missile 16 units down at 3440, 36 to 39 put it
    // back at 3424, and 40 starts again. The last ignition count, 191, has the bit set, so flight
    // begins from the unshaken height.
    const Moment moments[] = {
        {1, kStateLaunchWait, 1, 3424},   {31, kStateLaunchWait, 31, 3424}, {32, kStateIgnition, 33, 3440},
        {35, kStateIgnition, 36, 3440},   {36, kStateIgnition, 37, 3424},   {40, kStateIgnition, 41, 3440},
        {190, kStateIgnition, 191, 3424}, {191, kStateFlight, 192, 3424},
    };
    CruiseMissileGame game = startedCruise();
    int ticks = 0;
    for (const Moment& moment : moments) {
        for (; ticks < moment.ticks; ++ticks) {
            tick(game, 0);
            // The request lasts for one update: it reads -1 again on the ticks around the lift-off
            // at tick 191.
            EXPECT_EQ(game.effectRequest, ticks + 1 == 191 ? 8 : -1) << "tick " << ticks + 1;
        }
        EXPECT_EQ(game.missile().behaviourState, moment.state) << moment.ticks;
        EXPECT_EQ(game.launchCounter, moment.launchCounter) << moment.ticks;
        EXPECT_EQ(game.missile().y, moment.y) << moment.ticks;
        EXPECT_EQ(game.missile().x, 1040) << moment.ticks;
        EXPECT_EQ(game.seconds, 60) << "neither the wait nor the ignition uses the time";
        EXPECT_EQ(game.framesIntoSecond, 0);
    }
    // Eight smoke puffs, each with one random draw, from launch counter 128 on.
    std::uint16_t state = 0;
    // Puffs come at counts 128, 136 and so on to 184, which makes eight. The draws start from 0
    // because start resets the random state, and any other draw during the launch would put the
    // two states out of step.
    for (int draw = 0; draw < 8; ++draw) nextRandomByte(state);
    EXPECT_EQ(game.randomState, state);
}

TEST(CruiseMissileLaunch, IgnitionSmokeRisesFromBelowTheMissileShiftedByTheRandomByte) {
    CruiseMissileGame game = startedCruise();
    game.missile().behaviourState = kStateIgnition;
    game.launchCounter = 136;
    game.randomState = 0x4321;
    std::uint16_t expected = 0x4321;
    // Drawing from a copy of the state gives the byte that stepIgnition is about to draw. Count
    // 136 is a multiple of 8, so it makes a puff, and its bit 2 is clear, so the missile is shaken
    // down 16 units before the puff is placed 192 below it. Count 137 makes none.
    const int offset = nextRandomByte(expected);
    game.stepIgnition();
    const auto smoke = std::ranges::find_if(game.entities, [](const auto& slot) { return slot.kind == kKindSmoke; });
    ASSERT_NE(smoke, game.entities.end());
    EXPECT_EQ(smoke->x, 1040 + 32 + offset);
    EXPECT_EQ(smoke->y, 3424 + 16 + 192) << "after this count's shake down";
    EXPECT_EQ(game.launchCounter, 137);
    game.stepIgnition();
    EXPECT_EQ(countKind(game, kKindSmoke), 1) << "one puff every eighth count";
}

// One thrust update: the counter, buttons, heading and velocity before it, and the velocity after
// it. The expected velocity is also the expected displacement, because the missile moves by the
// new velocity in the same update.
struct ThrustCase {
    const char* name;
    std::int32_t frameCounter;
    std::int32_t held;
    int heading;
    int vx;
    int vy;
    int expectedVx;
    int expectedVy;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const ThrustCase& c, std::ostream* out) { *out << c.name; }

class CruiseMissileThrust : public ::testing::TestWithParam<ThrustCase> {};

TEST_P(CruiseMissileThrust, ChangesTheVelocityAndMovesByIt) {
    const ThrustCase& c = GetParam();
    CruiseMissileGame game = startedCruise(0, openWorld());
    fly(game, 0x4000, 0x0800, c.heading, c.vx, c.vy);
    game.frameCounter = c.frameCounter;
    game.heldButtons = c.held;
    game.applyThrust();
    EXPECT_EQ(signedByte(game.missile().parameters[kByteVelocityX]), c.expectedVx);
    EXPECT_EQ(signedByte(game.missile().parameters[kByteVelocityY]), c.expectedVy);
    EXPECT_EQ(game.missile().x, 0x4000 + c.expectedVx);
    EXPECT_EQ(game.missile().y, 0x0800 + c.expectedVy);
}

constexpr std::int32_t kA = kButtonA;

// Velocity changes only when the counter is a multiple of 4. A push adds 2 and its limit is tested
// before the addition, so it can overshoot once: -16 becomes -18 but -17 is refused, and 15
// becomes 17 but 16 is refused. Without thrust, or with a level push, the vertical speed also
// moves by 1 towards the fall speed of 8, from either side: 0 becomes 1, and 12 becomes 11. This
// happens even when the push itself is refused. Pushes straight up or down leave that drift out.
INSTANTIATE_TEST_SUITE_P(Cases, CruiseMissileThrust,
                         ::testing::Values(ThrustCase{"up_from_rest", 4, kA, 4, 0, 0, 0, -2},
                                           ThrustCase{"up_passes_the_floor_once", 4, kA, 4, 0, -16, 0, -18},
                                           ThrustCase{"up_stops_below_the_floor", 4, kA, 4, 0, -18, 0, -18},
                                           ThrustCase{"up_at_the_floor_stops", 8, kA, 4, 0, -17, 0, -17},
                                           ThrustCase{"release_falls_one_step", 4, 0, 4, 0, -18, 0, -17},
                                           ThrustCase{"fall_speed_holds", 4, 0, 4, 0, 8, 0, 8},
                                           ThrustCase{"fast_fall_slows", 4, 0, 4, 0, 20, 0, 19},
                                           ThrustCase{"nothing_between_steps", 5, kA, 4, 3, 20, 3, 20},
                                           ThrustCase{"level_push_also_falls", 4, kA, 8, 0, 0, 2, 1},
                                           ThrustCase{"level_push_refused_at_the_ceiling", 4, kA, 8, 16, 8, 16, 8},
                                           ThrustCase{"level_push_from_above_the_fall_speed", 4, kA, 8, 15, 12, 17, 11},
                                           ThrustCase{"left_push_refused_at_the_floor", 4, kA, 0, -17, 0, -17, 1},
                                           ThrustCase{"left_push_passes_once", 4, kA, 0, -16, 8, -18, 8},
                                           ThrustCase{"down_push_until_the_ceiling", 4, kA, 12, 0, 15, 0, 17},
                                           ThrustCase{"down_push_refused_at_the_ceiling", 4, kA, 12, 0, 16, 0, 16},
                                           ThrustCase{"diagonal_push", 12, kA, 7, 4, 4, 6, 3}),
                         testing::caseName);

TEST(CruiseMissileThrustSequence, OvershootsOnceHoldsAndSinksWhenReleased) {
    CruiseMissileGame game = startedCruise(0, openWorld());
    fly(game, 0x4000, 0x0800, kHeadingUp, 0, -16);
    // Calling applyThrust directly leaves the counter at 4, so each call is a velocity step. The
    // first push takes -16 to -18, the next two are refused, and after the release each step adds
    // 1. The final height therefore sums the new velocities: 2048 - 54 - 48 = 1946.
    game.frameCounter = 4;
    game.heldButtons = kA;
    const int sequence[] = {-18, -18, -18};
    for (const int expected : sequence) {
        game.applyThrust();
        EXPECT_EQ(signedByte(game.missile().parameters[kByteVelocityY]), expected);
    }
    game.heldButtons = 0;
    for (const int expected : {-17, -16, -15}) {
        game.applyThrust();
        EXPECT_EQ(signedByte(game.missile().parameters[kByteVelocityY]), expected);
    }
    EXPECT_EQ(game.missile().y, 0x0800 - 3 * 18 - 17 - 16 - 15);
}

TEST(CruiseMissileThrustSequence, SmokeTrailsEverySixteenthUpdateOfThrust) {
    CruiseMissileGame game = startedCruise(0, openWorld());
    fly(game, 0x4000, 0x0800, 8, 0, 0);
    game.heldButtons = kA;
    game.frameCounter = 8;
    game.applyThrust();
    EXPECT_EQ(countKind(game, kKindSmoke), 0);
    game.frameCounter = 16;
    // The position is read before the call because the puff is placed from where the missile was,
    // not from where this update's move takes it. Count 8 is a velocity step but makes no smoke;
    // count 16 does both.
    const std::int32_t x = game.missile().x;
    const std::int32_t y = game.missile().y;
    game.applyThrust();
    const auto smoke = std::ranges::find_if(game.entities, [](const auto& slot) { return slot.kind == kKindSmoke; });
    ASSERT_NE(smoke, game.entities.end());
    EXPECT_EQ(smoke->x, x + 192);
    EXPECT_EQ(smoke->y, y + 128);
    game.heldButtons = 0;
    game.frameCounter = 32;
    game.applyThrust();
    EXPECT_EQ(countKind(game, kKindSmoke), 1) << "no smoke without thrust";
}

TEST(CruiseMissileThrustSequence, PositionsWrapAtSixteenBits) {
    CruiseMissileGame game = startedCruise(0, openWorld());
    fly(game, 0xFFFF, 0x0002, kHeadingUp, 1, -5);
    // A count of 1 is not a velocity step, so the missile moves by exactly (1, -5): 0xFFFF + 1
    // wraps to 0, and 2 - 5 = -3 wraps to 0xFFFD.
    game.frameCounter = 1;
    game.applyThrust();
    EXPECT_EQ(game.missile().x, 0);
    EXPECT_EQ(game.missile().y, 0xFFFD);
}

TEST(CruiseMissileSteering, TurnsOnEveryFourthUpdateAndBothButtonsCancel) {
    struct Case {
        std::int32_t frameCounter;
        std::int32_t held;
        int heading;
        int expected;
    };
    // The sixteen headings form a ring, left counting down and right counting up, so 0 turns left
    // to 15 and 15 turns right to 0. Counts 5 and 7 are not multiples of 4 and leave the heading
    // alone, and the last case shows that thrust and the other buttons do not steer.
    const Case cases[] = {
        {4, kButtonLeft, 4, 3},
        {4, kButtonRight, 4, 5},
        {4, kButtonLeft | kButtonRight, 4, 4},
        {5, kButtonLeft, 4, 4},
        {7, kButtonRight, 4, 4},
        {0, kButtonLeft, 0, 15},
        {8, kButtonRight, 15, 0},
        {12, kButtonA | kButtonB | kButtonUp, 9, 9},
    };
    for (const Case& c : cases) {
        CruiseMissileGame game = startedCruise(0, openWorld());
        fly(game, 0x4000, 0x0800, c.heading);
        game.frameCounter = c.frameCounter;
        game.heldButtons = c.held;
        game.updateEntity(kPlayerSlot);
        EXPECT_EQ(game.heading(), c.expected) << c.frameCounter << " " << c.held << " " << c.heading;
    }
}

TEST(CruiseMissileFlight, ShowsTheHeadingOfTheUpdateBeforeItsTurn) {
    CruiseMissileGame game = startedCruise(0, openWorld());
    fly(game, 0x4000, 0x0800, 13);
    game.frameCounter = 4;
    game.heldButtons = kButtonRight;
    game.updateEntity(kPlayerSlot);
    const CruiseHeading& shown = syntheticCruise().headings[13];
    EXPECT_EQ(game.missile().frame, shown.frame);
    // Only bits 5 to 7 of the attributes are compared with the heading's entry; the other bits are
    // not part of this check.
    EXPECT_EQ(game.missile().attributes & 0xE0, shown.attributes);
    EXPECT_EQ(game.heading(), 14);
}

TEST(CruiseMissileCamera, ClosesASixteenthOfTheGapByASignedByteStep) {
    struct Case {
        const char* name;
        std::int32_t missileX;
        std::int32_t missileY;
        std::int32_t cameraX;
        std::int32_t cameraY;
        std::int32_t expectedX;
        std::int32_t expectedY;
    };
    // The camera aims to keep the missile 64 pixels from its left and 48 from its top. The
    // remaining gap in whole pixels, cut to a signed byte, is added to the camera as units, hence
    // a sixteenth of the gap. A missile 191 pixels away leaves 127, a step of 0x7F; at 192 the gap
    // of 128 reads as -128, so the camera moves away from the missile. The result is then held
    // within 0 to 0x7600 across and 0 to 0x780 down.
    const Case cases[] = {
        {"in place", 0x2000 + 64 * 16, 0x300 + 48 * 16, 0x2000, 0x300, 0x2000, 0x300},
        {"one pixel each way", 0x2000 + 65 * 16, 0x300 + 47 * 16, 0x2000, 0x300, 0x2001, 0x2FF},
        {"largest step right and down", 0x2000 + 191 * 16, 0x100 + 175 * 16, 0x2000, 0x100, 0x207F, 0x17F},
        {"a larger gap wraps round to a step left and up", 0x2000 + 192 * 16, 0x100 + 176 * 16, 0x2000, 0x100, 0x1F80,
         0x80},
        {"largest step left and up", 0x2000 - 64 * 16, 0x780 - 80 * 16, 0x2000, 0x780, 0x1F80, 0x700},
        {"held at the left and top", 0x0010, 0x0010, 0x0020, 0x0020, 0, 0},
        {"held at the right and bottom", 0x7FF0, 0x0FF0, 0x75F0, 0x770, 0x7600, 0x780},
    };
    for (const Case& c : cases) {
        CruiseMissileGame game = startedCruise(0, openWorld());
        fly(game, c.missileX, c.missileY);
        game.cameraX = c.cameraX;
        game.cameraY = c.cameraY;
        game.followCamera();
        EXPECT_EQ(game.cameraX, c.expectedX) << c.name;
        EXPECT_EQ(game.cameraY, c.expectedY) << c.name;
    }
}

// The world of these tests: open sky with one rock metatile in column 8, row 4
// (x 0x800 to 0x8FF, y 0x400 to 0x4FF); the probes reach 5 pixels (80 units)
// each way.
const CruiseMissileData& rockWorld() {
    static const CruiseMissileData data = [] {
        CruiseMissileData world = testing::makeOpenWorld();
        setMetatile(world, 8, 4, kRockMetatile);
        // This second rock lies where a wrapped probe would land: from x 0xFFF0 the right probe
        // reaches 0x10040, which is 0x0040 in 16 bits. Without it, the cases past 16 bits would
        // pass even if probes wrapped.
        setMetatile(world, 0, 0, kRockMetatile);
        return world;
    }();
    return data;
}

TEST(CruiseMissileProbes, ASolidProbeEndsTheFlightInAnImpactFacingTheFlight) {
    struct Case {
        const char* name;
        std::int32_t x;
        std::int32_t y;
        int heading;
        bool hit;
        bool flipped;
    };
    // From 0x800 - 80 the right probe lands on 0x800, the first unit of the rock, and one unit
    // further left it lands on 0x7FF and misses; 0x8FF + 80 does the same for the rock's far edge.
    // Headings 3 and 4, and 11 and 12, stand on either side of the two points where the burst
    // changes its facing.
    const Case cases[] = {
        {"bottom right probe inside", 0x800 - 80, 0x400 - 80, 4, true, false},
        {"bottom right probe one unit short", 0x800 - 81, 0x400 - 80, 4, false, false},
        {"top left probe inside", 0x8FF + 80, 0x4FF + 80, 8, true, false},
        {"heading 3 flips the burst", 0x880, 0x480, 3, true, true},
        {"heading 12 flips the burst", 0x880, 0x480, 12, true, true},
        {"heading 11 does not", 0x880, 0x480, 11, true, false},
        {"a probe past 16 bits in x meets nothing", 0xFFF0, 0x0040, 8, false, false},
        {"a probe past 16 bits in y meets nothing", 0x0040, 0xFFF0, 8, false, false},
        {"a probe below 0 in y meets nothing", 0x0880, 0x0030, 8, false, false},
        {"a probe past the world's right meets nothing", 0x7FF0, 0x0400, 8, false, false},
    };
    for (const Case& c : cases) {
        CruiseMissileGame game = startedCruise(0, rockWorld());
        game.seconds = 30;
        fly(game, c.x, c.y, c.heading);
        // With a count of 1 and no velocity the missile neither turns nor moves, so the probes
        // test exactly the position given in the case.
        game.frameCounter = 1;
        game.updateEntity(kPlayerSlot);
        const CruiseMissileEntity& missile = game.missile();
        if (c.hit) {
            EXPECT_EQ(missile.behaviourState, kStateCountdown) << c.name;
            EXPECT_EQ(game.pendingResult, kResultCrashed) << c.name;
            EXPECT_EQ(game.resultCountdown, 63) << c.name;
            EXPECT_EQ(game.effectRequest, 14) << c.name;
            EXPECT_EQ(missile.frame, kFrameImpact) << c.name;
            EXPECT_EQ((missile.attributes & kAttributeFlipX) != 0, c.flipped) << c.name;
        } else {
            EXPECT_EQ(missile.behaviourState, kStateFlight) << c.name;
            EXPECT_EQ(game.pendingResult, 0) << c.name;
        }
    }
}

// The missile starts inside the rock with one frame of time left, so the clock has to run out
// before the probes are tested in that same tick; in the other order it would crash at once. The
// result comes on tick 64, 63 ticks after the first. Eight consecutive counts hold two multiples
// of 4, so holding left for eight ticks turns the heading twice, from 4 to 2.
TEST(CruiseMissileFlight, OutOfTimeTheMissileFliesThroughEverythingUntilTheCountdownEnds) {
    CruiseMissileGame game = startedCruise(0, rockWorld());
    fly(game, 0x880, 0x480, kHeadingUp);  // inside the rock
    game.seconds = 1;
    game.framesIntoSecond = 59;
    game.placements.clear();
    // A target on the missile does not count either.
    const int target = spawnEntity(game, kKindTarget, 0x880, 0x480, -1);
    ASSERT_GT(target, 0);
    int ticks = 0;
    while (!game.hasResult() && ticks < 200) {
        // Two turns left on the first eight updates.
        tick(game, ticks < 8 ? kButtonA | kButtonLeft : kButtonA);
        ++ticks;
        if (!game.hasResult()) {
            EXPECT_EQ(game.missile().behaviourState, kStateFlight);
        }
    }
    EXPECT_EQ(ticks, 64);
    EXPECT_EQ(game.result, kResultTimedOut);
    EXPECT_EQ(game.seconds, 0);
    EXPECT_EQ(game.heading(), kHeadingUp - 2) << "it kept turning";
}

TEST(CruiseMissileStreaming, SpawnsPlacementsFromOneColumnLeftToTenRightOfTheCamera) {
    CruiseMissileGame game = startedCruise();
    game.cameraX = 0x2080;  // column 0x20
    struct Case {
        int column;
        bool near;
    };
    for (const Case c : {Case{0x1E, false}, Case{0x1F, true}, Case{0x20, true}, Case{0x2A, true}, Case{0x2B, false}}) {
        // The low byte is 0xFF to show that only the column, the high byte of x, decides: 0x1FFF
        // is still column 0x1F.
        const Placement placement{kKindTarget, c.column * 256 + 0xFF, 0, 0, 0};
        EXPECT_EQ(CruiseMissileGame::Traits::placementNear(game, placement), c.near) << c.column;
    }
    // Near the world's start the wrapped byte comparison still holds.
    game.cameraX = 0;
    // Counted in a byte from one column left of camera column 0, column 0xFE is 255 away and falls
    // outside the twelve columns, while 0x0A is 11 away and is the last one inside.
    EXPECT_FALSE(CruiseMissileGame::Traits::placementNear(game, Placement{kKindTarget, 0xFE00, 0, 0, 0}));
    EXPECT_TRUE(CruiseMissileGame::Traits::placementNear(game, Placement{kKindTarget, 0x0A00, 0, 0, 0}));

    // The far placement comes first, so this also checks that one pass goes on past a placement it
    // cannot spawn. The cursor is set back to 0 because the list has been replaced.
    game.placements = {Placement{kKindTarget, 0x2B00, 0x400, 0, 0}, Placement{kKindSpring, 0x1F00, 0x400, 0, 0}};
    game.cameraX = 0x2000;
    game.placementCursor = 0;
    streamPlacements(game);
    EXPECT_EQ(game.placements[0].spawned, 0) << "eleven columns right of the camera";
    EXPECT_EQ(game.placements[1].spawned, 1) << "one column left of the camera";
    EXPECT_EQ(countKind(game, kKindSpring), 1);
}

// A world whose frame 40 is one 8 x 16 piece centred on the entity's position.
const CruiseMissileData& blockWorld() {
    static const CruiseMissileData data = [] {
        CruiseMissileData world = testing::makeOpenWorld();
        SpriteDefinition& block = world.sprites[40];
        // Clearing the definition first keeps anything of the synthetic picture from remaining
        // beside the single piece.
        block = SpriteDefinition{};
        block.halfWidth = 4;
        block.halfHeight = 8;
        block.pieces.resize(1);
        return world;
    }();
    return data;
}

// The one prepared slot of an entity of frame 40 at (x, y) under the camera
// (cameraX, cameraY), or nullopt when the build left it out.
struct Built {
    std::optional<std::array<std::int32_t, 2>> slot;
    std::uint8_t active;
    std::uint8_t offScreen;
    std::int32_t placementSpawned;
};

// Builds the sprite list for a single entity. The missile is switched off so that a used slot can
// belong only to this entity, and its one-piece frame fills at most one slot. The placement starts
// as spawned and is tied to the entity by index 0, so a re-armed placement shows up as 0. Frame
// and attributes are set after the spawn to replace what the spawn gave, and the entity is read
// only after the build, which may have freed it.
Built buildOne(std::int32_t x, std::int32_t y, std::int32_t cameraX, std::int32_t cameraY,
               std::int32_t attributes = 0) {
    CruiseMissileGame game = startedCruise(0, blockWorld());
    game.missile().active = 0;
    game.placements.assign(1, Placement{kKindTarget, x, y, 0, 1});
    const int slot = spawnEntity(game, kKindTarget, x, y, 0);
    CruiseMissileEntity& entity = game.entities[static_cast<std::size_t>(slot)];
    entity.frame = 40;
    entity.attributes = attributes;
    game.cameraX = cameraX;
    game.cameraY = cameraY;
    buildSpriteList(game);
    Built built{std::nullopt, entity.active, entity.offScreen, game.placements[0].spawned};
    for (const SpriteSlot& prepared : game.preparedSprites.slots) {
        if (prepared.used) built.slot = std::array{prepared.x, prepared.y};
    }
    return built;
}

TEST(CruiseMissileSprites, StandOnTheScreenAtTheirPositionLessTheCameraInWholePixels) {
    const Built base = buildOne(0x4080, 0x0480, 0x4000, 0x0400);
    ASSERT_TRUE(base.slot.has_value());
    const auto [baseX, baseY] = *base.slot;
    struct Case {
        const char* name;
        std::int32_t x;
        std::int32_t y;
        std::int32_t cameraX;
        std::int32_t cameraY;
        int shiftX;  // pixels from the base
        int shiftY;
    };
    // Results are compared with a base case, so the test does not depend on the fixed offset of
    // screen coordinates. The camera loses its fraction before the subtraction: 0x4080 - 0x4000 is
    // 8 pixels, where 0x4080 - 0x400F would give only 7. The entity keeps its own until
    // afterwards: 0x81 units are still 8 pixels.
    const Case cases[] = {
        {"the entity a pixel right", 0x4090, 0x0480, 0x4000, 0x0400, 1, 0},
        {"the entity a pixel down", 0x4080, 0x0490, 0x4000, 0x0400, 0, 1},
        {"the camera a pixel right", 0x4080, 0x0480, 0x4010, 0x0400, -1, 0},
        {"the camera a pixel down", 0x4080, 0x0480, 0x4000, 0x0410, 0, -1},
        {"the camera's fraction of a pixel is dropped", 0x4080, 0x0480, 0x400F, 0x040F, 0, 0},
        {"the entity's fraction is dropped after the difference", 0x4081, 0x0481, 0x4000, 0x0400, 0, 0},
    };
    for (const Case& c : cases) {
        const Built built = buildOne(c.x, c.y, c.cameraX, c.cameraY);
        ASSERT_TRUE(built.slot.has_value()) << c.name;
        EXPECT_EQ((*built.slot)[0], baseX + c.shiftX) << c.name;
        EXPECT_EQ((*built.slot)[1], baseY + c.shiftY) << c.name;
    }
}

TEST(CruiseMissileSprites, LeaveTheScreenBySixteenBitDifferencesAndFreeTheirPlacementWhenAsked) {
    constexpr std::int32_t kFreeAndRearm = kAttributeFreeOffScreen | kAttributeRearmPlacement;
    struct Case {
        const char* name;
        std::int32_t x;
        std::int32_t cameraX;
        std::int32_t attributes;
        bool drawn;
        bool active;
        bool offScreen;
        bool placementSpawned;
    };
    // Being drawn and being off screen are separate results: at 176 pixels the entity is inside
    // the window yet fills no slot, and at 177 it is marked off screen. The difference is taken in
    // 16 bits, so 0xFFF0 under a camera at 0 is one pixel to the left and still drawn. An entity
    // freed off screen has its mark at 0, and its placement stays spawned unless the re-arm
    // attribute is set too, which lets it stream in again.
    const Case cases[] = {
        {"on the screen", 0x4000 + 16 * 100, 0x4000, 0, true, true, false, true},
        // Inside the culling window, though its piece lies beyond the slots' reach.
        {"at the right edge of the window", 0x4000 + 16 * 176, 0x4000, 0, false, true, false, true},
        {"one pixel beyond it", 0x4000 + 16 * 177, 0x4000, 0, false, true, true, true},
        {"a pixel left of the camera across 0xFFFF", 0xFFF0, 0x0000, 0, true, true, false, true},
        {"half the world away wraps behind the camera", 0x0000, 0x7600, 0, false, true, true, true},
        {"freed off screen", 0x4000 + 16 * 177, 0x4000, kAttributeFreeOffScreen, false, false, false, true},
        {"freed and re-armed", 0x4000 + 16 * 177, 0x4000, kFreeAndRearm, false, false, false, false},
    };
    for (const Case& c : cases) {
        const Built built = buildOne(c.x, 0x0480, c.cameraX, 0x0400, c.attributes);
        EXPECT_EQ(built.slot.has_value(), c.drawn) << c.name;
        EXPECT_EQ(built.active == 1, c.active) << c.name;
        EXPECT_EQ(built.offScreen == 1, c.offScreen) << c.name;
        EXPECT_EQ(built.placementSpawned == 1, c.placementSpawned) << c.name;
    }
}

// Only a camera move across an 8-pixel column boundary makes the next display
// update skip its chunk step; rows do not count.
TEST(CruiseMissileCamera, CrossingAColumnBoundaryAndOnlyThatMarksTheCamera) {
    struct Case {
        const char* name;
        std::int32_t cameraX;
        std::int32_t cameraY;
        int stepX;  // the camera's step this update, in units
        int stepY;
        bool crossed;
    };
    const Case cases[] = {
        {"within a column", 0x4000, 0x0400, 16, 0, false},
        {"across a column", 0x4070, 0x0400, 16, 0, true},
        {"back across it", 0x4080, 0x0400, -16, 0, true},
        {"across a row only", 0x4000, 0x0470, 0, 16, false},
    };
    for (const Case& c : cases) {
        CruiseMissileGame game = startedCruise(0, openWorld());
        game.placements.clear();
        // Inverts the camera rule: a missile 64 + stepX pixels right of the camera and 48 + stepY
        // below it leaves a gap equal to the wanted step. Columns are 128 units wide, so 0x4070 to
        // 0x4080 crosses one and 0x4000 to 0x4010 does not.
        fly(game, c.cameraX + 16 * (64 + c.stepX), c.cameraY + 16 * (48 + c.stepY));
        game.seconds = 30;
        game.cameraX = c.cameraX;
        game.cameraY = c.cameraY;
        // Start leaves the remembered camera elsewhere; without this line the comparison would
        // report a crossing in the cases that expect none.
        game.previousCameraX = c.cameraX;
        game.frameCounter = 0;  // the tick makes it 1: no thrust step
        tick(game, 0);
        EXPECT_EQ(game.cameraX, c.cameraX + c.stepX) << c.name;
        EXPECT_EQ(game.cameraY, c.cameraY + c.stepY) << c.name;
        EXPECT_EQ(game.cameraCrossedBoundary == 1, c.crossed) << c.name;
        EXPECT_EQ(game.previousCameraX, game.cameraX) << c.name;
    }
}

TEST(CruiseMissileHud, StagesPayAndSecondsAndShowsThemOneTilePerUpdate) {
    CruiseMissileGame game = startedCruise();
    const auto& columns = syntheticCruise().hudColumns;
    game.pay = 12345;
    game.seconds = 7;
    const auto before = game.hudLine;
    // The first round shows the values staged at start, so the line does not change; its last step
    // returns the cursor to 0 and stages pay 12345 and 7 seconds for the second round.
    for (int step = 0; step < kHudStagedValues; ++step) game.stepHudDigit();
    EXPECT_EQ(game.hudLine, before) << "the staged values are those of the last wrap";
    EXPECT_EQ(game.hudCursor, 0);
    for (int step = 0; step < kHudStagedValues; ++step) {
        game.pay = 1;  // changes after the wrap wait for the next one
        game.stepHudDigit();
    }
    // The first tile is the player marker, 247 for player index 0. Then come the last four digits
    // of the pay, 2345, as 248 to 251, and the seconds as 0 and 7, 246 and 253.
    const std::array<int, kHudStagedValues> expected{247, 248, 249, 250, 251, 246, 253};
    for (int index = 0; index < kHudStagedValues; ++index) {
        EXPECT_EQ(game.hudLine[columns[static_cast<std::size_t>(index)]], expected[static_cast<std::size_t>(index)])
            << index;
    }
    EXPECT_EQ(game.hudStaged[4], 247) << "rebuilt at the wrap with the new pay";
}

TEST(CruiseMissileGame, ACopyOwnsItsPlacementsAndRewards) {
    CruiseMissileGame game = startedCruise();
    CruiseMissileGame copy = game;
    copy.placements[0].spawned = 1;
    copy.rewardPaid.set(0);
    EXPECT_EQ(game.placements[0].spawned, 0);
    EXPECT_FALSE(game.rewardPaid.test(0));
    // The launch takes 191 of these updates, so the comparison also covers over a hundred updates
    // of thrust. The copy treats its first placement as already spawned, which must not change the
    // missile's height.
    for (int update = 0; update < 300; ++update) {
        tick(game, kA);
        tick(copy, kA);
    }
    EXPECT_EQ(game.missile().y, copy.missile().y);
}

}  // namespace
}  // namespace quorvel::cruise_missile
