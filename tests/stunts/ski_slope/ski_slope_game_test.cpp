/*
 * Drives the Ski Slope game through start, tick and single calls such as updateEntity, then
 * compares its public fields. The start tests build a game directly, while most later ones use
 * SkiScene, whose skier is already past the intro and whose placements are cleared, so that a test
 * adds just what it needs. Tests that call updateEntity or stepResultCountdown themselves isolate
 * one step; those that call tick see the steps act together. Entities, camera, countdown and
 * transfer all live in the game object, and the last test relies on this when it copies a running
 * game.
 */
#include "stunts/ski_slope/ski_slope_game.h"

#include <gtest/gtest.h>

#include "ski_slope_fixture.h"
#include "tools/synthetic/ski_slope_makers.h"

namespace quorvel::ski_slope {
namespace {

using testing::countKind;
using testing::rootIndex;
using testing::SkiScene;
using testing::syntheticRoofJump;
using testing::syntheticSkiSlope;
using tools::ski_slope_writer::kKindBonus;

TEST(SkiSlopeStart, ConstructedGamesAreNotStarted) {
    // Only the constructor has run, so these are the resting values: an effect request of -1 asks
    // for nothing, and a placement index of -1 ties a slot to no placement.
    const SkiSlopeGame game(syntheticSkiSlope(), syntheticRoofJump());
    EXPECT_EQ(game.started, 0);
    EXPECT_EQ(game.effectRequest, -1);
    EXPECT_EQ(game.resultCountdown, 64);
    EXPECT_EQ(game.cameraCrossedBoundary, 1);
    for (const SkiSlopeEntity& slot : game.entities) {
        EXPECT_EQ(slot.active, 0);
        EXPECT_EQ(slot.scriptEnded, 1);
        EXPECT_EQ(slot.collisionClass, kNoCollision);
        EXPECT_EQ(slot.placementIndex, -1);
    }
}

TEST(SkiSlopeStart, ResetsEveryCounterAndPutsTheSkierAboveTheCourse) {
    SkiSlopeGame game(syntheticSkiSlope(), syntheticRoofJump());
    game.start(1, 0);
    // Ten seconds' worth of mixed input, if counted at 60 updates a second, leaves many fields
    // away from their starting values, so that the second start has something to reset.
    for (int update = 0; update < 600; ++update) tick(game, update % 50 < 25 ? kButtonLeft : kButtonRight | kButtonA);
    // Set by hand because the play above may not have reached these states; the restart must clear
    // them all the same.
    game.inTunnel = 1;
    game.hazardPending = 1;
    game.pay = 77;
    game.flagsCollected = 3;
    game.paused = 1;

    // Both arguments are out of range on purpose. Difficulty 9 ends up as 3 and, further down, -2
    // as 0. The player number is not clamped in the same way: 3 becomes 1, but 2 becomes 0.
    game.start(9, 3);
    const SkiLevel& level = syntheticSkiSlope().levels[3];
    EXPECT_EQ(game.difficulty, 3);
    EXPECT_EQ(game.player, 1);
    EXPECT_EQ(game.cameraX, level.startCameraX);
    EXPECT_EQ(game.cameraY, 0);
    EXPECT_EQ(game.displayCameraX, game.cameraX);
    EXPECT_EQ(game.displayCameraY, 0);
    // Differs from the camera's 0 so that the first display update still sees a crossing.
    EXPECT_EQ(game.previousCameraY, 128);
    EXPECT_EQ(game.cameraCrossedBoundary, 1);
    const SkiSlopeEntity& figure = game.skier();
    EXPECT_EQ(figure.kind, kKindSkier);
    // 1024 units are 64 pixels, the skier's distance from the left edge of the screen; the sum
    // wraps at 16 bits.
    EXPECT_EQ(figure.x, (level.startCameraX + 1024) & 0xFFFF);
    // This is -256 in 16 bits, which puts the skier 16 pixels above the top of the course.
    EXPECT_EQ(figure.y, 0xFF00);
    EXPECT_EQ(figure.behaviourState, kStateIntro);
    for (std::size_t slot = 1; slot < 16; ++slot) EXPECT_EQ(game.entities[slot].active, 0);
    EXPECT_EQ(game.seconds, level.seconds);
    EXPECT_EQ(game.flagsLeft, level.flagTotal);
    // Integer division rounds down, so a course with an odd number of flags requires the smaller
    // half.
    EXPECT_EQ(game.flagsRequired, level.flagTotal / 2);
    EXPECT_EQ(game.placements.size(), level.placements.size());
    for (const Placement& placement : game.placements) EXPECT_EQ(placement.spawned, 0);
    for (const std::int32_t value :
         {game.pay, game.flagsCollected, game.framesIntoSecond, game.frameCounter, game.jumpImpulse, game.returnX,
          game.returnY, game.result, game.pendingResult, game.scriptFaults, game.transfer.state,
          game.transfer.chunksLeft, game.placementCursor, game.hudCursor, game.heldButtons, game.previousButtons}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(game.hazardPending, 0);
    EXPECT_EQ(game.inTunnel, 0);
    EXPECT_EQ(game.paused, 0);
    EXPECT_EQ(game.started, 1);
    EXPECT_EQ(game.resultCountdown, 64);
    EXPECT_EQ(game.banks.active, 0);
    const SpriteResource& skierPixels = game.data->sprites[static_cast<std::size_t>(figure.frame)].resource;
    // Asserted because the next line reads the first chunk, which an empty resource would not
    // have.
    ASSERT_FALSE(skierPixels.empty());
    EXPECT_EQ(game.banks.banks[0][0], skierPixels[0]);
    // All seven staged tiles are in their columns at once.
    EXPECT_EQ(game.hudLine[game.data->hudColumns[0]], 248);
    // The digit tiles start at 246 and the tens come before the units: 45 seconds would show tiles
    // 250 and 251.
    EXPECT_EQ(game.hudLine[game.data->hudColumns[5]], 246 + level.seconds / 10);
    EXPECT_EQ(game.hudLine[game.data->hudColumns[6]], 246 + level.seconds % 10);
    EXPECT_EQ(game.preparedSprites.next, 0);
    EXPECT_EQ(game.preparedSprites.step, 1);

    game.start(-2, 2);
    EXPECT_EQ(game.difficulty, 0);
    EXPECT_EQ(game.player, 0);
}

TEST(SkiSlopeStart, AStartingFrameLargerThanABankIsAPackageFault) {
    SkiSlopeData data = syntheticSkiSlope();
    // The loader already refuses ten chunks, but this data goes to the game without being loaded,
    // so start has to make its own check when it fills the bank.
    data.sprites[kFrameSkiing].resource.resize(14);
    SkiSlopeGame game(data, syntheticRoofJump());
    EXPECT_EQ(testing::thrownText<std::runtime_error>([&] { game.start(0, 0); }),
              "Sprite resource exceeds its buffer.");
}

// The first tick only ends the intro; the first display update and, while
// the camera stays put, the second skip their chunk step.
TEST(SkiSlopeTick, TheIntroTickMovesNothingAndTheFirstDisplayUpdatesSkipTheirChunks) {
    SkiSlopeGame game(syntheticSkiSlope(), syntheticRoofJump());
    game.start(0, 0);
    game.placements.clear();
    // A transfer is planted with four chunks to go, so that a skipped step leaves 4 and a step
    // that runs shows up in the count.
    game.transfer = ChunkTransfer{kTransferRunning, 4, kFrameTakeOff, 0};
    tick(game, 0);
    EXPECT_EQ(game.skier().behaviourState, kStateSkiing);
    EXPECT_EQ(game.skier().y, 0xFF00);
    EXPECT_EQ(game.framesIntoSecond, 0);
    EXPECT_EQ(game.transfer.chunksLeft, 4);
    EXPECT_EQ(game.cameraCrossedBoundary, 1);  // 0 against the remembered 128
    EXPECT_EQ(game.previousCameraY, 0);
    tick(game, 0);
    EXPECT_EQ(game.transfer.chunksLeft, 4);
    // The results fit a chunk step that goes by the flag left from the update before. Start and
    // the first tick both leave 1, so the first two ticks skip; the second tick leaves 0, and the
    // third moves all four chunks.
    EXPECT_EQ(game.cameraCrossedBoundary, 0);
    tick(game, 0);
    EXPECT_EQ(game.transfer.chunksLeft, 0);
}

// A decided result counts down from the deciding tick; once it is final the
// tick does nothing but clear the effect request.
TEST(SkiSlopeTick, TheResultBecomesFinal63TicksAfterTheDecidingOne) {
    SkiScene scene;
    // This direct call counts as the deciding step and takes the countdown from 64 to 63. The 62
    // ticks that follow bring it to 1, and the next one reaches 0 and makes the result final.
    scene.game.stepResultCountdown(kSkiResultFinished);
    EXPECT_EQ(scene.game.pendingResult, kSkiResultFinished);
    EXPECT_EQ(scene.skier().behaviourState, kStateCountdown);
    EXPECT_EQ(scene.game.resultCountdown, 63);
    for (int update = 0; update < 62; ++update) tick(scene.game, 0);
    EXPECT_EQ(scene.game.result, 0);
    tick(scene.game, 0);
    EXPECT_EQ(scene.game.result, kSkiResultFinished);
    const std::int32_t counter = scene.game.frameCounter;
    // A request is planted by hand to show that a tick after the final result still clears it,
    // while the unchanged frame counter shows that the rest of the update is skipped.
    scene.game.effectRequest = 5;
    tick(scene.game, kButtonA);
    EXPECT_EQ(scene.game.effectRequest, -1);
    EXPECT_EQ(scene.game.frameCounter, counter);
}

TEST(SkiSlopeTick, SeveralDecisionsInOneTickEachCountAndTheLastCodeWins) {
    SkiScene scene;
    // With 2 left, the first call brings the countdown to 1 and the second to 0. The result then
    // takes the code of the second call, not that of the first.
    scene.game.resultCountdown = 2;
    scene.game.stepResultCountdown(kSkiResultFinished);
    EXPECT_EQ(scene.game.result, 0);
    scene.game.stepResultCountdown(kSkiResultTimeUp);
    EXPECT_EQ(scene.game.result, kSkiResultTimeUp);
}

// ---- Placements and the sprite list.

TEST(SkiSlopePlacements, SpawnFromTwoRowsAboveTheCameraToElevenBelowComparedAsBytes) {
    struct Case {
        std::int32_t cameraRow;
        std::int32_t placementRow;
        bool near;
    };
    // The expected values follow from comparing, as bytes, the placement row plus 2 with the
    // camera row and the camera row plus 14. Row 254 plus 2 wraps to 0 and is near camera row 0.
    // At camera row 241 the upper limit is 255, but at 242 it wraps to 0 and no row can lie below
    // it.
    for (const Case& c : {Case{0, 254, true}, Case{0, 253, false}, Case{0, 11, true}, Case{0, 12, false},
                          Case{10, 8, true}, Case{10, 7, false}, Case{10, 21, true}, Case{10, 22, false},
                          // Near the end of the rows the window wraps and nothing is near.
                          Case{241, 250, true}, Case{242, 250, false}, Case{245, 250, false}}) {
        SkiScene scene;
        // The odd 100 here and the 200 in the placement lie within a row, so the outcome must not
        // change with them.
        scene.game.cameraY = c.cameraRow * 256 + 100;
        const Placement placement{kKindFlagTen, 0, c.placementRow * 256 + 200, 0, 0};
        EXPECT_EQ(SkiSlopeGame::Traits::placementNear(scene.game, placement), c.near)
            << c.cameraRow << " / " << c.placementRow;
    }
}

TEST(SkiSlopePlacements, ATickSpawnsNearPlacementsWithTheirIndex) {
    SkiScene scene;
    const std::int32_t x = scene.skier().x;
    // The scene puts the camera in row 39, so the placements fall in rows 44, 59 and 40. The
    // window reaches from 37 to 50 and leaves out the second.
    const std::int32_t row = scene.game.cameraY >> 8;
    scene.game.placements = {Placement{kKindFlagTen, x, (row + 5) * 256, 0, 0},
                             Placement{kKindFlagFive, x, (row + 20) * 256, 0, 0},
                             Placement{kKindTrap, x + 2048, (row + 1) * 256, 0, 0}};
    tick(scene.game, 0);
    EXPECT_EQ(scene.game.placements[0].spawned, 1);
    EXPECT_EQ(scene.game.placements[1].spawned, 0);
    EXPECT_EQ(scene.game.placements[2].spawned, 1);
    EXPECT_EQ(scene.slot(1).kind, kKindFlagTen);
    // Slot 0 is the skier's, so new entities begin at slot 1. The stored index is the position in
    // the placement list and not a count of spawns, which is why slot 2 holds index 2.
    EXPECT_EQ(scene.slot(1).placementIndex, 0);
    EXPECT_EQ(scene.slot(2).kind, kKindTrap);
    EXPECT_EQ(scene.slot(2).placementIndex, 2);
}

// Screen positions wrap at 16 bits on both axes, so an entity just past the
// wrap is drawn beside a camera near its end; hidden entities are skipped.
TEST(SkiSlopeSprites, PositionsWrapAndHiddenEntitiesAreSkipped) {
    SkiScene scene;
    // Empties all slots, the skier's included, so the used sprite slots counted below can come
    // from the flag alone.
    scene.game.entities.fill(SkiSlopeEntity{});
    scene.game.cameraX = 65500;
    scene.game.cameraY = 0;
    const int flag = scene.spawn(kKindFlagTen, 100, 40 * 16);
    const SpritePosition at = stuntSpritePosition(scene.game, scene.slot(flag));
    // The camera is first rounded down to a whole pixel, from 65500 to 65488. The difference wraps
    // to 148, and dividing by 16 puts the flag at pixel 9.
    EXPECT_EQ(at.drawX, (100 - (65500 & 0xFFF0) + 0x10000) / 16);
    EXPECT_EQ(at.drawY, 40);
    buildSpriteList(scene.game);
    EXPECT_EQ(scene.slot(flag).offScreen, 0);
    int used = 0;
    for (const SpriteSlot& slot : scene.game.preparedSprites.slots) used += slot.used;
    EXPECT_GT(used, 0);
    scene.slot(flag).attributes |= kAttributeHidden;
    // The list has to be built again for the attribute to show, and the count of 0 also proves
    // that a rebuild drops the sprites of the previous one.
    buildSpriteList(scene.game);
    used = 0;
    for (const SpriteSlot& slot : scene.game.preparedSprites.slots) used += slot.used;
    EXPECT_EQ(used, 0);
}

// ---- Behaviour states.

TEST(SkiSlopeBehaviour, ScriptedStatesStartTheirRoots) {
    struct Case {
        std::int32_t state;
        bool scriptEnded;
        std::int32_t expectedState;
        int expectedRoot;  // -1: the script position is untouched
    };
    // The start-once state hands over to the scripted state whether or not the old script has
    // ended, but it starts its root only after an end. The loop states keep their state, so they
    // can start their root again each time the script ends.
    for (const Case& c :
         {Case{kStateStartOnce, true, kStateScripted, kRootOnce}, Case{kStateStartOnce, false, kStateScripted, -1},
          Case{kStateLoopFirst, true, kStateLoopFirst, kRootLoopFirst},
          Case{kStateLoopFirst, false, kStateLoopFirst, -1},
          Case{kStateLoopSecond, true, kStateLoopSecond, kRootLoopSecond},
          Case{kStateScripted, true, kStateScripted, -1}}) {
        SkiScene scene;
        const int slot = scene.spawn(kKindBonus, scene.skier().x, scene.skier().y + 2048);
        SkiSlopeEntity& entity = scene.slot(slot);
        entity.behaviourState = c.state;
        entity.scriptEnded = c.scriptEnded ? 1 : 0;
        // Position 1 with a wait of 5 serves as a marker: a script still running spends the update
        // on its wait and stays at 1, so any other position means that a root was started.
        entity.scriptPosition = 1;
        entity.wait = 5;  // a running script only counts its wait down
        scene.game.updateEntity(slot);
        EXPECT_EQ(entity.behaviourState, c.expectedState) << c.state;
        EXPECT_EQ(entity.scriptPosition, c.expectedRoot >= 0 ? rootIndex(scene.game, c.expectedRoot) : 1) << c.state;
    }
}

TEST(SkiSlopeBehaviour, CountdownStatesStepTheSharedCountdown) {
    SkiScene scene;
    const int helper = scene.spawn(kKindBonus, scene.skier().x, scene.skier().y + 2048);
    // The helper is not the skier, yet its end-of-run state passes on the pending result, moves
    // the skier into the countdown state and takes the shared counter from 3 to 2.
    scene.slot(helper).behaviourState = kStateEndRun;
    scene.game.pendingResult = kSkiResultFinishShort;
    scene.game.resultCountdown = 3;
    scene.game.updateEntity(helper);
    EXPECT_EQ(scene.skier().behaviourState, kStateCountdown);
    EXPECT_EQ(scene.game.resultCountdown, 2);
    scene.slot(helper).behaviourState = kStateCountdown;
    // Two entities now count in the same tick, so the counter goes from 2 to 0 at once and the
    // pending code becomes the result.
    tick(scene.game, 0);  // the skier and the helper each count
    EXPECT_EQ(scene.game.resultCountdown, 0);
    EXPECT_EQ(scene.game.result, kSkiResultFinishShort);
}

// The skier's own states are left to the skier: another entity put into
// them stands still, and an intro state passes on to skiing untouched.
TEST(SkiSlopeBehaviour, OtherSlotsInTheSkiersStatesStandStill) {
    for (const std::int32_t state : {kStateSkiing, kStateAirborne, kStateTrapFall, kStateTrapReturn}) {
        SkiScene scene;
        const int slot = scene.spawn(kKindBonus, scene.skier().x, scene.skier().y + 2048);
        scene.slot(slot).behaviourState = state;
        // A full copy of the game serves as the reference, so the skier, the camera and the clock
        // can be compared along with the entity itself.
        const SkiSlopeGame before = scene.game;
        // Written straight into the field because updateEntity takes no buttons. A left press
        // would give the entity a reason to move if it were handled like the skier.
        scene.game.heldButtons = kButtonLeft;
        scene.game.updateEntity(slot);
        EXPECT_EQ(scene.slot(slot).x, before.entities[static_cast<std::size_t>(slot)].x) << state;
        EXPECT_EQ(scene.slot(slot).y, before.entities[static_cast<std::size_t>(slot)].y) << state;
        EXPECT_EQ(scene.skier().y, before.skier().y) << state;
        EXPECT_EQ(scene.game.cameraY, before.cameraY) << state;
        EXPECT_EQ(scene.game.framesIntoSecond, before.framesIntoSecond) << state;
    }
    SkiScene scene;
    scene.skier().behaviourState = kStateIntro;
    const std::int32_t y = scene.skier().y;
    // Updates the skier's slot alone, without a tick, so the change of state comes from the
    // entity's own update.
    scene.game.updateEntity(kPlayerSlot);
    EXPECT_EQ(scene.skier().behaviourState, kStateSkiing);
    EXPECT_EQ(scene.skier().y, y);
}

// ---- Copies.

TEST(SkiSlopeCopies, ACopyPlaysOnIndependently) {
    SkiSlopeGame game(syntheticSkiSlope(), syntheticRoofJump());
    game.start(2, 0);
    for (int update = 0; update < 300; ++update) tick(game, update % 40 < 20 ? kButtonLeft : kButtonRight);
    // Taken in mid-run so that the entities, scripts and placements are in use. Given the same
    // input, both games must then stay equal, which fails if part of the state is left out of the
    // copy.
    SkiSlopeGame copy = game;
    for (int update = 0; update < 200; ++update) {
        tick(game, kButtonDown);
        tick(copy, kButtonDown);
    }
    EXPECT_EQ(copy.skier().x, game.skier().x);
    EXPECT_EQ(copy.skier().y, game.skier().y);
    EXPECT_EQ(copy.cameraY, game.cameraY);
    const SkiSlopeGame frozen = copy;
    // Only the original goes on. Any change in the copy would mean that the two share something
    // that can be written, such as the placement list.
    for (int update = 0; update < 100; ++update) tick(game, kButtonRight);
    EXPECT_EQ(copy.skier().x, frozen.skier().x);
    EXPECT_EQ(copy.placementCursor, frozen.placementCursor);
    for (std::size_t index = 0; index < copy.placements.size(); ++index) {
        EXPECT_EQ(copy.placements[index].spawned, frozen.placements[index].spawned);
    }
    // Guards the comparisons above: they would hold trivially if the original had stood still as
    // well.
    EXPECT_NE(game.frameCounter, copy.frameCounter);
}

}  // namespace
}  // namespace quorvel::ski_slope
