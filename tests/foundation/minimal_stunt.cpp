// Compiled on its own by the stunt contract checks (stunt_contract_checks.cmake)
// and never linked. As it stands it is a complete, if idle, scrolling stunt;
// each QUORVEL_LEAVE_OUT_* macro leaves out one part of the contract, and the
// compiler must then refuse the tick, naming the concept that asks for it.
// QUORVEL_WITHOUT_CAMERA makes it a stunt without a camera, which needs none
// of the camera's parts and keeps no placements. It keeps no package, so it
// gives the script hooks itself, and no display camera, so it gives the
// camera snapshot; the hooks with a default it leaves out.
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/stunt_frame.h"

namespace quorvel::contract_check {

struct MinimalStunt {
    struct Traits;

#ifndef QUORVEL_LEAVE_OUT_ENTITIES
    std::array<EntitySlot<std::int32_t>, kEntitySlotCount> entities{};
#endif
#ifndef QUORVEL_LEAVE_OUT_TRANSFER
    ChunkTransfer transfer;
#endif
    std::int32_t effectRequest = -1;
    std::int32_t scriptFaults = 0;
#ifndef QUORVEL_LEAVE_OUT_BANKS
    ResourceBanks banks;
#endif
    SpriteList preparedSprites;
    SpriteList visibleSprites;
    std::uint8_t spriteFillToggle = 0;
    std::int32_t frameCounter = 0;
    std::int32_t heldButtons = 0;
    std::int32_t freshButtons = 0;
    std::int32_t previousButtons = 0;
    std::uint8_t started = 0;
    std::uint8_t paused = 0;
    std::uint8_t pauseFramePublished = 0;
#ifndef QUORVEL_WITHOUT_CAMERA
#ifndef QUORVEL_LEAVE_OUT_PLACEMENTS
    std::vector<Placement> placements;
#endif
    std::int32_t placementCursor = 0;
    std::uint8_t cameraCrossedBoundary = 1;
    std::int32_t camera = 0;
    std::int32_t previousCamera = 0;
#endif

    [[nodiscard]] bool hasResult() const { return false; }
    void updateEntity(int) {}
    void stepHudDigit() {}
};

struct MinimalStunt::Traits {
    static constexpr int kLastDynamicFrame = -1;
    static constexpr int kLastCommandType = kCommandEffect;
    static constexpr bool kResetsScriptFields = true;
    static constexpr bool kSixteenBitPositions = true;

    static const EntityKind* kindRecord(const MinimalStunt&, int) { return nullptr; }
    static void fillParameters(EntitySlot<std::int32_t>&, const EntityKind&) {}
#ifndef QUORVEL_LEAVE_OUT_SCRIPT
    static const std::vector<AnimationCommand>& script(const MinimalStunt&) {
        static const std::vector<AnimationCommand> none;
        return none;
    }
#endif
    static const std::vector<std::int32_t>& scriptRoots(const MinimalStunt&) {
        static const std::vector<std::int32_t> none;
        return none;
    }
    static int chunkCount(const MinimalStunt&, int) { return 0; }
    static const SpriteDefinition& definition(const MinimalStunt&, int) {
        static const SpriteDefinition blank;
        return blank;
    }
    static SpritePosition spritePosition(const MinimalStunt&, const EntitySlot<std::int32_t>&) { return {}; }
#ifdef QUORVEL_WITHOUT_CAMERA
    static constexpr bool kScrolling = false;
#else
    static constexpr bool kScrolling = true;
    static constexpr int kPlacementsPerTick = 8;
    static std::int32_t& boundaryCamera(MinimalStunt& game) { return game.camera; }
    static std::int32_t& previousBoundaryCamera(MinimalStunt& game) { return game.previousCamera; }
#ifndef QUORVEL_LEAVE_OUT_SNAPSHOT
    static void snapshotCamera(MinimalStunt&) {}
#endif
#ifndef QUORVEL_LEAVE_OUT_PLACEMENT_NEAR
    static bool placementNear(const MinimalStunt&, const Placement&) { return false; }
#endif
#endif
};

void tickOnce(MinimalStunt& game) { tick(game, 0); }

}  // namespace quorvel::contract_check
