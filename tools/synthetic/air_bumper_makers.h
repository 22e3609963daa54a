#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "stunts/air_bumper/air_bumper_data.h"
#include "tools/synthetic/script_assembler.h"

// The parts the synthetic air.dat is made of: its tiles, metatiles, sprites
// and HUD tiles (air_bumper_art.cpp), its scripts (air_bumper_scripts.cpp),
// its kinds, flight tables and courses (air_bumper_levels.cpp).
namespace quorvel::tools::air_bumper_writer {

// The writer speaks in Air Bumper's records and named numbers throughout.
using namespace quorvel::air_bumper;

// Background tiles the courses are built from, with their classes.
enum CourseTile : std::uint8_t {
    kTileSky = 0,
    kTileSkyDots = 1,
    kTileCloudLeft = 2,
    kTileCloudRight = 3,
    kTileBrick = 8,
    kTileBrickTop = 9,
    kTileBrickWindow = 10,
    kTileSpikes = 16,
    kTileCushion = 24,
    kTileGateCheck = 32,
    kTileBonusCheck = 33,
    kTileVentRight = 40,  // on a wall left of the player: blows it right
    kTileVentLeft = 41,
    kTileMesh = 48,
    kTileLedge = 56,
};

// Metatiles: four tiles each.
enum Metatile : std::uint8_t {
    kMetaSky = 0,
    kMetaWall = 1,
    kMetaCrash = 2,
    kMetaCrashTop = 3,     // the upper half crashes
    kMetaCrashBottom = 4,  // the lower half crashes
    kMetaCushion = 5,
    kMetaCushionTop = 6,
    kMetaCushionBottom = 7,
    kMetaGate = 8,
    kMetaBonusGate = 9,
    kMetaWallLeftHalf = 10,  // wall in the left half, sky in the right
    kMetaWallRightHalf = 11,
    kMetaVentRight = 12,
    kMetaVentLeft = 13,
    kMetaMesh = 14,
    kMetaCloud = 15,
    kMetaLedge = 16,  // a wall in the lower half that walkers stand on
    kMetaWallWindow = 17,
    kMetaWallTop = 18,
};

// Sprite frames of the package beyond those the rules name.
enum SpriteFrame : std::int32_t {
    kFrameUpright = 0,
    kFrameBanked = 1,  // tilts -1 and +1; thirteen chunks
    kFrameSteep = 2,   // tilts -2 and +2
    kFrameCrashSpin = 3,
    kFrameCrashTumble = 4,
    kFrameRecoverySpin = 5,
    kFrameRecoveryLevel = 9,
    kFrameSpare = 10,
    kFrameSignReady = 12,
    kFrameSignGo = 13,
    kFramePickup = 14,  // and 15, its twinkle
    kFrameCrate = 16,
    kFrameCrateBroken = 17,
    kFrameBoost = 18,    // and 19
    kFrameCoinBag = 20,  // and 21
    kFrameMedKit = 22,   // and 23
    kFrameBird = 24,
    kFrameBirdTumbling = 25,
    kFrameWalker = 26,  // and 27
    kFrameWalkerHit = 28,
    kFrameMine = 29,  // and 30
    kFrameBubble = 31,
    kFrameBalloon = 32,
    kFrameStar = 33,
    kFrameHeart = 34,  // and 35
    kFrameSpark = 36,  // 36 to 38
    kFrameDebris = 39,
    kFrameFirstFiller = 40,
};

// HUD tiles beyond the digits and the gauge.
inline constexpr std::uint8_t kHudLabelPay = 100;
inline constexpr std::uint8_t kHudLabelTime = 101;
inline constexpr std::uint8_t kHudLabelQuota = 102;
inline constexpr std::uint8_t kHudCapLeft = 103;
inline constexpr std::uint8_t kHudCapRight = 104;
inline constexpr std::uint8_t kHudBlank = 105;

[[nodiscard]] std::vector<AirTile> makeTiles();
[[nodiscard]] std::array<std::uint8_t, kAirTileCount> makeTileClasses();
[[nodiscard]] std::array<std::uint8_t, kQuadrantEntries> makeQuadrants();
[[nodiscard]] std::vector<SpriteDefinition> makeSprites();
[[nodiscard]] std::vector<HudTile> makeHudTiles();
[[nodiscard]] HudLine makeHudLine();
[[nodiscard]] std::array<std::uint8_t, kAirHudStagedValues> makeHudColumns();

[[nodiscard]] AssembledScript makeScript();

[[nodiscard]] std::vector<EntityKind> makeKinds();
[[nodiscard]] std::array<ProbeSet, kTiltCount> makeProbeSets();
[[nodiscard]] std::array<std::int8_t, kSpeedCurveEntries> makeSpeedCurve();
[[nodiscard]] std::array<TiltEntry, kTiltCount> makeTiltTable();
[[nodiscard]] std::vector<AirLevel> makeLevels();

}  // namespace quorvel::tools::air_bumper_writer
