#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "foundation/checked_access.h"
#include "foundation/frame_image.h"
#include "foundation/joypad.h"
#include "foundation/result_flags.h"
#include "foundation/roof_jump/roof_jump_data.h"
#include "foundation/sprite_list.h"
#include "foundation/stunt_contract.h"
#include "foundation/stunt_frame.h"

namespace quorvel::roof_jump {

inline constexpr std::int32_t kPlayerMinX = 4160;
inline constexpr std::int32_t kPlayerMaxX = 6272;
inline constexpr std::int32_t kRoofResultCountdown = 64;
inline constexpr std::int32_t kRoofCameraLead = 24;    // pixels between the camera top and the player
inline constexpr std::int32_t kRoofCameraSpan = 2432;  // from the camera to the level's bottom, 1/16 pixel
inline constexpr std::int32_t kRoofSeconds = 60;       // until start loads the level's
inline constexpr std::int32_t kRoofBreaksNeeded = 10;
inline constexpr std::int32_t kRoofObstacleHits = 4;  // until start loads the level's
inline constexpr std::int32_t kRoofIntroScroll = 128;
inline constexpr std::int32_t kAwningFinished = 5;  // the hit count of a used-up awning

// Roof Jump's fields of an entity slot, filled from the kind's parameter bytes.
struct RoofJumpParameters {
    std::uint8_t hidden = 0;  // keeps the entity out of the sprite list
    std::int32_t speedY = 0;  // 1/16 pixel per tick
    std::int32_t posture = 0;
    std::int32_t speedX = 0;
    std::int32_t holdTime = 0;
    std::int32_t linkSlot = -1;
    std::int32_t linkOffsetX = 0;  // pixels
    std::int32_t linkOffsetY = 0;
    std::array<std::int32_t, 2> cloudX{};
    std::array<std::int32_t, 2> cloudStep{};

    friend bool operator==(const RoofJumpParameters&, const RoofJumpParameters&) = default;
};

using RoofJumpEntity = EntitySlot<RoofJumpParameters>;

// The Roof Jump stunt: a plain value that holds its package by pointer, so
// copies are cheap and independent. The shared operations (tick,
// snapshotDisplay, finishPostUpdate, runEntityScript, spawnEntity and the
// rest) are free functions of the foundation over it; its members are its
// own rules.
struct RoofJumpGame {
    struct Traits;

    const RoofJumpData* data = nullptr;
    const RoofJumpData* font = nullptr;  // the same package
    std::array<RoofJumpEntity, kEntitySlotCount> entities{};
    std::vector<Placement> placements;
    std::uint8_t spriteFillToggle = 0;
    std::int32_t player = 0;
    std::int32_t difficulty = 0;
    std::int32_t frameCounter = 0;  // 16 bits
    std::int32_t heldButtons = 0;
    std::int32_t freshButtons = 0;
    std::int32_t previousButtons = 0;
    std::int32_t effectRequest = -1;
    std::int32_t scriptFaults = 0;
    ChunkTransfer transfer;
    std::int32_t pendingResult = kCodeRunning;
    std::int32_t resultCountdown = kRoofResultCountdown;
    std::int32_t resultCode = kCodeRunning;
    std::int32_t resultFlags = 0;
    std::int32_t pay = 0;  // cents
    std::uint8_t started = 0;
    std::uint8_t paused = 0;
    std::uint8_t pauseFramePublished = 0;
    HudLine hudLine{};
    std::array<std::uint8_t, kHudStagedValues> hudStaged{};
    std::int32_t hudCursor = 0;
    std::int32_t placementCursor = 0;
    std::int32_t cameraY = 0;  // 1/16 pixel
    std::int32_t displayCameraY = 0;
    std::int32_t previousCameraY = 0;
    std::uint8_t cameraCrossedBoundary = 1;
    std::int32_t cameraLead = kRoofCameraLead;  // pixels between the camera top and the player
    std::int32_t cameraLeadTarget = kRoofCameraLead;
    std::int32_t introScroll = kRoofIntroScroll;  // a byte
    std::int32_t seconds = kRoofSeconds;
    std::int32_t framesIntoSecond = 0;
    std::int32_t objectsLeft = 0;
    std::int32_t breaksNeeded = kRoofBreaksNeeded;  // below 0: enough breaks
    std::int32_t obstacleHitsLeft = kRoofObstacleHits;
    std::uint8_t jumpPhase = 0;
    std::uint8_t introDone = 0;
    std::uint8_t targetReached = 0;
    // The picture's side, last: a planner's lines never read it (copyLine), so
    // the members they do read lie together.
    SpriteList preparedSprites;
    SpriteList visibleSprites;
    ResourceBanks banks;
    FrameImage frame;

    explicit RoofJumpGame(const RoofJumpData& package);

    // The stunt contract's own parts.
    void start(int newDifficulty, int newPlayer);
    void render(bool overlay);
    void stepHudDigit();
    [[nodiscard]] bool hasResult() const { return resultCode != kCodeRunning; }

    // Single rules, also driven one by one by the checks and the planner.
    void updateEntity(int slot);
    void detectContacts(int slot);
    void reactToContact(int slot, int other);
    void landPlayer(int slot);
    void rebuildHudValues();
    void followCamera();
    void followLink(int slot);
    void approachFallSpeed(int slot);
    void moveEntityClamped(int slot);
    void tickSeconds();
    void stepResultCountdown(int slot, std::int32_t code);
    void markPlacementCollected(int slot);
    void drawText(int x, int y, std::string_view text);

    [[nodiscard]] const RoofLevel& level() const;
    [[nodiscard]] std::int32_t cameraLimit() const;

private:
    void fallStep(int slot);
    void timeUpStep(int slot);
    void startRoot(int slot, int root);
};

struct RoofJumpGame::Traits {
    static constexpr int kLastDynamicFrame = kRoofDynamicFrameCount - 1;
    static constexpr int kLastCommandType = kRoofLastCommandType;
    static constexpr bool kResetsScriptFields = true;
    static constexpr bool kSixteenBitPositions = false;  // 32 bits, clamped by the rules
    static constexpr bool kScrolling = true;
    static constexpr int kPlacementsPerTick = 8;

    static const EntityKind* kindRecord(const RoofJumpGame& game, int kind);
    static void fillParameters(RoofJumpEntity& slot, const EntityKind& kind);
    static bool hidden(const RoofJumpEntity& slot) { return slot.parameters.hidden != 0; }
    static void toggleHidden(RoofJumpEntity& slot) { slot.parameters.hidden ^= 1; }
    static void stuntCommand(RoofJumpGame& game, int slot, const AnimationCommand& command);
    // The hooks the tick frame calls for every slot and placement, defined here
    // so that the shared templates inline them.
    static const SpriteDefinition& definition(const RoofJumpGame& game, int frame) {
        return checkedAt(game.data->sprites, frame);
    }
    static SpritePosition spritePosition(const RoofJumpGame& game, const RoofJumpEntity& slot) {
        // The culling test shifts (rounding down), the emission divides (toward zero).
        return SpritePosition{(slot.x >> 4) - 256, (slot.y >> 4) - (game.cameraY >> 4), slot.x / 16 - 256,
                              slot.y / 16 - game.cameraY / 16};
    }
    // The camera scrolls by rows only.
    static std::int32_t& boundaryCamera(RoofJumpGame& game) { return game.cameraY; }
    static std::int32_t& previousBoundaryCamera(RoofJumpGame& game) { return game.previousCameraY; }
    static void snapshotCamera(RoofJumpGame& game) { game.displayCameraY = game.cameraY; }
    // Placement rows (16 pixels) from two above the camera's row to eleven below it.
    static bool placementNear(const RoofJumpGame& game, const Placement& placement) {
        const std::int32_t cameraRow = game.cameraY >> 8;
        const std::int32_t row = placement.y >> 8;
        return cameraRow - 2 <= row && row <= cameraRow + 11;
    }
    // Every member but the frame, the sprite lists and the banks: what a
    // planner's line takes from its parent (copyLine, stunt_frame.h).
    static auto lineState(auto& game) {
        return std::tie(game.data, game.font, game.entities, game.placements, game.spriteFillToggle, game.player,
                        game.difficulty, game.frameCounter, game.heldButtons, game.freshButtons, game.previousButtons,
                        game.effectRequest, game.scriptFaults, game.transfer, game.pendingResult, game.resultCountdown,
                        game.resultCode, game.resultFlags, game.pay, game.started, game.paused,
                        game.pauseFramePublished, game.hudLine, game.hudStaged, game.hudCursor, game.placementCursor,
                        game.cameraY, game.displayCameraY, game.previousCameraY, game.cameraCrossedBoundary,
                        game.cameraLead, game.cameraLeadTarget, game.introScroll, game.seconds, game.framesIntoSecond,
                        game.objectsLeft, game.breaksNeeded, game.obstacleHitsLeft, game.jumpPhase, game.introDone,
                        game.targetReached);
    }
};

static_assert(StuntGame<RoofJumpGame>);

}  // namespace quorvel::roof_jump
