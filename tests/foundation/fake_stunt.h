#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/stunt_contract.h"
#include "foundation/stunt_frame.h"

// A small stunt that takes the paths of the shared machinery Roof Jump never
// takes: a reused slot keeps its script fields, the command types without a
// shared meaning go to a hook, positions are 16-bit and wrap, and a camera
// scrolls on both axes (its 8-pixel boundaries counted by columns) with
// placements streamed under it. Its hidden mark (attribute 0x08), sprite
// position and camera snapshot are the contract's defaults.
namespace quorvel::testing {

// Kinds 20 to 22, kept as records 0 to 2.
inline constexpr int kFakeFirstKind = 20;
inline constexpr int kFakePlayerKind = 20;    // steers the camera
inline constexpr int kFakeHiddenKind = 21;    // attributes 0x08 and 0x14: hidden at spawn
inline constexpr int kFakePropKind = 22;      // attributes 0x14: drawn, freed off screen
inline constexpr int kFakeSteerState = 1;     // moves the camera by its step
inline constexpr int kFakeScriptedState = 2;  // only runs its script
// Frame 0 and 1 stream their pixels as chunks; frame 2 is one 8 x 16 piece
// whose top left corner is the entity's screen position.
inline constexpr int kFakeChunkedFrame = 1;
inline constexpr int kFakePieceFrame = 2;

using FakeEntity = EntitySlot<std::array<std::int32_t, kKindParameterCount>>;

// One call of the stunt command hook.
struct FakeCommandCall {
    int slot;
    std::int32_t type;
    std::int32_t a;
    bool operator==(const FakeCommandCall&) const = default;
};

struct FakeStunt {
    struct Traits;

    // The stunt's package, held by the game itself.
    std::vector<EntityKind> kinds;
    std::vector<AnimationCommand> script{AnimationCommand{}};  // entry 0 is the empty command
    std::vector<std::int32_t> scriptRoots;
    std::vector<SpriteDefinition> sprites;
    std::array<int, 2> chunkCounts{2, 5};

    std::array<FakeEntity, kEntitySlotCount> entities{};
    std::vector<Placement> placements;
    SpriteList preparedSprites;
    SpriteList visibleSprites;
    ResourceBanks banks;
    std::uint8_t spriteFillToggle = 0;
    std::int32_t frameCounter = 0;
    std::int32_t heldButtons = 0;
    std::int32_t freshButtons = 0;
    std::int32_t previousButtons = 0;
    std::int32_t effectRequest = -1;
    std::int32_t scriptFaults = 0;
    ChunkTransfer transfer;
    std::int32_t result = 0;
    std::uint8_t started = 1;
    std::uint8_t paused = 0;
    std::uint8_t pauseFramePublished = 0;
    std::int32_t placementCursor = 0;
    std::int32_t cameraX = 0;  // 16-bit, 1/16 pixel
    std::int32_t cameraY = 0;
    std::int32_t displayCameraX = 0;
    std::int32_t displayCameraY = 0;
    std::int32_t previousCameraX = 0;
    std::uint8_t cameraCrossedBoundary = 1;
    std::int32_t cameraStepX = 0;  // added to the camera by the player each logic update
    std::int32_t cameraStepY = 0;

    std::vector<FakeCommandCall> stuntCommands;

    FakeStunt();

    [[nodiscard]] bool hasResult() const { return result != 0; }
    void updateEntity(int slot);
    void stepHudDigit() {}

    // Appends `commands` as a new root, their `next` counted from the first of
    // them, and returns the root's number.
    int addScript(std::vector<AnimationCommand> commands);
};

struct FakeStunt::Traits {
    static constexpr int kLastDynamicFrame = kFakeChunkedFrame;
    static constexpr int kLastCommandType = kCommandArmAction;
    static constexpr bool kResetsScriptFields = false;
    static constexpr bool kSixteenBitPositions = true;
    static constexpr bool kScrolling = true;
    static constexpr int kPlacementsPerTick = 3;

    static const EntityKind* kindRecord(const FakeStunt& game, int kind) {
        const int record = kind - kFakeFirstKind;
        return indexInside(record, game.kinds.size()) ? &game.kinds[static_cast<std::size_t>(record)] : nullptr;
    }
    static void fillParameters(FakeEntity& slot, const EntityKind& kind) { slot.parameters = kind.parameters; }
    static void stuntCommand(FakeStunt& game, int slot, const AnimationCommand& command) {
        game.stuntCommands.push_back(FakeCommandCall{slot, command.type, command.a});
    }
    static const std::vector<AnimationCommand>& script(const FakeStunt& game) { return game.script; }
    static const std::vector<std::int32_t>& scriptRoots(const FakeStunt& game) { return game.scriptRoots; }
    static int chunkCount(const FakeStunt& game, int frame) { return checkedAt(game.chunkCounts, frame); }
    static const SpriteDefinition& definition(const FakeStunt& game, int frame) {
        return checkedAt(game.sprites, frame);
    }
    static std::int32_t& boundaryCamera(FakeStunt& game) { return game.cameraX; }
    static std::int32_t& previousBoundaryCamera(FakeStunt& game) { return game.previousCameraX; }
    // Near while its column lies inside the culling window's columns.
    static bool placementNear(const FakeStunt& game, const Placement& placement) {
        const int column = wrappedScreenPosition(placement.x, game.cameraX);
        return column >= -kCullMargin && column <= kCullRight;
    }
};

static_assert(StuntGame<FakeStunt>);

inline FakeStunt::FakeStunt() {
    constexpr int kPlaced = kAttributeRearmPlacement | kAttributeFreeOffScreen;
    kinds = {
        EntityKind{kFakePieceFrame, 0, kFakeSteerState, kNoCollision, {}},
        EntityKind{kFakePieceFrame, kPlaced | kAttributeHidden, kFakeScriptedState, kNoCollision, {}},
        EntityKind{kFakePieceFrame, kPlaced, kFakeScriptedState, kNoCollision, {1, 2, 3, 4, 5, 6, 7}},
    };
    SpritePiece solid;
    solid.x = -4;
    solid.y = -8;
    solid.pixels.fill(3);
    SpritePiece streamed = solid;
    streamed.chunkIndex = 0;
    for (const int chunks : chunkCounts) {
        SpriteDefinition chunked;
        chunked.halfWidth = 4;
        chunked.halfHeight = 8;
        chunked.pieces = {streamed};
        chunked.resource.assign(static_cast<std::size_t>(chunks), SpriteChunk{});
        sprites.push_back(chunked);
    }
    SpriteDefinition piece;
    piece.halfWidth = 4;
    piece.halfHeight = 8;
    piece.pieces = {solid};
    sprites.push_back(piece);
}

inline void FakeStunt::updateEntity(int slot) {
    if (checkedAt(entities, slot).behaviourState == kFakeSteerState) {
        cameraX = (cameraX + cameraStepX) & 0xFFFF;
        cameraY = (cameraY + cameraStepY) & 0xFFFF;
    }
    runEntityScript(*this, slot);
}

inline int FakeStunt::addScript(std::vector<AnimationCommand> commands) {
    const auto first = static_cast<std::int32_t>(script.size());
    for (AnimationCommand& command : commands) {
        command.next += first;
        script.push_back(command);
    }
    scriptRoots.push_back(first);
    return static_cast<int>(scriptRoots.size()) - 1;
}

}  // namespace quorvel::testing
