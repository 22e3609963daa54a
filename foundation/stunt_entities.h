#pragma once

#include <array>
#include <cstdint>

namespace quorvel {

inline constexpr int kEntitySlotCount = 16;
inline constexpr int kPlayerSlot = 0;
inline constexpr std::int32_t kNoCollision = 255;
inline constexpr int kKindParameterCount = 7;

// Entity attribute bits beside the sprite bits of sprite_definition.h.
inline constexpr std::int32_t kAttributeRearmPlacement = 0x04;
inline constexpr std::int32_t kAttributeHidden = 0x08;
inline constexpr std::int32_t kAttributeFreeOffScreen = 0x10;

// The per-kind package record an entity is spawned from.
struct EntityKind {
    std::int32_t frame = 0;
    std::int32_t attributes = 0;
    std::int32_t initialState = 0;
    std::int32_t collisionClass = kNoCollision;
    std::array<std::int32_t, kKindParameterCount> parameters{};  // bytes 0 to 255
};

// A map object of a level; it spawns its kind when it comes near the camera.
struct Placement {
    std::int32_t kind = 0;
    std::int32_t x = 0;  // 1/16 pixel, 0 to 65535
    std::int32_t y = 0;
    std::int32_t collected = 0;  // contacts and collections, counted by the stunt's rules
    std::uint8_t spawned = 0;

    friend bool operator==(const Placement&, const Placement&) = default;
};

struct AnimationCommand {
    std::int32_t type = 0;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    std::int32_t next = 0;  // command index
};

// Command numbers shared by every stunt's scripts.
enum ScriptCommand : std::int32_t {
    kCommandEnd = 0,
    kCommandWait = 1,
    kCommandMoveX = 2,
    kCommandMoveY = 3,
    kCommandFrame = 4,
    kCommandDuration = 5,
    kCommandToggleFlip = 6,
    kCommandClearFlip = 7,
    kCommandLoopStart = 8,
    kCommandLoop = 9,
    kCommandJump = 10,
    kCommandState = 11,
    kCommandMoveXPixels = 12,
    kCommandMoveYPixels = 13,
    kCommandRemove = 14,
    kCommandToggleHidden = 15,
    kCommandSpawn = 16,
    kCommandSetFlip = 17,
    kCommandStunt = 18,  // a marker of the stunt's own, for its command hook
    kCommandEffect = 19,
    kCommandArmAction = 20,  // valid only where a stunt's last command type is 20; for its hook
};

enum TransferState : std::int32_t { kTransferIdle = 0, kTransferRunning = 1, kTransferCompleted = 2 };

// The chunk transfer that streams the player's dynamic frames into the banks.
struct ChunkTransfer {
    std::int32_t state = kTransferIdle;
    std::int32_t chunksLeft = 0;
    std::int32_t targetFrame = 0;
    std::int32_t targetAttributes = 0;

    friend bool operator==(const ChunkTransfer&, const ChunkTransfer&) = default;
};

// One of the sixteen entity slots; slot 0 is the player. `parameters` holds
// the stunt's own fields filled from the kind's seven parameter bytes.
template <class Parameters>
struct EntitySlot {
    std::uint8_t active = 0;
    std::uint8_t scriptEnded = 1;
    std::uint8_t offScreen = 0;
    std::uint8_t waitingForFrame = 0;
    std::int32_t kind = 0;
    std::int32_t frame = 0;  // sprite definition index
    std::int32_t attributes = 0;
    std::int32_t x = 0;  // 1/16 pixel
    std::int32_t y = 0;
    std::int32_t collisionClass = kNoCollision;
    std::int32_t placementIndex = -1;
    Parameters parameters{};
    std::int32_t behaviourState = 0;
    std::int32_t scriptPosition = 0;
    std::int32_t wait = 0;
    std::int32_t duration = 0;
    std::int32_t loopCount = 0;
    std::int32_t loopTarget = 0;

    friend bool operator==(const EntitySlot&, const EntitySlot&) = default;
};

}  // namespace quorvel
