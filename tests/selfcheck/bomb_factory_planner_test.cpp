#include "selfcheck/bomb_factory_planner.h"

#include <gtest/gtest.h>

#include <vector>

#include "stunts/bomb_factory/bomb_factory_fixture.h"

namespace quorvel::bomb_factory {
namespace {

using testing::kSyntheticStanceX;
using testing::startedBombGame;
using testing::syntheticBombFactory;

// A started game with the figure standing at `stance`, its arm at `armY`,
// and no object yet.
BombFactoryGame standing(int stance, std::int32_t armY = 256, const BombFactoryData& data = syntheticBombFactory()) {
    BombFactoryGame game = startedBombGame(0, 0, data);
    tick(game, 0);
    tick(game, 0);  // the first stance picture has arrived
    BombEntity& figure = game.entities[kPlayerSlot];
    figure.parameters[kParameterStance] = static_cast<std::uint8_t>(stance);
    figure.x = kSyntheticStanceX[static_cast<std::size_t>(stance)];
    figure.y = armY;
    game.previousButtons = 0;
    return game;
}

int armedBomb(BombFactoryGame& game, int belt, std::int32_t y) {
    return spawnEntity(game, kKindArmedBomb, kBeltSpawnX[static_cast<std::size_t>(belt)], y, kNoPlacement);
}

TEST(BombFactoryPlanner, WaitsOutActionsAndRestsWithoutATarget) {
    BombFactoryGame game = standing(0);
    EXPECT_EQ(BombFactoryPlanner::nextButtons(game), 0);
    // Items, a disarmed bomb and armed bombs on a stopped belt are no targets.
    spawnEntity(game, kKindPatternSecond, kBeltSpawnX[0], 900, kNoPlacement);
    game.entities[static_cast<std::size_t>(armedBomb(game, 2, 1000))].collisionClass = kClassDisarmedBomb;
    armedBomb(game, 1, 1100);
    game.beltSpeeds[1] = 0;
    EXPECT_EQ(BombFactoryPlanner::nextButtons(game), 0);
    armedBomb(game, 2, 500);
    EXPECT_EQ(BombFactoryPlanner::nextButtons(game), kButtonLeft);
    game.entities[kPlayerSlot].behaviourState = kStateScripted;
    EXPECT_EQ(BombFactoryPlanner::nextButtons(game), 0);
}

// The reach boxes moved far off, so the look-ahead never finds a disarm.
BombFactoryData reachNothing() {
    BombFactoryData data = syntheticBombFactory();
    for (const std::int32_t frame : {testing::kFrameReachLeft, testing::kFrameReachRight}) {
        data.sprites[static_cast<std::size_t>(frame)].hitX = 100;
    }
    return data;
}

struct WalkCase {
    int stance;
    int belt;
    std::int32_t previous;
    std::int32_t buttons;
};

// Belt 1 is served from stance 1 and from stance 2, so from either the
// planner does not walk but raises the arm toward the bomb.
TEST(BombFactoryPlanner, WalksTheShortWayToTheStanceThatServesTheTargetsBeltWithFreshPresses) {
    const BombFactoryData data = reachNothing();
    const std::vector<WalkCase> cases{
        {0, 2, 0, kButtonLeft},  {1, 2, 0, kButtonRight}, {1, 2, kButtonRight, 0},
        {2, 0, 0, kButtonRight}, {3, 0, 0, kButtonRight}, {0, 1, 0, kButtonRight},
        {3, 1, 0, kButtonLeft},  {3, 1, kButtonLeft, 0},  {1, 0, kButtonRight, kButtonLeft},
        {1, 1, 0, kButtonUp},    {2, 1, 0, kButtonUp},
    };
    for (const WalkCase& c : cases) {
        BombFactoryGame game = standing(c.stance, 256, data);
        armedBomb(game, c.belt, 100);
        game.previousButtons = c.previous;
        EXPECT_EQ(BombFactoryPlanner::nextButtons(game), c.buttons)
            << "stance " << c.stance << " belt " << c.belt << " previous " << c.previous;
    }
}

TEST(BombFactoryPlanner, PressesAgainOnlyAfterATickWithoutThePress) {
    BombFactoryGame game = standing(1);
    armedBomb(game, 2, 100);
    std::vector<std::int32_t> answers;
    for (int call = 0; call < 3; ++call) {
        answers.push_back(BombFactoryPlanner::nextButtons(game));
        tick(game, answers.back());
    }
    EXPECT_EQ(answers, (std::vector<std::int32_t>{kButtonRight, 0, kButtonRight}));
    EXPECT_EQ(game.entities[kPlayerSlot].parameters[kParameterStance], 3);
}

// From stance 1, Left means a target on belt 0 and Right one on belt 2.
TEST(BombFactoryPlanner, AimsAtTheLowestArmedBombWithTheEarlierSlotOnATie) {
    struct Case {
        std::int32_t beltZeroY;
        std::int32_t beltTwoY;
        bool beltTwoFirst;
        std::int32_t buttons;
    };
    for (const Case& c : {Case{300, 500, false, kButtonRight}, Case{500, 300, false, kButtonLeft},
                          Case{0xFF80, 10, false, kButtonRight},  // just spawned: y -128
                          Case{400, 400, false, kButtonLeft}, Case{400, 400, true, kButtonRight}}) {
        BombFactoryGame game = standing(1);
        if (c.beltTwoFirst) armedBomb(game, 2, c.beltTwoY);
        armedBomb(game, 0, c.beltZeroY);
        if (!c.beltTwoFirst) armedBomb(game, 2, c.beltTwoY);
        EXPECT_EQ(BombFactoryPlanner::nextButtons(game), c.buttons)
            << c.beltZeroY << " / " << c.beltTwoY << (c.beltTwoFirst ? " belt 2 first" : "");
    }
}

TEST(BombFactoryPlanner, BringsTheArmWithinEightUnitsOfTheClampedTargetHeight) {
    const BombFactoryData data = reachNothing();
    struct Case {
        std::int32_t armY;
        std::int32_t targetY;
        std::int32_t buttons;
    };
    for (const Case& c : {Case{256, 300, kButtonDown}, Case{256, 265, kButtonDown}, Case{256, 264, 0},
                          Case{256, 248, 0}, Case{256, 247, kButtonUp}, Case{256, 0xFF80, kButtonUp},
                          Case{72, 0xFF80, 0}, Case{1271, 1279, 0}, Case{1270, 1279, kButtonDown},
                          Case{1000, 1279, kButtonDown}, Case{1280, 1400, 0}, Case{1271, 1400, kButtonDown}}) {
        BombFactoryGame game = standing(0, c.armY, data);
        armedBomb(game, 0, c.targetY);
        game.beltSpeeds[0] = 1;
        EXPECT_EQ(BombFactoryPlanner::nextButtons(game), c.buttons) << c.armY << " toward " << c.targetY;
    }
}

TEST(BombFactoryPlanner, PressesAWhenHoldingItWouldDisarmTheTarget) {
    BombFactoryGame near = standing(0, 256);
    armedBomb(near, 0, 150);
    EXPECT_EQ(BombFactoryPlanner::nextButtons(near), kButtonA);
    // Below the arm and moving away: no disarm ahead, so the arm follows.
    BombFactoryGame below = standing(0, 256);
    armedBomb(below, 0, 900);
    EXPECT_EQ(BombFactoryPlanner::nextButtons(below), kButtonDown);
}

// A copy whose action scripts hold the reach `ticks` long before the player
// stands again; holding A, the arm then acts on the second tick of the
// look-ahead and every ticks + 3 after it.
BombFactoryData reachHeldFor(std::int32_t ticks) {
    BombFactoryData data = syntheticBombFactory();
    for (const int root : {kRootBlowUpEven, kRootBlowUpOdd, kRootDisarmEven, kRootDisarmOdd}) {
        auto index = static_cast<std::size_t>(data.scriptRoots[static_cast<std::size_t>(root)]);
        while (data.script[index].type != kCommandDuration) index = static_cast<std::size_t>(data.script[index].next);
        data.script[index].a = ticks;
    }
    return data;
}

// A bomb on belt 0 at y 30 comes within reach of the arm at 256 between the
// 20th and the 28th tick of holding A.
TEST(BombFactoryPlanner, LooksTwentyEightTicksAheadForTheDisarm) {
    struct Case {
        std::int32_t hold;
        std::int32_t buttons;
    };
    // Held 6 ticks the arm acts on ticks 2, 11, 20 and 29; held 10, on 2, 15 and 28.
    for (const Case& c : {Case{6, kButtonUp}, Case{10, kButtonA}}) {
        const BombFactoryData data = reachHeldFor(c.hold);
        BombFactoryGame game = standing(0, 256, data);
        armedBomb(game, 0, 30);
        EXPECT_EQ(BombFactoryPlanner::nextButtons(game), c.buttons) << "reach held " << c.hold;
    }
}

// Only a disarm that pays counts: here the target blows up at the bottom,
// and a newcomer of the disarmed class takes its slot within the look-ahead.
TEST(BombFactoryPlanner, ANewcomerInTheTargetsSlotIsNoDisarm) {
    BombFactoryData data = syntheticBombFactory();
    EntityKind& crate = data.kinds[static_cast<std::size_t>(kKindPatternFirst - kFirstBombKind)];
    crate.collisionClass = kClassDisarmedBomb;
    crate.initialState = kStateCarried;
    data.levels[0].pattern.fill(kKindPatternFirst);
    BombFactoryGame game = standing(0, 256, data);
    const int target = armedBomb(game, 0, 1279);
    game.entities[static_cast<std::size_t>(target)].behaviourState = kStateFalling;
    // Belt 1's upper marker reaches its wrap row 20 ticks on, after the blast has ended.
    game.entities[3].y = 1408 - 3 * 20;
    BombFactoryGame ahead = game;
    for (int update = 0; update < 28; ++update) tick(ahead, kButtonA);
    ASSERT_EQ(ahead.entities[static_cast<std::size_t>(target)].kind, kKindPatternFirst);
    ASSERT_EQ(ahead.entities[static_cast<std::size_t>(target)].collisionClass, kClassDisarmedBomb);
    EXPECT_EQ(BombFactoryPlanner::nextButtons(game), kButtonDown);
}

// The campaign seeds the stunt with the low byte of its counter in the high
// byte; the suite's own runs start from 0 and must end with exactly 0x43.
TEST(BombFactoryPlanner, ReachesTheQuotaOnEveryDifficultyFromSeedsAcrossTheRandomCycle) {
    for (int difficulty = 0; difficulty < kBombLevelCount; ++difficulty) {
        for (const int seed : {0x00, 0x01, 0x37, 0x5A, 0x80, 0xA5, 0xC3, 0xFF}) {
            BombFactoryGame game = startedBombGame(difficulty);
            game.randomState = static_cast<std::uint16_t>(seed << 8);
            for (int update = 0; update < 10000 && game.result == 0; ++update) {
                tick(game, BombFactoryPlanner::nextButtons(game));
            }
            SCOPED_TRACE(::testing::Message() << "difficulty " << difficulty << " seed " << seed);
            EXPECT_EQ(game.result & 0x03, 0x03);
            if (seed == 0) {
                EXPECT_EQ(game.result, kResultQuota);
            }
            EXPECT_EQ(game.scriptFaults, 0);
        }
    }
}

}  // namespace
}  // namespace quorvel::bomb_factory
