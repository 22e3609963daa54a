/*
 * Brings the stunt into its starting state and passes one script command on to the action rule.
 * start clears the play state first, then spawns the player and the belt markers, sets up the
 * banks and the HUD line, and takes the display snapshot last so that it sees all of this in
 * place.
 */
#include "stunts/bomb_factory/bomb_factory_game.h"

#include <algorithm>

namespace quorvel::bomb_factory {

BombFactoryGame::BombFactoryGame(const BombFactoryData& package, const roof_jump::RoofJumpData& fontPackage)
    : data(&package), font(&fontPackage) {}

const BombLevel& BombFactoryGame::level() const { return checkedAt(data->levels, difficulty); }

void BombFactoryGame::start(int newDifficulty, int newPlayer) {
    // Keeps the lowest bit, so the player is 0 or 1: a 3 becomes 1.
    player = newPlayer & 1;
    effectRequest = -1;
    resetSpriteList(preparedSprites, 1);
    spriteFillToggle = 0;
    // Clamped before level() indexes the level table with it below; -1 becomes 0.
    difficulty = std::clamp(newDifficulty, 0, kBombLevelCount - 1);
    entities.fill(BombEntity{});

    beltSpeeds = level().speeds;
    delivered.fill(0);
    spawnTriggers.fill(0);
    shownCounts.fill(0);
    hudCursor = 0;
    resultCountdown = kBombResultCountdown;
    frameCounter = 0;
    pay = 0;
    armDelay = 0;
    action = kActionNone;
    beltsLost = 0;
    randomState = 0;
    result = 0;
    pendingResult = 0;
    heldButtons = 0;
    freshButtons = 0;
    previousButtons = 0;
    scriptFaults = 0;
    transfer = ChunkTransfer{};
    started = 1;
    paused = 0;
    pauseFramePublished = 0;

    spawnEntity(*this, kKindPlayer, kPlayerStartX, kPlayerStartY, kNoPlacement);
    // Belt 0's markers land in slots 1 and 2, belt 1's in 3 and 4, belt 2's in 5 and 6.
    for (int belt = 0; belt < kBeltCount; ++belt) {
        for (const std::int32_t y : kMarkerStartY) {
            spawnEntity(*this, kKindBeltMarker, kMarkerX + kMarkerBeltStep * belt, y, kNoPlacement);
        }
    }

    // Has to follow the player's spawn, because the banks start from the sprite definition of the
    // player's frame.
    resetResourceBanks(banks, Traits::definition(*this, entities[kPlayerSlot].frame));

    hudLine = data->hudLine;
    // Reads player and pay, so both must be set by now.
    rebuildHudValues();
    placeStagedHudTiles(hudLine, data->hudColumns, hudStaged);

    snapshotDisplay(*this);
}

void BombFactoryGame::startRoot(int slot, int root, bool force) { startEntityScript(*this, slot, root, force); }

void BombFactoryGame::Traits::stuntCommand(BombFactoryGame& game, int, const AnimationCommand& command) {
    if (command.type == kCommandArmAction) game.detectActionHits();
}

}  // namespace quorvel::bomb_factory
