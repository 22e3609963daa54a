/*
 * Checks a roof-jump game in two ways: by playing whole games through tick() and by advancing a
 * single entity with updateEntity(). Tests build a game from synthetic data, call start(), change
 * the fields that matter by hand and then compare exact numbers. After start(), slot 0 holds the
 * player, slot 1 the clouds, and slot 2 is free, which is where spawned objects land. A finished
 * game passes through two stages, pendingResult first and resultCode once a countdown has run, and
 * many checks rest on that gap. The two tables near the end cover single state steps, and both
 * depend on fields being arranged before the update runs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "roof_jump_fixture.h"

namespace quorvel::roof_jump {
namespace {

using testing::syntheticRoofJump;

// Bounds the loops that wait for a result, so a game that does not end makes a test fail instead
// of hanging it.
constexpr int kTickLimit = 20000;

// Steers onto the target once it is near below, otherwise back to the fall line.
std::int32_t guideButtons(const RoofJumpGame& game) {
    // Slot 0 is the player, as the start test confirms.
    const RoofJumpEntity& figure = game.entities[0];
    // Outside the fall no button is pressed, so the guide does not cut the roof wait or a hang
    // short; these end when their hold time runs out.
    if (figure.behaviourState != kStateFalling) return 0;
    std::int32_t goal = tools::kFallLineX;
    for (const RoofJumpEntity& entity : game.entities) {
        // The window is 960 units below the figure. The difference is signed, so a target already
        // above the figure also passes, and with several matches the last slot wins.
        if (entity.active && entity.kind == kKindTarget && entity.y - figure.y < 16 * 60) goal = entity.x;
    }
    // A dead band of 10 units on each side keeps the figure from being steered back and forth.
    // With a goal of 4752, x 4741 gives Right, 4742 to 4762 give nothing, and 4763 gives Left.
    return figure.x < goal - 10 ? kButtonRight : figure.x > goal + 10 ? kButtonLeft : 0;
}

// Keeps the whole final game by value next to its length, so that two runs can be compared field
// by field after both have ended.
struct Outcome {
    int ticks = 0;
    RoofJumpGame game;
};

// Plays one game from start() to its result, with either the guide's buttons or none. Nothing else
// varies between calls, which is what lets the caller demand identical outcomes.
Outcome play(int difficulty, bool guided) {
    Outcome outcome{0, RoofJumpGame(syntheticRoofJump())};
    // A reference into the outcome, so the game that is played is the one returned.
    RoofJumpGame& game = outcome.game;
    game.start(difficulty, 0);
    // The loop leaves either with a result or at the limit. In the second case ticks equals
    // kTickLimit, and the caller's ASSERT_LT turns that into a failure.
    while (game.resultCode == kCodeRunning && outcome.ticks < kTickLimit) {
        tick(game, guided ? guideButtons(game) : 0);
        ++outcome.ticks;
    }
    // The pixel comparison in the first test reads the frame, so the final state is drawn once
    // after the last tick.
    game.render(true);
    return outcome;
}

// Runs the four difficulties idle and guided, each twice, making 16 games. The first run is
// checked against the expected ending and the second against the first, so hidden state carried
// from one game to the next would show up as a difference.
TEST(RoofJumpPlay, EveryDifficultyPlaysToTheSameResultTwice) {
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        for (const bool guided : {false, true}) {
            const Outcome first = play(difficulty, guided);
            const Outcome second = play(difficulty, guided);
            // Names the combination in any failure below; without it the loop would not show which
            // of the eight runs went wrong.
            SCOPED_TRACE(::testing::Message() << "difficulty " << difficulty << (guided ? " guided" : " idle"));
            // An ASSERT, because a run cut off at the limit has no result worth checking. It ends
            // the whole test, so later combinations are skipped.
            ASSERT_LT(first.ticks, kTickLimit);
            EXPECT_EQ(first.game.scriptFaults, 0);
            if (guided) {
                EXPECT_EQ(first.game.resultCode, kCodeTargetReached);
                // The mask demands both low bits and leaves the others open, since a guided run
                // may pick up further flags on its way. The idle run below is compared exactly.
                EXPECT_EQ(first.game.resultFlags & 0x03, 0x03);
            } else {
                // Balconies on the fall line, but the target lies to one side.
                EXPECT_EQ(first.game.resultCode, kCodeMissedTarget);
                EXPECT_EQ(first.game.resultFlags, 0x01);
            }
            // From here on the second run is held against the first, not against fixed numbers, so
            // changed game data does not break these lines as long as play stays repeatable.
            EXPECT_EQ(second.ticks, first.ticks);
            EXPECT_EQ(second.game.resultFlags, first.game.resultFlags);
            EXPECT_EQ(second.game.pay, first.game.pay);
            EXPECT_EQ(second.game.frameCounter, first.game.frameCounter);
            EXPECT_EQ(second.game.frame.pixels, first.game.frame.pixels);
        }
    }
}

// Works in two phases. First the original and the copy get the same input and must stay in step;
// then only the original goes on and the copy must not change. Mutable state shared between them
// would break one phase or the other.
TEST(RoofJumpPlay, ACopyPlaysOnIndependently) {
    RoofJumpGame game(syntheticRoofJump());
    game.start(1, 0);
    // Gets well into the game before copying, so the copy has to carry more than the freshly
    // started state.
    for (int i = 0; i < 900; ++i) tick(game, guideButtons(game));
    RoofJumpGame copy = game;
    for (int i = 0; i < 300; ++i) {
        tick(game, kButtonLeft);
        tick(copy, kButtonLeft);
    }
    EXPECT_EQ(copy.entities[0].x, game.entities[0].x);
    EXPECT_EQ(copy.cameraY, game.cameraY);
    // A snapshot of the copy, taken before the original moves on alone, to compare the copy with
    // itself afterwards.
    const RoofJumpGame frozen = copy;
    for (int i = 0; i < 100; ++i) tick(game, kButtonRight | kButtonDown);
    EXPECT_EQ(copy.entities[0].x, frozen.entities[0].x);
    EXPECT_EQ(copy.placements[5].spawned, frozen.placements[5].spawned);
    // Guards against an empty success: the original must have ticked on, otherwise the equalities
    // above would prove nothing.
    EXPECT_NE(game.frameCounter, copy.frameCounter);
}

// Pins the values start() sets, including how it limits its arguments. The camera begins at the
// bottom of the level while the player already stands at the top, which is why later tests move
// the figure into view by hand.
TEST(RoofJumpStart, SetsUpTheLevelBottomAndThePlayerOnTheRoof) {
    RoofJumpGame game(syntheticRoofJump());
    // A leftover value, so the check for 0 below shows that start() resets it.
    game.pay = 77;
    // Both arguments are out of range on purpose: difficulty 9 becomes 3 and player 3 becomes 1.
    game.start(9, 3);
    EXPECT_EQ(game.difficulty, 3);
    EXPECT_EQ(game.player, 1);
    EXPECT_EQ(game.pay, 0);
    // That is 38400 - 2432 = 35968 units.
    EXPECT_EQ(game.cameraY, 2400 * 16 - 2432);
    // The previous camera position is set 128 units further down than the current one, and the
    // boundary flag below is already raised.
    EXPECT_EQ(game.previousCameraY, game.cameraY + 128);
    EXPECT_EQ(game.displayCameraY, game.cameraY);
    EXPECT_EQ(game.cameraCrossedBoundary, 1);
    EXPECT_EQ(game.seconds, 99);
    EXPECT_EQ(game.breaksNeeded, 10);
    EXPECT_EQ(game.obstacleHitsLeft, 3);
    EXPECT_EQ(game.placements.size(), 46u);
    EXPECT_EQ(game.entities[0].kind, kKindPlayer);
    EXPECT_EQ(game.entities[0].x, 4752);
    EXPECT_EQ(game.entities[0].y, 336);
    EXPECT_EQ(game.entities[1].kind, kKindClouds);
    EXPECT_EQ(game.entities[1].x, 6656);
    // Slot 2 is the first free one; the single-step cases rely on spawned effects landing there.
    EXPECT_EQ(game.entities[2].active, 0);
    EXPECT_EQ(game.banks.active, 0);
    const auto& firstFrame = game.data->sprites[static_cast<std::size_t>(game.entities[0].frame)].resource;
    // The first sprite's data must already be in the bank that is active, so that the figure can
    // be drawn from the first frame on.
    EXPECT_EQ(game.banks.banks[0][0], firstFrame[0]);
    EXPECT_EQ(game.hudLine[0], 248);  // the player marker, staged at once
    // The 99 seconds show as two cells, each 246 plus its digit, so both hold 255.
    EXPECT_EQ(game.hudLine[10], 246 + 9);
    EXPECT_EQ(game.hudLine[11], 246 + 9);
    EXPECT_EQ(game.hudCursor, 0);
    // A negative difficulty is raised to 0, and start() is called on a used game without building
    // a new one.
    game.start(-2, 0);
    EXPECT_EQ(game.difficulty, 0);
}

// Fixes the length of the countdown: the tick that decides the result is itself the first of the
// 64. If it has index d, the result code appears in tick d + 63 and update ends at d + 64.
TEST(RoofJumpResult, TheCountdownCountsTheDecidingTick) {
    RoofJumpGame game(syntheticRoofJump());
    game.start(0, 0);
    int deciding = -1;
    int update = 0;
    for (; update < kTickLimit && game.resultCode == kCodeRunning; ++update) {
        tick(game, 0);
        // Records the first tick that leaves a pending result; the test on deciding keeps later
        // ticks from overwriting it.
        if (deciding < 0 && game.pendingResult != kCodeRunning) deciding = update;
    }
    // Without a deciding tick the subtraction below would work with -1 and give a meaningless
    // length.
    ASSERT_GE(deciding, 0);
    EXPECT_EQ(update - deciding, 64);
    EXPECT_EQ(game.resultCode, kCodeMissedTarget);
}

// The counter belongs to the game, not to an entity, so two entities in the countdown state make
// it run twice as fast.
TEST(RoofJumpResult, EveryEntityInTheCountdownDecrementsIt) {
    RoofJumpGame game(syntheticRoofJump());
    game.start(0, 0);
    // The entities are put straight into the countdown, past the start state that would fill in a
    // missing code, so the pending result has to be set here.
    game.pendingResult = kCodeTargetReached;
    for (const int slot : {0, 1}) game.entities[static_cast<std::size_t>(slot)].behaviourState = kStateCountdown;
    game.resultCountdown = 3;
    tick(game, 0);
    // Slots 0 and 1 each took one: 3 - 2 = 1. In the next tick the first of them reaches 0 and the
    // result is set.
    EXPECT_EQ(game.resultCountdown, 1);
    EXPECT_EQ(game.resultCode, kCodeRunning);
    tick(game, 0);
    EXPECT_EQ(game.resultCode, kCodeTargetReached);
    // Once a result code is set, a further tick must leave the frame counter as it is.
    const int counter = game.frameCounter;
    tick(game, 0);
    EXPECT_EQ(game.frameCounter, counter);
}

TEST(RoofJumpResult, TimeRunningOutLetsTheFigureFallOffTheScreen) {
    RoofJumpGame game(syntheticRoofJump());
    game.start(0, 0);
    RoofJumpEntity& figure = game.entities[0];
    figure.behaviourState = kStateFalling;
    // 800 units below the camera's top edge. At its starting height the figure would be far above
    // the view, and there would be no fall across the screen to watch.
    figure.y = game.cameraY + 50 * 16;
    figure.parameters.speedY = 24;
    game.seconds = 0;
    // Updates the player alone, so the switch to kStateTimeUp is seen before a full tick can
    // change anything else.
    game.updateEntity(0);
    EXPECT_EQ(figure.behaviourState, kStateTimeUp);
    // A separate, smaller limit: the figure only has to leave the screen and let the countdown run
    // out.
    int updates = 0;
    while (game.resultCode == kCodeRunning && updates++ < 2000) tick(game, 0);
    EXPECT_EQ(game.resultCode, kCodeTimeUp);
    // Bit 0x01 also appears in the missed and knocked-out endings; 0x10 is the part that tells
    // this ending apart.
    EXPECT_EQ(game.resultFlags, 0x11);
}

// Posture moves one step per press. With both buttons fresh, Up leads from head first to neutral
// and from neutral to upright; only when already upright, where Up has nowhere to go, does Down
// act and lead back to neutral. The second half checks the sideways limits.
TEST(RoofJumpFall, UpWinsOverDownUnlessUprightAndTheFigureStaysOnTheBuilding) {
    struct Case {
        int posture;
        int expected;
    };
    for (const Case& c : {Case{kPostureNeutral, kPostureUpright}, Case{kPostureHeadFirst, kPostureNeutral},
                          Case{kPostureUpright, kPostureNeutral}}) {
        // A new game per case, since the update changes the posture and other fields of the
        // figure.
        RoofJumpGame game(syntheticRoofJump());
        game.start(0, 0);
        RoofJumpEntity& figure = game.entities[0];
        figure.behaviourState = kStateFalling;
        figure.parameters.posture = c.posture;
        figure.y = game.cameraY + 40 * 16;
        game.freshButtons = kButtonUp | kButtonDown;
        game.updateEntity(0);
        EXPECT_EQ(figure.parameters.posture, c.expected) << "from " << c.posture;
    }
    RoofJumpGame game(syntheticRoofJump());
    game.start(0, 0);
    RoofJumpEntity& figure = game.entities[0];
    figure.behaviourState = kStateFalling;
    figure.y = game.cameraY + 40 * 16;
    // Just 12 units short of the right limit of 6272, so a speed of 100 overshoots it and must be
    // held there.
    figure.x = 6260;
    figure.parameters.speedX = 100;
    game.updateEntity(0);
    EXPECT_EQ(figure.x, 6272);
    // Far more than the width of the building, 6272 - 4160 = 2112, so one step has to stop at the
    // left limit.
    figure.parameters.speedX = -3000;
    game.updateEntity(0);
    EXPECT_EQ(figure.x, 4160);
}

// The clouds entity keeps separate positions in cloudX but shows one of them per update, picked by
// the frame counter: frames 0 and 2 move the first, frame 1 the other. That is why x and y jump
// between updates here.
TEST(RoofJumpBehaviour, CloudsStepByTurnsAndWrapOnlyAtTheExactPoint) {
    RoofJumpGame game(syntheticRoofJump());
    game.start(0, 0);
    RoofJumpEntity& clouds = game.entities[1];
    game.frameCounter = 0;
    game.updateEntity(1);
    EXPECT_EQ(clouds.x, 6656 - 32);
    EXPECT_EQ(clouds.y, -16);
    game.frameCounter = 1;
    game.updateEntity(1);
    EXPECT_EQ(clouds.x, 6640);
    EXPECT_EQ(clouds.y, 144);
    // One step of 32 before the wrap point, so the next move lands exactly on 3456.
    clouds.parameters.cloudX[0] = 3456 + 32;
    game.frameCounter = 2;
    game.updateEntity(1);
    // The stored position has already gone back to 6656 while the entity still shows 3456 for this
    // update.
    EXPECT_EQ(clouds.parameters.cloudX[0], 6656);
    // The wrap also moves the first cloud on to its next step size.
    EXPECT_EQ(clouds.parameters.cloudStep[0], 1);
    EXPECT_EQ(clouds.x, 3456);
    clouds.parameters.cloudX[0] = 3456 + 16;  // a step of -32 jumps past the wrap point
    // The wrap left this at 1, so it is set back to 0 to get the step of -32 again. From 3472 the
    // move ends at 3440, and since the wrap tests for equality with 3456 it does not happen.
    clouds.parameters.cloudStep[0] = 0;
    game.updateEntity(1);
    EXPECT_EQ(clouds.parameters.cloudX[0], 3440);
}

// Checks both sides of the limit: still stunned after 63 updates, flying after the 64th.
TEST(RoofJumpBehaviour, AStunnedPlaneFliesOnAfter64Ticks) {
    RoofJumpGame game(syntheticRoofJump());
    game.start(0, 0);
    // The final -1 means that no placement belongs to the plane.
    const int slot = spawnEntity(game, kKindPlane, 6000, game.cameraY + 50 * 16, -1);
    RoofJumpEntity& plane = game.entities[static_cast<std::size_t>(slot)];
    plane.behaviourState = kStatePlaneStunned;
    for (int i = 0; i < 63; ++i) game.updateEntity(slot);
    EXPECT_EQ(plane.behaviourState, kStatePlaneStunned);
    game.updateEntity(slot);
    EXPECT_EQ(plane.behaviourState, kStatePlaneFlying);
}

// One behaviour step of a single slot in a started game: the player (slot 0)
// or an object of `kind` spawned on screen into slot 2.
struct StateStepCase {
    // Serves both as the failure output through PrintTo and as the source of the generated test
    // name, so it has to differ between cases.
    const char* name;
    int kind;  // -1: the player
    // Runs after the common setup and before the update, so it can override anything the test has
    // set, the frame counter included.
    std::function<void(RoofJumpGame&, RoofJumpEntity&)> arrange;
    // Gets the game and the entity as const, so a check cannot disturb what it inspects.
    std::function<void(const RoofJumpGame&, const RoofJumpEntity&)> check;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StateStepCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const StateStepCase& c, std::ostream* out) { *out << c.name; }

class RoofJumpStateSteps : public ::testing::TestWithParam<StateStepCase> {};

// Order matters: start, pick or spawn the slot, set the frame counter, arrange, one update, check.
// Exactly one update runs, so the expected numbers are those of a single step.
TEST_P(RoofJumpStateSteps, FollowTheirRule) {
    RoofJumpGame game(syntheticRoofJump());
    game.start(0, 0);
    const int kind = GetParam().kind;
    const int slot = kind < 0 ? 0 : spawnEntity(game, kind, 5000, game.cameraY + 50 * 16, -1);
    // A negative slot cast to size_t would become a huge index in the next statement, so the test
    // stops here.
    ASSERT_GE(slot, 0);
    RoofJumpEntity& entity = game.entities[static_cast<std::size_t>(slot)];
    game.frameCounter = 8;  // even, and a multiple of 4 and 8 but not of 16
    GetParam().arrange(game, entity);
    // Calling updateEntity() instead of tick() leaves the other slots alone, so changes seen
    // elsewhere come from this entity's state.
    game.updateEntity(slot);
    GetParam().check(game, entity);
}

// Gives the position at which a root's script begins. A step that has just started a root leaves
// scriptPosition on this value, which is how the cases recognise it.
int rootOf(const RoofJumpGame& game, int root) { return game.data->scriptRoots[static_cast<std::size_t>(root)]; }

// The case names are sentences with spaces and punctuation, which googletest does not accept in
// test names, so a name generator is passed as the last argument.
INSTANTIATE_TEST_SUITE_P(
    States, RoofJumpStateSteps,
    ::testing::Values(
        StateStepCase{"the intro wait ends and the rise starts at once", -1,
                      [](RoofJumpGame& g, RoofJumpEntity&) { g.introScroll = 1; },
                      [](const RoofJumpGame& g, const RoofJumpEntity& e) {
                          EXPECT_EQ(e.behaviourState, kStateIntroRise);
                          // The wait and the first rise step happen in the same update. The rise
                          // moves the camera by 256 - introScroll, which is 0 on this first step,
                          // so the camera still sits at its limit.
                          EXPECT_EQ(g.introScroll, 255);
                          EXPECT_EQ(g.cameraY, g.cameraLimit());
                      }},
        StateStepCase{"the rise speeds up by a unit per tick", -1,
                      [](RoofJumpGame& g, RoofJumpEntity& e) {
                          e.behaviourState = kStateIntroRise;
                          g.introScroll = 200;
                      },
                      [](const RoofJumpGame& g, const RoofJumpEntity& e) {
                          // 256 - 200 = 56 units for this step; with the counter now at 199 the
                          // next one would move 57.
                          EXPECT_EQ(g.cameraY, g.cameraLimit() - 56);
                          EXPECT_EQ(g.introScroll, 199);
                          EXPECT_EQ(e.behaviourState, kStateIntroRise);
                      }},
        StateStepCase{"the rise holds at 128 and reaches the roof", -1,
                      [](RoofJumpGame& g, RoofJumpEntity& e) {
                          e.behaviourState = kStateIntroRise;
                          g.introScroll = 128;
                          // Exactly one step at top speed away from the roof position 1535.
                          g.cameraY = 1535 + 128;
                      },
                      [](const RoofJumpGame& g, const RoofJumpEntity& e) {
                          EXPECT_EQ(g.cameraY, 1535);
                          // At 128 the counter is no longer lowered, so the speed stays at 256 -
                          // 128 = 128.
                          EXPECT_EQ(g.introScroll, 128);
                          EXPECT_EQ(g.introDone, 1);
                          EXPECT_EQ(e.behaviourState, kStateWalkIn);
                          EXPECT_EQ(e.scriptPosition, rootOf(g, kRootWalkIn));
                          EXPECT_EQ(e.scriptEnded, 0);
                      }},
        StateStepCase{"on the roof Left walks and the hold time runs on even ticks", -1,
                      [](RoofJumpGame& g, RoofJumpEntity& e) {
                          e.behaviourState = kStateOnRoof;
                          e.parameters.holdTime = 10;
                          g.heldButtons = kButtonLeft;
                      },
                      [](const RoofJumpGame& g, const RoofJumpEntity& e) {
                          EXPECT_EQ(e.behaviourState, kStateOnRoof);
                          EXPECT_EQ(e.scriptPosition, rootOf(g, kRootWalkLeft));
                          // Frame counter 8 is even, so one unit is taken even though a walk
                          // starts in the same step.
                          EXPECT_EQ(e.parameters.holdTime, 9);
                      }},
        StateStepCase{"no walking past the roof's left edge", -1,
                      [](RoofJumpGame& g, RoofJumpEntity& e) {
                          e.behaviourState = kStateOnRoof;
                          e.parameters.holdTime = 10;
                          // The roof's edge for walking is 4176, which lies 16 units inside the
                          // left limit of the fall.
                          e.x = 4176;
                          g.heldButtons = kButtonLeft;
                          // An odd tick keeps the hold time at 10, so the case looks at the edge
                          // alone.
                          g.frameCounter = 9;
                      },
                      [](const RoofJumpGame&, const RoofJumpEntity& e) {
                          // Still ended: no walk script has been started.
                          EXPECT_EQ(e.scriptEnded, 1);
                          EXPECT_EQ(e.parameters.holdTime, 10);
                      }},
        StateStepCase{"A jumps once the script has ended", -1,
                      [](RoofJumpGame& g, RoofJumpEntity& e) {
                          e.behaviourState = kStateOnRoof;
                          e.parameters.holdTime = 10;
                          g.heldButtons = kButtonA;
                      },
                      [](const RoofJumpGame& g, const RoofJumpEntity& e) {
                          EXPECT_EQ(e.behaviourState, kStateScripted);
                          EXPECT_EQ(e.scriptPosition, rootOf(g, kRootJump));
                          // The jump leaves the state before the hold time is counted, although
                          // the tick is even.
                          EXPECT_EQ(e.parameters.holdTime, 10);
                      }},
        StateStepCase{"A waits for a running walk", -1,
                      [](RoofJumpGame& g, RoofJumpEntity& e) {
                          e.behaviourState = kStateOnRoof;
                          e.parameters.holdTime = 10;
                          // Puts the figure in the middle of a walk that waits three more ticks.
                          // The held button has no effect in this step, which only lowers the wait
                          // to 2.
                          e.scriptEnded = 0;
                          e.scriptPosition = rootOf(g, kRootWalkRight);
                          e.wait = 3;
                          g.heldButtons = kButtonB;
                      },
                      [](const RoofJumpGame&, const RoofJumpEntity& e) {
                          EXPECT_EQ(e.behaviourState, kStateOnRoof);
                          EXPECT_EQ(e.wait, 2);
                      }},
        StateStepCase{"the hold time running out jumps without a button", -1,
                      [](RoofJumpGame&, RoofJumpEntity& e) {
                          e.behaviourState = kStateOnRoof;
                          e.parameters.holdTime = 0;
                      },
                      [](const RoofJumpGame& g, const RoofJumpEntity& e) {
                          EXPECT_EQ(e.behaviourState, kStateScripted);
                          EXPECT_EQ(e.scriptPosition, rootOf(g, kRootJump));
                      }},
        StateStepCase{"time up: the figure falls on", -1,
                      [](RoofJumpGame&, RoofJumpEntity& e) {
                          e.behaviourState = kStateTimeUp;
                          e.parameters.speedY = 30;
                      },
                      [](const RoofJumpGame& g, const RoofJumpEntity& e) {
                          // The move uses the speed from before the step, 30; the speed then drops
                          // to 29.
                          EXPECT_EQ(e.y, 336 + 30);
                          EXPECT_EQ(e.parameters.speedY, 29);
                          EXPECT_EQ(g.pendingResult, kCodeRunning);
                      }},
        StateStepCase{"knocked out: falls, slows sideways every 8th tick and sheds an effect every 16th", -1,
                      [](RoofJumpGame&, RoofJumpEntity& e) {
                          e.behaviourState = kStateKnockedOut;
                          e.parameters.speedY = 20;
                          e.parameters.speedX = 5;
                          e.x = 6270;
                      },
                      [](const RoofJumpGame& g, const RoofJumpEntity& e) {
                          EXPECT_EQ(e.y, 336 + 20);
                          // 6270 + 5 would be 6275, so the limit for the building's right side
                          // applies here as well as in the fall.
                          EXPECT_EQ(e.x, 6272);
                          EXPECT_EQ(e.parameters.speedY, 21);
                          EXPECT_EQ(e.parameters.speedX, 4);
                          // 8 is not a multiple of 16, so no effect is spawned and the slot stays
                          // free; the next case uses frame 16 for that.
                          EXPECT_EQ(g.entities[2].active, 0);
                          EXPECT_EQ(g.pendingResult, kCodeRunning);
                      }},
        StateStepCase{"knocked out off the screen: the result waits for the countdown", -1,
                      [](RoofJumpGame& g, RoofJumpEntity& e) {
                          e.behaviourState = kStateKnockedOut;
                          // Set by hand, because this single update reads the flag to decide that
                          // the fall is over.
                          e.offScreen = 1;
                          g.frameCounter = 16;
                      },
                      [](const RoofJumpGame& g, const RoofJumpEntity& e) {
                          EXPECT_EQ(g.entities[2].kind, kKindEffect);
                          EXPECT_EQ(g.entities[2].x, e.x + 64);
                          EXPECT_EQ(g.resultFlags, 0x21);
                          EXPECT_EQ(g.pendingResult, kCodeKnockedOut);
                          EXPECT_EQ(e.behaviourState, kStateCountdown);
                          // The countdown starts at 64 and already loses one in the step that
                          // enters it, which agrees with the 64 ticks counted in the full-game
                          // test.
                          EXPECT_EQ(g.resultCountdown, 63);
                          EXPECT_EQ(g.resultCode, kCodeRunning);
                      }},
        StateStepCase{"hanging: the hold time runs on even ticks", -1,
                      [](RoofJumpGame& g, RoofJumpEntity& e) {
                          e.behaviourState = kStateHanging;
                          e.parameters.holdTime = 2;
                          // The clouds in slot 1 stand in for a balloon; the link only names a
                          // slot, so any entity can carry the figure.
                          e.parameters.linkSlot = 1;
                          e.parameters.linkOffsetX = 2;
                          e.parameters.linkOffsetY = 31;
                          g.cameraLeadTarget = 48;
                      },
                      [](const RoofJumpGame& g, const RoofJumpEntity& e) {
                          EXPECT_EQ(e.behaviourState, kStateHanging);
                          EXPECT_EQ(e.parameters.holdTime, 1);
                          // Link offsets count in steps of 16 units: 2 gives 32 sideways and 31
                          // gives 496 downward.
                          EXPECT_EQ(e.x, g.entities[1].x + 32);  // linked to the clouds here
                          EXPECT_EQ(e.y, g.entities[1].y + 31 * 16);
                          // The game clock keeps running during a hang.
                          EXPECT_EQ(g.framesIntoSecond, 1);
                          EXPECT_EQ(g.effectRequest, -1);
                      }},
        StateStepCase{"hanging ends when the hold time reaches 0", -1,
                      [](RoofJumpGame& g, RoofJumpEntity& e) {
                          e.behaviourState = kStateHanging;
                          // The last unit goes on this even tick, so the hang ends in the same
                          // update that reaches 0.
                          e.parameters.holdTime = 1;
                          e.parameters.linkSlot = 1;
                          g.cameraLeadTarget = 48;
                      },
                      [](const RoofJumpGame& g, const RoofJumpEntity& e) {
                          EXPECT_EQ(e.behaviourState, kStateFalling);
                          EXPECT_EQ(g.entities[1].behaviourState, kStateBalloonReleased);
                          // For a released balloon this field is a count of updates before it
                          // pops, as the popping case further down shows.
                          EXPECT_EQ(g.entities[1].parameters.speedY, 16);
                          EXPECT_EQ(g.cameraLeadTarget, 24);
                          EXPECT_EQ(g.effectRequest, 8);
                      }},
        StateStepCase{"hanging ends with B on an odd tick", -1,
                      [](RoofJumpGame& g, RoofJumpEntity& e) {
                          e.behaviourState = kStateHanging;
                          e.parameters.holdTime = 100;
                          g.heldButtons = kButtonB;
                          // On an odd tick the hold time stands still, so the button alone must be
                          // what ends the hang.
                          g.frameCounter = 9;
                      },
                      [](const RoofJumpGame& g, const RoofJumpEntity& e) {
                          EXPECT_EQ(e.behaviourState, kStateFalling);
                          EXPECT_EQ(e.parameters.holdTime, 100);
                          EXPECT_EQ(g.entities[1].behaviourState, kStateClouds);  // no link, the clouds drift on
                          EXPECT_EQ(g.effectRequest, 8);
                      }},
        StateStepCase{"a finished swing throws the figure up and back", -1,
                      [](RoofJumpGame&, RoofJumpEntity& e) {
                          e.behaviourState = kStateSwinging;
                          // Bit 0x20 of the attributes tells the two swing directions apart. When
                          // it is clear, the release moves the figure 384 units to the left, from
                          // 4752 to 4368; the next case sets it and x stays.
                          e.attributes = 0;
                      },
                      [](const RoofJumpGame& g, const RoofJumpEntity& e) {
                          EXPECT_EQ(e.behaviourState, kStateSwingRelease);
                          EXPECT_EQ(e.parameters.speedY, -32);
                          EXPECT_EQ(e.x, 4752 - 384);
                          EXPECT_EQ(e.scriptPosition, rootOf(g, kRootBounce));
                          EXPECT_EQ(e.scriptEnded, 0);
                      }},
        StateStepCase{"a swing to the right keeps its x", -1,
                      [](RoofJumpGame&, RoofJumpEntity& e) {
                          e.behaviourState = kStateSwinging;
                          e.attributes = 0x20;
                      },
                      [](const RoofJumpGame&, const RoofJumpEntity& e) {
                          EXPECT_EQ(e.behaviourState, kStateSwingRelease);
                          EXPECT_EQ(e.x, 4752);
                      }},
        StateStepCase{"an entity entering the countdown without a pending code counts a miss", kKindEffect,
                      [](RoofJumpGame&, RoofJumpEntity& e) { e.behaviourState = kStateCountdownStart; },
                      [](const RoofJumpGame& g, const RoofJumpEntity& e) {
                          // The start state fills in a miss when no other code is pending, so a
                          // countdown cannot end without a result.
                          EXPECT_EQ(g.pendingResult, kCodeMissedTarget);
                          EXPECT_EQ(e.behaviourState, kStateCountdown);
                          EXPECT_EQ(g.resultCountdown, 63);
                      }},
        StateStepCase{"the countdown's last tick sets the result code", kKindEffect,
                      [](RoofJumpGame& g, RoofJumpEntity& e) {
                          e.behaviourState = kStateCountdown;
                          g.pendingResult = kCodeFewBreaks;
                          // The step from 1 to 0 copies the pending code into resultCode; until
                          // then the game counts as running.
                          g.resultCountdown = 1;
                      },
                      [](const RoofJumpGame& g, const RoofJumpEntity&) {
                          EXPECT_EQ(g.resultCountdown, 0);
                          EXPECT_EQ(g.resultCode, kCodeFewBreaks);
                      }},
        StateStepCase{"a balloon waits for the intro", testing::kKindBalloon,
                      [](RoofJumpGame&, RoofJumpEntity& e) { e.attributes = 0; },
                      [](const RoofJumpGame&, const RoofJumpEntity& e) {
                          // The attributes are written even while the balloon still waits, and
                          // only the rising is held back.
                          EXPECT_EQ(e.attributes, 0x14);
                          EXPECT_EQ(e.parameters.speedY, 0);
                      }},
        StateStepCase{"a balloon rises faster every fourth tick up to 8 units", testing::kKindBalloon,
                      [](RoofJumpGame& g, RoofJumpEntity& e) {
                          g.introDone = 1;
                          // Already at the limit on a tick that would speed it up, so the check
                          // shows that the speed is held at -8 while the balloon keeps moving.
                          e.parameters.speedY = -8;
                      },
                      [](const RoofJumpGame& g, const RoofJumpEntity& e) {
                          EXPECT_EQ(e.parameters.speedY, -8);
                          EXPECT_EQ(e.y, g.cameraY + 50 * 16 - 8);
                          EXPECT_EQ(e.active, 1);
                      }},
        StateStepCase{"a balloon one row above the camera's row stays", testing::kKindBalloon,
                      [](RoofJumpGame& g, RoofJumpEntity& e) {
                          g.introDone = 1;
                          // A row is 256 units. With the camera at 35968, row 140, this gives 139
                          // * 256 + 1 = 35585; after rising by 1 the balloon is at 35584 and still
                          // in row 139, so it stays.
                          e.y = ((g.cameraY >> 8) - 1) * 256 + 1;
                      },
                      [](const RoofJumpGame&, const RoofJumpEntity& e) { EXPECT_EQ(e.active, 1); }},
        StateStepCase{"a balloon two rows above the camera's row is removed", testing::kKindBalloon,
                      [](RoofJumpGame& g, RoofJumpEntity& e) {
                          g.introDone = 1;
                          e.y = ((g.cameraY >> 8) - 2) * 256 + 1;  // rises by 1 first
                      },
                      [](const RoofJumpGame&, const RoofJumpEntity& e) {
                          EXPECT_EQ(e.parameters.speedY, -1);
                          EXPECT_EQ(e.active, 0);
                      }},
        StateStepCase{"a released balloon pops when its count runs out", testing::kKindBalloon,
                      [](RoofJumpGame&, RoofJumpEntity& e) {
                          e.behaviourState = kStateBalloonReleased;
                          // The last unit of the count: this update brings it to 0, shows the
                          // final frame and removes the balloon.
                          e.parameters.speedY = 1;
                      },
                      [](const RoofJumpGame&, const RoofJumpEntity& e) {
                          EXPECT_EQ(e.frame, kFrameBalloonGone);
                          EXPECT_EQ(e.active, 0);
                      }},
        StateStepCase{"a plane waits for the intro", kKindPlane,
                      [](RoofJumpGame&, RoofJumpEntity& e) { e.attributes = 0; },
                      [](const RoofJumpGame&, const RoofJumpEntity& e) {
                          EXPECT_EQ(e.attributes, 0x14);
                          EXPECT_EQ(e.behaviourState, kStatePlaneWaiting);
                      }},
        StateStepCase{"a plane starts flying after the intro", kKindPlane,
                      [](RoofJumpGame& g, RoofJumpEntity&) { g.introDone = 1; },
                      [](const RoofJumpGame& g, const RoofJumpEntity& e) {
                          EXPECT_EQ(e.behaviourState, kStatePlaneFlying);
                          EXPECT_EQ(e.scriptPosition, rootOf(g, kRootPlaneFlight));
                          EXPECT_EQ(e.x, 5000);  // the flight itself starts next tick
                      }}),
    testing::caseName);

// Object states that read their placement or start a root once the script has ended.
struct ObjectStateCase {
    const char* name;
    int state;
    int placementIndex;  // -1: spawned by a script, with no placement
    // Copied into the placement. For pots and balconies it is 0 or 1 here, while for awnings it
    // counts hits up to kAwningFinished.
    int collected;
    bool scriptRunning;  // a script is waiting when the state runs
    int expectedState;
    int expectedClass;
    int expectedFrame;
    int expectedRoot;  // -1: the running script goes on where it was
};

// Puts one spawned entity into each state in turn and checks what it takes from its placement. The
// table crosses three things: with or without a placement, collected or not, and whether a script
// is still running, which must keep a state from starting its root.
TEST(RoofJumpBehaviour, ObjectStatesReadTheirPlacementAndStartTheirRoots) {
    // These four values mark fields as untouched: where a case expects kClass, kFrame or
    // kRunningAt again, the state must have left the field alone.
    constexpr int kClass = 7;
    constexpr int kFrame = 64;
    constexpr int kRunningAt = 3;
    constexpr int kWait = 5;
    for (const ObjectStateCase& c : {
             ObjectStateCase{"pot without a placement", kStateObstacle, -1, 0, false, kStateScripted, kClassObstacle,
                             kFrame, kRootObstacleIdle},
             ObjectStateCase{"pot not yet hit", kStateObstacle, 0, 0, false, kStateScripted, kClassObstacle, kFrame,
                             kRootObstacleIdle},
             ObjectStateCase{"pot already hit", kStateObstacle, 0, 1, false, kStateScripted, kClass, kFrame,
                             kRootObstacleBroken},
             ObjectStateCase{"pot while a script runs", kStateObstacle, 0, 0, true, kStateScripted, kClassObstacle,
                             kFrame, -1},
             ObjectStateCase{"awning without a placement", kStateAwning, -1, 0, true, kStateAwning, kClass, kFrame, -1},
             ObjectStateCase{"awning hit four times", kStateAwning, 0, 4, true, kStateAwning, kClass, kFrame, -1},
             ObjectStateCase{"awning used up", kStateAwning, 0, kAwningFinished, true, kStateAwning, kNoCollision,
                             kFrameAwningDone, -1},
             ObjectStateCase{"rope", kStateRope, 0, 0, false, kStateScripted, kClass, kFrame, kRootRopeIdle},
             ObjectStateCase{"rope while a script runs", kStateRope, 0, 0, true, kStateScripted, kClass, kFrame, -1},
             ObjectStateCase{"balcony without a placement", kStateBalcony, -1, 0, false, kStateBalcony, kClass, kFrame,
                             -1},
             ObjectStateCase{"balcony not collected", kStateBalcony, 0, 0, false, kStateBalcony, kClass, kFrame, -1},
             ObjectStateCase{"balcony collected", kStateBalcony, 0, 1, false, kStateBalcony, kNoCollision,
                             kFrameBalconyDone, -1},
             ObjectStateCase{"first effect", kStateFirstEffect, -1, 0, false, kStateScripted, kClass, kFrame,
                             kRootFirstEffect},
             ObjectStateCase{"last effect", kStateLastEffect, -1, 0, false, kStateScripted, kClass, kFrame,
                             kRootFirstEffect + 4},
             ObjectStateCase{"effect while a script runs", kStateFirstEffect + 2, -1, 0, true, kStateScripted, kClass,
                             kFrame, -1},
         }) {
        SCOPED_TRACE(c.name);
        RoofJumpGame game(syntheticRoofJump());
        game.start(0, 0);
        // Leaves exactly one placement, so index 0 is the only valid one. Its kind is the same in
        // all cases, because the state under test is set by hand.
        game.placements.assign(1, Placement{testing::kKindFlowerPot, 5000, 0, c.collected, 1});
        const int slot = spawnEntity(game, testing::kKindTwinkle, 5000, game.cameraY + 50 * 16, c.placementIndex);
        RoofJumpEntity& entity = game.entities[static_cast<std::size_t>(slot)];
        // Replaces the state that came with the spawned kind, so one kind can serve the whole
        // table.
        entity.behaviourState = c.state;
        entity.collisionClass = kClass;
        entity.frame = kFrame;
        if (c.scriptRunning) {
            entity.scriptEnded = 0;
            entity.scriptPosition = kRunningAt;
            entity.wait = kWait;
        }
        // An index of -1 must not reach a checked lookup, which would throw; this makes such a
        // failure belong to its case instead of ending the test.
        ASSERT_NO_THROW(game.updateEntity(slot));
        EXPECT_EQ(entity.behaviourState, c.expectedState);
        EXPECT_EQ(entity.collisionClass, c.expectedClass);
        EXPECT_EQ(entity.frame, c.expectedFrame);
        if (c.expectedRoot >= 0) {
            EXPECT_EQ(entity.scriptEnded, 0);
            EXPECT_EQ(entity.scriptPosition, game.data->scriptRoots[static_cast<std::size_t>(c.expectedRoot)]);
        } else if (c.scriptRunning) {
            // The state may change to scripted, but the script that was already running has to
            // stay at its place.
            EXPECT_EQ(entity.scriptPosition, kRunningAt);
            // Only the awning runs its script in the state itself.
            EXPECT_EQ(entity.wait, c.state == kStateAwning && c.expectedFrame == kFrame ? kWait - 1 : kWait);
        } else {
            // No root was expected and no script was running, so the ended flag must still be set.
            EXPECT_EQ(entity.scriptEnded, 1);
        }
        // These states read the collected value and leave it unchanged.
        EXPECT_EQ(game.placements[0].collected, c.collected);
    }
}

// A flying plane homes in on the player's height: its y speed (`posture`, a
// signed byte) grows while it is above the player and shrinks otherwise.
TEST(RoofJumpBehaviour, AFlyingPlaneSteersTowardThePlayerWithinItsLimits) {
    // Each row gives the plane's position and speed before one update and what must hold after it.
    // The rows come in pairs around each limit, at 7 and 8 for the speed and at both ends of the x
    // range.
    struct Case {
        int x;
        int yAbovePlayer;  // before the move; positive: higher on the screen
        int posture;
        int expectedPosture;
        bool expectedActive;
    };
    for (const Case& c : {
             // The range for x is 3584 to 6911; one unit beyond either end removes the plane.
             Case{5000, 40, 3, 4, true},         // above: turns down
             Case{5000, 40, 7, 8, true},         // 7 is not above 7
             Case{5000, 40, 8, 8, true},         // at the limit
             Case{5000, 40, 0xFE, 0xFF, true},   // -2 as a byte
             Case{5000, -40, 3, 2, true},        // below: turns up
             Case{5000, -40, 0xF9, 0xF8, true},  // -7 is not below -7
             Case{5000, -40, 0xF8, 0xF8, true},  // at the limit
             Case{5000, 0, 0, 0xFF, true},       // level after the move counts as below
             Case{3583, 40, 3, 4, false},        // leaving the sky on the left, still moved
             Case{3584, 40, 3, 4, true},
             Case{6911, 40, 3, 4, true},
             Case{6912, 40, 3, 4, false},
         }) {
        RoofJumpGame game(syntheticRoofJump());
        game.start(0, 0);
        // Only the plane is updated, so the player's height stays valid as the reference for the
        // whole case.
        const int playerY = game.entities[0].y;
        const int slot = spawnEntity(game, kKindPlane, c.x, playerY - c.yAbovePlayer, -1);
        RoofJumpEntity& plane = game.entities[static_cast<std::size_t>(slot)];
        plane.behaviourState = kStatePlaneFlying;
        plane.parameters.posture = c.posture;
        // Turns the stored byte into its signed value, for example 0xFE into -2, which is the
        // distance the plane moves in y.
        const int signedPosture = static_cast<std::int8_t>(c.posture);
        // An offset of exactly -posture brings the plane level with the player.
        if (c.yAbovePlayer == 0) plane.y = playerY - signedPosture;
        // Taken after the adjustment above, so it is the height the move really starts from.
        const int startY = plane.y;
        game.updateEntity(slot);
        SCOPED_TRACE(::testing::Message() << "x " << c.x << " above " << c.yAbovePlayer << " posture " << c.posture);
        EXPECT_EQ(plane.parameters.posture, c.expectedPosture);
        EXPECT_EQ(plane.active, c.expectedActive ? 1 : 0);
        // For a plane speedY is the sideways speed, so it is added to x. It is read after the
        // update, and the check does not depend on a particular value.
        EXPECT_EQ(plane.x, c.x + plane.parameters.speedY);
        // The plane moves by its old y speed and steers afterwards: with 3 it goes down by 3
        // units, and the speed becomes 4 for the next update.
        EXPECT_EQ(plane.y, startY + signedPosture);
    }
}

}  // namespace
}  // namespace quorvel::roof_jump
