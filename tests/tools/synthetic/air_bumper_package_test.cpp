/*
 * Checks that the synthetic air bumper package can stand in for the real one wherever the check
 * suite depends on its contents. The first tests read the tables and follow the animation scripts
 * as linked commands. The later ones play whole games with fixed button patterns and compare
 * outcomes. All of them share one package and one font, built on first use and only read
 * afterwards. A change to the course, the scripts or the tilt data can therefore shift the counts
 * in the play tests too.
 */
#include "tools/synthetic/air_bumper_package.h"

#include <gtest/gtest.h>

#include <set>

#include "foundation/joypad.h"
#include "stunts/air_bumper/air_bumper_game.h"
#include "tools/synthetic/roof_jump_package.h"

namespace quorvel::tools {
namespace {

using namespace air_bumper;

const AirBumperData& air() {
    static const AirBumperData data = syntheticAirBumperData();
    return data;
}

const roof_jump::RoofJumpData& font() {
    static const roof_jump::RoofJumpData data = syntheticRoofJumpData();
    return data;
}

// The table begins with the player's kind, so kind numbers are shifted down by kKindPlayer; a
// smaller number would index far outside it.
const EntityKind& kind(int number) { return air().kinds[static_cast<std::size_t>(number - kKindPlayer)]; }

// The first command of a root and the ones it goes on to, up to its end.
std::vector<AnimationCommand> rootCommands(int root) {
    std::vector<AnimationCommand> commands;
    std::int32_t index = air().scriptRoots[static_cast<std::size_t>(root)];
    // The cap stops a script that jumps in a circle. The last command collected is then not an
    // ending one, so the callers' checks on back() fail instead of the test hanging.
    while (commands.size() < 64) {
        const AnimationCommand& command = air().script[static_cast<std::size_t>(index)];
        commands.push_back(command);
        if (command.type == kCommandEnd || command.type == kCommandState || command.type == kCommandRemove) break;
        // A jump keeps its target in `a`; other commands carry on at `next`. The jump itself is
        // collected as well and counts towards positions in the list.
        index = command.type == kCommandJump ? command.a : command.next;
    }
    return commands;
}

// Values the check suite compares with, as the real package holds them.
TEST(SyntheticAirBumperPackage, HoldsThePinnedValues) {
    const AirLevel& easy = air().levels[0];
    EXPECT_EQ(easy.cameraOriginX, 0x4F00);
    EXPECT_EQ(easy.cameraOriginY, 0xAE80);
    EXPECT_EQ(easy.seconds, 40);
    EXPECT_EQ(easy.quota, 14);
    EXPECT_EQ(air().levels[2].rows, 256);
    EXPECT_EQ(air().levels[2].placements.size(), 143u);
    const EntityKind& player = kind(kKindPlayer);
    EXPECT_EQ(player.initialState, kStateIntroStart);
    EXPECT_EQ(player.parameters[0], 0xD8);
    // Parameter 4 is left out, so the package may choose it freely.
    for (const std::size_t p : {1u, 2u, 3u, 5u}) EXPECT_EQ(player.parameters[p], 0) << "p" << p;
    EXPECT_EQ(player.attributes & 0x1F, 0);
    EXPECT_NE(player.frame, 3);
    EXPECT_EQ(air().speedCurve[0], -16);
    const TiltEntry& steepRight = air().tiltTable[4];
    EXPECT_EQ(steepRight.dx, -2);
    EXPECT_EQ(steepRight.frame, 2);
    EXPECT_EQ(steepRight.attributes & kAttributeFlipX, 0);
    EXPECT_EQ(air().chunkCounts[1], 13);
    EXPECT_GE(air().chunkCounts[3], 5);
    EXPECT_LE(air().chunkCounts[3], 8);
    EXPECT_EQ(kind(kKindPickup).collisionClass, kClassPickup);
    EXPECT_EQ(kind(kKindFallingPickup).collisionClass, kClassFallingPickup);
    EXPECT_EQ(kind(kKindHealing).collisionClass, kClassHealing);
    EXPECT_EQ(kind(kKindHealing).parameters[0], 0x75);
    EXPECT_EQ(kind(kKindBreakable).collisionClass, kClassBreakable);
    EXPECT_EQ(kind(kKindScenery).attributes, 0x14);
}

TEST(SyntheticAirBumperPackage, ItsScriptsHaveTheShapesTheChecksFollow) {
    bool frameThreeThenWait = false;
    // Only the first frame-3 command decides, whatever follows later ones. Without such a command
    // the flag stays false and the test fails.
    for (std::size_t index = 1; index + 1 < air().script.size(); ++index) {
        const AnimationCommand& command = air().script[index];
        if (command.type == kCommandFrame && command.a == 3) {
            frameThreeThenWait = air().script[static_cast<std::size_t>(command.next)].type == kCommandWait;
            break;
        }
    }
    EXPECT_TRUE(frameThreeThenWait) << "the first frame-3 command goes on to a wait";
    const std::vector<AnimationCommand> crash = rootCommands(kRootCrash);
    // The size has to be asserted first, since size() - 2 is unsigned and would wrap on a shorter
    // list.
    ASSERT_GE(crash.size(), 2u);
    EXPECT_EQ(crash[crash.size() - 2].type, kCommandEffect);
    EXPECT_EQ(crash[crash.size() - 2].a, 4);
    EXPECT_EQ(crash.back().type, kCommandEnd);
    const std::vector<AnimationCommand> recovery = rootCommands(kRootRecovery);
    ASSERT_GE(recovery.size(), 5u);
    EXPECT_EQ(recovery[0].type, kCommandEffect);
    EXPECT_EQ(recovery[0].a, 15);
    EXPECT_EQ(recovery[1].type, kCommandFrame);
    EXPECT_LE(recovery[1].a, kLastDynamicFrame);
    EXPECT_NE(recovery[1].a, kind(kKindPlayer).frame) << "its first frame streams in";
    EXPECT_EQ(recovery[2].type, kCommandDuration);
    EXPECT_EQ(recovery[2].a, 8);
    EXPECT_EQ(recovery[3].type, kCommandWait);
    EXPECT_EQ(recovery.back().type, kCommandState);
    EXPECT_EQ(recovery.back().a, kStatePlay);
}

// What every stunt package owes the shared machinery and the host.
TEST(SyntheticAirBumperPackage, KeepsTheGeneralRulesOfEveryStuntPackage) {
    for (int frame = 0; frame < kAirDynamicFrameCount; ++frame) {
        EXPECT_EQ(air().chunkCounts[static_cast<std::size_t>(frame)],
                  air().sprites[static_cast<std::size_t>(frame)].resource.size())
            << "frame " << frame;
    }
    // Duplicates collapse in the set, so equal sizes mean that no two entries share a column.
    const std::set<std::uint8_t> columns(air().hudColumns.begin(), air().hudColumns.end());
    EXPECT_EQ(columns.size(), air().hudColumns.size());
    for (std::size_t index = 1; index < air().script.size(); ++index) {
        const AnimationCommand& command = air().script[index];
        if (command.type == kCommandEffect) {
            EXPECT_GE(command.a, 0);
            EXPECT_LE(command.a, 25);
        }
        // A jump counts as an end here because it does not go on through `next`, which may then be
        // 0.
        const bool ends = command.type == kCommandEnd || command.type == kCommandState ||
                          command.type == kCommandRemove || command.type == kCommandJump;
        if (!ends) {
            EXPECT_GE(command.next, 1) << "command " << index;
        }
    }
}

// The crash sweep of the check suite, counted: with the level-1 course and
// the crash script as they are, 12 of the 64 starting phases reach a crash
// end while the crash animation still runs.
TEST(SyntheticAirBumperPackage, TheLevelOneCrashSweepDefersTwelvePhasesAndReturnsOften) {
    int deferredPhases = 0;
    int returns = 0;
    for (int phase = 0; phase < 64; ++phase) {
        AirBumperGame game(air(), font());
        game.start(1, 0);
        // Set after start(), so the chosen phase holds whatever start() does to the counter.
        game.frameCounter = phase;
        AirBumperEntity& craft = game.playerSlot();
        bool deferred = false;
        bool recovering = false;
        for (int update = 0; update < 12000 && !game.hasResult(); ++update) {
            // The state is kept from before the tick because the sweep counts changes, not states:
            // crash to scripted opens a recovery, and the next arrival in play closes it as one
            // return. recoveryPending is read in the very tick of the change.
            const std::int32_t before = craft.behaviourState;
            // The turns last 24 ticks. Updates 0 to 23 give 17 + 1 = 18, A+Left, and updates 24 to
            // 47 give 17 + 0 = 17, A+Right. Another rhythm would move the crashes and with them
            // the pinned count of 12.
            tick(game, 17 + (((update + 24) / 24) & 1));
            if (before == kStateCrash && craft.behaviourState == kStateScripted) {
                recovering = true;
                deferred = deferred || game.recoveryPending;
            } else if (recovering && craft.behaviourState == kStatePlay) {
                recovering = false;
                ++returns;
            }
        }
        ASSERT_TRUE(game.hasResult()) << "phase " << phase;
        EXPECT_EQ(game.scriptFaults, 0);
        if (deferred) ++deferredPhases;
    }
    // Recorded ahead of the expectations, so the test report carries both counts even when one is
    // off.
    RecordProperty("deferred_phases", deferredPhases);
    RecordProperty("returns", returns);
    EXPECT_EQ(deferredPhases, 12);
    EXPECT_GE(returns, 64);
}

// A zig-zag of A+Right and A+Left in turns of 120 ticks, as the check
// suite's steering replay, played twice on every course.
TEST(SyntheticAirBumperPackage, EveryCoursePlaysToTheSameResultTwice) {
    for (int difficulty = 0; difficulty < kAirLevelCount; ++difficulty) {
        std::array<AirBumperGame, 2> games{AirBumperGame(air(), font()), AirBumperGame(air(), font())};
        std::array<int, 2> ticks{};
        for (std::size_t run = 0; run < games.size(); ++run) {
            AirBumperGame& game = games[run];
            game.start(difficulty, 0);
            while (!game.hasResult() && ticks[run] < 12000) {
                tick(game, 17 + ((ticks[run] / 120) & 1));
                ++ticks[run];
            }
            // Drawn after the last tick, so the pixel comparison below sees the final state of
            // both games.
            game.render(true);
        }
        SCOPED_TRACE(::testing::Message() << "difficulty " << difficulty);
        // A game stopped by the 12000-tick limit still has result 0 and fails here, before two
        // unfinished games could pass as equal.
        ASSERT_NE(games[0].result, 0);
        EXPECT_EQ(games[0].scriptFaults, 0);
        EXPECT_EQ(ticks[1], ticks[0]);
        EXPECT_EQ(games[1].result, games[0].result);
        EXPECT_EQ(games[1].pay, games[0].pay);
        EXPECT_EQ(games[1].frame.pixels, games[0].frame.pixels);
    }
}

}  // namespace
}  // namespace quorvel::tools
