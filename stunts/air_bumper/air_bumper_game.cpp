/*
 * Sets up an attempt at the stunt and answers what the course holds at a position. start() picks
 * the level, clears the state of the last attempt, spawns the player and the start sign, and then
 * prepares banks, HUD and display from the result. Course lookups go from position to metatile, to
 * one of its four tiles, to that tile's class bits.
 */
#include "stunts/air_bumper/air_bumper_game.h"

#include <algorithm>

#include "foundation/random_byte.h"

namespace quorvel::air_bumper {

namespace {

constexpr std::int32_t kBoundaryUnits = 128;  // 8 pixels in 1/16 pixel
// 64 pixels, equal to the margin followCamera() keeps, so the camera has no sideways step to make
// at the start.
constexpr std::int32_t kPlayerOffsetX = 1024;
constexpr std::int32_t kPlayerOffsetY = 2048;
constexpr std::int32_t kSignOffset = 256;  // the start sign, 16 pixels into the screen
// Drops the low 8 bits, which puts a spawn on the top edge of a 16-pixel metatile row: 0x1A34
// becomes 0x1A00.
constexpr std::int32_t kRowMask = 0xFF00;

}  // namespace

AirBumperGame::AirBumperGame(const AirBumperData& package, const roof_jump::RoofJumpData& fontPackage)
    : data(&package), font(&fontPackage) {}

void AirBumperGame::start(int newDifficulty, int newPlayer) {
    player = newPlayer & 1;
    effectRequest = -1;
    resetSpriteList(preparedSprites, 1);
    spriteFillToggle = 0;
    // Must precede level(), which picks the level by difficulty; a request of 7 becomes 3.
    difficulty = std::clamp(newDifficulty, 0, kAirLevelCount - 1);
    const AirLevel& current = level();

    entities.fill(AirBumperEntity{});
    placements = current.placements;

    cameraX = current.cameraOriginX;
    cameraY = current.cameraOriginY;
    livesChange = 0;
    framesIntoSecond = 0;
    pay = 0;
    frameCounter = 0;
    seconds = current.seconds;
    cameraLead = kLeadAfterThrust;
    cameraLeadTarget = kLeadAfterThrust;

    tilt = 0;
    speedIndex = 0;
    speed = 0;
    steerBlock = 0;
    crashOriginX = 0;
    crashOriginY = 0;
    placementCursor = 0;
    hudCursor = 0;
    result = 0;
    pendingResult = 0;
    heldButtons = 0;
    freshButtons = 0;
    previousButtons = 0;
    scriptFaults = 0;
    // The same state at each start makes the same sequence of draws repeat.
    randomState = 0;
    probeClasses.fill(0);
    resultCountdown = kAirResultCountdown;

    recoveryPending = 0;
    started = 1;
    paused = 0;
    pauseFramePublished = 0;

    transfer = ChunkTransfer{};
    // Remembering a camera one boundary away makes the first display update
    // skip its chunk step.
    previousCameraY = wrap16(cameraY + kBoundaryUnits);
    cameraCrossedBoundary = 1;

    spawnEntity(*this, kKindPlayer, wrap16(current.cameraOriginX + kPlayerOffsetX),
                (current.cameraOriginY + kPlayerOffsetY) & kRowMask, -1);
    spawnEntity(*this, kKindStartSign, wrap16(current.cameraOriginX + kSignOffset),
                (current.cameraOriginY + kSignOffset) & kRowMask, -1);

    // Needs the player already spawned, since the banks are reset for the sprite of its current
    // frame.
    resetResourceBanks(banks, Traits::definition(*this, playerSlot().frame));

    hudLine = data->hudLine;
    rebuildHudValues();
    placeStagedHudTiles(hudLine, data->hudColumns, hudStaged);

    // Brings the displayed sprites and camera in step with the new attempt, so nothing of the
    // previous one is left to show.
    visibleSprites = preparedSprites;
    displayCameraX = cameraX;
    displayCameraY = cameraY;
}

// Bits 8 to 11 of x pick the column, bits 8 to 15 of y the row, and bit 7 of each the quadrant.
// For x = 0x380 and y = 0x290 that is map entry 2 * 16 + 3 = 35 and quadrant offset 128 + 256 =
// 384. With metatiles below 128 the index ends at 511, the table's last entry.
std::uint8_t AirBumperGame::backgroundTileAt(std::uint32_t x, std::uint32_t y) const {
    const AirLevel& current = level();
    const std::uint32_t metatile = current.map[((y >> 8) & 0xFF) * kCourseColumns + ((x >> 8) & 0xF)];
    const std::uint32_t quadrant = (x & 0x80 ? kAirTileCount : 0) + (y & 0x80 ? 2 * kAirTileCount : 0);
    return data->quadrants[quadrant + metatile];
}

std::uint8_t AirBumperGame::tileClassAt(std::uint32_t x, std::uint32_t y) const {
    return data->tileClasses[backgroundTileAt(x, y)];
}

// The shared generator updates a 16-bit state by reference, so the wider member goes through a
// local copy and back. The call needs its namespace, or the name would find this member instead.
std::uint8_t AirBumperGame::nextRandomByte() {
    auto state = static_cast<std::uint16_t>(randomState);
    const std::uint8_t value = quorvel::nextRandomByte(state);
    randomState = state;
    return value;
}

void AirBumperGame::restartRoot(int slot, int root) { startEntityScript(*this, slot, root, false); }

// The placement of a removed entity stays spawned.
void AirBumperGame::removeEntity(int slot) { checkedAt(entities, slot).active = 0; }

}  // namespace quorvel::air_bumper
