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
#include "stunts/bomb_factory/bomb_factory_data.h"

namespace quorvel::bomb_factory {

// The seven parameter bytes of a slot as its kind gave them; the player reads
// them as its stance, arm step and perfect flag, a falling object byte 0 as
// its fall speed and a bomb on a fuse as its fuse (the kParameter* names).
using BombParameters = std::array<std::uint8_t, kKindParameterCount>;
using BombEntity = EntitySlot<BombParameters>;

// The Bomb Factory stunt on one fixed screen: three belts carry bombs and
// items down, the player disarms, blows up and collects them from four
// stances beside the belts. A plain value that holds its packages by pointer;
// the shared operations (tick, snapshotDisplay, finishPostUpdate,
// runEntityScript, spawnEntity and the rest) are free functions of the
// foundation over it, its members are its own rules.
struct BombFactoryGame {
    struct Traits;

    const BombFactoryData* data = nullptr;
    const roof_jump::RoofJumpData* font = nullptr;  // the font of the text drawer
    std::array<BombEntity, kEntitySlotCount> entities{};
    std::array<std::int32_t, kBeltCount> beltSpeeds{};     // bytes read as signed, 1/16 pixel per tick; 0 stopped
    std::array<std::int32_t, kBeltCount> delivered{};      // 0 to 99 per belt
    std::array<std::int32_t, kBeltCount> spawnTriggers{};  // bytes: set by the markers, consumed by the spawner
    std::array<std::int32_t, kBeltCount> shownCounts{};    // the counts the picture shows
    HudLine hudLine{};
    std::array<std::uint8_t, kHudStagedValues> hudStaged{};
    std::uint8_t spriteFillToggle = 0;
    std::int32_t player = 0;
    std::int32_t effectRequest = -1;
    std::int32_t difficulty = 0;
    std::int32_t frameCounter = 0;  // 16 bits
    std::int32_t pay = 0;           // cents
    std::int32_t armDelay = 0;      // ticks the arm and the actions still rest after a stance change
    std::int32_t action = kActionNone;
    std::int32_t beltsLost = 0;  // a byte
    std::uint16_t randomState = 0;
    std::uint8_t started = 0;
    std::uint8_t paused = 0;
    std::int32_t hudCursor = 0;
    std::int32_t resultCountdown = kBombResultCountdown;
    std::int32_t result = 0;  // result flags; 0 while running
    std::int32_t pendingResult = 0;
    std::int32_t heldButtons = 0;
    std::int32_t freshButtons = 0;
    std::int32_t previousButtons = 0;
    std::int32_t scriptFaults = 0;
    ChunkTransfer transfer;
    std::uint8_t pauseFramePublished = 0;
    // The picture's side, last: a planner's lines never read it (copyLine), so
    // the members they do read lie together.
    SpriteList preparedSprites;
    SpriteList visibleSprites;
    ResourceBanks banks;
    FrameImage frame;

    BombFactoryGame(const BombFactoryData& package, const roof_jump::RoofJumpData& fontPackage);

    // The stunt contract's own parts.
    void start(int newDifficulty, int newPlayer);
    void render(bool overlay);
    void stepHudDigit();
    [[nodiscard]] bool hasResult() const { return result != 0; }

    // Single rules, also driven one by one by the checks and the planner.
    void updateEntity(int slot);
    void moveArm(bool down);
    void startAction(std::int32_t newAction);
    void spawnFromPattern();
    [[nodiscard]] int beltOfEntity(int slot) const;
    int accelerateBelt(int slot);
    void explodeEntity(int slot);
    void moveOnBelt(int slot);
    void stepFalling(int slot);
    void stepResultCountdown(std::int32_t code);
    void detectActionHits();
    void applyAction(int slot);
    void rebuildHudValues();
    void drawText(int x, int y, std::string_view text);

    [[nodiscard]] const BombLevel& level() const;

private:
    void updatePlayer();
    void updateBeltMarker(int slot);
    void updateArmedBomb(int slot);
    void updateFuse(int slot);
    void stepCountdown();
    void startRoot(int slot, int root, bool force);
};

struct BombFactoryGame::Traits {
    static constexpr int kLastDynamicFrame = kBombLastDynamicFrame;
    static constexpr int kLastCommandType = kBombLastCommandType;
    static constexpr bool kResetsScriptFields = true;
    static constexpr bool kSixteenBitPositions = true;
    static constexpr bool kScrolling = false;

    static const EntityKind* kindRecord(const BombFactoryGame& game, int kind) {
        if (kind < kFirstBombKind || kind > kLastBombKind) return nullptr;
        if (kind >= kKindNoRecordFirst && kind <= kKindNoRecordLast) return nullptr;
        return &game.data->kinds[static_cast<std::size_t>(kind - kFirstBombKind)];
    }
    static void fillParameters(BombEntity& slot, const EntityKind& kind) {
        for (std::size_t index = 0; index < slot.parameters.size(); ++index) {
            slot.parameters[index] = static_cast<std::uint8_t>(kind.parameters[index]);
        }
    }
    // Type 20 is the arm action of the player's action scripts.
    static void stuntCommand(BombFactoryGame& game, int slot, const AnimationCommand& command);
    // The hooks the tick frame calls for every slot, defined here so that the
    // shared templates inline them.
    static const SpriteDefinition& definition(const BombFactoryGame& game, int frame) {
        return checkedAt(game.data->sprites, frame);
    }
    // Every member but the frame, the sprite lists and the banks: what a
    // planner's line takes from its parent (copyLine, stunt_frame.h).
    static auto lineState(auto& game) {
        return std::tie(game.data, game.font, game.entities, game.beltSpeeds, game.delivered, game.spawnTriggers,
                        game.shownCounts, game.hudLine, game.hudStaged, game.spriteFillToggle, game.player,
                        game.effectRequest, game.difficulty, game.frameCounter, game.pay, game.armDelay, game.action,
                        game.beltsLost, game.randomState, game.started, game.paused, game.hudCursor,
                        game.resultCountdown, game.result, game.pendingResult, game.heldButtons, game.freshButtons,
                        game.previousButtons, game.scriptFaults, game.transfer, game.pauseFramePublished);
    }
};

static_assert(StuntGame<BombFactoryGame>);

}  // namespace quorvel::bomb_factory
