/*
 * Sets up a run of the stunt, looks up course tiles, keeps the clock and the result countdown, and
 * gives each entity slot its step. start resets the run's state, spawns the skier, then fills the
 * HUD and takes the first display snapshot. After that updateEntity acts on one slot by its
 * behaviourState, and scripts and rules steer a slot by changing that state. A decided outcome
 * waits in pendingResult while the skier counts down, and result stays 0 until the countdown ends.
 */
#include "stunts/ski_slope/ski_slope_game.h"

#include <algorithm>

namespace quorvel::ski_slope {

namespace {

constexpr std::int32_t kSkierStartOffsetX = 1024;  // 64 pixels right of the camera
constexpr std::int32_t kSkierStartY = 0xFF00;      // 16 pixels above the course top
// Remembering a camera one 8-pixel boundary away makes the first display
// update skip its chunk step.
constexpr std::int32_t kStartPreviousCameraY = 128;

}  // namespace

SkiSlopeGame::SkiSlopeGame(const SkiSlopeData& package, const roof_jump::RoofJumpData& fontPackage)
    : data(&package), font(&fontPackage) {}

const SkiLevel& SkiSlopeGame::level() const { return checkedAt(data->levels, difficulty); }

// A metatile row is 256 units high, so the smallest finish row, 9, gives 2304 - 2176 = 128.
// followCamera clamps between 0 and this value, which therefore must not be negative.
std::int32_t SkiSlopeGame::cameraLimit() const { return level().finishRow * 256 - kSkiCameraSpan; }

void SkiSlopeGame::start(int newDifficulty, int newPlayer) {
    player = newPlayer & 1;
    effectRequest = -1;
    resetSpriteList(preparedSprites, 1);
    spriteFillToggle = 0;
    // Clamped before level() is called, since difficulty is the index of that lookup.
    difficulty = std::clamp(newDifficulty, 0, kSkiLevelCount - 1);
    const SkiLevel& current = level();

    entities.fill(SkiSlopeEntity{});
    placements = current.placements;

    cameraX = current.startCameraX;
    cameraY = 0;
    seconds = current.seconds;
    flagsLeft = current.flagTotal;
    // Rounds down: 7 flags require 3.
    flagsRequired = current.flagTotal / 2;
    flagsCollected = 0;
    placementCursor = 0;
    hudCursor = 0;
    framesIntoSecond = 0;
    pay = 0;
    frameCounter = 0;
    jumpImpulse = 0;
    hazardPending = 0;
    returnX = 0;
    returnY = 0;
    result = 0;
    pendingResult = 0;
    heldButtons = 0;
    freshButtons = 0;
    previousButtons = 0;
    scriptFaults = 0;
    transfer = ChunkTransfer{};

    previousCameraY = kStartPreviousCameraY;
    cameraCrossedBoundary = 1;
    pauseFramePublished = 0;
    resultCountdown = kSkiResultCountdown;
    inTunnel = 0;
    started = 1;
    paused = 0;

    // Spawned after the slots are cleared and before the sprite banks are reset, because the reset
    // reads the frame of skier().
    spawnEntity(*this, kKindSkier, (current.startCameraX + kSkierStartOffsetX) & 0xFFFF, kSkierStartY, -1);

    resetResourceBanks(banks, Traits::definition(*this, skier().frame));

    hudLine = data->hudLine;
    rebuildHudValues();
    placeStagedHudTiles(hudLine, data->hudColumns, hudStaged);

    snapshotDisplay(*this);
}

int SkiSlopeGame::backgroundTileAt(std::int32_t x, std::int32_t y) const { return courseTileAt(*data, level(), x, y); }

int SkiSlopeGame::tileClassAt(std::int32_t x, std::int32_t y) const {
    return checkedAt(data->tileClasses, backgroundTileAt(x, y));
}

// Takes 60 calls for each second, so a clock of 2 reaches 0 on the 120th call and then stays
// there. Ticks of states that don't call this cost no time.
void SkiSlopeGame::tickSeconds() {
    framesIntoSecond += 1;
    if (framesIntoSecond == 60) {
        framesIntoSecond = 0;
        if (seconds != 0) seconds -= 1;
    }
}

// With the countdown at 64, a wipe-out and a time-up decided in the same skiing tick leave 62, and
// the time-up code is kept.
void SkiSlopeGame::stepResultCountdown(std::int32_t code) {
    pendingResult = code;
    skier().behaviourState = kStateCountdown;
    // The deciding call counts as the first step; several calls in one tick
    // each count, and the last code wins.
    resultCountdown -= 1;
    // Tested after every single decrement, so two steps in one tick cannot jump over 0.
    if (resultCountdown == 0) result = code;
}

void SkiSlopeGame::countdownStep() {
    resultCountdown -= 1;
    if (resultCountdown == 0) result = pendingResult;
}

void SkiSlopeGame::updateEntity(int slot) {
    SkiSlopeEntity& entity = checkedAt(entities, slot);
    // Skiing, flight and the trap are the skier's own rules; a script that
    // puts another entity into one of their states leaves it standing.
    const bool skierSlot = slot == kPlayerSlot;
    switch (entity.behaviourState) {
        case kStateIntro:
            entity.behaviourState = kStateSkiing;
            break;
        case kStateSkiing:
            if (skierSlot) skiingStep();
            break;
        case kStateAirborne:
            if (skierSlot) airborneStep();
            break;
        case kStateShadow:
            shadowStep(slot);
            break;
        case kStateScripted:
            runEntityScript(*this, slot);
            break;
        case kStateStartOnce:
            // Leaving this state at once keeps root 7 from being started again on the next tick.
            entity.behaviourState = kStateScripted;
            startEntityScript(*this, slot, kRootOnce, false);
            break;
        case kStateLoopFirst:
            runEntityScript(*this, slot);
            startEntityScript(*this, slot, kRootLoopFirst, false);
            break;
        case kStateLoopSecond:
            runEntityScript(*this, slot);
            startEntityScript(*this, slot, kRootLoopSecond, false);
            break;
        case kStateTrapFall:
            if (skierSlot) trapFallStep();
            break;
        case kStateTrapReturn:
            if (skierSlot) trapReturnStep();
            break;
        case kStateCountdown:
            countdownStep();
            break;
        case kStateEndRun:
            // The skier's state changes, not this slot's: another entity stays in kStateEndRun and
            // takes its own countdown step on each update.
            skier().behaviourState = kStateCountdown;
            countdownStep();
            break;
        default:
            break;
    }
}

}  // namespace quorvel::ski_slope
