/*
 * Checks how the planner rates a game state and which buttons it picks from that rating. The
 * button tests call nextButtons on a started game whose phase and result fields are set by hand.
 * The score cases each get a new ScoreScene, change it through an arrange function and compare
 * score() with a sum built on kBase or with a terminal score. Positions count 16 units to a pixel,
 * and the distance to a guiding object runs between hit-box centres.
 */
#include "selfcheck/roof_jump_planner.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/roof_jump_fixture.h"

namespace quorvel::roof_jump {
namespace {

using testing::syntheticRoofJump;

TEST(RoofJumpPlanner, PressesAUntilTheJumpHasBegunEvenWithAResult) {
    RoofJumpGame game(syntheticRoofJump());
    game.start(0, 0);
    EXPECT_EQ(RoofJumpPlanner::nextButtons(game), kButtonA);
    // The jump phase is still as start() left it, so even a valid success must not change the
    // answer from A.
    game.resultCode = kCodeTargetReached;
    game.resultFlags = kResultValid | kResultSuccess;
    EXPECT_EQ(RoofJumpPlanner::nextButtons(game), kButtonA);
}

TEST(RoofJumpPlanner, AfterADecidedResultEveryLineTiesAndTheFirstPatternWins) {
    // Valid alone is a decided failure, valid with success a decided success. Within each outcome
    // all patterns get the same terminal score, so a later pattern may replace the first only by
    // scoring strictly higher.
    for (const std::int32_t flags : {kResultValid, kResultValid | kResultSuccess}) {
        RoofJumpGame game(syntheticRoofJump());
        game.start(0, 0);
        // Before the jump has begun the planner answers A whatever the result, and the tie between
        // patterns would not be reached.
        game.jumpPhase = 1;
        game.resultCode = kCodeMissedTarget;
        game.resultFlags = flags;
        EXPECT_EQ(RoofJumpPlanner::nextButtons(game), kRoofJumpPlannerPatterns[0]) << "flags " << flags;
    }
}

// A falling figure at (5000, 8000) in a level without placements; the
// figure's and the objects' hit boxes are centred on their x.
struct ScoreScene {
    // Must stay declared before game, which is built from it. The off-centre case edits data after
    // construction and expects the score to follow.
    RoofJumpData data = syntheticRoofJump();
    RoofJumpGame game{data};

    ScoreScene() {
        game.start(0, 0);
        // Gives placement index 0 an entry to refer to, while the cleared entities leave nothing
        // that could guide the figure until a case places it.
        game.placements.assign(1, Placement{kKindAwning, 0, 0, 0, 1});
        game.entities.fill(RoofJumpEntity{});
        RoofJumpEntity& figure = game.entities[0];
        figure.active = 1;
        figure.behaviourState = kStateFalling;
        figure.frame = kFrameFallNeutral;
        figure.x = 5000;
        figure.y = 8000;
        game.breaksNeeded = 10;
        game.obstacleHitsLeft = 4;
    }
    // Each call overwrites its slot: the target uses 2, an awning 3 and the cases themselves 4 and
    // 5, so a target and an awning can stand together. Placement -1 ties the object to no
    // placement, so no collected mark applies to it.
    void place(int slot, std::int32_t collisionClass, std::int32_t frame, std::int32_t x, std::int32_t y,
               std::int32_t placement = -1) {
        RoofJumpEntity& entity = game.entities[static_cast<std::size_t>(slot)];
        entity.active = 1;
        entity.collisionClass = collisionClass;
        entity.frame = frame;
        entity.x = x;
        entity.y = y;
        entity.placementIndex = placement;
    }
    // Upward reach ends 16 pixels above the figure. At y 7744, 256 units up, the target costs only
    // its sideways distance; at 7743 it is ignored.
    void target(std::int32_t x, std::int32_t y) { place(2, kClassTarget, testing::kFrameTarget, x, y); }
    void awning(std::int32_t x, std::int32_t y, std::int32_t placement = -1) {
        place(3, kClassAwning, testing::kFrameAwning, x, y, placement);
    }
};

// Height 0.4 x 8000, ten breaks missing at -20000 each, four obstacle hits at 400.
constexpr double kBase = 3200.0 - 200000.0 + 1600.0;

struct ScoreCase {
    const char* name;
    std::function<void(ScoreScene&)> arrange;
    double expected;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case name instead of
// raw bytes.
void PrintTo(const ScoreCase& c, std::ostream* out) { *out << c.name; }

class RoofJumpPlannerScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(RoofJumpPlannerScore, RatesTheLine) {
    ScoreScene scene;
    GetParam().arrange(scene);
    EXPECT_DOUBLE_EQ(RoofJumpPlanner::score(scene.game), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoofJumpPlannerScore,
    ::testing::Values(
        ScoreCase{"nothing to steer to", [](ScoreScene&) {}, kBase},
        ScoreCase{"fewer obstacle hits left", [](ScoreScene& s) { s.game.obstacleHitsLeft = 1; }, kBase - 1200.0},
        ScoreCase{"target below to the right", [](ScoreScene& s) { s.target(5040, 8320); },
                  kBase - (2.0 * 40 + 0.3 * 320)},
        ScoreCase{"target a little above", [](ScoreScene& s) { s.target(4990, 7744); }, kBase - 2.0 * 10},
        ScoreCase{"target out of reach above", [](ScoreScene& s) { s.target(4990, 7743); }, kBase},
        ScoreCase{"the nearer of target and awning",
                  [](ScoreScene& s) {
                      // The target costs 2 x 40 + 0.3 x 320 = 176 and the awning 0.3 x 100 = 30.
                      // Only the smaller cost is taken off, not their sum.
                      s.target(5040, 8320);
                      s.awning(5000, 8100);
                  },
                  kBase - 0.3 * 100},
        ScoreCase{"awnings no longer wanted once the breaks suffice",
                  [](ScoreScene& s) {
                      // A need of -3 adds 20000 rather than 60000, so the surplus does not pay
                      // break by break. The awning would cost 30 if it still guided.
                      s.game.breaksNeeded = -3;
                      s.awning(5000, 8100);
                  },
                  3200.0 + 20000.0 + 1600.0},
        ScoreCase{"a collected placement guides no more",
                  [](ScoreScene& s) {
                      s.awning(5000, 8100, 0);
                      s.game.placements[0].collected = 1;
                  },
                  kBase},
        ScoreCase{"hit boxes off centre",
                  [](ScoreScene& s) {
                      // The target's box centre moves 4 pixels right (7 / 2 = 3).
                      s.data.sprites[testing::kFrameTarget].hitX = 9;
                      // The centre becomes 9 + 3 = 12 instead of 8. Those 4 pixels are 64 units,
                      // which raise the sideways distance from 40 to 104.
                      s.data.sprites[testing::kFrameTarget].hitWidth = 7;
                      s.target(5040, 8320);
                  },
                  kBase - (2.0 * (16 * 4 + 40) + 0.3 * 320)},
        ScoreCase{"a balloon guides like an awning",
                  [](ScoreScene& s) { s.place(4, kClassBalloon, testing::kFrameAwning, 5000, 8100); },
                  kBase - 0.3 * 100},
        ScoreCase{"a rope guides like an awning",
                  [](ScoreScene& s) { s.place(4, kClassRope, testing::kFrameAwning, 5000, 8100); }, kBase - 0.3 * 100},
        ScoreCase{"a balcony guides like an awning",
                  [](ScoreScene& s) { s.place(4, kClassBalcony, testing::kFrameAwning, 5000, 8100); },
                  kBase - 0.3 * 100},
        ScoreCase{"obstacles and planes never guide",
                  [](ScoreScene& s) {
                      // Both stand where an awning would cost 30, so wrongly accepting either
                      // class would show in the score.
                      s.place(4, kClassObstacle, testing::kFrameAwning, 5000, 8100);
                      s.place(5, kClassPlane, testing::kFrameAwning, 5000, 8100);
                  },
                  kBase},
        ScoreCase{"an inactive object does not guide",
                  [](ScoreScene& s) {
                      s.awning(5000, 8100);
                      s.game.entities[3].active = 0;
                  },
                  kBase},
        ScoreCase{"the target still guides once the breaks suffice",
                  [](ScoreScene& s) {
                      // Unlike an awning, the target keeps its cost of 176 here: 24800 - 176 =
                      // 24624.
                      s.game.breaksNeeded = -3;
                      s.target(5040, 8320);
                  },
                  3200.0 + 20000.0 + 1600.0 - (2.0 * 40 + 0.3 * 320)},
        ScoreCase{"target reached", [](ScoreScene& s) { s.game.targetReached = 1; }, kBase + 50000.0},
        ScoreCase{"target reached with an object still guiding",
                  [](ScoreScene& s) {
                      // The bonus does not switch guidance off: the score ends 50000 - 30 = 49970
                      // above kBase.
                      s.game.targetReached = 1;
                      s.awning(5000, 8100);
                  },
                  kBase - 0.3 * 100 + 50000.0},
        ScoreCase{"knocked out", [](ScoreScene& s) { s.game.entities[0].behaviourState = kStateKnockedOut; },
                  -kPlannerTerminalScore},
        ScoreCase{"decided failure while the countdown runs", [](ScoreScene& s) { s.game.resultFlags = kResultValid; },
                  -kPlannerTerminalScore},
        ScoreCase{"decided success outranks a knock-out",
                  [](ScoreScene& s) {
                      // The result flags have to be looked at before the figure's state; the other
                      // order would give the negative terminal score.
                      s.game.resultFlags = kResultValid | kResultSuccess;
                      s.game.entities[0].behaviourState = kStateKnockedOut;
                  },
                  kPlannerTerminalScore}));

}  // namespace
}  // namespace quorvel::roof_jump
