#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "foundation/result_flags.h"
#include "foundation/sprite_definition.h"
#include "foundation/stunt_entities.h"
#include "foundation/stunt_hud.h"

namespace quorvel {
struct PackageCursor;
}

namespace quorvel::ski_slope {

// ---- The package's shape and limits.

inline constexpr int kSkiLevelCount = 4;
inline constexpr int kSkiTileCount = 128;
inline constexpr int kSkiTileBytes = 64;  // 8 rows of 8 shades
inline constexpr int kTileSide = 8;
inline constexpr int kQuadrantBytes = 256;  // four quarters of each of the 64 metatiles
inline constexpr int kMetatileCount = 64;
inline constexpr int kLastQuadrantTile = 126;
inline constexpr int kCourseColumns = 16;  // metatiles; the course repeats sideways after them
inline constexpr int kCourseRows = 256;
inline constexpr int kMetatileSide = 16;  // pixels
inline constexpr int kCourseMapBytes = kCourseColumns * kCourseRows;
inline constexpr int kSkiLastFrame = 38;
inline constexpr int kSkiLastDynamicFrame = kSkiDynamicFrameCount - 1;
inline constexpr int kSkiKindCount = 10;
inline constexpr int kSkiScriptRoots = 11;
inline constexpr int kSkiMaxScriptCommands = 4096;
inline constexpr int kSkiMaxSeconds = 99;
inline constexpr int kSkiMinFinishRow = 9;
inline constexpr int kSkiMaxFinishRow = 256;
inline constexpr int kSkiMaxPlacements = 512;
inline constexpr int kVelocityTargetCount = 5;  // angles -2 to +2
inline constexpr int kJumpFrameCount = 9;       // jump phases 0 to 8
inline constexpr int kSkiHudStagedValues = 7;   // player marker, four pay digits, two seconds digits
inline constexpr std::int32_t kSkiLastCommandType = kCommandEffect;

// Tile class bits; the other bits have no rule.
inline constexpr std::uint8_t kTileRamp = 0x04;
inline constexpr std::uint8_t kTileHazard = 0x0B;  // any of 0x01, 0x02 and 0x08

// ---- The numbers the rules use.

// Kinds 35 to 44. The rules spawn the skier, the bonus pop-up, the sprays and
// the shadow; the levels place 36 to 40, of which the check suite places the
// two flags and the trap itself (their classes come from the package).
enum SkiKind : std::int32_t {
    kKindSkier = 35,
    kKindFlagFive = 36,  // a flag of class 17
    kKindFlagTen = 38,   // a flag of class 16
    kKindTrap = 40,
    kKindBonusPopUp = 41,
    kKindSprayRight = 42,
    kKindSprayLeft = 43,
    kKindShadow = 44,
};
inline constexpr std::int32_t kSkiFirstKind = kKindSkier;
inline constexpr std::int32_t kSkiFirstPlacedKind = kKindFlagFive;
inline constexpr std::int32_t kSkiLastPlacedKind = kKindTrap;
inline constexpr std::int32_t kSkiLastKind = kKindShadow;

// What touching an entity of each class does to the skier.
enum SkiCollisionClass : std::int32_t {
    kClassFlagTen = 16,
    kClassFlagFive = 17,
    kClassObstacle = 18,
    kClassBonus = 19,
    kClassTrap = 20,
};

// The behaviour states of every slot; a kind record names its first one.
enum SkiState : std::int32_t {
    kStateIdle = 0,
    kStateIntro = 1,  // becomes skiing after one tick
    kStateSkiing = 2,
    kStateAirborne = 3,
    kStateShadow = 4,
    kStateScripted = 5,    // only runs its script
    kStateStartOnce = 6,   // starts root 7 once, then runs it as state 5
    kStateLoopFirst = 7,   // runs root 8 over and over
    kStateLoopSecond = 8,  // runs root 9 over and over
    kStateTrapFall = 9,
    kStateTrapReturn = 10,
    kStateCountdown = 11,
    kStateEndRun = 12,  // puts the skier into the countdown
};
inline constexpr std::int32_t kSkiLastState = kStateEndRun;

enum SkiRoot : std::int32_t {
    kRootStraightenFromTwo = 0,
    kRootStraightenFromOne = 1,
    kRootTurnOne = 2,
    kRootTurnTwo = 3,
    kRootFlagTenTaken = 4,
    kRootFlagFiveTaken = 5,
    kRootBonusTaken = 6,
    kRootOnce = 7,
    kRootLoopFirst = 8,
    kRootLoopSecond = 9,
    kRootTrapFall = 10,
};

// Frames the rules set.
enum SkiFrame : std::int32_t {
    kFrameSkiing = 0,  // after a trap return
    kFrameCrashed = 5,
    kFrameTakeOff = 7,
    kFrameInFlight = 8,  // the shadow follows only while the skier shows 7 or 8
    kFrameWipedOut = 12,
};

// The results Ski Slope decides.
inline constexpr std::int32_t kSkiResultFinishShort = kResultValid;
inline constexpr std::int32_t kSkiResultFinished = kResultValid | kResultSuccess;
inline constexpr std::int32_t kSkiResultAllFlags = kResultValid | kResultSuccess | kResultPerfect;
inline constexpr std::int32_t kSkiResultTimeUp = kResultValid | kResultTimeUp;
inline constexpr std::int32_t kSkiResultWipeOut = kResultValid | kResultImpact;

// Sound effects the rules request.
enum SkiEffect : std::int32_t {
    kEffectLanding = 4,
    kEffectObstacle = 10,
    kEffectWipeOut = 14,
    kEffectHardTurn = 22,
    kEffectJump = 24,
};

// ---- The records.

using SkiTile = std::array<std::uint8_t, kSkiTileBytes>;

// A target velocity of the skier, 1/16 pixel per tick.
struct VelocityTarget {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Added to an entity's position before a tile-class lookup, 1/16 pixel.
struct TileProbeOffset {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct SkiLevel {
    std::int32_t startCameraX = 0;  // 1/16 pixel
    std::int32_t seconds = 0;
    std::int32_t flagTotal = 0;
    std::int32_t finishRow = 0;         // metatile rows
    std::vector<std::uint8_t> map;      // 256 rows of 16 metatile numbers
    std::vector<Placement> placements;  // kinds 36 to 40
};

// ski.dat: everything the Ski Slope stunt draws and follows.
struct SkiSlopeData {
    std::vector<SkiTile> tiles;
    std::array<std::uint8_t, kQuadrantBytes> quadrants{};  // entry q * 64 + m: quarter q of metatile m
    std::array<std::uint8_t, kSkiTileCount> tileClasses{};
    std::vector<SpriteDefinition> sprites;
    std::vector<SkiLevel> levels;
    std::vector<EntityKind> kinds;  // kinds 35 to 44
    std::vector<std::int32_t> scriptRoots;
    std::vector<AnimationCommand> script;  // entry 0 is the empty command
    std::array<VelocityTarget, kVelocityTargetCount> velocityTargets{};
    std::array<std::uint8_t, kJumpFrameCount> jumpFrames{};
    TileProbeOffset tileProbeOffset;
    std::array<std::uint8_t, kSkiDynamicFrameCount> chunkCounts{};  // not range-checked
    std::vector<HudTile> hudTiles;
    HudLine hudLine{};
    std::array<std::uint8_t, kSkiHudStagedValues> hudColumns{};
};

[[nodiscard]] SkiSlopeData loadSkiSlopeData(const std::filesystem::path& path);

// The package's unsigned 16-bit values, low byte first; a read past the end
// throws "Truncated Ski Slope data.".
[[nodiscard]] std::uint16_t readSkiU16(PackageCursor& cursor);

// The background tile at a course position (1/16 pixel): bits 8 to 15 of y
// pick the metatile row, bits 8 to 11 of x the column, bit 7 of each the
// quarter. Only those bits count, so the course repeats sideways.
[[nodiscard]] int courseTileAt(const SkiSlopeData& data, const SkiLevel& level, std::int32_t x, std::int32_t y);

// The shade of course pixel (px, py); px is taken modulo the course width.
[[nodiscard]] std::uint8_t coursePixel(const SkiSlopeData& data, const SkiLevel& level, int px, int py);

}  // namespace quorvel::ski_slope
