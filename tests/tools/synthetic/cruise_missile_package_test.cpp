#include "tools/synthetic/cruise_missile_package.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "foundation/joypad.h"
#include "selfcheck/cruise_missile_planner.h"
#include "stunts/cruise_missile/cruise_missile_fixture.h"
#include "tools/synthetic/cruise_missile_makers.h"

namespace quorvel::tools {
namespace {

using namespace cruise_missile;
using testing::syntheticCruise;
using testing::syntheticRoofJump;

// What the game, its suite and the stunt-contract checks rely on the synthetic
// package to hold.
TEST(SyntheticCruisePackage, HoldsThePinnedValues) {
    const CruiseMissileData& data = syntheticCruise();
    const EntityKind& missile = data.kinds[kKindMissile];
    EXPECT_EQ(missile.initialState, kStateLaunchWait);
    EXPECT_EQ(missile.parameters[kByteHeading], kHeadingUp);
    EXPECT_EQ(missile.parameters[kByteVelocityY], 0xE8);
    EXPECT_EQ(data.levels[0].seconds, 60);
    EXPECT_FALSE(data.levels[0].placements.empty());
    EXPECT_EQ(data.kinds[kKindSpring].collisionClass, kClassSpringReady);
    EXPECT_EQ(data.kinds[kKindSpring].initialState, kStateSpringWaiting);
    EXPECT_EQ(data.kinds[kKindBonusActor].collisionClass, kClassBonusActor);
    EXPECT_EQ(data.kinds[kKindTarget].collisionClass, kClassTarget);
    EXPECT_EQ(data.headings[kHeadingUp].dy, -2);
    EXPECT_EQ(data.headings[kHeadingUp].dx, 0);
    EXPECT_EQ(data.headings[kHeadingDown].dy, 2);
    const std::set<std::uint8_t> columns(data.hudColumns.begin(), data.hudColumns.end());
    EXPECT_EQ(columns.size(), data.hudColumns.size()) << "every staged tile has a column of its own";
}

TEST(SyntheticCruisePackage, EveryDynamicFrameStreamsItsWholeResource) {
    const CruiseMissileData& data = syntheticCruise();
    bool fiveToEight = false;
    for (int frame = 0; frame < kCruiseDynamicFrameCount; ++frame) {
        const SpriteDefinition& sprite = data.sprites[static_cast<std::size_t>(frame)];
        EXPECT_EQ(data.chunkCounts[static_cast<std::size_t>(frame)], sprite.resource.size()) << frame;
        EXPECT_GE(sprite.resource.size(), 1u) << "a count of 0 jams the missile's transfer, frame " << frame;
        fiveToEight = fiveToEight || (sprite.resource.size() >= 5 && sprite.resource.size() <= 8);
    }
    EXPECT_TRUE(fiveToEight) << "the pause check streams a frame of 5 to 8 chunks";
}

// Kinds other than the missile stay out of its states and show only frames
// that need no transfer; sparks and smoke never collide, and sparks are never
// freed behind their count's back.
TEST(SyntheticCruisePackage, KindsKeepToTheirRoles) {
    const CruiseMissileData& data = syntheticCruise();
    const std::set<std::int32_t> missileStates{kStateLaunchWait,   kStateIgnition,        kStateFlight,
                                               kStateWreckDecided, kStateOnTargetDecided, kStateCountdown};
    for (const std::int32_t kind : kCruiseRecordKinds) {
        if (kind == kKindMissile) continue;
        const EntityKind& record = data.kinds[static_cast<std::size_t>(kind)];
        EXPECT_FALSE(missileStates.contains(record.initialState)) << kind;
        EXPECT_GT(record.frame, kCruiseLastDynamicFrame) << kind;
    }
    for (const std::int32_t kind : {kKindSmoke, kKindSpark}) {
        EXPECT_EQ(data.kinds[static_cast<std::size_t>(kind)].collisionClass, kNoCollision) << kind;
    }
    EXPECT_EQ(data.kinds[kKindSpark].attributes & kAttributeFreeOffScreen, 0);
    EXPECT_EQ(data.kinds[cruise_missile_writer::kKindRiser].attributes & kAttributeRearmPlacement, 0);
}

// Every command of the entities' roots names a frame without a transfer, every
// effect is one the sound engine has, and no command continues at index 0.
TEST(SyntheticCruisePackage, ScriptsStayWithinTheirLimits) {
    const CruiseMissileData& data = syntheticCruise();
    for (std::size_t index = 1; index < data.script.size(); ++index) {
        const AnimationCommand& command = data.script[index];
        if (command.type == kCommandEffect) {
            EXPECT_GE(command.a, 0) << index;
            EXPECT_LE(command.a, 25) << index;
        }
        const bool ends = command.type == kCommandEnd || command.type == kCommandState ||
                          command.type == kCommandRemove || command.type == kCommandJump;
        if (!ends) {
            EXPECT_GE(command.next, 1) << index;
        }
    }
    for (int root = kRootLoopA; root <= kRootSpringSprung; ++root) {
        for (auto index = static_cast<std::size_t>(data.scriptRoots[static_cast<std::size_t>(root)]);
             index < data.script.size(); ++index) {
            const AnimationCommand& command = data.script[index];
            if (command.type == kCommandFrame) {
                EXPECT_GT(command.a, kCruiseLastDynamicFrame) << "root " << root;
            }
            if (command.type == kCommandEnd || command.type == kCommandState || command.type == kCommandRemove) break;
        }
    }
}

// The missile can reach every level's target through open cells, and the
// target stands clear of the rock.
TEST(SyntheticCruisePackage, EveryTargetIsReachableFromThePad) {
    const CruiseMissileData& data = syntheticCruise();
    for (int difficulty = 0; difficulty < kCruiseLevelCount; ++difficulty) {
        CruiseMissileGame game = testing::startedCruise(difficulty);
        const auto target = std::ranges::find_if(
            game.placements, [](const Placement& placement) { return placement.kind == kKindTarget; });
        ASSERT_NE(target, game.placements.end()) << difficulty;
        EXPECT_TRUE(cellPassable(data, target->x / kCellUnits, target->y / kCellUnits)) << difficulty;
        CruiseMissilePlanner::buildDistanceMap(game);
        const int padCell = (kMissileStartY / kCellUnits) * kDistanceColumns + kMissileStartX / kCellUnits;
        EXPECT_LT(CruiseMissilePlanner::state().distanceMap[static_cast<std::size_t>(padCell)], kUnreachable)
            << difficulty;
    }
}

// The first frame after a start: the missile stands well away from the
// stunt-contract checks' test square (24 to 31, 40 to 55), and the world
// there is not one flat shade.
TEST(SyntheticCruisePackage, LeavesTheTestSquareOfTheContractChecksFree) {
    CruiseMissileGame game = testing::startedCruise();
    game.render(false);
    std::set<std::uint8_t> shades;
    for (int y = 40; y < 56; ++y) {
        for (int x = 24; x < 32; ++x) shades.insert(game.frame.at(x, y));
    }
    EXPECT_GT(shades.size(), 1u);
    tick(game, 0);
    EXPECT_TRUE(std::ranges::none_of(game.preparedSprites.slots, [](const SpriteSlot& slot) {
        const int left = slot.x - 8;
        const int top = slot.y - 16;
        return slot.used && left <= 31 && left + 7 >= 24 && top <= 55 && top + 15 >= 40;
    }));
    EXPECT_TRUE(std::ranges::any_of(game.preparedSprites.slots, [](const SpriteSlot& slot) { return slot.used; }));
}

// Every difficulty played twice with the same buttons to a result: the same
// outcome, the same picture, no script fault. The buttons hold the missile
// near the cave's middle, so it meets the level's objects before it crashes.
TEST(SyntheticCruisePackage, EveryDifficultyPlaysToTheSameResultTwice) {
    const auto buttons = [](const CruiseMissileGame& game) {
        const int wanted = game.missile().y / 16 > 120 ? 6 : 10;
        const int heading = game.heading();
        return kButtonA | (heading < wanted ? kButtonRight : heading > wanted ? kButtonLeft : 0);
    };
    for (int difficulty = 0; difficulty < kCruiseLevelCount; ++difficulty) {
        CruiseMissileGame first = testing::startedCruise(difficulty);
        CruiseMissileGame second = testing::startedCruise(difficulty);
        for (int update = 0; update < 8000 && !first.hasResult(); ++update) {
            const std::int32_t held = buttons(first);
            tick(first, held);
            tick(second, held);
        }
        EXPECT_NE(first.result, 0) << difficulty;
        EXPECT_GT(first.missile().x, 0x2000) << difficulty << ": it flew a good way";
        EXPECT_GT(first.pay, 0) << difficulty << ": and met the level's objects";
        EXPECT_EQ(second.result, first.result) << difficulty;
        EXPECT_EQ(second.pay, first.pay) << difficulty;
        EXPECT_EQ(second.frameCounter, first.frameCounter) << difficulty;
        EXPECT_EQ(first.scriptFaults, 0) << difficulty;
        EXPECT_EQ(second.scriptFaults, 0) << difficulty;
        first.render(true);
        second.render(true);
        EXPECT_EQ(first.frame.pixels, second.frame.pixels) << difficulty;
    }
}

}  // namespace
}  // namespace quorvel::tools
