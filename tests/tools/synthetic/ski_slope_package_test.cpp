#include "tools/synthetic/ski_slope_package.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "stunts/ski_slope/ski_slope_fixture.h"

namespace quorvel::ski_slope {
namespace {

using testing::syntheticRoofJump;
using testing::syntheticSkiSlope;

constexpr int kTickLimit = 14000;

bool isFlag(std::int32_t kind) { return kind == kKindFlagTen || kind == kKindFlagFive; }

// Values the Ski Slope suite pins.
TEST(SkiSlopePackage, HoldsThePinnedValues) {
    const SkiSlopeData& data = syntheticSkiSlope();
    const SkiLevel& easy = data.levels[0];
    EXPECT_EQ(easy.startCameraX, 25600);
    EXPECT_EQ(easy.seconds, 80);
    EXPECT_EQ(easy.flagTotal, 30);
    EXPECT_EQ(easy.finishRow, 120);
    const EntityKind& skier = data.kinds[0];
    EXPECT_EQ(skier.initialState, kStateIntro);
    EXPECT_EQ(skier.parameters[0], 0);
    EXPECT_EQ(skier.parameters[1], 0);
    EXPECT_EQ(skier.parameters[2], 0);
    EXPECT_EQ(skier.attributes & (kAttributeHidden | kAttributeFreeOffScreen), 0);
    EXPECT_EQ(data.kinds[kKindFlagTen - kSkiFirstKind].collisionClass, kClassFlagTen);
    EXPECT_EQ(data.kinds[kKindFlagFive - kSkiFirstKind].collisionClass, kClassFlagFive);
    EXPECT_EQ(data.kinds[kKindTrap - kSkiFirstKind].collisionClass, kClassTrap);
    EXPECT_EQ(data.kinds[kKindShadow - kSkiFirstKind].initialState, kStateShadow);
    EXPECT_GE(data.velocityTargets[2].y, 2);
}

// What the shared machinery and the checks of every stunt rely on.
TEST(SkiSlopePackage, KeepsTheRulesOfEveryStuntPackage) {
    const SkiSlopeData& data = syntheticSkiSlope();
    bool fiveToEight = false;
    for (int frame = 0; frame < kSkiDynamicFrameCount; ++frame) {
        const std::size_t chunks = data.sprites[static_cast<std::size_t>(frame)].resource.size();
        EXPECT_EQ(data.chunkCounts[static_cast<std::size_t>(frame)], chunks) << frame;
        EXPECT_GE(chunks, 1u) << "frame " << frame << " would jam the transfer";
        fiveToEight = fiveToEight || (chunks >= 5 && chunks <= 8);
    }
    EXPECT_TRUE(fiveToEight);
    EXPECT_EQ(std::set<int>(data.hudColumns.begin(), data.hudColumns.end()).size(), data.hudColumns.size());
    for (const AnimationCommand& command : data.script) {
        if (command.type == kCommandEffect) {
            EXPECT_LE(command.a, 25);
        }
    }
    // The shadow follows the take-off and flight pictures and goes with the last phase.
    for (std::size_t phase = 0; phase + 1 < kJumpFrameCount; ++phase) {
        EXPECT_TRUE(data.jumpFrames[phase] == kFrameTakeOff || data.jumpFrames[phase] == kFrameInFlight) << phase;
    }
    EXPECT_NE(data.jumpFrames[8], kFrameTakeOff);
    EXPECT_NE(data.jumpFrames[8], kFrameInFlight);
}

// The suite demands exactly a success without every flag: no course places
// as many flags as its total, yet each places at least half of it. The easy
// course keeps its first rows free, where the first ticks of the suite run.
TEST(SkiSlopePackage, EveryCourseWantsMoreFlagsThanItPlaces) {
    const SkiSlopeData& data = syntheticSkiSlope();
    for (std::size_t index = 0; index < data.levels.size(); ++index) {
        const SkiLevel& level = data.levels[index];
        const auto flags = std::count_if(level.placements.begin(), level.placements.end(),
                                         [](const Placement& placement) { return isFlag(placement.kind); });
        EXPECT_LT(flags, level.flagTotal) << index;
        EXPECT_GE(flags, level.flagTotal / 2) << index;
        for (const Placement& placement : level.placements) {
            const int row = placement.y >> 8;
            EXPECT_LT(row, level.finishRow - 7) << index;
            if (index == 0) {
                EXPECT_TRUE(row >= 12 && row < 254) << row;
            }
        }
    }
}

// The first display after the start leaves the corner that the stunt
// contract checks draw into free of sprites, on snow that is not one shade.
TEST(SkiSlopePackage, TheCornerTheContractChecksUseIsClear) {
    SkiSlopeGame game(syntheticSkiSlope(), syntheticRoofJump());
    game.start(0, 0);
    game.render(false);
    std::set<std::uint8_t> shades;
    for (int row = 40; row < 56; ++row) {
        for (int column = 24; column < 32; ++column) shades.insert(game.frame.at(column, row));
    }
    EXPECT_GT(shades.size(), 1u);
    for (const SpriteList* list : {&game.preparedSprites, &game.visibleSprites}) {
        for (const SpriteSlot& slot : list->slots) {
            if (!slot.used) continue;
            const bool overlaps = slot.x - 8 < 32 && slot.x > 24 && slot.y - 16 < 56 && slot.y > 40;
            EXPECT_FALSE(overlaps) << slot.x << ", " << slot.y;
        }
    }
}

// Steers toward the nearest flag below, else straight down.
std::int32_t guideButtons(const SkiSlopeGame& game) {
    const SkiSlopeEntity& figure = game.skier();
    const std::int32_t centre = figure.x + 256;
    std::int32_t best = -1;
    std::int32_t goal = centre;
    for (const SkiSlopeEntity& slot : game.entities) {
        if (slot.active != 1 || !isFlag(slot.kind) || slot.collisionClass == kNoCollision || slot.y <= figure.y) {
            continue;
        }
        if (best < 0 || slot.y - figure.y < best) {
            best = slot.y - figure.y;
            goal = slot.x;
        }
    }
    const std::int32_t dx = static_cast<std::int16_t>(goal - centre);
    if (std::abs(dx) < 8 * 16) return kButtonDown;
    return dx < 0 ? kButtonLeft : kButtonRight;
}

struct Outcome {
    int ticks = 0;
    SkiSlopeGame game{syntheticSkiSlope(), syntheticRoofJump()};
};

Outcome play(int difficulty, bool guided) {
    Outcome outcome;
    SkiSlopeGame& game = outcome.game;
    game.start(difficulty, 0);
    while (!game.hasResult() && outcome.ticks < kTickLimit) {
        tick(game, guided ? guideButtons(game) : 0);
        ++outcome.ticks;
    }
    game.render(true);
    return outcome;
}

TEST(SkiSlopePackage, EveryDifficultyPlaysToTheSameResultTwice) {
    for (int difficulty = 0; difficulty < kSkiLevelCount; ++difficulty) {
        for (const bool guided : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "difficulty " << difficulty << (guided ? " guided" : " idle"));
            const Outcome first = play(difficulty, guided);
            const Outcome second = play(difficulty, guided);
            ASSERT_LT(first.ticks, kTickLimit);
            EXPECT_NE(first.game.result, 0);
            EXPECT_EQ(first.game.scriptFaults, 0);
            if (guided) {
                // Every course can be won by steering from flag to flag, and
                // even then some flags of the total are missing.
                EXPECT_EQ(first.game.result, kSkiResultFinished);
            } else {
                // The flags lie beside the start line: an idle skier takes none and fails.
                EXPECT_EQ(first.game.flagsCollected, 0);
                EXPECT_EQ(first.game.result & kResultSuccess, 0);
            }
            EXPECT_EQ(second.ticks, first.ticks);
            EXPECT_EQ(second.game.result, first.game.result);
            EXPECT_EQ(second.game.pay, first.game.pay);
            EXPECT_EQ(second.game.flagsCollected, first.game.flagsCollected);
            EXPECT_EQ(second.game.frame.pixels, first.game.frame.pixels);
        }
    }
}

// A taken flag removes itself while it is still on screen, so its placement
// never spawns it again to be counted twice.
TEST(SkiSlopePackage, ATakenFlagIsGoneBeforeItCouldSpawnAgain) {
    for (const std::int32_t kind : {kKindFlagTen, kKindFlagFive}) {
        testing::SkiScene scene;
        SkiSlopeGame& game = scene.game;
        game.placements.assign(1, Placement{kind, scene.skier().x, scene.skier().y + 512, 0, 0});
        const int flag = spawnEntity(game, kind, scene.skier().x, scene.skier().y + 512, 0);
        game.placements[0].spawned = 1;
        game.reactToContact(flag);
        int ticks = 0;
        while (scene.slot(flag).active == 1 && ticks < 100) {
            tick(game, 0);
            ++ticks;
        }
        EXPECT_LT(ticks, 24) << kind;  // before the skier's speed carries it off the top
        EXPECT_EQ(game.placements[0].spawned, 1) << kind;
        EXPECT_EQ(game.scriptFaults, 0);
    }
}

}  // namespace
}  // namespace quorvel::ski_slope
