#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "stunts/cruise_missile/cruise_missile_data.h"
#include "tools/synthetic/script_assembler.h"

// The parts the synthetic cruise.dat is made of: its sprites and HUD tiles
// (cruise_missile_art.cpp), its tiles and world (cruise_missile_world.cpp),
// its scripts (cruise_missile_scripts.cpp), and its kinds, headings and
// levels (cruise_missile_levels.cpp).
namespace quorvel::tools::cruise_missile_writer {

// The writer speaks in Cruise Missile's records and named numbers throughout.
using namespace quorvel::cruise_missile;

// The kinds whose roles only the package gives.
enum PackageKind : std::int32_t {
    kKindBalloon = 58,  // an obstacle drifting up and down
    kKindMagnet = 59,   // an attractor
    kKindRiser = 61,    // a spiked mine that rises once the missile comes near
    kKindVent = 62,     // a spark emitter standing on the ground
    kKindDrone = 64,    // an obstacle patrolling left and right
};

// The frames the package's kinds and scripts show.
enum PackageFrame : std::int32_t {
    kFrameHeadingFirst = 0,   // 0 to 4: the missile from straight up to level, clockwise
    kFrameWreckFirst = 6,     // 6 and 7: the missile tumbling after an obstacle
    kFrameOnTargetFirst = 8,  // 8 to 11: the missile flashing in the target
    kFrameSmokeFirst = 12,    // 12 to 14: a puff growing
    kFrameSpark = 15,
    kFrameBalloonRising = 17,
    kFrameBalloonSinking = 18,
    kFrameSpringReady = 19,
    kFrameSpringExtended = 21,
    kFrameMagnet = 22,
    kFrameMagnetPulling = 23,
    kFrameTarget = 24,
    kFrameTargetLit = 25,
    kFrameRiser = 26,
    kFrameVent = 27,
    kFrameVentGlowing = 28,
    kFrameDrone = 29,
    kFrameDroneTurning = 30,
    kFrameBonusActor = 31,
};

// Background tiles the world is drawn with; the others only fill the table.
enum PackageTile : std::int32_t {
    kTileSky = 0,  // also what lies outside the world
    kTileSkyDotted = 1,
    kTileCloudFirst = 2,  // 2 to 5: a cloud's four quarters
    kTileGround = 6,      // the ground's top row
    kTileEarth = 7,
    kTileEarthDark = 8,
    kTileRockEdge = 9,  // the cave roof's lowest row
    kTileRock = 10,
    kTilePadLeft = 11,
    kTilePadRight = 12,
    kTileUnused = 13,  // from here on numbered fillers
};

inline constexpr std::uint8_t kClassEarth = 0x01;
inline constexpr std::uint8_t kClassPad = 0x02;

[[nodiscard]] std::vector<SpriteDefinition> makeSprites();
[[nodiscard]] std::vector<HudTile> makeHudTiles();
[[nodiscard]] HudLine makeHudLine();
[[nodiscard]] std::array<std::uint8_t, kHudStagedValues> makeHudColumns();

[[nodiscard]] std::array<BackgroundTile, kCruiseTileCount> makeTiles();
// Fills the map, the quadrants and the tile classes of `data` with the cave.
void makeWorld(CruiseMissileData& data);
[[nodiscard]] std::array<ProbePoint, kProbeCount> makeProbePoints();

[[nodiscard]] AssembledScript makeScript();

[[nodiscard]] std::array<EntityKind, kCruiseKindTableSize> makeKinds();
[[nodiscard]] std::array<CruiseHeading, kHeadingCount> makeHeadings();
[[nodiscard]] std::array<std::int32_t, kBobStepCount> makeBobSteps();
// The four levels; the placements stand on the world of `data`.
[[nodiscard]] std::vector<CruiseLevel> makeLevels(const CruiseMissileData& data);

}  // namespace quorvel::tools::cruise_missile_writer
