#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "foundation/checked_access.h"
#include "foundation/package_cursor.h"
#include "foundation/sprite_definition.h"
#include "foundation/stunt_entities.h"
#include "foundation/stunt_hud.h"

// cruise.dat, the numbers the Cruise Missile rules use, and the two lookups
// of its metatile world.
namespace quorvel::cruise_missile {

// The world: 128 x 16 metatiles of 16 x 16 pixels, each four 8 x 8 tiles.
inline constexpr int kCruiseTileCount = 82;
inline constexpr int kTileBytes = 64;  // 8 rows of 8 shades
inline constexpr int kTileSide = 8;
inline constexpr int kWorldColumns = 128;  // metatiles
inline constexpr int kWorldRows = 16;
inline constexpr int kMetatileCount = 48;
inline constexpr int kMetatileQuarters = 4;  // top left, top right, bottom left, bottom right
inline constexpr int kTileClassCount = 128;
inline constexpr std::uint8_t kSolidClassBits = 0x03;
inline constexpr int kWorldWidth = 2048;  // pixels
inline constexpr int kWorldHeight = 256;
inline constexpr std::int32_t kWorldLastX = 0x7FFF;  // 1/16 pixel
inline constexpr std::int32_t kWorldLastY = 0x0FFF;

inline constexpr int kCruiseLevelCount = 4;
inline constexpr int kMaxLevelPlacements = 512;
inline constexpr int kMaxLevelSeconds = 99;
inline constexpr int kCruiseKindTableSize = 66;
inline constexpr int kKindRecordCount = 11;
inline constexpr int kKindRecordBytes = 12;
inline constexpr int kCruiseScriptRoots = 10;
inline constexpr int kMaxScriptCommands = 4096;
inline constexpr int kHeadingCount = 16;
inline constexpr int kHeadingFrames = 5;  // a heading's frame is 0 to 4
inline constexpr std::int32_t kHeadingUp = 4;
inline constexpr std::int32_t kHeadingDown = 12;
inline constexpr int kProbeCount = 4;
inline constexpr int kBobStepCount = 16;
inline constexpr int kHudStagedValues = 7;
inline constexpr int kCruiseLastFrame = 41;
inline constexpr int kCruiseLastDynamicFrame = kCruiseDynamicFrameCount - 1;
inline constexpr std::int32_t kCruiseLastCommandType = kCommandEffect;

// Kinds the rules spawn or look for; the package gives every kind its record.
enum CruiseKind : std::int32_t {
    kKindSmoke = 49,
    kKindSpark = 50,
    kKindMissile = 57,
    kKindFirstPlaced = 58,  // levels place kinds 58 to 65
    kKindTarget = 60,
    kKindSpring = 63,
    kKindBonusActor = 65,
    kKindLastPlaced = 65,
};

// The behaviour states. States 1 to 3, 16, 18 and 19 are the missile's and
// act on slot 0 whichever slot carries them.
enum CruiseState : std::int32_t {
    kStateIdle = 0,
    kStateLaunchWait = 1,
    kStateIgnition = 2,
    kStateFlight = 3,
    kStateLoopA = 4,  // runs its script, restarting root 0
    kStateSpark = 5,
    kStateLoopB = 6,  // root 1
    kStateAttractor = 7,
    kStateLoopC = 8,  // root 3
    kStateBobbing = 9,
    kStateLoopD = 10,  // root 4
    kStateSpringWaiting = 11,
    kStateSparkEmitter = 12,
    kStateRiserWaiting = 13,
    kStateRiserMoving = 14,
    kStateWrecked = 15,  // the missile after an obstacle, running root 8
    kStateWreckDecided = 16,
    kStateOnTarget = 17,  // the missile after a perfect hit, running root 9
    kStateOnTargetDecided = 18,
    kStateCountdown = 19,
    kStateScripted = 20,  // runs its script without restart
};
inline constexpr int kCruiseLastState = kStateScripted;

enum CruiseRoot : std::int32_t {
    kRootLoopA = 0,
    kRootLoopB = 1,
    kRootAttractor = 2,
    kRootLoopC = 3,
    kRootLoopD = 4,
    kRootSpringWaiting = 5,
    kRootSparkEmitter = 6,
    kRootSpringSprung = 7,
    kRootWreck = 8,
    kRootOnTarget = 9,
};

// The collision classes the missile reacts to; every other class does nothing.
enum CruiseClass : std::int32_t {
    kClassRisenRiser = 21,  // an obstacle: what a riser becomes once set off
    kClassObstacle = 28,
    kClassTarget = 30,
    kClassBonusActor = 34,
    kClassBarrier = 35,       // an obstacle too
    kClassSprungSpring = 37,  // an obstacle: a spring while it is compressed
    kClassSpringReady = 38,
};

// The values `result` ends with (ResultFlags).
enum CruiseResult : std::int32_t {
    kResultRunning = 0,
    kResultTimedOut = 0x11,
    kResultCrashed = 0x21,
    kResultTargetHit = 0x23,
    kResultPerfectHit = 0x27,
};

enum CruiseFrame : std::int32_t {
    kFrameImpact = 5,
    kFrameSprungSpring = 20,
};

// Parameter bytes of an entity, by the state that reads them.
enum CruiseParameter : int {
    kByteHeading = 0,  // the missile
    kByteVelocityX = 1,
    kByteVelocityY = 2,
    kByteSparkStepX = 0,
    kByteSparkVelocityY = 1,
    kByteSparkGravity = 2,
    kByteBobPhase = 0,
    kByteRiserStep = 0,
};

using BackgroundTile = std::array<std::uint8_t, kTileBytes>;

struct CruiseLevel {
    std::int32_t spare = 0;  // a byte no rule reads
    std::int32_t seconds = 0;
    std::vector<Placement> placements;
};

// The missile's picture and thrust for one of its sixteen headings.
struct CruiseHeading {
    std::int32_t frame = 0;       // 0 to 4
    std::int32_t attributes = 0;  // high attribute bits it shows with
    std::int32_t dx = 0;          // thrust, 1/16 pixel per tick
    std::int32_t dy = 0;
};

// One terrain probe, as an offset from the missile's position in 1/16 pixel.
struct ProbePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct CruiseMissileData {
    std::array<BackgroundTile, kCruiseTileCount> tiles{};
    std::array<std::uint8_t, kWorldColumns * kWorldRows> map{};                // by columns: column x 16 + row
    std::array<std::uint8_t, kMetatileQuarters * kMetatileCount> quadrants{};  // quarter x 48 + metatile
    std::array<std::uint8_t, kTileClassCount> tileClasses{};
    std::vector<SpriteDefinition> sprites;
    std::vector<CruiseLevel> levels;
    std::array<EntityKind, kCruiseKindTableSize> kinds{};  // by kind number; unlisted kinds keep the defaults
    std::vector<std::int32_t> scriptRoots;
    std::vector<AnimationCommand> script;                              // entry 0 is the empty command
    std::array<std::uint8_t, kCruiseDynamicFrameCount> chunkCounts{};  // not compared with the resources
    std::array<CruiseHeading, kHeadingCount> headings{};
    std::array<ProbePoint, kProbeCount> probePoints{};
    std::array<std::int32_t, kBobStepCount> bobSteps{};  // 1/16 pixel
    std::vector<HudTile> hudTiles;                       // 256
    HudLine hudLine{};
    std::array<std::uint8_t, kHudStagedValues> hudColumns{};
};

// The kind numbers a package may hold records for, in the order the
// synthetic package writes them.
inline constexpr std::array<std::int32_t, kKindRecordCount> kCruiseRecordKinds{49, 50, 57, 58, 59, 60,
                                                                               61, 62, 63, 64, 65};

[[nodiscard]] CruiseMissileData loadCruiseMissileData(const std::filesystem::path& path);

// Two bytes, low byte first; "Truncated Cruise Missile data." past the end.
[[nodiscard]] std::uint16_t readCruiseU16(PackageCursor& cursor);

// A position outside the world (beyond x 0x7FFF or y 0x0FFF, or below 0)
// shows tile 0 and has class 0.
[[nodiscard]] constexpr bool insideWorld(std::int32_t x, std::int32_t y) {
    return x >= 0 && x <= kWorldLastX && y >= 0 && y <= kWorldLastY;
}

// The background tile at a position in 1/16 pixel.
[[nodiscard]] inline int backgroundTileAt(const CruiseMissileData& data, std::int32_t x, std::int32_t y) {
    if (!insideWorld(x, y)) return 0;
    const int metatile = checkedAt(data.map, (x >> 8) * kWorldRows + (y >> 8));
    const int quarter = ((y >> 7) & 1) * 2 + ((x >> 7) & 1);
    return checkedAt(data.quadrants, quarter * kMetatileCount + metatile);
}

// The class byte of the tile at a position; solid when kSolidClassBits meet it.
[[nodiscard]] inline std::uint8_t tileClassAt(const CruiseMissileData& data, std::int32_t x, std::int32_t y) {
    if (!insideWorld(x, y)) return 0;
    return checkedAt(data.tileClasses, backgroundTileAt(data, x, y));
}

}  // namespace quorvel::cruise_missile
