#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "foundation/checked_access.h"
#include "foundation/frame_image.h"
#include "foundation/joypad.h"
#include "foundation/roof_jump/roof_jump_data.h"
#include "foundation/sprite_list.h"
#include "foundation/stunt_contract.h"
#include "foundation/stunt_frame.h"
#include "stunts/ski_slope/ski_slope_data.h"

namespace quorvel::ski_slope {

inline constexpr std::int32_t kSkiResultCountdown = 64;
inline constexpr std::int32_t kTrapCountdown = 255;  // ticks of a trap fall
inline constexpr std::int32_t kTakeOffImpulse = -64;
inline constexpr std::int32_t kLandingImpulse = 68;  // a jump ends once its impulse reaches this
// From the camera to the finish row's top edge at its limit: one playfield, 1/16 pixel.
inline constexpr std::int32_t kSkiCameraSpan = 2176;

// Ski Slope's fields of an entity slot, filled from the kind's parameter
// bytes 0 to 3; bytes 4 to 6 have no rule.
struct SkiSlopeParameters {
    std::int32_t angle = 0;          // -2 to +2; positive turns to the left
    std::int32_t velocityX = 0;      // 1/16 pixel per tick
    std::int32_t velocityY = 0;      // 1/16 pixel per tick
    std::int32_t trapCountdown = 0;  // a byte

    friend bool operator==(const SkiSlopeParameters&, const SkiSlopeParameters&) = default;
};

using SkiSlopeEntity = EntitySlot<SkiSlopeParameters>;

// The Ski Slope stunt: a plain value that holds its packages by pointer, so
// copies are cheap and independent. The shared operations (tick,
// snapshotDisplay, finishPostUpdate, runEntityScript, spawnEntity and the
// rest) are free functions of the foundation over it; its members are its
// own rules.
struct SkiSlopeGame {
    struct Traits;

    const SkiSlopeData* data = nullptr;
    const roof_jump::RoofJumpData* font = nullptr;  // the 8 x 8 font of the texts
    std::array<SkiSlopeEntity, kEntitySlotCount> entities{};
    std::vector<Placement> placements;
    HudLine hudLine{};
    std::array<std::uint8_t, kSkiHudStagedValues> hudStaged{};
    std::int32_t displayCameraX = 0;
    std::int32_t displayCameraY = 0;
    std::uint8_t spriteFillToggle = 0;
    std::int32_t player = 0;
    std::int32_t effectRequest = -1;
    std::int32_t difficulty = 0;
    std::int32_t frameCounter = 0;  // 16 bits
    std::int32_t seconds = 0;
    std::int32_t framesIntoSecond = 0;
    std::int32_t pay = 0;            // cents
    std::int32_t flagsLeft = 0;      // a byte counter: 0 wraps to 255
    std::int32_t flagsRequired = 0;  // a byte counter, read as a signed byte
    std::int32_t flagsCollected = 0;
    std::int32_t cameraX = 0;        // 1/16 pixel, 16 bits
    std::int32_t cameraY = 0;        // 1/16 pixel, 0 to the level's camera limit
    std::int32_t jumpImpulse = 0;    // a signed byte
    std::uint8_t hazardPending = 0;  // the shadow crossed a hazard; cleared only by start
    std::int32_t returnX = 0;        // where a trap return ends, 1/16 pixel
    std::int32_t returnY = 0;
    std::uint8_t inTunnel = 0;  // no contacts and no tile rule from here on; cleared only by start
    std::uint8_t started = 0;
    std::uint8_t paused = 0;
    std::int32_t placementCursor = 0;
    std::int32_t hudCursor = 0;
    std::int32_t resultCountdown = kSkiResultCountdown;
    std::int32_t result = 0;  // ResultFlags; 0 while running
    std::int32_t pendingResult = 0;
    std::int32_t heldButtons = 0;
    std::int32_t freshButtons = 0;
    std::int32_t previousButtons = 0;
    std::int32_t scriptFaults = 0;
    ChunkTransfer transfer;
    std::int32_t previousCameraY = 0;
    std::uint8_t cameraCrossedBoundary = 1;
    std::uint8_t pauseFramePublished = 0;
    // The picture's side, last: a planner's lines never read it (copyLine), so
    // the members they do read lie together.
    SpriteList preparedSprites;
    SpriteList visibleSprites;
    ResourceBanks banks;
    FrameImage frame;

    SkiSlopeGame(const SkiSlopeData& package, const roof_jump::RoofJumpData& fontPackage);

    // The stunt contract's own parts.
    void start(int newDifficulty, int newPlayer);
    void render(bool overlay);
    void stepHudDigit();
    [[nodiscard]] bool hasResult() const { return result != 0; }

    // Single rules, also driven one by one by the checks and the planner.
    void updateEntity(int slot);
    [[nodiscard]] int backgroundTileAt(std::int32_t x, std::int32_t y) const;
    [[nodiscard]] int tileClassAt(std::int32_t x, std::int32_t y) const;
    void followCamera();
    void applyTurnInput();
    void turnSkier(int step);
    void approachTargetVelocity();
    void startJump();
    void steerShadow(int slot);
    void applyTunnelRule(int slot);
    void checkSkierTile();
    void tickSeconds();
    void stepResultCountdown(std::int32_t code);
    void detectContacts();
    void reactToContact(int slot);
    void checkFinish();
    void rebuildHudValues();
    void drawText(int x, int y, std::string_view text);

    [[nodiscard]] const SkiLevel& level() const;
    [[nodiscard]] std::int32_t cameraLimit() const;
    [[nodiscard]] SkiSlopeEntity& skier() { return entities[kPlayerSlot]; }
    [[nodiscard]] const SkiSlopeEntity& skier() const { return entities[kPlayerSlot]; }

private:
    void skiingStep();
    void airborneStep();
    void shadowStep(int slot);
    void trapFallStep();
    void trapReturnStep();
    void countdownStep();
    void showSkierFrame(std::int32_t skierFrame);
    [[nodiscard]] bool onFinishRow() const;
};

struct SkiSlopeGame::Traits {
    static constexpr int kLastDynamicFrame = kSkiLastDynamicFrame;
    static constexpr int kLastCommandType = kSkiLastCommandType;
    static constexpr bool kResetsScriptFields = true;
    static constexpr bool kSixteenBitPositions = true;
    static constexpr bool kScrolling = true;
    static constexpr int kPlacementsPerTick = 8;

    static const EntityKind* kindRecord(const SkiSlopeGame& game, int kind) {
        if (kind < kSkiFirstKind || kind > kSkiLastKind) return nullptr;
        return &checkedAt(game.data->kinds, kind - kSkiFirstKind);
    }
    static void fillParameters(SkiSlopeEntity& slot, const EntityKind& kind) {
        const auto& p = kind.parameters;
        slot.parameters.angle = static_cast<std::int8_t>(p[0]);
        slot.parameters.velocityX = static_cast<std::int8_t>(p[1]);
        slot.parameters.velocityY = static_cast<std::int8_t>(p[2]);
        slot.parameters.trapCountdown = p[3];
    }
    // The hooks the tick frame calls for every slot and placement, defined here
    // so that the shared templates inline them.
    static const SpriteDefinition& definition(const SkiSlopeGame& game, int frame) {
        return checkedAt(game.data->sprites, frame);
    }
    // The camera's 8-pixel boundaries are counted by rows.
    static std::int32_t& boundaryCamera(SkiSlopeGame& game) { return game.cameraY; }
    static std::int32_t& previousBoundaryCamera(SkiSlopeGame& game) { return game.previousCameraY; }
    // Placement rows from two above the camera's row to eleven below it,
    // compared as bytes.
    static bool placementNear(const SkiSlopeGame& game, const Placement& placement) {
        return nearInByteWindow(game.cameraY, placement.y, 2, 11);
    }
    // Every member but the frame, the sprite lists and the banks: what a
    // planner's line takes from its parent (copyLine, stunt_frame.h).
    static auto lineState(auto& game) {
        return std::tie(game.data, game.font, game.entities, game.placements, game.hudLine, game.hudStaged,
                        game.displayCameraX, game.displayCameraY, game.spriteFillToggle, game.player,
                        game.effectRequest, game.difficulty, game.frameCounter, game.seconds, game.framesIntoSecond,
                        game.pay, game.flagsLeft, game.flagsRequired, game.flagsCollected, game.cameraX, game.cameraY,
                        game.jumpImpulse, game.hazardPending, game.returnX, game.returnY, game.inTunnel, game.started,
                        game.paused, game.placementCursor, game.hudCursor, game.resultCountdown, game.result,
                        game.pendingResult, game.heldButtons, game.freshButtons, game.previousButtons,
                        game.scriptFaults, game.transfer, game.previousCameraY, game.cameraCrossedBoundary,
                        game.pauseFramePublished);
    }
};

static_assert(StuntGame<SkiSlopeGame>);

}  // namespace quorvel::ski_slope
