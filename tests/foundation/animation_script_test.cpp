/*
 * Exercises the interpreter that moves and changes roof jump entities by small command scripts,
 * together with the functions that spawn entities, start scripts and set frames. A test builds a
 * package of linked commands, spawns an entity with that script and calls runEntityScript, which
 * runs commands until one of them yields, blocks, ends the script or causes a fault. Progress
 * lives in the entity (position, wait, loop count, ended flag), while effect requests, the frame
 * transfer and the fault count belong to the game. Later calls resume from the stored position.
 */
#include "foundation/animation_script.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "roof_jump_fixture.h"
#include "test_support.h"

namespace quorvel::roof_jump {
namespace {

using testing::command;
using testing::ScriptedPackage;
using testing::spawnScripted;

TEST(AnimationScript, AFrameWaitRerunsEverythingSinceTheLastStoredPosition) {
    // The third argument of a command is the index of its successor within this list, and -1 means
    // that it has none. The tests compare against package.first because the stored positions are
    // places in the whole command table.
    const ScriptedPackage package{
        command(kCommandWait, 0, 1),                        // stores position 1
        command(kCommandMoveX, 16, 2),                      // re-run on every blocked call
        command(kCommandEffect, 7, 3),                      // re-run as well
        command(kCommandFrame, testing::kFrameWalking, 4),  // a dynamic frame other than the current one
        command(kCommandState, kStateClouds, -1),
    };
    RoofJumpGame game(package.data);
    const int slot = spawnScripted(game);
    RoofJumpEntity& entity = game.entities[static_cast<std::size_t>(slot)];
    const int startX = entity.x;

    runEntityScript(game, slot);  // the wait of duration 0 stores position 1
    EXPECT_EQ(entity.scriptPosition, package.first + 1);
    for (int call = 1; call <= 3; ++call) {
        // Cleared before the call, so that a 7 afterwards proves that the effect command ran
        // again.
        game.effectRequest = -1;
        runEntityScript(game, slot);
        // The blocked frame command does not store its own position. The next call starts at
        // position 1 again and adds another 16, giving 16, 32 and 48 in total.
        EXPECT_EQ(entity.x, startX + 16 * call) << "call " << call;
        EXPECT_EQ(game.effectRequest, 7);
        EXPECT_EQ(entity.frame, testing::kFrameWalking);
        EXPECT_EQ(entity.waitingForFrame, 1);
        EXPECT_EQ(entity.scriptEnded, 0);
    }
    game.transfer.state = kTransferCompleted;
    entity.frame = testing::kFrameTakeOff;  // the wait ends without setting the frame again
    runEntityScript(game, slot);
    // The call that ends the wait also starts from the stored position, so the move runs a fourth
    // time: 4 * 16 = 64.
    EXPECT_EQ(entity.x, startX + 64);
    EXPECT_EQ(entity.frame, testing::kFrameTakeOff);
    EXPECT_EQ(entity.waitingForFrame, 0);
    EXPECT_EQ(entity.behaviourState, kStateClouds);
    EXPECT_EQ(entity.scriptEnded, 1);
    EXPECT_EQ(game.scriptFaults, 0);
}

TEST(AnimationScript, FramesBeyondTheDynamicOnesAndTheCurrentFrameDoNotWait) {
    // Four commands finish in a single call here, since none of these frames has to wait for a
    // transfer.
    const ScriptedPackage package{
        command(kCommandFrame, testing::kFrameSparkleSmall, 1),
        command(kCommandFrame, testing::kFrameSparkleSmall, 2),
        command(kCommandFrame, testing::kFrameBalcony, 3),
        command(kCommandState, kStateObstacle, -1),
    };
    RoofJumpGame game(package.data);
    const int slot = spawnScripted(game);
    runEntityScript(game, slot);
    const RoofJumpEntity& entity = game.entities[static_cast<std::size_t>(slot)];
    EXPECT_EQ(entity.frame, testing::kFrameBalcony);
    EXPECT_EQ(entity.behaviourState, kStateObstacle);
    EXPECT_EQ(entity.waitingForFrame, 0);

    // The current dynamic frame is set again and the script goes on.
    const ScriptedPackage same{command(kCommandFrame, testing::kFrameStanding, 1),
                               command(kCommandState, kStateOnRoof, -1)};
    RoofJumpGame other(same.data);
    // A new player already shows the standing frame, so the frame command below asks for the
    // current one and has nothing to wait for.
    const int player = spawnEntity(other, kKindPlayer, 5000, 500, -1);
    startEntityScript(other, player, 0, true);
    runEntityScript(other, player);
    EXPECT_EQ(other.entities[0].behaviourState, kStateOnRoof);
}

// One row of the parameterised test: the script to run and the checks on the game and the entity
// after a single call.
struct CommandCase {
    const char* name;
    std::vector<AnimationCommand> commands;
    std::function<void(const RoofJumpGame&, const RoofJumpEntity&)> check;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the case name in
// failure messages.
void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

class AnimationCommands : public ::testing::TestWithParam<CommandCase> {};

// Each case runs root 0 once on an entity at (5000, 4000) with attributes 0x14.
TEST_P(AnimationCommands, ChangeTheEntity) {
    const ScriptedPackage package(GetParam().commands);
    RoofJumpGame game(package.data);
    // Set to -1 so that a request made by the script can be told from the starting value.
    game.effectRequest = -1;
    const int slot = spawnScripted(game, testing::kKindFlowerPot);
    runEntityScript(game, slot);
    EXPECT_EQ(game.scriptFaults, 0);
    GetParam().check(game, game.entities[static_cast<std::size_t>(slot)]);
}

// In several cases a move by 100 stands where the script must not arrive, so an unchanged x proves
// that it was skipped. The flips case starts with bit 0x20 clear and goes on, off, on, off, on,
// off, on, which leaves 0x14 | 0x20.
INSTANTIATE_TEST_SUITE_P(
    Types, AnimationCommands,
    ::testing::Values(
        CommandCase{"end",
                    {command(kCommandEnd, 0, -1)},
                    [](const RoofJumpGame&, const RoofJumpEntity& e) { EXPECT_EQ(e.scriptEnded, 1); }},
        CommandCase{"wait stores next and loads the duration",
                    {command(kCommandDuration, 5, 1), command(kCommandWait, 0, 2), command(kCommandEnd, 0, -1)},
                    [](const RoofJumpGame&, const RoofJumpEntity& e) {
                        // The wait copies the duration into the countdown and leaves the call, so
                        // the end command behind it has not run yet.
                        EXPECT_EQ(e.wait, 5);
                        EXPECT_EQ(e.duration, 5);
                        EXPECT_EQ(e.scriptEnded, 0);
                    }},
        CommandCase{"moves in sixteenths and in pixels",
                    {command(kCommandMoveX, -5, 1), command(kCommandMoveY, 7, 2), command(kCommandMoveXPixels, 2, 3),
                     command(kCommandMoveYPixels, -3, 4), command(kCommandEnd, 0, -1)},
                    [](const RoofJumpGame&, const RoofJumpEntity& e) {
                        // A pixel is 16 units: 2 pixels add 32 to x, and -3 pixels take 48 from y.
                        EXPECT_EQ(e.x, 5000 - 5 + 32);
                        EXPECT_EQ(e.y, 4000 + 7 - 48);
                    }},
        CommandCase{"flips",
                    {command(kCommandToggleFlip, 0, 1), command(kCommandToggleFlip, 0, 2),
                     command(kCommandSetFlip, 0, 3), command(kCommandToggleFlip, 0, 4), command(kCommandSetFlip, 0, 5),
                     command(kCommandClearFlip, 0, 6), command(kCommandToggleFlip, 0, 7), command(kCommandEnd, 0, -1)},
                    [](const RoofJumpGame&, const RoofJumpEntity& e) { EXPECT_EQ(e.attributes, 0x14 | 0x20); }},
        CommandCase{"jump skips commands",
                    {command(kCommandJump, 2, 1), command(kCommandMoveX, 100, 2), command(kCommandEnd, 0, -1)},
                    [](const RoofJumpGame&, const RoofJumpEntity& e) { EXPECT_EQ(e.x, 5000); }},
        CommandCase{"state ends the script",
                    {command(kCommandState, kStateBalcony, 1), command(kCommandMoveX, 100, -1)},
                    [](const RoofJumpGame&, const RoofJumpEntity& e) {
                        EXPECT_EQ(e.behaviourState, kStateBalcony);
                        EXPECT_EQ(e.scriptEnded, 1);
                        // The state command names a successor, yet the move there must not run.
                        EXPECT_EQ(e.x, 5000);
                    }},
        CommandCase{"remove",
                    {command(kCommandRemove, 0, 1), command(kCommandMoveX, 100, -1)},
                    [](const RoofJumpGame&, const RoofJumpEntity& e) {
                        EXPECT_EQ(e.active, 0);
                        EXPECT_EQ(e.scriptEnded, 1);
                    }},
        CommandCase{"hidden toggles the byte, not the attribute",
                    {command(kCommandToggleHidden, 0, 1), command(kCommandEnd, 0, -1)},
                    [](const RoofJumpGame&, const RoofJumpEntity& e) {
                        // Spawning takes this byte from the hidden attribute of the kind. The
                        // toggle changes the byte and leaves the attribute bit as it was.
                        EXPECT_EQ(e.parameters.hidden, 1);
                        EXPECT_EQ(e.attributes & kAttributeHidden, 0);
                    }},
        CommandCase{"spawn at an offset without a placement",
                    {command(kCommandSpawn, 32, 1, -48, kKindBalcony), command(kCommandEnd, 0, -1)},
                    [](const RoofJumpGame& g, const RoofJumpEntity&) {
                        const RoofJumpEntity& spawned = g.entities[1];
                        EXPECT_EQ(spawned.active, 1);
                        EXPECT_EQ(spawned.kind, kKindBalcony);
                        // Spawn offsets are in sixteenths like the entity's own position, not in
                        // pixels: 5000 + 32 and 4000 - 48.
                        EXPECT_EQ(spawned.x, 5032);
                        EXPECT_EQ(spawned.y, 3952);
                        EXPECT_EQ(spawned.placementIndex, -1);
                    }},
        CommandCase{"jump phase and effect",
                    {command(kCommandStunt, 0, 1), command(kCommandEffect, 12, 2), command(kCommandEnd, 0, -1)},
                    [](const RoofJumpGame& g, const RoofJumpEntity&) {
                        EXPECT_EQ(g.jumpPhase, 1);
                        EXPECT_EQ(g.effectRequest, 12);
                    }},
        CommandCase{"loop start remembers the body",
                    {command(kCommandLoopStart, 3, 1), command(kCommandMoveX, 1, 2), command(kCommandLoop, 0, 3),
                     command(kCommandEnd, 0, -1)},
                    [](const RoofJumpGame& g, const RoofJumpEntity& e) {
                        // The loop command leaves the call after sending the script back, so one
                        // call makes one pass: the count falls from 3 to 2 and the position is the
                        // start of the body.
                        EXPECT_EQ(e.x, 5001);
                        EXPECT_EQ(e.loopCount, 2);
                        EXPECT_EQ(e.loopTarget, e.scriptPosition);
                        EXPECT_EQ(g.scriptFaults, 0);
                    }}),
    testing::caseName);

TEST(AnimationScript, LoopsRunTheirCountAndAZeroCountRuns256Times) {
    // A count of 0 stands for 256 passes, not for none. The limit of 1000 calls below keeps a loop
    // that fails to end from hanging the test.
    for (const auto& [count, passes] : {std::pair{3, 3}, std::pair{1, 1}, std::pair{0, 256}}) {
        const ScriptedPackage package{command(kCommandLoopStart, count, 1), command(kCommandMoveX, 1, 2),
                                      command(kCommandLoop, 0, 3), command(kCommandEnd, 0, -1)};
        RoofJumpGame game(package.data);
        const int slot = spawnScripted(game);
        const RoofJumpEntity& entity = game.entities[static_cast<std::size_t>(slot)];
        int calls = 0;
        while (entity.scriptEnded == 0 && calls < 1000) {
            runEntityScript(game, slot);
            ++calls;
        }
        EXPECT_EQ(entity.x - 5000, passes) << "count " << count;
        // The loop command leaves the call after the last pass too, so the end command needs a
        // call of its own: 4 calls for 3 passes and 257 for 256.
        EXPECT_EQ(calls, passes + 1) << "count " << count;
    }
}

TEST(AnimationScript, The256thContinuingCommandRunsBeforeTheFault) {
    struct Case {
        const char* name;
        std::vector<AnimationCommand> commands;
        // The distance equals the number of moves that ran, as each adds 1 to x.
        int moved;
    };
    // A move that continues at itself runs 256 times; a move and a jump, 128 rounds.
    for (const Case& c :
         {Case{"move to itself", {command(kCommandMoveX, 1, 0)}, 256},
          Case{"move and jump back", {command(kCommandMoveX, 1, 1), command(kCommandJump, 0, 0)}, 128}}) {
        const ScriptedPackage package(c.commands);
        RoofJumpGame game(package.data);
        const int slot = spawnScripted(game);
        const RoofJumpEntity& entity = game.entities[static_cast<std::size_t>(slot)];
        runEntityScript(game, slot);
        EXPECT_EQ(entity.x, 5000 + c.moved) << c.name;
        EXPECT_EQ(game.scriptFaults, 1) << c.name;
        EXPECT_EQ(entity.scriptEnded, 1) << c.name;
        // The 256th command has run and its successor is already stored. In both scripts that is
        // the first command again.
        EXPECT_EQ(entity.scriptPosition, package.first) << c.name;
        // The fault ended the script, so another call neither moves the entity nor counts a second
        // fault.
        runEntityScript(game, slot);
        EXPECT_EQ(game.scriptFaults, 1) << c.name;
        EXPECT_EQ(entity.x, 5000 + c.moved) << c.name;
    }
}

TEST(AnimationScript, BadPositionsAndTypesCountAFaultAndEndTheScript) {
    struct Case {
        const char* name;
        std::vector<AnimationCommand> commands;
        int movedBy;
    };
    // The first two scripts run their move before the fault shows up, so the 3 units stay. In the
    // third the jump itself leads outside the table and nothing has moved.
    for (const Case& c : {Case{"next 0", {command(kCommandMoveX, 3, -1)}, 3},
                          Case{"type 20", {command(kCommandMoveX, 3, 1), command(kCommandArmAction, 0, 2)}, 3},
                          Case{"past the table", {command(kCommandJump, 100000, 0)}, 0}}) {
        const ScriptedPackage package(c.commands);
        RoofJumpGame game(package.data);
        const int slot = spawnScripted(game);
        runEntityScript(game, slot);
        const RoofJumpEntity& entity = game.entities[static_cast<std::size_t>(slot)];
        EXPECT_EQ(game.scriptFaults, 1) << c.name;
        EXPECT_EQ(entity.scriptEnded, 1) << c.name;
        EXPECT_EQ(entity.x, 5000 + c.movedBy) << c.name;
    }
}

TEST(AnimationScript, AWaitingOrEndedScriptDoesNothing) {
    const ScriptedPackage package{command(kCommandMoveX, 1, 1), command(kCommandEnd, 0, -1)};
    RoofJumpGame game(package.data);
    const int slot = spawnScripted(game);
    RoofJumpEntity& entity = game.entities[static_cast<std::size_t>(slot)];
    // Each of the next two calls lowers the wait by one and runs no command, not even the call
    // that brings it to 0. The third call is the first to move the entity.
    entity.wait = 2;
    runEntityScript(game, slot);
    runEntityScript(game, slot);
    EXPECT_EQ(entity.x, 5000);
    EXPECT_EQ(entity.wait, 0);
    runEntityScript(game, slot);
    EXPECT_EQ(entity.x, 5001);
    runEntityScript(game, slot);
    EXPECT_EQ(entity.x, 5001);
    // Clearing the ended flag leaves the inactive slot as the reason why the script does not run.
    entity.scriptEnded = 0;
    entity.active = 0;
    runEntityScript(game, slot);
    EXPECT_EQ(entity.x, 5001);
}

TEST(EntitySpawning, FillsTheFirstFreeSlotFromTheKindRecord) {
    RoofJumpGame game(testing::syntheticRoofJump());
    game.entities[0].active = 1;
    game.entities[1].active = 1;
    // A reused slot must not pass its old countdown on to the new entity, which the check for a
    // wait of 0 below confirms.
    game.entities[2].wait = 9;  // left by an earlier entity
    const int slot = spawnEntity(game, kKindClouds, 6656, 0, 12);
    ASSERT_EQ(slot, 2);
    const RoofJumpEntity& clouds = game.entities[2];
    const EntityKind& kind = testing::syntheticRoofJump().kinds[kKindClouds];
    EXPECT_EQ(clouds.frame, kind.frame);
    EXPECT_EQ(clouds.behaviourState, kStateClouds);
    EXPECT_EQ(clouds.collisionClass, kNoCollision);
    EXPECT_EQ(clouds.placementIndex, 12);
    // A new entity counts as having finished its script. This lets startEntityScript take effect
    // later without being forced.
    EXPECT_EQ(clouds.scriptEnded, 1);
    EXPECT_EQ(clouds.wait, 0);
    // 0x1A00 is 6656, the x given to spawnEntity.
    EXPECT_EQ(clouds.parameters.cloudX[0], 0x1A00);
    // Only the low three bits of the parameter byte are used for the step.
    EXPECT_EQ(clouds.parameters.cloudStep[1], kind.parameters[6] & 7);
    EXPECT_EQ(clouds.parameters.linkSlot, -1);

    const RoofJumpEntity& player = game.entities[spawnEntity(game, kKindPlayer, 1, 2, -1)];
    // 0xF0 is 240, and 240 - 256 = -16. Read as unsigned it would give a positive speed.
    EXPECT_EQ(player.parameters.speedY, -16);  // 0xF0 as a signed byte
    EXPECT_EQ(player.parameters.posture, kPostureNeutral);
}

TEST(EntitySpawning, RefusesUnknownKindsAndAFullTable) {
    RoofJumpGame game(testing::syntheticRoofJump());
    // The valid kinds run from 0 to kRoofKindCount - 1, so the two calls test the first value
    // beyond each end.
    EXPECT_EQ(spawnEntity(game, kRoofKindCount, 0, 0, -1), -1);
    EXPECT_EQ(spawnEntity(game, -1, 0, 0, -1), -1);
    for (int i = 0; i < kEntitySlotCount; ++i) EXPECT_EQ(spawnEntity(game, testing::kKindTwinkle, i, 0, -1), i);
    // Slot i was spawned with x equal to i. The refused entity has x 99, so overwriting any slot
    // would show in the comparison.
    const auto before = game.entities;
    EXPECT_EQ(spawnEntity(game, testing::kKindTwinkle, 99, 0, -1), -1);
    for (int i = 0; i < kEntitySlotCount; ++i) EXPECT_EQ(game.entities[i].x, before[i].x);
}

TEST(EntitySpawning, TheHiddenByteComesFromTheKindAttribute) {
    RoofJumpData data = testing::syntheticRoofJump();
    // The bit is set on a local copy of the data and for one kind, so the balcony below serves as
    // the counterexample.
    data.kinds[testing::kKindTwinkle].attributes |= kAttributeHidden;
    RoofJumpGame game(data);
    EXPECT_EQ(game.entities[spawnEntity(game, testing::kKindTwinkle, 0, 0, -1)].parameters.hidden, 1);
    EXPECT_EQ(game.entities[spawnEntity(game, kKindBalcony, 0, 0, -1)].parameters.hidden, 0);
}

TEST(EntityScripts, StartOnlyWhenForcedOrEndedAndKeepTheWait) {
    RoofJumpGame game(testing::syntheticRoofJump());
    const int slot = spawnEntity(game, testing::kKindTwinkle, 0, 0, -1);
    RoofJumpEntity& entity = game.entities[static_cast<std::size_t>(slot)];
    // Set by hand after the spawn to show that starting a script leaves a running wait alone, so
    // the first command still has to sit it out.
    entity.wait = 4;
    startEntityScript(game, slot, kRootWalkRight, false);
    EXPECT_EQ(entity.scriptPosition, game.data->scriptRoots[kRootWalkRight]);
    EXPECT_EQ(entity.scriptEnded, 0);
    EXPECT_EQ(entity.wait, 4);
    // The script started above has not ended and this call is not forced, so the request is
    // dropped and the position stays at kRootWalkRight.
    startEntityScript(game, slot, kRootToUpright, false);
    EXPECT_EQ(entity.scriptPosition, game.data->scriptRoots[kRootWalkRight]);
    startEntityScript(game, slot, kRootToUpright, true);
    EXPECT_EQ(entity.scriptPosition, game.data->scriptRoots[kRootToUpright]);
    // kRoofScriptRoots is one past the last root. Forcing the start does not get round the range
    // check.
    EXPECT_EQ(testing::thrownText<std::out_of_range>([&] { startEntityScript(game, slot, kRoofScriptRoots, true); }),
              "vector");
}

TEST(EntityScripts, SettingAFrameStopsTheScriptAndKeepsTheLowAttributes) {
    RoofJumpGame game(testing::syntheticRoofJump());
    const int slot = spawnEntity(game, kKindAwning, 0, 0, -1);
    RoofJumpEntity& entity = game.entities[static_cast<std::size_t>(slot)];
    entity.attributes = 0xFF;
    entity.scriptEnded = 0;
    entity.waitingForFrame = 1;
    setEntityFrame(game, slot, kFrameAwningDone, 0x20);
    EXPECT_EQ(entity.frame, kFrameAwningDone);
    // The low five bits, 0x1F, survive. Bits 6 and 7 are dropped because the new value 0x20 does
    // not contain them, which leaves 0x3F.
    EXPECT_EQ(entity.attributes, 0x3F);
    // The running script is stopped and the pending frame wait dropped with it, so a later script
    // call does not change the frame that was just set.
    EXPECT_EQ(entity.scriptEnded, 1);
    EXPECT_EQ(entity.waitingForFrame, 0);
}

}  // namespace
}  // namespace quorvel::roof_jump
