#pragma once

#include <array>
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
#include "stunts/air_bumper/air_bumper_data.h"

namespace quorvel::air_bumper {

inline constexpr std::int32_t kAirResultCountdown = 128;
inline constexpr std::int32_t kLeadAfterThrust = 176;  // units of 8: the player 88 pixels below the camera top
inline constexpr std::int32_t kLeadAfterBrake = 96;
inline constexpr std::uint8_t kCrashFlagSet = 0xFF;
inline constexpr std::uint8_t kBoostTicks = 64;
inline constexpr std::int32_t kImpactDamage = 16;
inline constexpr std::int32_t kBreakableDamage = 32;  // on top of the impact

// The seven parameter bytes of a slot, copied from its kind and kept as
// bytes. The player reads them as: p0 the counter of its current state,
// p1 pickups collected, p2 the crash flag, p3 the boost countdown (signed),
// p4 the boost tilt (signed), p5 the damage; p6 has no rule. Other entities
// use p0 to p2 as their states say.
struct AirBumperParameters {
    std::uint8_t p0 = 0;
    std::uint8_t p1 = 0;
    std::uint8_t p2 = 0;
    std::uint8_t p3 = 0;
    std::uint8_t p4 = 0;
    std::uint8_t p5 = 0;
    std::uint8_t p6 = 0;

    friend bool operator==(const AirBumperParameters&, const AirBumperParameters&) = default;
};

using AirBumperEntity = EntitySlot<AirBumperParameters>;

// The Air Bumper stunt: a plain value that holds its packages by pointer, so
// the planner's copies are cheap and independent. Positions and the camera
// are 16-bit values in 1/16 pixel that wrap; the course repeats sideways.
// The shared operations (tick, snapshotDisplay, finishPostUpdate,
// runEntityScript, spawnEntity, requestPlayerFrame, buildSpriteList) are free
// functions of the foundation over it; its members are its own rules.
struct AirBumperGame {
    struct Traits;

    const AirBumperData* data = nullptr;
    const roof_jump::RoofJumpData* font = nullptr;
    std::array<AirBumperEntity, kEntitySlotCount> entities{};
    std::vector<Placement> placements;
    HudLine hudLine{};
    std::array<std::uint8_t, kAirHudStagedValues> hudStaged{};
    std::array<std::int32_t, kProbeCount> probeClasses{};  // tile classes under the probes, as last read
    std::int32_t displayCameraX = 0;
    std::int32_t displayCameraY = 0;
    std::uint8_t spriteFillToggle = 0;
    std::int32_t player = 0;
    std::int32_t effectRequest = -1;
    std::int32_t difficulty = 0;
    std::int32_t frameCounter = 0;  // 16 bits
    std::int32_t seconds = 0;
    std::int32_t framesIntoSecond = 0;
    std::int32_t pay = 0;  // cents
    std::int32_t livesChange = 0;
    std::int32_t cameraX = 0;  // 16 bits, 1/16 pixel
    std::int32_t cameraY = 0;  // 0 to the level's camera origin y
    std::int32_t cameraLead = kLeadAfterThrust;
    std::int32_t cameraLeadTarget = kLeadAfterThrust;
    std::int32_t tilt = 0;        // -2 to 2
    std::int32_t speedIndex = 0;  // -20 to 11; negative rises
    std::int32_t speed = 0;       // from the speed curve
    std::int32_t steerBlock = 0;  // non-zero holds the tilt for one tick
    std::int32_t crashOriginX = 0;
    std::int32_t crashOriginY = 0;
    std::int32_t placementCursor = 0;
    std::int32_t hudCursor = 0;
    std::int32_t resultCountdown = kAirResultCountdown;
    std::int32_t result = 0;  // result flags, 0 while running
    std::int32_t pendingResult = 0;
    std::int32_t heldButtons = 0;
    std::int32_t freshButtons = 0;
    std::int32_t previousButtons = 0;
    std::int32_t scriptFaults = 0;
    std::int32_t randomState = 0;  // 16 bits
    ChunkTransfer transfer;
    std::int32_t previousCameraY = 0;
    std::uint8_t cameraCrossedBoundary = 1;
    std::uint8_t recoveryPending = 0;  // the recovery waits for the crash script to end
    std::uint8_t started = 0;
    std::uint8_t paused = 0;
    std::uint8_t pauseFramePublished = 0;
    // The picture's side, last: a planner's lines never read it (copyLine), so
    // the members they do read lie together.
    SpriteList preparedSprites;
    SpriteList visibleSprites;
    ResourceBanks banks;
    FrameImage frame;

    AirBumperGame(const AirBumperData& package, const roof_jump::RoofJumpData& fontPackage);
    // The game keeps pointers to its packages, which must outlive it.
    AirBumperGame(AirBumperData&&, const roof_jump::RoofJumpData&) = delete;
    AirBumperGame(const AirBumperData&, roof_jump::RoofJumpData&&) = delete;

    // The stunt contract's own parts.
    void start(int newDifficulty, int newPlayer);
    void render(bool overlay, int finalRowLimit = kFrameWidth, PaletteOwnerMap* paletteOwner = nullptr);
    void stepHudDigit();
    [[nodiscard]] bool hasResult() const { return result != 0; }

    // The course under a position of the current level; only bits 7 to 11
    // of x and 7 to 15 of y count.
    [[nodiscard]] std::uint8_t backgroundTileAt(std::uint32_t x, std::uint32_t y) const;
    [[nodiscard]] std::uint8_t tileClassAt(std::uint32_t x, std::uint32_t y) const;
    std::uint8_t nextRandomByte();

    // Flight.
    void lookUpSpeed();
    void readSteeringInput();
    void applyTiltMotion();
    void followCamera(bool horizontal);
    void probeTerrain(int probeTilt);
    void resolveTerrainContact();

    // Behaviours, contacts, damage and results.
    void updateEntity(int slot);
    void applyImpact();
    void addDamage(std::int32_t amount);
    void stepResultCountdown(std::int32_t code);
    void checkRisingContact();
    void scoreGate();
    void detectContacts();
    void reactToContact(int slot);
    void tickSeconds();

    // HUD and text.
    void rebuildHudValues();
    void drawText(int x, int y, std::string_view text);

    [[nodiscard]] const AirLevel& level() const { return checkedAt(data->levels, difficulty); }
    [[nodiscard]] AirBumperEntity& playerSlot() { return entities[kPlayerSlot]; }
    [[nodiscard]] const AirBumperEntity& playerSlot() const { return entities[kPlayerSlot]; }

private:
    void playStep();
    void severityStep();
    void flightStep();
    void gateFinishStep();
    void climbStep();
    void crashStep();
    void returnParticlesStep();
    void returnHideStep();
    void returnStep();
    void restartRoot(int slot, int root);
    void removeEntity(int slot);
    void stepCameraLead();
    void stepSpeedIndexTowardZero();
    // Counts the result countdown once; at 0 the result becomes `code`.
    void countDownResult(std::int32_t code);
    // The damage byte; true when it carried past 255.
    bool carryDamage(std::int32_t amount);
    void moveVertically();
    void spawnParticle(std::int32_t x, std::int32_t y);
    void drawPlayfield(std::int32_t cameraXUnits, std::int32_t cameraYUnits);
};

struct AirBumperGame::Traits {
    static constexpr int kLastDynamicFrame = air_bumper::kLastDynamicFrame;
    static constexpr int kLastCommandType = kAirLastCommandType;
    // A reused slot keeps the script position, wait, duration and loop of
    // its previous entity, so its first script runs out the inherited wait.
    static constexpr bool kResetsScriptFields = false;
    static constexpr bool kSixteenBitPositions = true;
    static constexpr bool kScrolling = true;
    static constexpr int kPlacementsPerTick = 8;

    static const EntityKind* kindRecord(const AirBumperGame& game, int kind) {
        if (kind < kKindPlayer || kind > kKindLast) return nullptr;
        return &checkedAt(game.data->kinds, kind - kKindPlayer);
    }
    static void fillParameters(AirBumperEntity& slot, const EntityKind& kind) {
        const auto& p = kind.parameters;
        slot.parameters = AirBumperParameters{static_cast<std::uint8_t>(p[0]), static_cast<std::uint8_t>(p[1]),
                                              static_cast<std::uint8_t>(p[2]), static_cast<std::uint8_t>(p[3]),
                                              static_cast<std::uint8_t>(p[4]), static_cast<std::uint8_t>(p[5]),
                                              static_cast<std::uint8_t>(p[6])};
    }
    // The hooks the tick frame calls for every slot and placement, defined here
    // so that the shared templates inline them.
    static const SpriteDefinition& definition(const AirBumperGame& game, int frame) {
        return checkedAt(game.data->sprites, frame);
    }
    // The map is redrawn by rows, so row crossings hold the chunk step back.
    static std::int32_t& boundaryCamera(AirBumperGame& game) { return game.cameraY; }
    static std::int32_t& previousBoundaryCamera(AirBumperGame& game) { return game.previousCameraY; }
    // Rows from two above the camera's row to eleven below it, compared as
    // bytes: near the bottom of the course the window's end wraps past 255
    // and then nothing there spawns.
    static bool placementNear(const AirBumperGame& game, const Placement& placement) {
        return nearInByteWindow(game.cameraY, placement.y, 2, 11);
    }
    // Every member but the frame, the sprite lists and the banks: what a
    // planner's line takes from its parent (copyLine, stunt_frame.h).
    static auto lineState(auto& game) {
        return std::tie(game.data, game.font, game.entities, game.placements, game.hudLine, game.hudStaged,
                        game.probeClasses, game.displayCameraX, game.displayCameraY, game.spriteFillToggle, game.player,
                        game.effectRequest, game.difficulty, game.frameCounter, game.seconds, game.framesIntoSecond,
                        game.pay, game.livesChange, game.cameraX, game.cameraY, game.cameraLead, game.cameraLeadTarget,
                        game.tilt, game.speedIndex, game.speed, game.steerBlock, game.crashOriginX, game.crashOriginY,
                        game.placementCursor, game.hudCursor, game.resultCountdown, game.result, game.pendingResult,
                        game.heldButtons, game.freshButtons, game.previousButtons, game.scriptFaults, game.randomState,
                        game.transfer, game.previousCameraY, game.cameraCrossedBoundary, game.recoveryPending,
                        game.started, game.paused, game.pauseFramePublished);
    }
};

static_assert(StuntGame<AirBumperGame>);

}  // namespace quorvel::air_bumper
