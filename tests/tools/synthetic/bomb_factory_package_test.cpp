/*
 * Checks the synthetic bomb factory package in two ways. Whole games are played on every
 * difficulty, once without buttons and once steered by the planner, and each is repeated to show
 * that it ends alike. The other tests read the tables and follow the action scripts, to hold the
 * values and shapes that the check suite and the planner build on. When a played game changes its
 * outcome, the table tests help to tell whether the data moved.
 */
#include "tools/synthetic/bomb_factory_package.h"

#include <gtest/gtest.h>

#include <set>

#include "selfcheck/bomb_factory_planner.h"
#include "stunts/bomb_factory/bomb_factory_fixture.h"

namespace quorvel::bomb_factory {
namespace {

using testing::startedBombGame;
using testing::syntheticBombFactory;

// Bounds a game that reaches no result; play() then returns with this tick count, which the test
// refuses.
constexpr int kTickLimit = 10000;

struct Outcome {
    int ticks = 0;
    BombFactoryGame game;
};

Outcome play(int difficulty, bool planned) {
    Outcome outcome{0, startedBombGame(difficulty)};
    BombFactoryGame& game = outcome.game;
    while (game.result == 0 && outcome.ticks < kTickLimit) {
        // The planner chooses from the state before the tick, so its buttons must be worked out
        // anew for each one.
        tick(game, planned ? BombFactoryPlanner::nextButtons(game) : 0);
        ++outcome.ticks;
    }
    game.render(true);
    return outcome;
}

TEST(SyntheticBombFactory, PlaysEveryDifficultyToAResultTwiceAlike) {
    for (int difficulty = 0; difficulty < kBombLevelCount; ++difficulty) {
        for (const bool planned : {false, true}) {
            const Outcome first = play(difficulty, planned);
            const Outcome second = play(difficulty, planned);
            SCOPED_TRACE(::testing::Message() << "difficulty " << difficulty << (planned ? " planned" : " idle"));
            // An assertion, because comparing two games that merely ran out of ticks would prove
            // nothing.
            ASSERT_LT(first.ticks, kTickLimit);
            EXPECT_EQ(first.game.scriptFaults, 0);
            // Idle, two belts are lost; the planner misses an item on the way.
            EXPECT_EQ(first.game.result, planned ? kResultQuota : kResultBeltsLost);
            EXPECT_EQ(second.ticks, first.ticks);
            EXPECT_EQ(second.game.result, first.game.result);
            EXPECT_EQ(second.game.pay, first.game.pay);
            EXPECT_EQ(second.game.delivered, first.game.delivered);
            EXPECT_EQ(second.game.frame.pixels, first.game.frame.pixels);
        }
    }
}

const EntityKind& kindOf(int kind) {
    return syntheticBombFactory().kinds[static_cast<std::size_t>(kind - kFirstBombKind)];
}

bool isItem(std::int32_t kind) {
    const std::int32_t collisionClass = kindOf(kind).collisionClass;
    return collisionClass == kClassLargeItem || collisionClass == kClassMediumItem || collisionClass == kClassSmallItem;
}

// The commands a script runs from `root` on, following each next index,
// until one ends it.
std::vector<AnimationCommand> scriptFrom(int root) {
    const BombFactoryData& data = syntheticBombFactory();
    std::vector<AnimationCommand> commands;
    auto index = static_cast<std::size_t>(data.scriptRoots[static_cast<std::size_t>(root)]);
    // A path that repeats no command is at most as long as the script, so reaching this size means
    // a loop. The last command is then not an ending one, which the callers' checks on back()
    // catch. An index outside the script throws from at().
    while (commands.size() < data.script.size()) {
        const AnimationCommand& command = data.script.at(index);
        commands.push_back(command);
        if (command.type == kCommandEnd || command.type == kCommandState || command.type == kCommandRemove) break;
        index = static_cast<std::size_t>(command.type == kCommandJump ? command.a : command.next);
    }
    return commands;
}

TEST(SyntheticBombFactory, HoldsTheValuesTheSuitePinsAndThePlannerNeeds) {
    const BombFactoryData& data = syntheticBombFactory();
    EXPECT_EQ(data.levels[0].speeds, (std::array<std::int32_t, kBeltCount>{3, 3, 3}));
    EXPECT_LE(data.levels[0].quota, 40);
    const EntityKind& player = kindOf(kKindPlayer);
    EXPECT_EQ(player.initialState, kStatePlayer);
    EXPECT_EQ(player.parameters[kParameterStance], 0);
    EXPECT_LE(player.parameters[kParameterArmStep], 23);
    EXPECT_EQ(player.parameters[kParameterPerfect], 1);
    const EntityKind& bomb = kindOf(kKindArmedBomb);
    EXPECT_EQ(bomb.collisionClass, kClassArmedBomb);
    // The sum wraps as a byte and must land in 1 to 127, which is positive as a signed byte. 0xFF
    // gives 1 and passes, 0xFE gives 0 and fails, and 126 gives 128 and fails.
    const int firstFall = (bomb.parameters[kParameterFallSpeed] + 2) & 0xFF;
    EXPECT_TRUE(firstFall >= 1 && firstFall <= 127);
    for (const std::int32_t item : {kFrameDisarmedBomb, kFrameLargeItem, kFrameMediumItem, kFrameSmallItem}) {
        EXPECT_NE(bomb.frame, item);
    }
    EXPECT_EQ(data.stancePictures[0].frame, 6);
    EXPECT_EQ(data.stanceX[0], 576);
    // Each stance its own dynamic frame of one to four chunks, and unlike
    // the player's first frame: a stance is reached when its picture arrives.
    std::set<std::int32_t> stanceFrames;
    for (const FramePicture& picture : data.stancePictures) {
        stanceFrames.insert(picture.frame);
        // Asserted before the lookup below, as a later frame has no entry among the dynamic
        // frames' chunk counts.
        ASSERT_LE(picture.frame, kBombLastDynamicFrame);
        const int chunks = data.chunkCounts[static_cast<std::size_t>(picture.frame)];
        EXPECT_TRUE(chunks >= 1 && chunks <= 4) << picture.frame;
    }
    EXPECT_EQ(stanceFrames.size(), 4u);
    EXPECT_FALSE(stanceFrames.contains(player.frame));
    bool longTransfer = false;
    for (int frame = 0; frame < kBombDynamicFrameCount; ++frame) {
        const int chunks = data.chunkCounts[static_cast<std::size_t>(frame)];
        EXPECT_EQ(static_cast<std::size_t>(chunks), data.sprites[static_cast<std::size_t>(frame)].resource.size());
        EXPECT_GE(chunks, 1) << frame;
        // One frame in this range is enough; the others only need a chunk or more.
        longTransfer = longTransfer || (chunks >= 5 && chunks <= 8);
    }
    EXPECT_TRUE(longTransfer) << "a dynamic frame of five to eight chunks";
    EXPECT_EQ(std::set<std::uint8_t>(data.hudColumns.begin(), data.hudColumns.end()).size(), 5u);
    // What the objects show: frames without chunks, unless they never show.
    for (int kind = kKindBeltMarker; kind <= kLastBombKind; ++kind) {
        const EntityKind& record = kindOf(kind);
        // Both conditions are needed to skip a kind: a hidden one that can collide is still held
        // to the frame rule.
        if (record.collisionClass == kNoCollision && (record.attributes & kAttributeHidden) != 0) continue;
        if (kind == kKindNoRecordFirst || kind == kKindNoRecordLast) continue;
        EXPECT_GT(record.frame, kBombLastDynamicFrame) << kind;
    }
    // Seed 0's second draw, on belt 1, picks entry 8: an item the planner lets fall.
    for (const BombLevel& level : data.levels) EXPECT_TRUE(isItem(level.pattern[8]));
}

TEST(SyntheticBombFactory, ActionScriptsActThenStandAndExplosionsEndByRemoval) {
    for (const int root : {kRootBlowUpEven, kRootBlowUpOdd, kRootDisarmEven, kRootDisarmOdd}) {
        const std::vector<AnimationCommand> commands = scriptFrom(root);
        bool acted = false;
        // The action may come anywhere on the path, but it must come before the script hands the
        // player back to kStatePlayer, as the checks on the last command require.
        for (const AnimationCommand& command : commands) acted = acted || command.type == kCommandArmAction;
        EXPECT_TRUE(acted) << root;
        EXPECT_EQ(commands.back().type, kCommandState) << root;
        EXPECT_EQ(commands.back().a, kStatePlayer) << root;
    }
    // The explosion has to remove its own entity; ending in a state or a plain end would fail
    // here.
    EXPECT_EQ(scriptFrom(kRootExplosion).back().type, kCommandRemove);
}

}  // namespace
}  // namespace quorvel::bomb_factory
