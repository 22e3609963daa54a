/*
 * Drives the shared spawning, script, sprite, camera and placement code through FakeStunt, with
 * tables of cases around its edges. Tests of a single step spawn an entity and then call the
 * script runner or the sprite builder directly, while the camera and placement tests run whole
 * ticks. An entity must be spawned and its script started before a run shows anything, and the
 * camera moves by its step only while a steering entity is live. Positions and cameras are
 * sixteenths of a pixel in 16 bits, so 0x0010 is one pixel and sums wrap at 0x10000.
 */
#include "fake_stunt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "test_support.h"

namespace quorvel::testing {
namespace {

// Whether the last build drew anything.
bool anySpriteUsed(const SpriteList& list) {
    return std::ranges::any_of(list.slots, [](const SpriteSlot& slot) { return slot.used != 0; });
}

// A script field of a slot and the value a previous entity left in it.
struct LeftScriptField {
    const char* name;
    // The pointer to member lets one table both plant the old values and check them after the slot
    // is reused.
    std::int32_t FakeEntity::*field;
    std::int32_t value;
};

// The values all differ, so a field copied into another would show. The wait of 2 also sets how
// many runs the test below needs before its script moves anything.
constexpr LeftScriptField kLeftScriptFields[] = {
    {"scriptPosition", &FakeEntity::scriptPosition, 7},
    {"wait", &FakeEntity::wait, 2},
    {"duration", &FakeEntity::duration, 5},
    {"loopCount", &FakeEntity::loopCount, 3},
    {"loopTarget", &FakeEntity::loopTarget, 9},
};

// Reusing the slot must leave the script fields alone while the entity itself is set up anew:
// scriptEnded is 1 again and the parameters come from the kind record.
TEST(FakeStuntSpawning, AReusedSlotKeepsTheScriptFieldsItsLastEntityLeft) {
    FakeStunt game;
    const int root = game.addScript({command(kCommandMoveX, 16, 1), command(kCommandEnd, 0, 1)});
    const int slot = spawnEntity(game, kFakePropKind, 0x100, 0x200, -1);
    FakeEntity& entity = game.entities[static_cast<std::size_t>(slot)];
    for (const LeftScriptField& left : kLeftScriptFields) entity.*left.field = left.value;
    // Clearing the flag by hand frees the slot without touching its other fields, so the next
    // spawn takes the same slot with the planted values still in it. The reference stays good
    // because the slots sit in a fixed array.
    entity.active = 0;

    ASSERT_EQ(spawnEntity(game, kFakePropKind, 0x300, 0x400, -1), slot);
    for (const LeftScriptField& left : kLeftScriptFields) EXPECT_EQ(entity.*left.field, left.value) << left.name;
    EXPECT_EQ(entity.scriptEnded, 1);
    EXPECT_EQ(entity.parameters, (std::array<std::int32_t, kKindParameterCount>{1, 2, 3, 4, 5, 6, 7}));

    // A script started there first runs out the inherited wait of 2.
    startEntityScript(game, slot, root, true);
    // Two runs use up the wait and leave x at 0x300. The third reaches the move of 16 sixteenths,
    // giving 0x310.
    runEntityScript(game, slot);
    runEntityScript(game, slot);
    EXPECT_EQ(entity.x, 0x300);
    runEntityScript(game, slot);
    EXPECT_EQ(entity.x, 0x310);
    EXPECT_EQ(game.scriptFaults, 0);
}

// Kinds 19 and 23 map to records -1 and 3, outside the three records, so the spawn returns -1.
// Stored positions keep their low 16 bits: -16 becomes 0xFFF0 and -0x10001 becomes 0xFFFF.
TEST(FakeStuntSpawning, KeepsTheKindNumberAndStoresPositionsIn16Bits) {
    struct Case {
        int kind;
        int x;
        int y;
        int expectedSlot;
        int expectedX;
        int expectedY;
    };
    // One game serves all the cases, so their order matters: the refused spawns take no slot, and
    // the two good ones then get slots 0 and 1.
    FakeStunt game;
    for (const Case& c : {Case{kFakeFirstKind - 1, 0, 0, -1, 0, 0}, Case{kFakePropKind + 1, 0, 0, -1, 0, 0},
                          Case{kFakePropKind, -16, 0x10005, 0, 0xFFF0, 0x0005},
                          Case{kFakePlayerKind, 0x1FFFF, -0x10001, 1, 0xFFFF, 0xFFFF}}) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " at " << c.x << ", " << c.y);
        ASSERT_EQ(spawnEntity(game, c.kind, c.x, c.y, -1), c.expectedSlot);
        if (c.expectedSlot < 0) continue;
        const FakeEntity& entity = game.entities[static_cast<std::size_t>(c.expectedSlot)];
        EXPECT_EQ(entity.kind, c.kind);
        EXPECT_EQ(entity.x, c.expectedX);
        EXPECT_EQ(entity.y, c.expectedY);
    }
}

// The moves and the spawn offset must both be cut to 16 bits after the addition, or a position
// would leave the range the screen arithmetic works in.
TEST(FakeStuntScripts, MovesAndSpawnsWrapPositionsAt0x10000) {
    struct Case {
        const char* name;
        AnimationCommand move;
        std::int32_t x;
        std::int32_t y;
        std::int32_t expectedX;
        std::int32_t expectedY;
    };
    for (const Case& c : {
             // 0xFFF0 + 0x20 is 0x10010, stored as 0x0010. The pixel moves are scaled by 16 first,
             // so 16 pixels add 0x100 to 0xFF00 and land on 0, and one pixel up from 0x0008 gives
             // 0xFFF8.
             Case{"sixteenths right past the end", command(kCommandMoveX, 0x20, 1), 0xFFF0, 0, 0x0010, 0},
             Case{"sixteenths up past zero", command(kCommandMoveY, -1, 1), 0, 0, 0, 0xFFFF},
             Case{"pixels right past the end", command(kCommandMoveXPixels, 16, 1), 0xFF00, 0, 0x0000, 0},
             Case{"pixels up past zero", command(kCommandMoveYPixels, -1, 1), 0, 0x0008, 0, 0xFFF8},
         }) {
        FakeStunt game;
        const int root = game.addScript({c.move, command(kCommandEnd, 0, 1)});
        const int slot = spawnEntity(game, kFakePropKind, c.x, c.y, -1);
        startEntityScript(game, slot, root, true);
        runEntityScript(game, slot);
        const FakeEntity& entity = game.entities[static_cast<std::size_t>(slot)];
        EXPECT_EQ(entity.x, c.expectedX) << c.name;
        EXPECT_EQ(entity.y, c.expectedY) << c.name;
    }

    FakeStunt game;
    const int root =
        game.addScript({command(kCommandSpawn, -0x20, 1, 0x10, kFakePropKind), command(kCommandEnd, 0, 1)});
    const int slot = spawnEntity(game, kFakePropKind, 0x0010, 0xFFF8, -1);
    startEntityScript(game, slot, root, true);
    runEntityScript(game, slot);
    // The spawning entity holds slot 0, so its child lands in slot 1. The offsets are in
    // sixteenths: 0x0010 - 0x20 wraps to 0xFFF0, and 0xFFF8 + 0x10 wraps to 0x0008.
    EXPECT_EQ(game.entities[1].x, 0xFFF0);
    EXPECT_EQ(game.entities[1].y, 0x0008);
}

// Each case runs one script on slot 2 (slots 0 and 1 are taken).
struct StuntCommandCase {
    const char* name;
    std::vector<AnimationCommand> commands;
    // The calls the hook must have recorded, in order. An empty list means the shared code dealt
    // with the commands itself.
    std::vector<FakeCommandCall> calls;
    // Stays at -1, the value a new game starts with, when no command asks for an effect.
    std::int32_t effectRequest;
    std::int32_t scriptFaults;
};

// The traits name the arm action as the last command type, so the type one above it counts as a
// fault and never reaches the hook. The whole script finishes in one run, which is why a single
// call is enough to compare the recorded calls.
TEST(FakeStuntScripts, TheCommandTypesWithoutASharedMeaningGoToTheStuntsHook) {
    constexpr int kSlot = 2;
    for (const StuntCommandCase& c : {
             StuntCommandCase{
                 "the marker and the arm action, in order",
                 {command(kCommandStunt, 7, 1), command(kCommandArmAction, 9, 2), command(kCommandEnd, 0, 2)},
                 {{kSlot, kCommandStunt, 7}, {kSlot, kCommandArmAction, 9}},
                 -1,
                 0},
             StuntCommandCase{"an effect request is shared, not the stunt's",
                              {command(kCommandEffect, 3, 1), command(kCommandEnd, 0, 1)},
                              {},
                              3,
                              0},
             StuntCommandCase{
                 "a type past the stunt's last faults without the hook",
                 {command(kCommandStunt, 1, 1), command(kCommandArmAction + 1, 0, 2), command(kCommandEnd, 0, 2)},
                 {{kSlot, kCommandStunt, 1}},
                 -1,
                 1},
         }) {
        FakeStunt game;
        const int root = game.addScript(c.commands);
        // Filling the lower slots makes the script's slot number differ from 0, so a hook handed a
        // default slot would fail the comparison.
        for (int taken = 0; taken < kSlot; ++taken) spawnEntity(game, kFakePlayerKind, 0, 0, -1);
        ASSERT_EQ(spawnEntity(game, kFakePropKind, 0, 0, -1), kSlot);
        startEntityScript(game, kSlot, root, true);
        runEntityScript(game, kSlot);
        EXPECT_EQ(game.stuntCommands, c.calls) << c.name;
        EXPECT_EQ(game.effectRequest, c.effectRequest) << c.name;
        EXPECT_EQ(game.scriptFaults, c.scriptFaults) << c.name;
    }
}

// The toggle flips the bit rather than setting it, so an entity hidden at spawn is drawn after one
// toggle, and one drawn at spawn is drawn again after two.
TEST(FakeStuntSprites, Attribute0x08HidesAndCommand15TogglesIt) {
    struct Case {
        int kind;
        int toggles;
        bool drawn;
    };
    for (const Case& c : {Case{kFakeHiddenKind, 0, false}, Case{kFakeHiddenKind, 1, true},
                          Case{kFakePropKind, 1, false}, Case{kFakePropKind, 2, true}}) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << ", toggled " << c.toggles << " times");
        FakeStunt game;
        std::vector<AnimationCommand> commands;
        for (int toggle = 0; toggle < c.toggles; ++toggle)
            commands.push_back(command(kCommandToggleHidden, 0, toggle + 1));
        commands.push_back(command(kCommandEnd, 0, 0));
        const int root = game.addScript(commands);
        // 40 pixels in on both axes is well inside the culling window, so the hidden mark alone
        // decides whether anything is drawn.
        const int slot = spawnEntity(game, c.kind, 40 * 16, 40 * 16, -1);
        startEntityScript(game, slot, root, true);
        runEntityScript(game, slot);
        const FakeEntity& entity = game.entities[static_cast<std::size_t>(slot)];
        // Toggling must leave the other attribute bits as the kind record set them.
        EXPECT_EQ(entity.attributes & ~kAttributeHidden, kAttributeRearmPlacement | kAttributeFreeOffScreen);
        EXPECT_EQ((entity.attributes & kAttributeHidden) == 0, c.drawn);
        buildSpriteList(game);
        EXPECT_EQ(anySpriteUsed(game.preparedSprites), c.drawn);
    }
}

// The difference between entity and camera is taken as a signed 16-bit number and then turned into
// pixels. For the second case, 0x0100 - 0xFF80 wraps to 0x0180, which is 24 pixels.
TEST(FakeStuntSprites, ScreenPositionsWrapAt0x10000OnBothAxes) {
    struct Case {
        std::int32_t cameraX;
        std::int32_t cameraY;
        std::int32_t x;
        std::int32_t y;
        int screenX;
        int screenY;
    };
    // In the fourth case the camera's low four bits are dropped before subtracting: 0x0110 -
    // 0x0010 gives 16, while 0x0110 - 0x001F would give 15. In the last case -15 sixteenths must
    // become -1, where division toward zero would give 0.
    for (const Case& c : {
             Case{0x0000, 0x0000, 0x00A0, 0x0140, 10, 20},
             Case{0xFF80, 0xFFF0, 0x0100, 0x0050, 24, 6},   // the entity past the wrap, the camera before it
             Case{0x0010, 0x0000, 0xFFE0, 0x0100, -3, 16},  // the entity before the wrap, the camera past it
             Case{0x001F, 0x002F, 0x0110, 0x0120, 16, 16},  // the camera's fine scroll is not seen
             Case{0x0010, 0x0000, 0x0001, 0x00A0, -1, 10},  // sixteenths round down
         }) {
        SCOPED_TRACE(::testing::Message()
                     << std::hex << "camera " << c.cameraX << ", " << c.cameraY << " entity " << c.x << ", " << c.y);
        FakeStunt game;
        game.cameraX = c.cameraX;
        game.cameraY = c.cameraY;
        spawnEntity(game, kFakePlayerKind, c.x, c.y, -1);
        buildSpriteList(game);
        // The first build fills downward from the last slot.
        const SpriteSlot& drawn = game.preparedSprites.slots[kSpriteSlotCount - 1];
        ASSERT_EQ(drawn.used, 1);
        // A sprite slot holds the screen position plus 8 across and 16 down, so screen position
        // 10, 20 is stored as 18, 36.
        EXPECT_EQ(drawn.x - 8, c.screenX);
        EXPECT_EQ(drawn.y - 16, c.screenY);
    }
}

// The culling window of the piece frame (half size 4 x 8): columns -24 to
// 176 and rows -32 to 152 are inside.
TEST(FakeStuntSprites, TheCullingWindowIsMeasuredAcrossTheWrap) {
    struct Case {
        std::int32_t camera;
        std::int32_t position;
        bool inside;
    };
    // Each edge is tested with the last pixel inside and the first outside. With the camera at
    // 0xFF00, 0x0A00 lies 0x0B00 ahead, which is 176 pixels. 0x7FF0 and 0x8000 are the two sides
    // of the point farthest from the camera, where the signed distance changes sign.
    const Case columns[] = {
        {0x0000, 176 * 16, true}, {0x0000, 177 * 16, false}, {0x0000, 0xFE80, true},  // -24
        {0x0000, 0xFE70, false},                                                      // -25
        {0xFF00, 0x0A00, true},                                                       // 176 past the wrap
        {0xFF00, 0x0A10, false},  {0x0000, 0x8000, false},   {0x0000, 0x7FF0, false},
    };
    const Case rows[] = {
        {0x0000, 152 * 16, true}, {0x0000, 153 * 16, false}, {0x0000, 0xFE00, true},  // -32
        {0x0000, 0xFDF0, false},                                                      // -33
        {0xFF80, 0x0900, true},                                                       // 152 past the wrap
        {0xFF80, 0x0910, false},
    };
    for (const bool alongColumns : {true, false}) {
        for (const Case& c : alongColumns ? std::vector<Case>(std::begin(columns), std::end(columns))
                                          : std::vector<Case>(std::begin(rows), std::end(rows))) {
            SCOPED_TRACE(::testing::Message() << (alongColumns ? "column" : "row") << std::hex << " camera " << c.camera
                                              << " position " << c.position);
            FakeStunt game;
            (alongColumns ? game.cameraX : game.cameraY) = c.camera;
            // The other axis is held at 0x0200, 32 pixels in and inside both windows, so only the
            // tested axis can set offScreen. The player kind also lacks the attribute for being
            // freed off screen.
            const int slot = spawnEntity(game, kFakePlayerKind, alongColumns ? c.position : 0x0200,
                                         alongColumns ? 0x0200 : c.position, -1);
            buildSpriteList(game);
            EXPECT_EQ(game.entities[static_cast<std::size_t>(slot)].offScreen, c.inside ? 0 : 1);
        }
    }
}

// Eight pixels are 0x80 sixteenths, and the cases fit a comparison of that one bit. 0x007F to
// 0x0080 changes it, while 0xFF00 to 0x0000 moves 16 pixels and leaves it equal, so no crossing is
// reported. The last case moves the camera 8 pixels down only and must not count.
TEST(FakeStuntCamera, OnlyColumnsCountForTheBoundaryFlag) {
    struct Case {
        std::int32_t previousX;
        std::int32_t cameraX;
        std::int32_t stepY;
        int crossed;
    };
    for (const Case& c : {Case{0x0000, 0x007F, 0, 0}, Case{0x007F, 0x0080, 0, 1}, Case{0xFFF8, 0x0008, 0, 1},
                          Case{0xFF80, 0x0000, 0, 1}, Case{0xFF00, 0x0000, 0, 0}, Case{0x0100, 0x0100, 0x80, 0}}) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.previousX << " to " << c.cameraX);
        FakeStunt game;
        spawnEntity(game, kFakePlayerKind, 0, 0, -1);
        game.cameraStepY = c.stepY;
        game.previousCameraX = c.previousX;
        game.cameraX = c.cameraX;
        tick(game, 0);
        EXPECT_EQ(game.cameraCrossedBoundary, c.crossed);
        EXPECT_EQ(game.previousCameraX, c.cameraX);
    }
}

// The display copy is taken before the logic moves the camera, so it trails by one tick. In the
// first tick the camera goes from 0xFFE0 to 0x0010 and from 0x0020 to 0xFFD0, but the display
// still shows the starting values.
TEST(FakeStuntCamera, TheDisplayUpdateCopiesBothAxes) {
    FakeStunt game;
    spawnEntity(game, kFakePlayerKind, 0, 0, -1);
    game.cameraX = 0xFFE0;
    game.cameraY = 0x0020;
    game.cameraStepX = 0x30;
    game.cameraStepY = -0x50;
    tick(game, 0);
    EXPECT_EQ(game.cameraX, 0x0010);
    EXPECT_EQ(game.cameraY, 0xFFD0);
    EXPECT_EQ(game.displayCameraX, 0xFFE0);
    EXPECT_EQ(game.displayCameraY, 0x0020);
    tick(game, 0);
    EXPECT_EQ(game.displayCameraX, 0x0010);
    EXPECT_EQ(game.displayCameraY, 0xFFD0);
}

// A transfer of five chunks: the first display update copies four, the
// second the last one unless the logic between them crossed a column boundary.
TEST(FakeStuntCamera, AColumnCrossingHoldsTheNextChunkStepBack) {
    struct Case {
        std::int32_t stepX;
        std::int32_t stepY;
        int chunksLeft;
    };
    for (const Case& c : {Case{0x80, 0, 1}, Case{0, 0x80, 0}, Case{0x10, 0x10, 0}}) {
        SCOPED_TRACE(::testing::Message() << std::hex << "step " << c.stepX << ", " << c.stepY);
        FakeStunt game;
        spawnEntity(game, kFakePlayerKind, 0, 0, -1);
        // A new game starts with this flag set, which would hold back the first chunk step as
        // well.
        game.cameraCrossedBoundary = 0;
        game.transfer = ChunkTransfer{kTransferRunning, 5, kFakeChunkedFrame, 0};
        game.cameraStepX = c.stepX;
        game.cameraStepY = c.stepY;
        tick(game, 0);
        ASSERT_EQ(game.transfer.chunksLeft, 1);
        // With the steps at zero the second tick adds no movement of its own. Its display update
        // still sees the flag left by the first tick's logic.
        game.cameraStepX = 0;
        game.cameraStepY = 0;
        tick(game, 0);
        EXPECT_EQ(game.transfer.chunksLeft, c.chunksLeft);
    }
}

// Six placements at three per tick make a round of two ticks, so the cursor goes to 3 and then
// back to 0. A placement in range, such as the one at column 176, still waits until the cursor
// reaches it.
TEST(FakeStuntPlacements, StreamAFewPerTickNearTheWrappingCamera) {
    struct Case {
        std::int32_t x;
        std::uint8_t spawnedAfterFirstTick;
        std::uint8_t spawnedAfterSecondTick;
    };
    // The camera's columns start 16 pixels before the wrap.
    const Case placements[] = {
        {0xFE00, 1, 1},  // column -16
        {0xFDF0, 0, 0},  // column -17
        {0x0000, 1, 1},  // column 16
        {0x0A00, 0, 1},  // column 176
        {0x0A10, 0, 0},  // column 177
        {0x8000, 0, 0},  // half the world away
    };
    FakeStunt game;
    // The camera stays here throughout, because the spawned player entities steer by steps that
    // are zero.
    game.cameraX = 0xFF00;
    game.previousCameraX = 0xFF00;
    for (const Case& c : placements) game.placements.push_back(Placement{kFakePlayerKind, c.x, 0x0100, 0, 0});
    tick(game, 0);
    EXPECT_EQ(game.placementCursor, 3);
    for (std::size_t index = 0; index < std::size(placements); ++index) {
        EXPECT_EQ(game.placements[index].spawned, placements[index].spawnedAfterFirstTick) << "placement " << index;
    }
    tick(game, 0);
    EXPECT_EQ(game.placementCursor, 0);
    for (std::size_t index = 0; index < std::size(placements); ++index) {
        EXPECT_EQ(game.placements[index].spawned, placements[index].spawnedAfterSecondTick) << "placement " << index;
    }
    // Slots fill in the order the placements spawned, each at its placement.
    const std::vector<std::size_t> spawnedInOrder{0, 2, 3};
    for (std::size_t slot = 0; slot < spawnedInOrder.size(); ++slot) {
        const FakeEntity& entity = game.entities[slot];
        EXPECT_EQ(entity.active, 1);
        EXPECT_EQ(entity.placementIndex, static_cast<int>(spawnedInOrder[slot]));
        EXPECT_EQ(entity.x, placements[spawnedInOrder[slot]].x);
    }
    // The slot after the last expected one must be empty, which rules out an extra spawn from the
    // three placements out of range.
    EXPECT_EQ(game.entities[spawnedInOrder.size()].active, 0);

    // The next round passes over the placements whose entities still live.
    tick(game, 0);
    // The third tick visits the first three placements again. Two of them are in range, but their
    // spawned marks keep them from filling another slot.
    EXPECT_EQ(game.placementCursor, 3);
    EXPECT_EQ(game.entities[spawnedInOrder.size()].active, 0);
}

}  // namespace
}  // namespace quorvel::testing
