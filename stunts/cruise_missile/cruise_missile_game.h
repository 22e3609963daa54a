#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "foundation/checked_access.h"
#include "foundation/frame_image.h"
#include "foundation/roof_jump/roof_jump_data.h"
#include "foundation/sprite_list.h"
#include "foundation/stunt_arithmetic.h"
#include "foundation/stunt_contract.h"
#include "foundation/stunt_frame.h"
#include "stunts/cruise_missile/cruise_missile_data.h"

namespace quorvel::cruise_missile {

inline constexpr std::int32_t kMissileStartX = 0x410;  // 1/16 pixel: 65 pixels
inline constexpr std::int32_t kMissileStartY = 0xD60;  // 214 pixels
inline constexpr std::int32_t kCameraLastX = 0x7600;   // the playfield's right edge at the world's
inline constexpr std::int32_t kCameraLastY = 0x780;    // the playfield's bottom edge at the world's
inline constexpr std::int32_t kCameraLeadX = 64;       // pixels from the camera's left to the missile
inline constexpr std::int32_t kCameraLeadY = 48;       // pixels from the camera's top to the missile
inline constexpr std::int32_t kCruiseResultCountdown = 64;
inline constexpr std::int32_t kLaunchWaitEnd = 32;  // the launch counter value that ignites
inline constexpr std::int32_t kIgnitionEnd = 191;   // the last ignition update's launch counter
inline constexpr std::int32_t kIgnitionSmokeFrom = 128;
inline constexpr std::int32_t kIgnitionShake = 16;    // one pixel
inline constexpr std::int32_t kVelocityCeiling = 16;  // thrust adds nothing at or above
inline constexpr std::int32_t kVelocityFloor = -17;   // thrust adds nothing at or below
inline constexpr std::int32_t kFallSpeed = 8;         // what y velocity settles at without upward thrust
inline constexpr int kTicksPerSecond = 60;
inline constexpr int kMaxSparks = 3;
inline constexpr int kSparkChance = 30;       // a random byte at or below makes a spark
inline constexpr int kSparkBounceSpeed = 15;  // a landing spark faster than this bounces
inline constexpr std::int32_t kRiserPay = 25;
inline constexpr std::int32_t kSpringPay = 50;
inline constexpr std::int32_t kAttractorPay = 75;

// Effect requests of the rules.
enum CruiseEffect : std::int32_t {
    kEffectLiftOff = 8,
    kEffectBonus = 9,
    kEffectRiser = 12,
    kEffectImpact = 14,
};

// The seven parameter bytes of an entity, as its kind's record gives them;
// each state reads them its own way (kByte... in the data header).
using CruiseParameters = std::array<std::uint8_t, kKindParameterCount>;
using CruiseMissileEntity = EntitySlot<CruiseParameters>;

// The Cruise Missile stunt: a plain value that holds its packages by pointer,
// so the planner's many copies are cheap and independent. The shared
// operations (tick, snapshotDisplay, finishPostUpdate, runEntityScript,
// spawnEntity and the rest) are free functions of the foundation over it; its
// members are its own rules.
struct CruiseMissileGame {
    struct Traits;

    const CruiseMissileData* data = nullptr;
    const roof_jump::RoofJumpData* font = nullptr;  // the package whose 8 x 8 font the texts use
    std::array<CruiseMissileEntity, kEntitySlotCount> entities{};
    std::vector<Placement> placements;
    std::bitset<kMaxLevelPlacements> rewardPaid;  // by placement: its one-time reward was paid
    HudLine hudLine{};
    std::array<std::uint8_t, kHudStagedValues> hudStaged{};
    std::int32_t displayCameraX = 0;
    std::int32_t displayCameraY = 0;
    std::uint8_t spriteFillToggle = 0;
    std::int32_t player = 0;
    std::int32_t effectRequest = -1;
    std::int32_t difficulty = 0;
    std::int32_t frameCounter = 0;  // 16 bits
    std::int32_t seconds = 0;
    std::int32_t framesIntoSecond = 0;
    std::int32_t pay = 0;
    std::int32_t cameraX = 0;        // 1/16 pixel, 0 to kCameraLastX
    std::int32_t cameraY = 0;        // 0 to kCameraLastY
    std::int32_t launchCounter = 0;  // a byte: updates on the pad and in ignition
    std::int32_t sparkCount = 0;     // sparks alive
    std::uint16_t randomState = 0;
    std::int32_t extraLives = 0;  // bonus actors touched
    std::uint8_t started = 0;
    std::uint8_t paused = 0;
    std::int32_t placementCursor = 0;
    std::int32_t hudCursor = 0;
    std::int32_t resultCountdown = kCruiseResultCountdown;
    std::int32_t result = kResultRunning;
    std::int32_t pendingResult = kResultRunning;
    std::int32_t heldButtons = 0;
    std::int32_t freshButtons = 0;
    std::int32_t previousButtons = 0;
    std::int32_t scriptFaults = 0;
    ChunkTransfer transfer;
    std::int32_t previousCameraX = 0;
    std::uint8_t cameraCrossedBoundary = 1;
    std::uint8_t pauseFramePublished = 0;
    // The picture's side, last: a planner's lines never read it (copyLine), so
    // the members they do read lie together.
    SpriteList preparedSprites;
    SpriteList visibleSprites;
    ResourceBanks banks;
    FrameImage frame;

    CruiseMissileGame(const CruiseMissileData& package, const roof_jump::RoofJumpData& fontPackage);

    // The stunt contract's own parts.
    void start(int newDifficulty, int newPlayer);
    void render(bool overlay);
    void stepHudDigit();
    [[nodiscard]] bool hasResult() const { return result != kResultRunning; }

    // Single rules, also driven one by one by the checks and the planner.
    [[nodiscard]] int backgroundTileAt(std::int32_t x, std::int32_t y) const {
        return cruise_missile::backgroundTileAt(*data, x, y);
    }
    [[nodiscard]] std::uint8_t tileClassAt(std::int32_t x, std::int32_t y) const {
        return cruise_missile::tileClassAt(*data, x, y);
    }
    void updateEntity(int slot);
    void followCamera();
    void stepIgnition();
    void applyThrust();
    void setImpactFrame();
    void tickSeconds();
    void stepResultCountdown(std::int32_t code);
    void detectContacts();
    void reactToContact(int slot);
    void awardPlacementOnce(int slot, std::int32_t amount);
    void rebuildHudValues();
    void drawText(int x, int y, std::string_view text);

    [[nodiscard]] const CruiseLevel& level() const;
    [[nodiscard]] CruiseMissileEntity& missile() { return entities[kPlayerSlot]; }
    [[nodiscard]] const CruiseMissileEntity& missile() const { return entities[kPlayerSlot]; }
    [[nodiscard]] std::int32_t heading() const { return missile().parameters[kByteHeading]; }

private:
    void decide(std::int32_t code);
    void fly();
    void probeTerrain();
    void runAndRestart(int slot, int root);
    void stepSpark(int slot);
    void stepAttractor(int slot);
    void stepBobbing(int slot);
    void stepSparkEmitter(int slot);
    void stepRiser(int slot);
    void moveRiser(int slot);
    void drawPlayfield(int left, int top);
};

struct CruiseMissileGame::Traits {
    static constexpr int kLastDynamicFrame = kCruiseLastDynamicFrame;
    static constexpr int kLastCommandType = kCruiseLastCommandType;
    static constexpr bool kResetsScriptFields = true;
    static constexpr bool kSixteenBitPositions = true;
    static constexpr bool kScrolling = true;
    static constexpr int kPlacementsPerTick = 8;

    static const EntityKind* kindRecord(const CruiseMissileGame& game, int kind) {
        const bool own = kind == kKindSmoke || kind == kKindSpark || (kind >= kKindMissile && kind <= kKindLastPlaced);
        return own ? &checkedAt(game.data->kinds, kind) : nullptr;
    }
    static void fillParameters(CruiseMissileEntity& slot, const EntityKind& kind) {
        for (std::size_t index = 0; index < slot.parameters.size(); ++index) {
            slot.parameters[index] = static_cast<std::uint8_t>(kind.parameters[index]);
        }
    }
    // The hooks the tick frame calls for every slot and placement, defined here
    // so that the shared templates inline them.
    static const SpriteDefinition& definition(const CruiseMissileGame& game, int frame) {
        return checkedAt(game.data->sprites, frame);
    }
    // The camera scrolls by columns as far as the chunk step is concerned.
    static std::int32_t& boundaryCamera(CruiseMissileGame& game) { return game.cameraX; }
    static std::int32_t& previousBoundaryCamera(CruiseMissileGame& game) { return game.previousCameraX; }
    // Metatile columns from one left of the camera's to ten right of it, compared as bytes.
    static bool placementNear(const CruiseMissileGame& game, const Placement& placement) {
        return nearInByteWindow(game.cameraX, placement.x, 1, 10);
    }
    // Every member but the frame, the sprite lists and the banks: what a
    // planner's line takes from its parent (copyLine, stunt_frame.h).
    static auto lineState(auto& game) {
        return std::tie(game.data, game.font, game.entities, game.placements, game.rewardPaid, game.hudLine,
                        game.hudStaged, game.displayCameraX, game.displayCameraY, game.spriteFillToggle, game.player,
                        game.effectRequest, game.difficulty, game.frameCounter, game.seconds, game.framesIntoSecond,
                        game.pay, game.cameraX, game.cameraY, game.launchCounter, game.sparkCount, game.randomState,
                        game.extraLives, game.started, game.paused, game.placementCursor, game.hudCursor,
                        game.resultCountdown, game.result, game.pendingResult, game.heldButtons, game.freshButtons,
                        game.previousButtons, game.scriptFaults, game.transfer, game.previousCameraX,
                        game.cameraCrossedBoundary, game.pauseFramePublished);
    }
};

static_assert(StuntGame<CruiseMissileGame>);

}  // namespace quorvel::cruise_missile
