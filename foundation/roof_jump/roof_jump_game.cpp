/*
 * Sets up a run of the stunt and supplies hooks through which the shared entity code reaches Roof
 * Jump's kinds and parameters. The start method resets the run's state from the chosen level,
 * spawns the player and the clouds, and then derives the sprite banks, HUD line and display
 * snapshot from that state. The package is held by pointer, so it must outlive the game and its
 * copies.
 */
#include "foundation/roof_jump/roof_jump_game.h"

#include <algorithm>

#include "foundation/checked_access.h"

namespace quorvel::roof_jump {

namespace {

// Positions are in 1/16 pixel and drawn 256 pixels further left: the player starts at 4752 / 16 -
// 256 = 41, the clouds at 160, just past the level's right edge.
constexpr std::int32_t kPlayerStartX = 4752;
constexpr std::int32_t kPlayerStartY = 336;
constexpr std::int32_t kCloudsStartX = 6656;
constexpr std::int32_t kCloudsStartY = 0;
constexpr std::int32_t kBoundaryUnits = 128;  // 8 pixels in 1/16 pixel

}  // namespace

RoofJumpGame::RoofJumpGame(const RoofJumpData& package) : data(&package), font(&package) {}

const RoofLevel& RoofJumpGame::level() const { return checkedAt(data->levels, difficulty); }

// The lowest camera position. The smallest level, 176 pixels high, gives 2816 - 2432 = 384, or 24
// pixels.
std::int32_t RoofJumpGame::cameraLimit() const { return level().height * 16 - kRoofCameraSpan; }

void RoofJumpGame::start(int newDifficulty, int newPlayer) {
    player = newPlayer & 1;
    effectRequest = -1;
    resetSpriteList(preparedSprites, 1);
    spriteFillToggle = 0;
    // Has to come before level(), which uses it as an index. A request for 7 becomes 3.
    difficulty = std::clamp(newDifficulty, 0, kRoofLevelCount - 1);
    const RoofLevel& current = level();

    entities.fill(RoofJumpEntity{});
    // A copy, so changes during the run don't touch the shared package.
    placements = current.placements;

    frameCounter = 0;
    seconds = current.seconds;
    framesIntoSecond = 0;
    pay = 0;
    objectsLeft = current.objects;
    obstacleHitsLeft = current.obstacleHits;
    breaksNeeded = kRoofBreaksNeeded;
    cameraY = cameraLimit();
    cameraLead = kRoofCameraLead;
    cameraLeadTarget = kRoofCameraLead;
    placementCursor = 0;
    introScroll = kRoofIntroScroll;
    resultCountdown = kRoofResultCountdown;
    pauseFramePublished = 0;
    resultCode = kCodeRunning;
    pendingResult = kCodeRunning;
    resultFlags = 0;
    heldButtons = 0;
    freshButtons = 0;
    previousButtons = 0;
    started = 1;
    targetReached = 0;
    scriptFaults = 0;
    transfer = ChunkTransfer{};
    // Remembering a camera one boundary away makes the first display update
    // skip its chunk step.
    previousCameraY = cameraY + kBoundaryUnits;
    cameraCrossedBoundary = 1;
    jumpPhase = 0;
    introDone = 0;
    paused = 0;

    // Must follow the fill above, which would erase it, and precede resetResourceBanks, which
    // reads the player's frame.
    spawnEntity(*this, kKindPlayer, kPlayerStartX, kPlayerStartY, -1);
    spawnEntity(*this, kKindClouds, kCloudsStartX, kCloudsStartY, -1);

    resetResourceBanks(banks, Traits::definition(*this, entities[kPlayerSlot].frame));

    hudLine = data->hudLine;
    hudCursor = 0;
    // Reads player, pay, seconds and cameraY, so those must be set by now; the next call places
    // the values staged here.
    rebuildHudValues();
    placeStagedHudTiles(hudLine, data->hudColumns, hudStaged);

    snapshotDisplay(*this);
}

void RoofJumpGame::startRoot(int slot, int root) { startEntityScript(*this, slot, root, true); }

const EntityKind* RoofJumpGame::Traits::kindRecord(const RoofJumpGame& game, int kind) {
    // The cast turns a negative kind into a huge number, so one comparison refuses both ends.
    if (static_cast<unsigned>(kind) >= kRoofKindCount) return nullptr;
    return &checkedAt(game.data->kinds, kind);
}

// The same bytes are read twice, as motion values and as cloud values, and the kind decides which
// reading counts. With p[0] = 240 and p[1] = 1, speedY is -16 and the first cloudX is 496.
void RoofJumpGame::Traits::fillParameters(RoofJumpEntity& slot, const EntityKind& kind) {
    const auto& p = kind.parameters;
    RoofJumpParameters& fields = slot.parameters;
    fields.hidden = (kind.attributes & kAttributeHidden) != 0 ? 1 : 0;
    fields.speedY = static_cast<std::int8_t>(p[0]);
    fields.posture = p[1];
    fields.speedX = static_cast<std::int8_t>(p[2]);
    fields.holdTime = p[3];
    fields.linkSlot = -1;
    fields.linkOffsetX = 0;
    fields.linkOffsetY = 0;
    fields.cloudX = {p[0] + 256 * p[1], p[4] + 256 * p[5]};
    // The mask keeps each step within the eight cloudSteps entries: 10 becomes 2.
    fields.cloudStep = {p[2] & 7, p[6] & 7};
}

// Type 18 marks the jump; the game never reads the mark, the planner waits for it.
void RoofJumpGame::Traits::stuntCommand(RoofJumpGame& game, int, const AnimationCommand& command) {
    if (command.type == kCommandStunt) game.jumpPhase = 1;
}

}  // namespace quorvel::roof_jump
