/*
 * Resets the stunt to the first update of a run and keeps its clock and its ending. start returns
 * the rule state to opening values, spawns the missile, and only then builds the HUD and the first
 * display from that state. During flight, fly drives tickSeconds and decide. A decided code waits
 * in pendingResult and reaches result, which hasResult reads, only when the countdown hits zero.
 */
#include "stunts/cruise_missile/cruise_missile_game.h"

#include <algorithm>

namespace quorvel::cruise_missile {

namespace {

constexpr std::int32_t kBoundaryUnits = 128;  // 8 pixels in 1/16 pixel

}  // namespace

CruiseMissileGame::CruiseMissileGame(const CruiseMissileData& package, const roof_jump::RoofJumpData& fontPackage)
    : data(&package), font(&fontPackage) {}

const CruiseLevel& CruiseMissileGame::level() const { return checkedAt(data->levels, difficulty); }

void CruiseMissileGame::start(int newDifficulty, int newPlayer) {
    player = newPlayer & 1;
    effectRequest = -1;
    resetSpriteList(preparedSprites, 1);
    spriteFillToggle = 0;
    // Must come before level(), which uses difficulty as an index.
    difficulty = std::clamp(newDifficulty, 0, kCruiseLevelCount - 1);
    const CruiseLevel& current = level();

    entities.fill(CruiseMissileEntity{});
    placements = current.placements;
    rewardPaid.reset();

    seconds = current.seconds;
    placementCursor = 0;
    hudCursor = 0;
    framesIntoSecond = 0;
    pay = 0;
    cameraX = 0;
    frameCounter = 0;
    launchCounter = 0;
    sparkCount = 0;
    randomState = 0;
    extraLives = 0;
    result = kResultRunning;
    pendingResult = kResultRunning;
    heldButtons = 0;
    freshButtons = 0;
    previousButtons = 0;
    scriptFaults = 0;
    transfer = ChunkTransfer{};
    // The view opens at 120 pixels, so the missile at 214 stands 94 pixels below its top.
    cameraY = kCameraLastY;
    // Remembering a camera one boundary away makes the first display update
    // skip its chunk step.
    previousCameraX = cameraX + kBoundaryUnits;
    cameraCrossedBoundary = 1;
    pauseFramePublished = 0;
    resultCountdown = kCruiseResultCountdown;
    started = 1;
    paused = 0;

    spawnEntity(*this, kKindMissile, kMissileStartX, kMissileStartY, -1);
    // Reads the missile's frame, so the spawn has to come first.
    resetResourceBanks(banks, Traits::definition(*this, missile().frame));

    hudLine = data->hudLine;
    rebuildHudValues();
    placeStagedHudTiles(hudLine, data->hudColumns, hudStaged);

    snapshotDisplay(*this);
}

void CruiseMissileGame::tickSeconds() {
    framesIntoSecond += 1;
    if (framesIntoSecond == kTicksPerSecond) {
        framesIntoSecond = 0;
        // The clock stops at 0, which fly takes as out of time.
        if (seconds != 0) seconds -= 1;
    }
}

void CruiseMissileGame::stepResultCountdown(std::int32_t code) {
    resultCountdown -= 1;
    // From 64, decide steps to 63, and 63 more steps publish the code.
    if (resultCountdown == 0) result = code;
}

// The deciding update counts as the first of the countdown's steps.
void CruiseMissileGame::decide(std::int32_t code) {
    pendingResult = code;
    stepResultCountdown(code);
}

}  // namespace quorvel::cruise_missile
