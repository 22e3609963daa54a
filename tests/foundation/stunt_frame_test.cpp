/*
 * Tests one game update around its drawing state: the chunked transfer of player pictures, the
 * order of work in tick, the building of the sprite list and the streaming of placements. A tick
 * first publishes what the previous one prepared (chunk step, HUD step, sprite and camera
 * snapshot), then runs the logic, which is why effects show up one tick later. A player frame is
 * asked for by requestPlayerFrame and carried out by finishPostUpdate, up to four chunks at a
 * time. The tests set entities, camera and placements by hand so that each rule can be seen alone.
 */
#include "foundation/stunt_frame.h"

#include <gtest/gtest.h>

#include "roof_jump_fixture.h"

namespace quorvel::roof_jump {
namespace {

using testing::command;
using testing::ScriptedPackage;
using testing::syntheticRoofJump;

// Five chunks are one more than a single step copies, so this frame needs two steps and leaves a
// half-finished state to look at.
constexpr int kFiveChunkFrame = kFrameLanded;
// A numbered block of the synthetic sheet that no kind, script or rule shows.
constexpr int kPlainFrame = 64;

RoofJumpGame startedGame(const RoofJumpData& data = syntheticRoofJump()) {
    RoofJumpGame game(data);
    game.start(0, 0);
    return game;
}

const SpriteResource& resourceOf(const RoofJumpGame& game, int frame) {
    return game.data->sprites[static_cast<std::size_t>(frame)].resource;
}

TEST(PlayerTransfer, KeepsTheOldPictureUntilTheLastChunkArrives) {
    RoofJumpGame game = startedGame();
    RoofJumpEntity& player = game.entities[0];
    // While this flag is set finishPostUpdate skips the chunk step, so the test has to clear it to
    // see any progress.
    game.cameraCrossedBoundary = 0;
    const int oldFrame = player.frame;
    player.frame = kFiveChunkFrame;
    player.attributes = 0x20;
    // The caller first writes the wanted frame and attributes into the player and passes the old
    // ones here. The call records the wanted ones as the target and puts the old ones back, so
    // that the player never shows a picture whose chunks are not loaded.
    requestPlayerFrame(game, oldFrame, 0);
    EXPECT_EQ(player.frame, oldFrame);
    EXPECT_EQ(player.attributes, 0);
    EXPECT_EQ(game.transfer.state, kTransferRunning);
    EXPECT_EQ(game.transfer.targetFrame, kFiveChunkFrame);
    EXPECT_EQ(game.transfer.targetAttributes, 0x20);
    EXPECT_EQ(game.transfer.chunksLeft, 5);

    // Copies chunks 0 to 3 into the inactive bank 1. The next call copies chunk 4, flips the banks
    // and shows the frame with its attributes, all in one step.
    finishPostUpdate(game);
    EXPECT_EQ(game.transfer.chunksLeft, 1);
    EXPECT_EQ(player.frame, oldFrame);
    EXPECT_EQ(game.banks.active, 0);
    finishPostUpdate(game);
    EXPECT_EQ(game.transfer.chunksLeft, 0);
    EXPECT_EQ(game.transfer.state, kTransferCompleted);
    EXPECT_EQ(player.frame, kFiveChunkFrame);
    EXPECT_EQ(player.attributes, 0x20);
    EXPECT_EQ(game.banks.active, 1);
    for (std::size_t chunk = 0; chunk < 5; ++chunk) {
        EXPECT_EQ(game.banks.banks[1][chunk], resourceOf(game, kFiveChunkFrame)[chunk]);
    }
    // The completed state lasts until the next logic update's rule.
    requestPlayerFrame(game, player.frame, player.attributes);
    EXPECT_EQ(game.transfer.state, kTransferIdle);
}

TEST(PlayerTransfer, AChangeDuringATransferRestartsItWithTheNewerFrame) {
    RoofJumpGame game = startedGame();
    RoofJumpEntity& player = game.entities[0];
    game.cameraCrossedBoundary = 0;
    const int oldFrame = player.frame;
    player.frame = kFiveChunkFrame;
    requestPlayerFrame(game, oldFrame, 0);
    finishPostUpdate(game);  // chunks 0 to 3 of the first target
    ASSERT_EQ(game.transfer.chunksLeft, 1);

    // Asking for the running target again changes nothing.
    player.frame = kFiveChunkFrame;
    requestPlayerFrame(game, oldFrame, 0);
    EXPECT_EQ(player.frame, oldFrame);
    EXPECT_EQ(game.transfer.chunksLeft, 1);

    const int newer = kFrameFallHeadFirst;
    const int newerChunks = static_cast<int>(resourceOf(game, newer).size());
    // The newer frame must fit into one step, or the single finishPostUpdate below would not
    // complete it.
    ASSERT_LE(newerChunks, 4);
    player.frame = newer;
    requestPlayerFrame(game, oldFrame, 0);
    EXPECT_EQ(player.frame, oldFrame);
    EXPECT_EQ(game.transfer.targetFrame, newer);
    // The count starts again from the newer frame's full size instead of going on from the 1 chunk
    // left. The first transfer never flipped the banks, so bank 1 is still free to be overwritten.
    EXPECT_EQ(game.transfer.chunksLeft, newerChunks);
    finishPostUpdate(game);
    EXPECT_EQ(player.frame, newer);
    EXPECT_EQ(game.transfer.state, kTransferCompleted);
    // From chunk 0 again, into the same inactive bank, which is now active.
    ASSERT_EQ(game.banks.active, 1);
    for (std::size_t chunk = 0; chunk < static_cast<std::size_t>(newerChunks); ++chunk) {
        EXPECT_EQ(game.banks.banks[1][chunk], resourceOf(game, newer)[chunk]);
    }
}

TEST(PlayerTransfer, AFrameWithoutChunksShowsAtOnceAndLeavesTheTransferRunning) {
    // A copy, so that setting the chunk count to 0 does not reach the shared fixture data.
    RoofJumpData data = syntheticRoofJump();
    data.chunkCounts[kFrameFallNeutral] = 0;
    RoofJumpGame game = startedGame(data);
    RoofJumpEntity& player = game.entities[0];
    const int oldFrame = player.frame;
    player.frame = kFrameFallNeutral;
    requestPlayerFrame(game, oldFrame, 0);
    EXPECT_EQ(player.frame, kFrameFallNeutral);
    EXPECT_EQ(game.transfer.state, kTransferRunning);
    // There is nothing to copy, so the transfer runs with no target (-1) and no chunks left, and
    // the frame is not held back.
    EXPECT_EQ(game.transfer.targetFrame, -1);
    EXPECT_EQ(game.transfer.chunksLeft, 0);
}

TEST(PlayerTransfer, ObjectFramesAndUnchangedFramesStartNothing) {
    RoofJumpGame game = startedGame();
    RoofJumpEntity& player = game.entities[0];
    const int oldFrame = player.frame;
    // An object's frame on the player goes through no transfer: it stays as written and the state
    // remains idle.
    player.frame = kFrameBalloonGone;
    requestPlayerFrame(game, oldFrame, 0);
    EXPECT_EQ(player.frame, kFrameBalloonGone);
    EXPECT_EQ(game.transfer.state, kTransferIdle);
    player.frame = oldFrame;
    requestPlayerFrame(game, oldFrame, 0);
    EXPECT_EQ(game.transfer.state, kTransferIdle);
}

TEST(PlayerTransfer, TheChunkStepWaitsWhileTheCameraCrossesABoundary) {
    RoofJumpGame game = startedGame();
    RoofJumpEntity& player = game.entities[0];
    player.frame = kFiveChunkFrame;
    requestPlayerFrame(game, 0, 0);
    // Slot 7 and the shifted camera serve as markers. If they reach visibleSprites and
    // displayCameraY, the snapshot was taken although the chunk step was held back.
    game.preparedSprites.slots[7].used = 1;
    game.cameraY -= 300;
    game.cameraCrossedBoundary = 1;
    finishPostUpdate(game);
    EXPECT_EQ(game.transfer.chunksLeft, 5);
    EXPECT_EQ(game.visibleSprites.slots[7].used, 1);  // the snapshot still happens
    EXPECT_EQ(game.displayCameraY, game.cameraY);
    game.cameraCrossedBoundary = 0;
    finishPostUpdate(game);
    EXPECT_EQ(game.transfer.chunksLeft, 1);
}

TEST(TickFrame, TheFirstTwoDisplayUpdatesAfterStartSkipTheChunkStepWhileTheCameraStands) {
    RoofJumpGame game = startedGame();
    // A pending transfer; the intro's first ticks leave the camera where it is.
    game.transfer = ChunkTransfer{kTransferRunning, 5, kFiveChunkFrame, 0};
    const int camera = game.cameraY;
    // start() leaves the previous camera 128 away, so the first tick finds bit 7 changed and sets
    // the flag. The second tick publishes under that flag, and only then compares equal cameras
    // and clears it, which lets the third copy four chunks, from 5 to 1.
    EXPECT_EQ(game.previousCameraY, camera + 128);
    tick(game, 0);
    EXPECT_EQ(game.transfer.chunksLeft, 5);
    EXPECT_EQ(game.cameraCrossedBoundary, 1);  // camera ^ (camera + 128) has bit 7
    tick(game, 0);
    EXPECT_EQ(game.transfer.chunksLeft, 5);
    EXPECT_EQ(game.cameraCrossedBoundary, 0);
    tick(game, 0);
    EXPECT_EQ(game.transfer.chunksLeft, 1);
    EXPECT_EQ(game.cameraY, camera);
}

TEST(TickFrame, TheBoundaryFlagIsBit7OfTheCameraChange) {
    struct Case {
        int previous;
        int camera;
        int crossed;
    };
    // The flag is bit 7 of previous XOR camera: 127 ^ 128 = 255 has it and 128 ^ 255 = 127 does
    // not. A jump from 0 to 256 is larger but changes only bit 8, so it does not count.
    for (const Case& c : {Case{0, 127, 0}, Case{127, 128, 1}, Case{128, 255, 0}, Case{256, 200, 1}, Case{1000, 1000, 0},
                          Case{0, 256, 0}}) {
        RoofJumpGame game = startedGame();
        game.entities[0].behaviourState = kStateIdle;  // keep the camera still
        game.cameraY = c.camera;
        game.previousCameraY = c.previous;
        tick(game, 0);
        EXPECT_EQ(game.cameraCrossedBoundary, c.crossed) << c.previous << " to " << c.camera;
        EXPECT_EQ(game.previousCameraY, c.camera);
    }
}

TEST(TickFrame, PauseShowsExactlyOneMoreDisplayUpdate) {
    RoofJumpGame game = startedGame();
    for (int i = 0; i < 5; ++i) tick(game, 0);
    game.paused = 1;
    const int cursor = game.hudCursor;
    const int counter = game.frameCounter;
    // The first paused tick still publishes once and records that in pauseFramePublished. Button
    // state and frame counter go on during the pause, so a press that lifts it can be noticed.
    tick(game, kButtonA);
    EXPECT_EQ(game.pauseFramePublished, 1);
    EXPECT_EQ(game.hudCursor, (cursor + 1) % kHudStagedValues);
    EXPECT_EQ(game.frameCounter, counter + 1);
    EXPECT_EQ(game.heldButtons, kButtonA);
    EXPECT_EQ(game.freshButtons, kButtonA);

    // The two lists are made to differ, so a further snapshot would show up as slot 3 becoming
    // used.
    game.preparedSprites.slots[3].used = 1;
    game.visibleSprites.slots[3].used = 0;
    tick(game, kButtonA);
    tick(game, 0);
    EXPECT_EQ(game.visibleSprites.slots[3].used, 0);
    EXPECT_EQ(game.hudCursor, (cursor + 1) % kHudStagedValues);
    EXPECT_EQ(game.frameCounter, counter + 3);
    // Button A was held over two ticks and then released, so no press is new.
    EXPECT_EQ(game.freshButtons, 0);
    EXPECT_EQ(game.pauseFramePublished, 1);

    // Unpausing runs the logic without publishing first.
    game.paused = 0;
    tick(game, 0);
    EXPECT_EQ(game.visibleSprites.slots[3].used, 0);
    EXPECT_EQ(game.hudCursor, (cursor + 1) % kHudStagedValues);
    // The first tick after the pause clears the mark and moves no HUD column; the next one
    // publishes again, so the cursor is 2 past its start.
    EXPECT_EQ(game.pauseFramePublished, 0);
    tick(game, 0);
    EXPECT_EQ(game.hudCursor, (cursor + 2) % kHudStagedValues);
}

TEST(TickFrame, NothingRunsBeforeStartOrAfterTheResult) {
    RoofJumpGame game(syntheticRoofJump());
    game.effectRequest = 5;
    tick(game, kButtonA);
    // A pending effect request is dropped to -1 even when the tick does nothing else, while
    // counter and buttons stay as they were.
    EXPECT_EQ(game.effectRequest, -1);
    EXPECT_EQ(game.frameCounter, 0);
    game.start(0, 0);
    game.resultCode = kCodeMissedTarget;
    game.effectRequest = 5;
    tick(game, kButtonA);
    EXPECT_EQ(game.effectRequest, -1);
    EXPECT_EQ(game.frameCounter, 0);
    EXPECT_EQ(game.heldButtons, 0);
}

TEST(TickFrame, AnEntitySpawnedIntoALaterSlotRunsInTheSameTick) {
    // Entities update in slot order. Slot 3 spawns into the only free slot: 9 is still to come in
    // this tick, while 1 has already been passed and waits for the next.
    for (const auto& [freeSlot, updatedAtOnce] : {std::pair{9, true}, std::pair{1, false}}) {
        // Slot 3 spawns a flower pot, whose first update moves it from the obstacle state to the scripted one.
        const ScriptedPackage package{command(kCommandSpawn, 0, 1, 0, testing::kKindFlowerPot),
                                      command(kCommandEnd, 0, -1)};
        RoofJumpGame game = startedGame(package.data);
        for (int slot = 1; slot < kEntitySlotCount; ++slot) {
            RoofJumpEntity& entity = game.entities[static_cast<std::size_t>(slot)];
            // All other slots are taken and idle, which forces the spawn into freeSlot. Their
            // plain frame triggers nothing of its own.
            entity.active = slot == freeSlot ? 0 : 1;
            entity.behaviourState = kStateIdle;
            entity.frame = kPlainFrame;
            entity.attributes = 0;
        }
        game.entities[3].behaviourState = kStateScripted;
        game.entities[3].x = 5000;
        // Positions count sixteenths of a pixel, so this is 50 pixels below the top of the camera.
        game.entities[3].y = game.cameraY + 50 * 16;  // on screen, so the spawn is not freed
        startEntityScript(game, 3, 0, true);
        tick(game, 0);
        const RoofJumpEntity& spawned = game.entities[static_cast<std::size_t>(freeSlot)];
        ASSERT_EQ(spawned.active, 1);
        ASSERT_EQ(spawned.kind, testing::kKindFlowerPot);
        EXPECT_EQ(spawned.behaviourState, updatedAtOnce ? kStateScripted : kStateObstacle) << "slot " << freeSlot;
    }
}

// Entities with the four-piece balcony frame on screen, one per slot.
RoofJumpGame crowdedGame(int entities) {
    RoofJumpGame game = startedGame();
    for (int slot = 0; slot < kEntitySlotCount; ++slot) {
        RoofJumpEntity& entity = game.entities[static_cast<std::size_t>(slot)];
        // Every slot is reset, the player's slot 0 included, so only the entities asked for take
        // part in the build. Each sits 8 pixels lower than the one before, and even the twelfth,
        // at row 108, is on screen.
        entity = RoofJumpEntity{};
        if (slot >= entities) continue;
        entity.active = 1;
        entity.frame = testing::kFrameBalcony;
        entity.x = (256 + 40) * 16;
        entity.y = game.cameraY + (20 + 8 * slot) * 16;
    }
    return game;
}

TEST(SpriteListBuild, AlternatesTheFillDirectionFromBuildToBuild) {
    RoofJumpGame game = crowdedGame(1);
    ASSERT_EQ(game.spriteFillToggle, 0);
    buildSpriteList(game);
    // With the toggle at 0 the first build fills downward: four pieces take slots 39 to 36 and the
    // next one would go to 35. The second build starts from an emptied list at slot 0, and after
    // it the toggle is back at 0.
    EXPECT_EQ(game.preparedSprites.step, -1);
    EXPECT_EQ(game.preparedSprites.slots[39].used, 1);
    EXPECT_EQ(game.preparedSprites.slots[36].used, 1);
    EXPECT_EQ(game.preparedSprites.slots[35].used, 0);
    EXPECT_EQ(game.preparedSprites.slots[0].used, 0);
    EXPECT_EQ(game.preparedSprites.next, 35);
    buildSpriteList(game);
    EXPECT_EQ(game.preparedSprites.step, 1);
    EXPECT_EQ(game.preparedSprites.slots[0].used, 1);
    EXPECT_EQ(game.preparedSprites.slots[3].used, 1);
    EXPECT_EQ(game.preparedSprites.slots[39].used, 0);
    EXPECT_EQ(game.preparedSprites.next, 4);
    EXPECT_EQ(game.spriteFillToggle, 0);
}

TEST(SpriteListBuild, StopsWhenTheListIsFull) {
    // Ten entities of four pieces fill the list; slots 10 and 11 lie off screen.
    RoofJumpGame game = crowdedGame(12);
    for (const int slot : {10, 11}) game.entities[static_cast<std::size_t>(slot)].y = game.cameraY + 400 * 16;
    game.entities[11].attributes = kAttributeFreeOffScreen;
    buildSpriteList(game);
    // The fortieth piece fills the list and ends the build before slots 10 and 11 are looked at.
    // So 10 is not marked, and 11 is not freed despite its attribute.
    EXPECT_EQ(game.preparedSprites.full, 1);
    EXPECT_EQ(game.entities[10].offScreen, 0);
    EXPECT_EQ(game.entities[11].active, 1);

    // With room left, the same entities are tested: one marked, one freed.
    RoofJumpGame roomy = crowdedGame(12);
    for (const int slot : {10, 11}) roomy.entities[static_cast<std::size_t>(slot)].y = roomy.cameraY + 400 * 16;
    roomy.entities[11].attributes = kAttributeFreeOffScreen;
    // Dropping two entities leaves 32 pieces, so the build reaches the last two slots.
    roomy.entities[0].active = 0;
    roomy.entities[1].active = 0;
    buildSpriteList(roomy);
    EXPECT_EQ(roomy.preparedSprites.full, 0);
    EXPECT_EQ(roomy.entities[10].offScreen, 1);
    EXPECT_EQ(roomy.entities[11].active, 0);
}

TEST(SpriteListBuild, FreesOffScreenEntitiesAndRearmsTheirPlacements) {
    RoofJumpGame game = crowdedGame(0);
    game.placements.assign(2, Placement{});
    game.placements[0].spawned = 1;
    game.placements[1].spawned = 1;
    // Both attribute values free the entity off screen through 0x10. Only 0x14 also has 0x04,
    // which resets the placement's spawned mark so that it can spawn again; placement 1 stays used
    // up.
    for (const auto& [slot, attributes] : {std::pair{0, 0x14}, std::pair{1, 0x10}}) {
        RoofJumpEntity& entity = game.entities[static_cast<std::size_t>(slot)];
        entity.active = 1;
        entity.frame = testing::kFrameBalcony;
        entity.attributes = attributes;
        entity.placementIndex = slot;
        entity.y = game.cameraY - 100 * 16;
    }
    game.entities[2] = game.entities[1];
    // Without 0x10 the entity is only marked as off screen and remains active.
    game.entities[2].attributes = 0;
    game.entities[3] = game.entities[2];
    game.entities[3].parameters.hidden = 1;
    // Set beforehand, so that the 0 expected below proves the build cleared it for a hidden
    // entity.
    game.entities[3].offScreen = 1;
    buildSpriteList(game);
    EXPECT_EQ(game.entities[0].active, 0);
    EXPECT_EQ(game.placements[0].spawned, 0);
    EXPECT_EQ(game.entities[1].active, 0);
    EXPECT_EQ(game.placements[1].spawned, 1);
    EXPECT_EQ(game.entities[2].active, 1);
    EXPECT_EQ(game.entities[2].offScreen, 1);
    EXPECT_EQ(game.entities[3].offScreen, 0);  // hidden: cleared, never tested
}

// The window of rows (or columns) a wrapping stunt spawns from is compared
// in bytes: the row before row 0 is row 255, and at the end of the map the
// window's end wraps and nothing there is near.
TEST(PlacementStreaming, TheByteWindowRunsFromBeforeToAfterTheCameraAndGivesOutWhereItWraps) {
    struct Case {
        std::int32_t cameraRow;
        std::int32_t row;
        int before;
        int after;
        bool near;
    };
    // Both ends are inclusive: 2 before and 11 after camera row 10 gives rows 8 to 21. From row
    // 240 the window ends at 251 and row 250 is near. From row 250 the end, 261, wraps to 5, and
    // not even the camera's own row is near.
    for (const Case& c :
         {Case{10, 7, 2, 11, false}, Case{10, 8, 2, 11, true}, Case{10, 21, 2, 11, true}, Case{10, 22, 2, 11, false},
          Case{5, 3, 1, 10, false}, Case{5, 4, 1, 10, true}, Case{5, 15, 1, 10, true}, Case{5, 16, 1, 10, false},
          Case{0, 255, 1, 10, true}, Case{250, 250, 2, 11, false}, Case{240, 250, 2, 11, true}}) {
        // The added 0x80 puts the object in the middle of its row, since only whole rows of 256
        // units may count.
        EXPECT_EQ(nearInByteWindow(c.cameraRow << 8, (c.row << 8) + 0x80, c.before, c.after), c.near)
            << "camera row " << c.cameraRow << ", row " << c.row << ", window " << c.before << "/" << c.after;
    }
}

TEST(PlacementStreaming, ExaminesEightFromTheCursorAndSpawnsThoseNearTheCamera) {
    RoofJumpGame game = crowdedGame(0);
    game.cameraY = 100 * 256;  // camera row 100
    game.placements.clear();
    for (int i = 0; i < 12; ++i) {
        // Rows 97 to 112 around the camera; 98 and 111 are the outermost near rows.
        const std::array rows{97, 98, 100, 111, 112, 105, 99, 110, 98, 120, 101, 102};
        game.placements.push_back(Placement{kKindBalcony, 5000, rows[static_cast<std::size_t>(i)] * 256 + 255, 0, 0});
    }
    // Eight placements from index 10 are 10, 11 and then 0 to 5, so the cursor ends at (10 + 8) %
    // 12 = 6. Placements 6 and 8 lie in near rows too but are not reached, so they stay unspawned.
    game.placementCursor = 10;
    streamPlacements(game);
    EXPECT_EQ(game.placementCursor, 6);
    const std::array spawned{0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1};
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        EXPECT_EQ(game.placements[i].spawned, spawned[i]) << "placement " << i;
    }
    int active = 0;
    for (const RoofJumpEntity& entity : game.entities) active += entity.active;
    EXPECT_EQ(active, 6);
    // Placement 10 is examined first and therefore gets the first free slot.
    EXPECT_EQ(game.entities[0].placementIndex, 10);
}

TEST(PlacementStreaming, RetriesAPlacementThatFoundNoSlot) {
    RoofJumpGame game = crowdedGame(kEntitySlotCount);
    game.placements.assign(1, Placement{kKindBalcony, 5000, game.cameraY, 0, 0});
    streamPlacements(game);
    EXPECT_EQ(game.placements[0].spawned, 0);
    // The lone placement brings the cursor back to 0. Its spawned mark must stay clear when no
    // slot is free, or it would never be tried again.
    EXPECT_EQ(game.placementCursor, 0);
    game.entities[5].active = 0;
    streamPlacements(game);
    EXPECT_EQ(game.placements[0].spawned, 1);
    EXPECT_EQ(game.entities[5].kind, kKindBalcony);
}

}  // namespace
}  // namespace quorvel::roof_jump
