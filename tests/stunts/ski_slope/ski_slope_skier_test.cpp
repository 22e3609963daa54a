/*
 * Runs the skier on a synthetic course held by SkiScene and pins down the exact positions, speeds,
 * tick counts and results. Some tests write the fields a single rule reads and call just that
 * rule; others go through updateEntity or tick, so that the order of the rules inside a tick
 * counts too. The skier, its shadow, the sprays and the traps share the slots of game.entities.
 * The fields hazardPending, inTunnel and pendingResult carry a decision into later ticks, so the
 * cases do not share a scene. Positions count 16 units to a pixel and 256 to a course row, and
 * wrap at 16 bits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "ski_slope_fixture.h"
#include "stunts/ski_slope/ski_slope_game.h"
#include "tools/synthetic/ski_slope_makers.h"

// The skier's own rules: turning, the velocity approach, jumps with the
// shadow, the tile rule, the tunnel, the finish against the clock, the trap
// and the camera.
namespace quorvel::ski_slope {
namespace {

using testing::countKind;
using testing::rootIndex;
using testing::SkiScene;
using tools::ski_slope_writer::kKindObstacle;
namespace writer = tools::ski_slope_writer;

// ---- Turning and the velocity approach.

struct TurnCase {
    const char* name;
    // Positive angles turn left and negative ones right; 0 is straight down the slope and 2 or -2
    // is the hard turn.
    std::int32_t angle;
    // False marks the last script as ended, the state in which a new turn is accepted.
    bool scriptRunning;
    std::int32_t held;
    std::int32_t expectedAngle;
    int expectedRoot;  // -1: no script started
    int sprayKind;     // 0: none
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class SkiSlopeTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(SkiSlopeTurns, FollowTheHeldDirection) {
    const TurnCase& c = GetParam();
    SkiScene scene;
    SkiSlopeEntity& figure = scene.skier();
    figure.parameters.angle = c.angle;
    figure.scriptEnded = c.scriptRunning ? 0 : 1;
    figure.scriptPosition = 0;
    scene.game.heldButtons = c.held;
    // A value of -1 stands for no request, so an effect that the rule asks for can be told from
    // none.
    scene.game.effectRequest = -1;
    scene.game.applyTurnInput();
    EXPECT_EQ(figure.parameters.angle, c.expectedAngle);
    // A started script shows in two places: its end flag is cleared and its position is the first
    // step of the expected root. Where none is expected, an ended script must stay ended.
    if (c.expectedRoot >= 0) {
        EXPECT_EQ(figure.scriptEnded, 0);
        EXPECT_EQ(figure.scriptPosition, rootIndex(scene.game, c.expectedRoot));
    } else if (!c.scriptRunning) {
        EXPECT_EQ(figure.scriptEnded, 1);
    }
    // Sprays come in pairs, on the side away from the turn: going from 1 to 2 on the left throws
    // two of kKindSprayRight and none of the other kind.
    EXPECT_EQ(countKind(scene.game, kKindSprayRight), c.sprayKind == kKindSprayRight ? 2 : 0);
    EXPECT_EQ(countKind(scene.game, kKindSprayLeft), c.sprayKind == kKindSprayLeft ? 2 : 0);
    EXPECT_EQ(scene.game.effectRequest, c.sprayKind != 0 ? kEffectHardTurn : -1);
}

// A press moves the angle one step toward its side but passes over 0: left takes -2 to -1, and -1
// straight to 1. Within one call left is taken before right and down, and the animation it starts
// holds the others back, so left with right from 0 ends at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkiSlopeTurns,
    ::testing::Values(
        TurnCase{"left from straight", 0, false, kButtonLeft, 1, kRootTurnOne, 0},
        TurnCase{"left again reaches the hard turn", 1, false, kButtonLeft, 2, kRootTurnTwo, kKindSprayRight},
        TurnCase{"left at the hard turn does nothing", 2, false, kButtonLeft, 2, -1, 0},
        TurnCase{"left from the right skips straight", -1, false, kButtonLeft, 1, kRootTurnOne, 0},
        TurnCase{"left from the hard right", -2, false, kButtonLeft, -1, kRootTurnOne, 0},
        TurnCase{"right from straight", 0, false, kButtonRight, -1, kRootTurnOne, 0},
        TurnCase{"right again reaches the hard turn", -1, false, kButtonRight, -2, kRootTurnTwo, kKindSprayLeft},
        TurnCase{"right from the left skips straight", 1, false, kButtonRight, -1, kRootTurnOne, 0},
        TurnCase{"a running turn animation gates the next", 1, true, kButtonLeft, 1, -1, 0},
        TurnCase{"left and right together: the second waits for the first", 0, false, kButtonLeft | kButtonRight, 1,
                 kRootTurnOne, 0},
        TurnCase{"down from the hard turn", 2, false, kButtonDown, 0, kRootStraightenFromTwo, 0},
        TurnCase{"down from a slight right turn", -1, false, kButtonDown, 0, kRootStraightenFromOne, 0},
        TurnCase{"down when straight does nothing", 0, false, kButtonDown, 0, -1, 0},
        TurnCase{"down waits for a running animation", -2, true, kButtonDown, -2, -1, 0},
        TurnCase{"left and down: the turn's animation holds the straightening back", 0, false,
                 kButtonLeft | kButtonDown, 1, kRootTurnOne, 0}));

// The two snow sprays of a hard turn land where the rules throw them.
TEST(SkiSlopeTurnSprays, AreThrownBesideTheSkier) {
    struct Case {
        std::int32_t angle;
        std::int32_t held;
        int kind;
        std::array<std::int32_t, 4> offsets;  // first spray (x, y), second spray (x, y)
    };
    for (const Case& c : {Case{1, kButtonLeft, kKindSprayRight, {528, 400, 656, 272}},
                          Case{-1, kButtonRight, kKindSprayLeft, {0, 400, -144, 272}}}) {
        SkiScene scene;
        // With this start, an x offset of -144 lands at 65492, and a y of 65408 plus 400 lands at
        // 272, so both axes are checked across the wrap.
        scene.placeSkier(100, 0xFF80);  // near both wraps
        // One step short of the hard turn, because only the step that reaches 2 or -2 throws
        // sprays.
        scene.skier().parameters.angle = c.angle;
        scene.game.heldButtons = c.held;
        scene.game.applyTurnInput();
        // The sprays fill slots 1 and 2 in the order they are thrown, which is how the offsets are
        // matched to them.
        ASSERT_EQ(scene.slot(1).kind, c.kind);
        EXPECT_EQ(scene.slot(1).x, (100 + c.offsets[0]) & 0xFFFF);
        EXPECT_EQ(scene.slot(1).y, (0xFF80 + c.offsets[1]) & 0xFFFF);
        EXPECT_EQ(scene.slot(2).x, (100 + c.offsets[2]) & 0xFFFF);
        EXPECT_EQ(scene.slot(2).y, (0xFF80 + c.offsets[3]) & 0xFFFF);
    }
}

struct ApproachCase {
    const char* name;
    std::int32_t angle;
    std::int32_t vx;
    std::int32_t vy;
    bool b;
    // The flip bit (0x20) is preset so that a case can tell a bit that was kept from one that was
    // set or cleared.
    std::int32_t flipBefore;
    std::int32_t expectedVx;
    std::int32_t expectedVy;
    std::int32_t expectedFlip;
};

void PrintTo(const ApproachCase& c, std::ostream* out) { *out << c.name; }

class SkiSlopeApproach : public ::testing::TestWithParam<ApproachCase> {};

// The synthetic targets by angle -2 .. +2: (26, 10), (16, 24), (0, 32), (-16, 24), (-26, 10).
TEST_P(SkiSlopeApproach, MovesFirstThenStepsTowardTheAnglesTarget) {
    const ApproachCase& c = GetParam();
    SkiScene scene;
    SkiSlopeEntity& figure = scene.skier();
    figure.parameters.angle = c.angle;
    figure.parameters.velocityX = c.vx;
    figure.parameters.velocityY = c.vy;
    figure.attributes = c.flipBefore;
    const std::int32_t x = figure.x;
    const std::int32_t y = figure.y;
    scene.game.heldButtons = c.b ? kButtonB : 0;
    scene.game.approachTargetVelocity();
    // The move uses the speed from before the call. A skier standing still therefore keeps its
    // place in this call although its speed becomes 1.
    EXPECT_EQ(figure.x, (x + c.vx) & 0xFFFF);
    EXPECT_EQ(figure.y, (y + c.vy) & 0xFFFF);
    EXPECT_EQ(figure.parameters.velocityX, c.expectedVx);
    EXPECT_EQ(figure.parameters.velocityY, c.expectedVy);
    EXPECT_EQ(figure.attributes & 0x20, c.expectedFlip);
}

// Each axis steps by 1, or by 2 with B, and stops at its target: with B a sideways speed of 1 goes
// to 0, not to -1. The flip follows the angle and not the speed: left sets it, right clears it
// even while the speed is still -20, and straight leaves it alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkiSlopeApproach,
    ::testing::Values(ApproachCase{"standing still", 0, 0, 0, false, 0, 0, 1, 0},
                      ApproachCase{"standing still with B", 0, 0, 0, true, 0, 0, 2, 0},
                      ApproachCase{"drifting back to straight", 0, 5, 31, false, 0, 4, 32, 0},
                      ApproachCase{"B never overshoots the target", 0, 1, 32, true, 0, 0, 32, 0},
                      ApproachCase{"hard right", -2, 0, 32, false, 0x20, 1, 31, 0},
                      ApproachCase{"hard right with B", -2, 0, 32, true, 0x20, 2, 30, 0},
                      ApproachCase{"left at its target speed", 1, -16, 24, false, 0, -16, 24, 0x20},
                      ApproachCase{"straight keeps the last flip", 0, 0, 32, false, 0x20, 0, 32, 0x20},
                      ApproachCase{"leftward speed on a right turn", -1, -20, 10, false, 0x20, -19, 11, 0}));

// 65530 plus 10 is 65540, which wraps to 4.
TEST(SkiSlopeApproachWrap, PositionsWrapAt16Bits) {
    SkiScene scene;
    SkiSlopeEntity& figure = scene.skier();
    figure.x = 65530;
    figure.y = 65530;
    figure.parameters.velocityX = 10;
    figure.parameters.velocityY = 10;
    scene.game.approachTargetVelocity();
    EXPECT_EQ(figure.x, 4);
    EXPECT_EQ(figure.y, 4);
}

// ---- Jumps and the shadow.

struct JumpOutcome {
    int airborneTicks = 0;
    int clockTicks = 0;        // ticks the seconds counted while airborne
    std::int32_t travelY = 0;  // from the take-off position to the landing tick's end
    std::int32_t travelX = 0;
    int shadowTicks = 0;  // ticks that ended with the shadow still there
    std::int32_t result = 0;
    std::int32_t pending = 0;
    std::int32_t landingEffect = -1;
};

// Takes off with a fresh A from straight skiing at rest and ticks until the
// skier lands, holding `held` in the air.
JumpOutcome jump(SkiScene& scene, std::int32_t held) {
    JumpOutcome outcome;
    SkiSlopeGame& game = scene.game;
    // The speed survives a jump and is used again on the snow, so it is cleared to give every jump
    // the same start.
    game.skier().parameters.velocityY = 0;
    tick(game, kButtonA);
    EXPECT_EQ(game.skier().behaviourState, kStateAirborne);
    const std::int32_t startX = game.skier().x;
    const std::int32_t startY = game.skier().y;
    // Ticks left on the clock, so that a difference counts across whole seconds: 50 seconds with
    // 10 ticks gone are 50 * 60 - 10 = 2990.
    const int clockBefore = game.seconds * 60 - game.framesIntoSecond;
    // The cap ends the loop for a skier that never lands, so the caller's tick counts fail instead
    // of the test hanging.
    while (game.skier().behaviourState == kStateAirborne && outcome.airborneTicks < 200) {
        tick(game, held);
        ++outcome.airborneTicks;
        if (countKind(game, kKindShadow) == 1) ++outcome.shadowTicks;
        // Overwritten on each pass, so what remains is the request as the landing tick left it.
        outcome.landingEffect = game.effectRequest;
    }
    outcome.clockTicks = clockBefore - (game.seconds * 60 - game.framesIntoSecond);
    // The signed 16-bit cast undoes a wrap: from 10 to 65530 the plain difference is 65520, which
    // reads as -16.
    outcome.travelX = static_cast<std::int16_t>(game.skier().x - startX);
    outcome.travelY = game.skier().y - startY;
    // The landing tick throws one spray each way from where the skier came down.
    for (const auto& [kind, dx] : {std::pair{kKindSprayRight, 528}, std::pair{kKindSprayLeft, 0}}) {
        // The kind is captured under a new name because older language rules do not let a lambda
        // capture a structured binding directly.
        const auto spray = std::find_if(
            game.entities.begin(), game.entities.end(),
            [&, sprayKind = kind](const SkiSlopeEntity& slot) { return slot.active == 1 && slot.kind == sprayKind; });
        // A missing spray is passed over here, as this helper only checks places; the plain jump
        // test counts the sprays itself.
        if (spray == game.entities.end()) continue;
        // This has to run before the next tick, which may move the skier away from the point where
        // it came down.
        EXPECT_EQ(spray->x, (game.skier().x + dx) & 0xFFFF) << kind;
        EXPECT_EQ(spray->y, (game.skier().y + 400) & 0xFFFF) << kind;
    }
    // A hazard seen from the air turns into a wipe-out only on this tick, so the result fields are
    // read after it.
    tick(game, 0);  // the first tick on the snow
    outcome.result = game.result;
    outcome.pending = game.pendingResult;
    return outcome;
}

TEST(SkiSlopeJump, TakesOffWithTheShadowBelowAndTheImpulse) {
    SkiScene scene;
    const std::int32_t x = scene.skier().x;
    const std::int32_t y = scene.skier().y;
    scene.skier().parameters.angle = -2;
    scene.skier().parameters.velocityX = 20;
    scene.skier().parameters.velocityY = 12;
    // A direct updateEntity call is given no buttons, so the held and the fresh ones are both
    // written by hand.
    scene.game.freshButtons = kButtonA;
    scene.game.heldButtons = kButtonA;
    scene.game.updateEntity(kPlayerSlot);
    const SkiSlopeEntity& figure = scene.skier();
    EXPECT_EQ(figure.behaviourState, kStateAirborne);
    EXPECT_EQ(figure.parameters.angle, 0);
    // Only the sideways speed is dropped; the 12 down the slope stays although the skier does not
    // move by it in this tick.
    EXPECT_EQ(figure.parameters.velocityX, 0);
    EXPECT_EQ(figure.parameters.velocityY, 12);  // kept for the landing
    EXPECT_EQ(figure.frame, kFrameTakeOff);
    EXPECT_EQ(figure.scriptEnded, 1);
    EXPECT_EQ(scene.game.jumpImpulse, -64);
    EXPECT_EQ(scene.game.effectRequest, kEffectJump);
    // No move on the take-off tick.
    EXPECT_EQ(figure.x, x);
    EXPECT_EQ(figure.y, y);
    ASSERT_EQ(scene.slot(1).kind, kKindShadow);
    // The shadow starts 8 pixels to the right of the skier's position and 16 pixels below it.
    EXPECT_EQ(scene.slot(1).x, x + 128);
    EXPECT_EQ(scene.slot(1).y, y + 256);
}

// A plain jump lasts 66 airborne ticks and carries the skier 1617 units down
// the slope: 24 a tick plus half the impulse, which runs from -64 up by 2.
TEST(SkiSlopeJump, APlainJumpLasts66TicksAndTheShadowGoesInTheLastPhase) {
    SkiScene scene;
    const JumpOutcome outcome = jump(scene, 0);
    // After 65 ticks the impulse has reached 66 and the skier still flies; the next step to 68
    // ends the jump.
    EXPECT_EQ(outcome.airborneTicks, 66);
    EXPECT_EQ(outcome.clockTicks, 66);  // the clock runs in the air
    // 66 ticks of 24 make 1584. The halved impulses run from -32 to 33 and cancel out except for
    // 33, which gives 1617.
    EXPECT_EQ(outcome.travelY, 1617);
    EXPECT_EQ(outcome.travelX, 0);
    // The last phase (impulse 64 and 66) shows frame 0, which sends the shadow away.
    EXPECT_EQ(outcome.shadowTicks, 64);
    EXPECT_EQ(outcome.landingEffect, kEffectLanding);
    EXPECT_EQ(outcome.pending, 0);
    EXPECT_EQ(countKind(scene.game, kKindSprayRight), 1);
    EXPECT_EQ(countKind(scene.game, kKindSprayLeft), 1);
}

// The turn input comes before a fresh A: a hard turn taken in the take-off
// tick still throws its sprays, and the jump then straightens the skier.
TEST(SkiSlopeJump, ATurnInTheTakeOffTickComesFirst) {
    SkiScene scene;
    scene.skier().parameters.angle = 1;
    scene.game.heldButtons = kButtonA | kButtonLeft;
    scene.game.freshButtons = kButtonA;
    scene.game.updateEntity(kPlayerSlot);
    EXPECT_EQ(scene.skier().behaviourState, kStateAirborne);
    EXPECT_EQ(scene.skier().parameters.angle, 0);
    EXPECT_EQ(countKind(scene.game, kKindSprayRight), 2);
    EXPECT_EQ(countKind(scene.game, kKindShadow), 1);
    // The hard turn has asked for its own effect earlier in the same tick; the jump comes later
    // and its request replaces it.
    EXPECT_EQ(scene.game.effectRequest, kEffectJump);
}

TEST(SkiSlopeJump, SteeringMovesSkierAndShadowAlike) {
    SkiScene scene;
    scene.game.skier().parameters.velocityY = 0;
    tick(scene.game, kButtonA);
    const std::int32_t skierX = scene.skier().x;
    const std::int32_t shadowX = scene.slot(1).x;
    const std::int32_t shadowY = scene.slot(1).y;
    // Left moves 16 units a tick, 160 in ten. The shadow takes the same sideways step but goes
    // down the slope without the impulse: in the first tick it moves by 24 while the skier moves
    // by 24 - 32 = -8. That growing gap is the height of the jump.
    for (int update = 0; update < 10; ++update) tick(scene.game, kButtonLeft);
    EXPECT_EQ(scene.skier().x, skierX - 160);
    EXPECT_EQ(scene.slot(1).x, shadowX - 160);
    EXPECT_EQ(scene.slot(1).y, shadowY + 240);  // 24 a tick down the slope
    // Left and right held together cancel out, so the sideways position stays where the first ten
    // ticks left it.
    for (int update = 0; update < 4; ++update) tick(scene.game, kButtonRight | kButtonLeft);
    EXPECT_EQ(scene.skier().x, skierX - 160);
}

// A hazard the shadow crosses makes the rest of the jump climb by 8 and the
// landing a wipe-out on the first tick on the snow.
TEST(SkiSlopeJump, AHazardUnderTheShadowShortensTheJumpAndWipesTheSkierOut) {
    SkiScene scene;
    const TileProbeOffset probe = scene.data.tileProbeOffset;
    // Under the shadow's probe in the take-off tick.
    scene.paint(scene.skier().x + 128 + probe.x, scene.skier().y + 256 + probe.y, writer::kRock);
    const JumpOutcome outcome = jump(scene, 0);
    EXPECT_EQ(scene.game.hazardPending, 1);
    // The hazard is met in the take-off tick, so the faster climb holds for the whole flight: 16
    // steps reach only 64, and the 17th passes the landing limit.
    EXPECT_EQ(outcome.airborneTicks, 17);  // -64 + 8 x 17 = 72
    EXPECT_EQ(outcome.pending, kSkiResultWipeOut);
    // The wiped-out picture is on its way through the chunk transfer.
    EXPECT_EQ(scene.game.transfer.targetFrame, kFrameWipedOut);
    EXPECT_EQ(scene.game.effectRequest, kEffectWipeOut);
}

// ---- The tile rule.

struct TileCase {
    const char* name;
    int metatile;
    // Runs after the metatile has been painted under the skier, so a case that moves the skier has
    // to paint again at the new place.
    std::function<void(SkiScene&)> arrange;
    std::int32_t expectedState;
    std::int32_t expectedPending;
    std::int32_t expectedEffect;
};

void PrintTo(const TileCase& c, std::ostream* out) { *out << c.name; }

class SkiSlopeTiles : public ::testing::TestWithParam<TileCase> {};

TEST_P(SkiSlopeTiles, DecideUnderTheSkiersFeet) {
    const TileCase& c = GetParam();
    SkiScene scene;
    const TileProbeOffset probe = scene.data.tileProbeOffset;
    scene.paint(scene.skier().x + probe.x, scene.skier().y + probe.y, c.metatile);
    c.arrange(scene);
    scene.game.effectRequest = -1;
    // Only the tile rule runs, without any movement before it, so the tile it probes is the
    // painted one.
    scene.game.checkSkierTile();
    EXPECT_EQ(scene.skier().behaviourState, c.expectedState);
    EXPECT_EQ(scene.game.pendingResult, c.expectedPending);
    EXPECT_EQ(scene.game.effectRequest, c.expectedEffect);
    if (c.expectedPending == kSkiResultWipeOut) {
        EXPECT_EQ(scene.skier().frame, kFrameWipedOut);
    }
    // Among these outcomes only a jump brings a shadow with it; a wipe-out or plain snow must not
    // leave one.
    EXPECT_EQ(countKind(scene.game, kKindShadow), c.expectedState == kStateAirborne ? 1 : 0);
}

const auto kAsItIs = [](SkiScene&) {};
// Sets what the shadow leaves behind when it crosses a hazard. The tile rule looks at it ahead of
// the tile itself, so even snow or a ramp then ends in a wipe-out.
const auto kShadowSawAHazard = [](SkiScene& s) { s.game.hazardPending = 1; };

INSTANTIATE_TEST_SUITE_P(
    Cases, SkiSlopeTiles,
    ::testing::Values(
        TileCase{"snow", writer::kSnow, kAsItIs, kStateSkiing, 0, -1},
        TileCase{"a ramp jumps", writer::kRamp, kAsItIs, kStateAirborne, 0, kEffectJump},
        TileCase{"a tree (0x01)", writer::kTree, kAsItIs, kStateCountdown, kSkiResultWipeOut, kEffectWipeOut},
        TileCase{"a rock (0x02)", writer::kRock, kAsItIs, kStateCountdown, kSkiResultWipeOut, kEffectWipeOut},
        TileCase{"ice (0x08)", writer::kIce, kAsItIs, kStateCountdown, kSkiResultWipeOut, kEffectWipeOut},
        TileCase{"a hazard the shadow saw wipes out on snow", writer::kSnow, kShadowSawAHazard, kStateCountdown,
                 kSkiResultWipeOut, kEffectWipeOut},
        TileCase{"a hazard the shadow saw beats a ramp", writer::kRamp, kShadowSawAHazard, kStateCountdown,
                 kSkiResultWipeOut, kEffectWipeOut},
        TileCase{"no rule two rows above the finish", writer::kRock,
                 [](SkiScene& s) {
                     // Row 118 starts at 30208, the first position where the rule is off. From
                     // there on a pending hazard is ignored as well as the rock.
                     s.placeSkier(s.skier().x, (120 - 2) * 256);
                     const TileProbeOffset probe = s.data.tileProbeOffset;
                     s.paint(s.skier().x + probe.x, s.skier().y + probe.y, writer::kRock);
                     s.game.hazardPending = 1;
                 },
                 kStateSkiing, 0, -1},
        TileCase{"the rule still holds three rows above the finish", writer::kRock,
                 [](SkiScene& s) {
                     // This is 30207, the last unit of row 117 and one unit short of the case
                     // above, so the two cases enclose the limit exactly.
                     s.placeSkier(s.skier().x, (120 - 3) * 256 + 255);
                     const TileProbeOffset probe = s.data.tileProbeOffset;
                     s.paint(s.skier().x + probe.x, s.skier().y + probe.y, writer::kRock);
                 },
                 kStateCountdown, kSkiResultWipeOut, kEffectWipeOut}));

// Only bits 7 to 15 of the probe's sum count: a probe past the wrap reads
// the course from its top again.
TEST(SkiSlopeTileProbe, WrapsPastTheCourseEnd) {
    SkiScene scene;
    scene.placeSkier(scene.skier().x, 0xFFF0);
    const TileProbeOffset probe = scene.data.tileProbeOffset;
    scene.paint(scene.skier().x + probe.x, (0xFFF0 + probe.y) & 0xFFFF, writer::kRock);
    EXPECT_EQ(scene.game.tileClassAt((scene.skier().x + probe.x) & 0xFFFF, (0xFFF0 + probe.y) & 0xFFFF), 0x02);
    // Adding 0x10000 changes only bit 16, which the lookup ignores, so sums that were not masked
    // find the same rock. The lowest bit that counts is worth 128 units, or 8 pixels.
    EXPECT_EQ(scene.game.tileClassAt(scene.skier().x + probe.x + 0x10000, 0xFFF0 + probe.y), 0x02);
}

// ---- The tunnel.

TEST(SkiSlopeTunnel, SixToFourRowsAboveTheFinishPutEntitiesBehindTheCourse) {
    struct Case {
        int rowsAboveFinish;
        bool behind;
    };
    for (const Case& c : {Case{7, false}, Case{6, true}, Case{5, true}, Case{4, true}, Case{3, false}}) {
        SkiScene scene;
        // The bit is set beforehand, so the rows outside the tunnel have to clear it and not
        // merely leave it alone.
        scene.skier().attributes = 0x80;
        // The last unit of the row is used to test its edge: seven rows above the finish that is
        // 29183, and 29184 would already be the first unit of the tunnel.
        scene.skier().y = (120 - c.rowsAboveFinish) * 256 + 255;
        scene.game.applyTunnelRule(kPlayerSlot);
        EXPECT_EQ((scene.skier().attributes & 0x80) != 0, c.behind) << c.rowsAboveFinish;
        EXPECT_EQ(scene.game.inTunnel, c.behind ? 1 : 0) << c.rowsAboveFinish;
    }
}

TEST(SkiSlopeTunnel, PassingTheTunnelRowsLeavesTheMarkSet) {
    SkiScene scene;
    scene.placeSkier(scene.skier().x, (120 - 5) * 256);
    tick(scene.game, 0);
    EXPECT_EQ(scene.game.inTunnel, 1);
    EXPECT_NE(scene.skier().attributes & 0x80, 0);
    scene.placeSkier(scene.skier().x, (120 - 3) * 256);
    tick(scene.game, 0);
    // The attribute follows the row the skier is on now, but the mark is not taken back on
    // leaving; the rules for the rest of the run depend on it.
    EXPECT_EQ(scene.game.inTunnel, 1);
    EXPECT_EQ(scene.skier().attributes & 0x80, 0);
}

// Once in the tunnel the skier touches nothing and no tile decides: a rock
// and an obstacle under it that wipe it out otherwise change nothing.
TEST(SkiSlopeTunnel, ContactsAndTheTileRuleStayOffForTheRestOfTheRun) {
    for (const std::uint8_t tunnel : {0, 1}) {
        SkiScene scene;
        // This row lies past the tunnel rows, so the tick does not set the mark by itself, yet the
        // tile rule still applies here. The preset mark is then the only difference between the
        // two passes.
        scene.placeSkier(scene.skier().x, (120 - 3) * 256);
        scene.game.inTunnel = tunnel;
        const TileProbeOffset probe = scene.data.tileProbeOffset;
        scene.paint(scene.skier().x + probe.x, scene.skier().y + probe.y, writer::kRock);
        scene.spawn(kKindObstacle, scene.skier().x + 256, scene.skier().y + 512);
        tick(scene.game, 0);
        // The cast makes the failure message show a number, since an 8-bit value would be printed
        // as a character.
        EXPECT_EQ(scene.game.pendingResult, tunnel ? 0 : kSkiResultWipeOut) << int{tunnel};
    }
}

TEST(SkiSlopeTunnel, TheShadowMarksTheTunnelToo) {
    SkiScene scene;
    const int shadow = scene.spawn(kKindShadow, scene.skier().x, (120 - 6) * 256);
    // A skier on frame 0 sends the shadow away, so it gets the take-off frame to keep the shadow
    // in place for this update.
    scene.skier().frame = kFrameTakeOff;
    scene.game.updateEntity(shadow);
    EXPECT_EQ(scene.game.inTunnel, 1);
    EXPECT_NE(scene.slot(shadow).attributes & 0x80, 0);
}

// ---- Finish and time-out in the same tick.

struct DecisionCase {
    const char* name;
    std::int32_t state;
    std::int32_t seconds;
    std::int32_t framesIntoSecond;
    bool onFinishRow;
    std::int32_t pending;
    // The countdown stands at 64 while nothing is decided, and each decision made in the deciding
    // tick takes one off: a finish or a time-out alone leaves 63, both together leave 62.
    std::int32_t countdown;  // after the deciding tick
};

void PrintTo(const DecisionCase& c, std::ostream* out) { *out << c.name; }

class SkiSlopeDecisions : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(SkiSlopeDecisions, TheLaterDecisionOfATickReplacesTheEarlier) {
    const DecisionCase& c = GetParam();
    SkiScene scene;
    // Enough flags for a success; the skier rests so that it stays on its row.
    scene.game.flagsRequired = 0;
    scene.game.flagsLeft = 4;
    // With the mark set, contacts and tiles decide nothing, so that only the finish and the clock
    // can.
    scene.game.inTunnel = 1;
    // The 16 extra units keep an airborne skier on its row: its first tick moves it by 24 - 32 =
    // -8, which from the row's very first unit would drop it into row 119.
    scene.placeSkier(scene.skier().x, (c.onFinishRow ? 120 : 100) * 256 + 16);
    // On the finish row the camera would rest here anyway: 30736 - 128 is beyond the limit of
    // 28544.
    scene.game.cameraY = scene.game.cameraLimit();
    scene.skier().behaviourState = c.state;
    scene.skier().parameters.velocityY = 0;
    // Entry 2 belongs to angle 0. Its usual 32 would speed the skier up again and carry it down
    // the slope during the countdown.
    scene.data.velocityTargets[2].y = 0;
    scene.game.jumpImpulse = -64;
    scene.game.seconds = c.seconds;
    scene.game.framesIntoSecond = c.framesIntoSecond;
    tick(scene.game, 0);
    EXPECT_EQ(scene.game.pendingResult, c.pending);
    EXPECT_EQ(scene.game.resultCountdown, c.countdown);
    if (c.pending == 0) return;
    EXPECT_EQ(scene.skier().behaviourState, kStateCountdown);
    // The decision stays pending while the countdown runs; only when it has reached 0 does the
    // result itself take the value.
    for (int update = 0; update < c.countdown; ++update) tick(scene.game, 0);
    EXPECT_EQ(scene.game.result, c.pending);
}

// On skis the finish is decided before the clock, so a time-out in the same tick replaces it. With
// one second and 59 ticks gone, this tick itself brings the clock to 0. In the air no time-out is
// decided, so there the finish stands.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkiSlopeDecisions,
    ::testing::Values(DecisionCase{"finish with time left", kStateSkiing, 30, 0, true, kSkiResultFinished, 63},
                      DecisionCase{"the last second runs out", kStateSkiing, 1, 59, false, kSkiResultTimeUp, 63},
                      DecisionCase{"finish and time-out in one tick", kStateSkiing, 1, 59, true, kSkiResultTimeUp, 62},
                      DecisionCase{"finish with no time left", kStateSkiing, 0, 10, true, kSkiResultTimeUp, 62},
                      DecisionCase{"a finish in the air beats the clock", kStateAirborne, 0, 10, true,
                                   kSkiResultFinished, 63},
                      DecisionCase{"no time-out is decided in the air", kStateAirborne, 0, 10, false, 0, 64}));

TEST(SkiSlopeSeconds, ASecondIsSixtyTicksAndTheClockStopsAtZero) {
    SkiScene scene;
    scene.game.seconds = 2;
    scene.game.framesIntoSecond = 58;
    scene.game.tickSeconds();
    EXPECT_EQ(scene.game.framesIntoSecond, 59);
    EXPECT_EQ(scene.game.seconds, 2);
    scene.game.tickSeconds();
    EXPECT_EQ(scene.game.framesIntoSecond, 0);
    EXPECT_EQ(scene.game.seconds, 1);
    // From 0 the clock must not step on to -1, even when another sixty ticks are full.
    scene.game.seconds = 0;
    scene.game.framesIntoSecond = 59;
    scene.game.tickSeconds();
    EXPECT_EQ(scene.game.seconds, 0);
}

// ---- The trap.

TEST(SkiSlopeTrap, TheFallLasts255TicksAndTheSkierComesBackToTheTrap) {
    SkiScene scene;
    // The added 7 and 9 take the skier off the pixel grid so that the rounding of the return point
    // shows: 10249 becomes 10240.
    scene.placeSkier(scene.skier().x + 7, 40 * 256 + 9);
    const int trap = scene.spawn(kKindTrap, scene.skier().x, scene.skier().y);
    scene.game.reactToContact(trap);
    const std::int32_t returnX = (scene.skier().x) & 0xFFF0;
    const std::int32_t returnY = (40 * 256 + 9) & 0xFFF0;
    EXPECT_EQ(scene.game.returnX, returnX);
    EXPECT_EQ(scene.game.returnY, returnY);
    const std::int32_t fallStartY = scene.skier().y;
    scene.game.seconds = 50;
    int fallTicks = 0;
    while (scene.skier().behaviourState == kStateTrapFall && fallTicks < 400) {
        // The held buttons must not end the fall: with A down the skier still stays in the fall
        // state for its full length.
        tick(scene.game, kButtonLeft | kButtonA);
        ++fallTicks;
    }
    EXPECT_EQ(fallTicks, 255);
    // Each tick falls an eighth of the countdown: 3968 units in all, then
    // rounded down to a whole pixel.
    EXPECT_EQ(scene.skier().y, (fallStartY + 3968) & 0xFFF0);
    EXPECT_NE(scene.skier().attributes & kAttributeHidden, 0);
    // 255 ticks are four whole seconds and 15 ticks, so the 50 seconds become 46.
    EXPECT_EQ(scene.game.seconds, 50 - 255 / 60);

    const int framesIntoSecond = scene.game.framesIntoSecond;
    // Both ends lie on whole pixels, so steps of 16 arrive exactly: (14208 - 10240) / 16 = 248
    // ticks.
    const int returnTicks = (scene.skier().y - returnY) / 16;
    for (int update = 0; update < returnTicks; ++update) {
        tick(scene.game, kButtonLeft);
        ASSERT_EQ(scene.skier().behaviourState, kStateTrapReturn);
    }
    EXPECT_EQ(scene.skier().x, returnX);
    EXPECT_EQ(scene.skier().y, returnY);
    EXPECT_EQ(scene.game.framesIntoSecond, framesIntoSecond);  // the clock stood still
    // Arrived: skiing resumes one update later, straight, visible and unflipped.
    scene.skier().attributes |= 0xA0;
    scene.skier().parameters.angle = 2;
    scene.game.updateEntity(kPlayerSlot);
    EXPECT_EQ(scene.skier().behaviourState, kStateSkiing);
    EXPECT_EQ(scene.skier().parameters.angle, 0);
    EXPECT_EQ(scene.skier().parameters.velocityX, 0);
    EXPECT_EQ(scene.skier().parameters.velocityY, 0);
    EXPECT_EQ(scene.skier().frame, kFrameSkiing);
    EXPECT_EQ(scene.skier().attributes & 0xE8, 0);
}

// A fall carries the skier on down the slope, so it meets the tunnel rows
// and the finish row like a run on skis.
TEST(SkiSlopeTrap, TheFallMeetsTheTunnelAndTheFinish) {
    struct Case {
        const char* name;
        int rowsAboveFinish;
        std::int32_t inTunnel;
        std::int32_t pending;
    };
    for (const Case& c : {Case{"in the tunnel rows", 5, 1, 0}, Case{"on the finish row", 0, 0, kSkiResultFinished},
                          Case{"a row short of it", 1, 0, 0}}) {
        SkiScene scene;
        scene.game.flagsRequired = 0;
        scene.placeSkier(scene.skier().x, (120 - c.rowsAboveFinish) * 256 + 16);
        scene.game.cameraY = scene.game.cameraLimit();
        scene.skier().behaviourState = kStateTrapFall;
        // A countdown of 100 makes the fall 100 / 8 = 12 units in this update. From 16 units into
        // a row it ends at 28, so the skier stays on the row the case names and one row short does
        // not slip onto the finish.
        scene.skier().parameters.trapCountdown = 100;
        scene.game.updateEntity(kPlayerSlot);
        EXPECT_EQ(scene.game.inTunnel, c.inTunnel) << c.name;
        EXPECT_EQ((scene.skier().attributes & kAttributeBehindBackground) != 0, c.inTunnel == 1) << c.name;
        EXPECT_EQ(scene.game.pendingResult, c.pending) << c.name;
    }
}

TEST(SkiSlopeTrap, TheReturnStepsSixteenUnitsOnEachAxis) {
    SkiScene scene;
    SkiSlopeEntity& figure = scene.skier();
    figure.behaviourState = kStateTrapReturn;
    // The distances differ on purpose: y arrives after two steps and has to wait there while x
    // takes its third.
    scene.game.returnX = figure.x + 48;
    scene.game.returnY = figure.y - 32;
    const std::int32_t x = figure.x;
    const std::int32_t y = figure.y;
    scene.game.updateEntity(kPlayerSlot);
    EXPECT_EQ(figure.x, x + 16);
    EXPECT_EQ(figure.y, y - 16);
    scene.game.updateEntity(kPlayerSlot);
    scene.game.updateEntity(kPlayerSlot);
    EXPECT_EQ(figure.x, x + 48);
    EXPECT_EQ(figure.y, y - 32);
    EXPECT_EQ(figure.behaviourState, kStateTrapReturn);
    // The third update arrived but kept the return state; it takes this further one, which finds
    // both axes at their goal, to go back to skiing.
    scene.game.updateEntity(kPlayerSlot);
    EXPECT_EQ(figure.behaviourState, kStateSkiing);
}

// ---- The camera.

TEST(SkiSlopeCamera, ClosesASixteenthOfTheDistanceAsASignedByte) {
    struct Case {
        const char* name;
        std::int32_t cameraX;
        std::int32_t skierX;
        std::int32_t cameraY;
        std::int32_t skierY;
        std::int32_t expectedX;
        std::int32_t expectedY;
    };
    // This comes to 28544, the lowest place on the course the camera may reach.
    const std::int32_t limit = 120 * 256 - 2176;
    for (const Case& c : {
             // The camera is at rest with the skier 1024 units to its right and 128 below it,
             // which is 64 and 8 pixels; distances are measured from there.
             Case{"settled", 20000, 21024, 4000, 4128, 20000, 4000},
             Case{"right and below", 20000, 21024 + 1600, 4000, 4128 + 320, 20100, 4020},
             Case{"far right turns the step round", 20000, 21024 + 3200, 4000, 4128, 20000 - 56, 4000},
             Case{"across the wrap", 65530, (65530 + 1024 + 160) & 0xFFFF, 4000, 4128, 4, 4000},
             Case{"never above the course top", 0, 1024, 0, 0xFF00, 0, 0},
             Case{"never below the limit", 0, 1024, limit - 4, limit + 1000, 0, limit},
         }) {
        SkiScene scene;
        scene.game.cameraX = c.cameraX;
        scene.game.cameraY = c.cameraY;
        scene.skier().x = c.skierX;
        scene.skier().y = c.skierY;
        scene.game.followCamera();
        EXPECT_EQ(scene.game.cameraX, c.expectedX) << c.name;
        EXPECT_EQ(scene.game.cameraY, c.expectedY) << c.name;
    }
}

}  // namespace
}  // namespace quorvel::ski_slope
