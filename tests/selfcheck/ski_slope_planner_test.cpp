/*
 * Checks the ski planner at two levels. The score cases change one scene and compare score() with
 * a sum worked out by hand from kBase; the other tests ask nextButtons for a decision, up to
 * playing whole courses with it. Flags guide by the distance between hit-box centres, in units of
 * 16 to a pixel, and a decided or pending result replaces the sum with a terminal score.
 */
#include "selfcheck/ski_slope_planner.h"

#include <gtest/gtest.h>

#include <functional>

#include "stunts/ski_slope/ski_slope_fixture.h"
#include "tools/synthetic/ski_slope_makers.h"

namespace quorvel::ski_slope {
namespace {

using testing::SkiScene;
using testing::syntheticRoofJump;
using testing::syntheticSkiSlope;
using tools::ski_slope_writer::kKindBonus;
using tools::ski_slope_writer::kKindObstacle;

// How long the full runs hold each answer before asking the planner again.
constexpr int kDecisionTicks = 8;

// A skier on open snow at y 10240 of the easy course (half its flags: 15).
// Its hit box is centred 16 pixels right of its x; a flag's on its x.
struct ScoreScene : SkiScene {
    // Takes the offset between the two hit-box centres: the 256 units make up for the skier's
    // centre lying 16 pixels right of its x. Returns the slot index from spawn, so that a case can
    // still change the flag.
    int flag(std::int32_t kind, std::int32_t dx, std::int32_t dy) {
        return spawn(kind, skier().x + 256 + dx, skier().y + dy);
    }
};

// 0.6 points per unit of y, here 6144. Flags collected add 20000 each up to half the course's
// total, which gives the 300000 at 15 that 20 flags do not exceed.
constexpr double kBase = 0.6 * 10240;

struct ScoreCase {
    const char* name;
    std::function<void(ScoreScene&)> arrange;
    double expected;
};

void PrintTo(const ScoreCase& c, std::ostream* out) { *out << c.name; }

class SkiSlopePlannerScore : public ::testing::TestWithParam<ScoreCase> {};

// A new scene for each case keeps changes to its sprites and counters from reaching the next one.
TEST_P(SkiSlopePlannerScore, RatesTheLine) {
    ScoreScene scene;
    GetParam().arrange(scene);
    EXPECT_DOUBLE_EQ(SkiSlopePlanner::score(scene.game), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkiSlopePlannerScore,
    ::testing::Values(
        ScoreCase{"nothing to steer to", [](ScoreScene&) {}, kBase},
        ScoreCase{"flags collected", [](ScoreScene& s) { s.game.flagsCollected = 3; }, kBase + 60000.0},
        ScoreCase{"flags beyond half count no more", [](ScoreScene& s) { s.game.flagsCollected = 20; },
                  kBase + 300000.0},
        ScoreCase{"a flag below to the right", [](ScoreScene& s) { s.flag(kKindFlagTen, 160, 320); },
                  kBase - (1.8 * 160 + 0.25 * 320)},
        ScoreCase{"a flag worth five guides alike", [](ScoreScene& s) { s.flag(kKindFlagFive, -160, 320); },
                  kBase - (1.8 * 160 + 0.25 * 320)},
        ScoreCase{"a flag 16 pixels above still guides", [](ScoreScene& s) { s.flag(kKindFlagTen, 40, -256); },
                  kBase - 1.8 * 40},
        ScoreCase{"a flag further above is passed", [](ScoreScene& s) { s.flag(kKindFlagTen, 40, -257); }, kBase},
        ScoreCase{"the cheaper of two flags",
                  [](ScoreScene& s) {
                      // This flag costs 1.8 x 300 = 540, the next one 0.25 x 1000 = 250. The
                      // second wins although it is farther away, because sideways distance weighs
                      // more than distance downhill.
                      s.flag(kKindFlagTen, 300, 0);
                      s.flag(kKindFlagTen, 0, 1000);
                  },
                  kBase - 0.25 * 1000},
        ScoreCase{"taken flags, other objects and inactive flags do not guide",
                  [](ScoreScene& s) {
                      // A taken flag keeps its slot and kind but loses its collision class. Each
                      // of the four objects lies 100 units below the skier and would cost 25 if it
                      // guided.
                      s.slot(s.flag(kKindFlagTen, 0, 100)).collisionClass = kNoCollision;
                      s.flag(kKindObstacle, 0, 100);
                      s.flag(kKindBonus, 0, 100);
                      s.slot(s.flag(kKindFlagFive, 0, 100)).active = 0;
                  },
                  kBase},
        ScoreCase{"with half the flags the flags no longer guide",
                  [](ScoreScene& s) {
                      // 15 is exactly half, so the boundary itself already ends guidance; the flag
                      // would otherwise cost 1.8 x 500 + 0.25 x 100 = 925.
                      s.game.flagsCollected = 15;
                      s.flag(kKindFlagTen, 500, 100);
                  },
                  kBase + 300000.0},
        ScoreCase{"hit boxes off centre",
                  [](ScoreScene& s) {
                      // The flag's box centre moves 2 pixels right: 6 + 9 / 2 against 4 + 8 / 2.
                      s.data.sprites[14].hitX = 6;
                      // Integer division makes 9 / 2 = 4, so the centre is at 10 instead of 8: 32
                      // units aside, costing 1.8 x 32 = 57.6.
                      s.data.sprites[14].hitWidth = 9;
                      s.flag(kKindFlagTen, 0, 0);
                  },
                  kBase - 1.8 * 16 * 2},
        ScoreCase{"falling into a trap", [](ScoreScene& s) { s.skier().behaviourState = kStateTrapFall; },
                  kBase - 2000.0},
        ScoreCase{"on the way back from a trap", [](ScoreScene& s) { s.skier().behaviourState = kStateTrapReturn; },
                  kBase - 2000.0},
        ScoreCase{"just above the course top counts as negative", [](ScoreScene& s) { s.skier().y = 65001; },
                  0.6 * (65001 - 65536)},
        ScoreCase{"far down the course", [](ScoreScene& s) { s.skier().y = 65000; }, 0.6 * 65000},
        ScoreCase{"a finish short of half the flags",
                  [](ScoreScene& s) { s.game.pendingResult = kSkiResultFinishShort; }, -kSkiPlannerTerminalScore},
        ScoreCase{"a pending success", [](ScoreScene& s) { s.game.pendingResult = kSkiResultFinished; },
                  kSkiPlannerTerminalScore},
        ScoreCase{"a pending perfect run", [](ScoreScene& s) { s.game.pendingResult = kSkiResultAllFlags; },
                  kSkiPlannerTerminalScore},
        ScoreCase{"a wipe-out", [](ScoreScene& s) { s.game.result = kSkiResultWipeOut; }, -kSkiPlannerTerminalScore},
        ScoreCase{"a time-out", [](ScoreScene& s) { s.game.pendingResult = kSkiResultTimeUp; },
                  -kSkiPlannerTerminalScore}));

// After a decided result every line scores alike, so the first input wins.
TEST(SkiSlopePlanner, WithTheResultDecidedTheFirstInputWins) {
    // One success and one failure, since the tie has to hold at the positive and at the negative
    // terminal score.
    for (const std::int32_t pending : {kSkiResultFinished, kSkiResultWipeOut}) {
        ScoreScene scene;
        scene.game.stepResultCountdown(pending);
        EXPECT_EQ(SkiSlopePlanner::nextButtons(scene.game), kSkiSlopePlannerInputs[0]) << pending;
    }
}

// A flag out to the left draws the skier left.
TEST(SkiSlopePlanner, SteersTowardAFlagAside) {
    ScoreScene scene;
    // 40 pixels left and 60 pixels below, measured between the box centres.
    scene.flag(kKindFlagTen, -40 * 16, 60 * 16);
    const std::int32_t buttons = SkiSlopePlanner::nextButtons(scene.game);
    // Only the left bit is tested, so an input that combines left with another button passes as
    // well.
    EXPECT_NE(buttons & kButtonLeft, 0) << buttons;
}

// The host hands a stunt the carried phase of the seconds and the front
// end's frame counter; the planner must win from any of them.
TEST(SkiSlopePlanner, WinsEveryDifficultyFromSeveralSecondPhasesAndFrameCounters) {
    struct Start {
        std::int32_t framesIntoSecond;
        std::int32_t frameCounter;
    };
    for (int difficulty = 0; difficulty < kSkiLevelCount; ++difficulty) {
        // The pairs cover zero, the middle and the upper ends: 59 is the last frame of a 60-frame
        // second and 65535 the largest 16-bit counter value.
        for (const Start& start : {Start{0, 0}, Start{31, 40000}, Start{59, 65535}}) {
            SkiSlopeGame game(syntheticSkiSlope(), syntheticRoofJump());
            game.start(difficulty, 0);
            // Set after start(), so that these values hold whatever start() puts there.
            game.framesIntoSecond = start.framesIntoSecond;
            game.frameCounter = start.frameCounter;
            int ticks = 0;
            // The tick limit turns a planner that never finishes into a failed expectation instead
            // of an endless loop.
            while (!game.hasResult() && ticks < 10000) {
                const std::int32_t buttons = SkiSlopePlanner::nextButtons(game);
                // A result ends the hold early, so no tick is played on a finished game.
                for (int held = 0; held < kDecisionTicks && !game.hasResult(); ++held, ++ticks) tick(game, buttons);
            }
            EXPECT_EQ(game.result, kSkiResultFinished)
                << "difficulty " << difficulty << ", phase " << start.framesIntoSecond;
            EXPECT_GE(game.flagsCollected, game.level().flagTotal / 2);
            EXPECT_EQ(game.scriptFaults, 0);
        }
    }
}

}  // namespace
}  // namespace quorvel::ski_slope
