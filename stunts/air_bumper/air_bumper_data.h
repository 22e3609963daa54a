#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "foundation/sprite_definition.h"
#include "foundation/stunt_entities.h"
#include "foundation/stunt_hud.h"

namespace quorvel::air_bumper {

// ---- The package's shape.

inline constexpr int kAirTileCount = 128;  // background tiles, and metatiles
inline constexpr int kAirTileBytes = 64;   // 8 rows of 8 shades
inline constexpr int kQuadrantEntries = 4 * kAirTileCount;
inline constexpr int kAirSpriteCount = 59;
inline constexpr int kAirLastFrame = kAirSpriteCount - 1;
inline constexpr int kAirLevelCount = 4;
inline constexpr int kCourseColumns = 16;  // metatiles across; the course repeats sideways
inline constexpr int kCourseRows = 256;
inline constexpr int kCourseMapBytes = kCourseColumns * kCourseRows;
inline constexpr int kMinCourseRows = 9;
inline constexpr int kMaxAirSeconds = 99;
inline constexpr int kMaxAirPlacements = 512;
inline constexpr int kAirKindCount = 18;
inline constexpr int kAirScriptRoots = 13;
inline constexpr int kMaxAirScriptCommands = 4096;
inline constexpr int kAirLastCommandType = kCommandEffect;
inline constexpr int kTiltCount = 5;  // tilts -2 to +2
inline constexpr int kMinTilt = -2;
inline constexpr int kMaxTilt = 2;
inline constexpr int kProbeCount = 6;
inline constexpr int kSpeedCurveEntries = 32;  // speed indices -20 to 11
inline constexpr int kMinSpeedIndex = -20;
inline constexpr int kMaxSpeedIndex = 11;
inline constexpr int kTiltSpeedDy = 2;  // every tilt's vertical multiplier
inline constexpr int kAirHudStagedValues = 13;

// ---- Entity kinds 17 to 34; levels place kinds 18 to 30, and everything
// else about a kind comes from its record.
enum AirKind : std::int32_t {
    kKindPlayer = 17,
    kKindPickup = 18,         // collected for the quota
    kKindBreakable = 19,      // an obstacle that breaks apart when hit
    kKindBoost = 20,          // flies the craft on at its tilt for a while
    kKindCoins = 21,          // pays its points
    kKindStartSign = 22,      // placed by the start beside the camera's corner
    kKindHealing = 23,        // heals and pays its points
    kKindScenery = 24,        // knocked away, freed when off screen
    kKindWalker = 25,         // walks along ledges; costs pay when hit
    kKindMine = 26,           // explodes and damages
    kKindBubble = 27,         // no collision; rises and vanishes
    kKindBalloon = 28,        // drifts and pays its points
    kKindFallingPickup = 29,  // collectable only while crashed
    kKindHeart = 30,          // an extra life
    kKindFirstPlaced = kKindPickup,
    kKindLastPlaced = kKindHeart,
    kKindBreakablePiece = 31,  // the half a broken obstacle sheds
    kKindFlash = 32,           // a spark no rule spawns
    kKindParticle = 33,        // the sparks of the finish, the return and explosions
    kKindDebris = 34,          // what a damaged craft drops
    kKindLast = kKindDebris,
};

// What touching an entity of each collision class does to the player.
enum AirCollisionClass : std::int32_t {
    kClassScenery = 7,
    kClassPickup = 8,
    kClassBreakable = 9,
    kClassPoints = 10,
    kClassBoost = 11,
    kClassMine = 12,
    kClassFallingPickup = 13,
    kClassWalker = 14,
    kClassHealing = 15,
    kClassExtraLife = 34,
};

// The behaviour states of every slot; a kind record names its first one.
enum AirState : std::int32_t {
    kStateIdle = 0,
    kStateIntroStart = 1,
    kStateIntroRise = 2,
    kStateCountdown = 3,
    kStatePlay = 4,
    kStateScripted = 5,  // runs the script; the player's recovery
    kStateGateFinish = 6,
    kStateClimb = 7,
    kStateCrash = 8,
    kStateReturnParticles = 9,
    kStateReturnHide = 10,
    kStateReturn = 11,
    kStateEndAttempt = 12,  // any slot: the pending result counts down from here
    kStateResultCountdown = 13,
    kStateTumbling = 14,
    kStateLoopA = 15,  // the four looping states run and restart roots 3, 7, 11 and 12
    kStateFollowCamera = 16,
    kStateStartOnce = 17,
    kStateDrifting = 18,
    kStateLoopB = 19,
    kStateRising = 20,
    kStateFalling = 21,
    kStateWalking = 22,
    kStateFlyLeft = 23,
    kStateFlyRight = 24,
    kStateLoopC = 25,
    kStateLoopD = 26,
};
inline constexpr int kAirLastState = kStateLoopD;

enum AirRoot : std::int32_t {
    kRootCrash = 0,
    kRootRecovery = 1,
    kRootKnockedAway = 2,
    kRootLoopA = 3,
    kRootFollowCamera = 4,
    kRootStartOnce = 5,
    kRootDrifting = 6,
    kRootLoopB = 7,
    kRootRising = 8,
    kRootWalker = 9,
    kRootWalkerHit = 10,
    kRootLoopC = 11,
    kRootLoopD = 12,
};

// Frames the rules set on the player; frames 0 to 11 stream their pixels.
enum AirFrame : std::int32_t {
    kFrameReturnHidden = 0,
    kFrameReturn = 6,
    kFrameGate = 7,
    kFrameClimb = 8,
    kFrameGateDamaged = 11,
};
inline constexpr int kLastDynamicFrame = kAirDynamicFrameCount - 1;

// Tile class bits and the rules that read them.
enum TileClassBit : std::uint8_t {
    kTileWall = 0x01,      // turns or bounces the player; a crash ending over it returns it
    kTileCrash = 0x02,     // crashes a rising player, bounces a falling one
    kTileSlow = 0x04,      // holds the speed index
    kTileBonus = 0x08,     // a gate passage pays more
    kTileGate = 0x10,      // passing it rising finishes the stunt
    kTileConveyor = 0x20,  // pushes the player sideways
    kTileRecovery = 0x40,  // a crash ending over it recovers; also turns the player
};

// The sound effects the rules and the package's scripts request.
enum AirEffect : std::int32_t {
    kEffectCrash = 3,
    kEffectCrashOver = 4,  // the crash animation's last sound
    kEffectExtraLife = 9,
    kEffectImpact = 10,
    kEffectTurn = 12,
    kEffectSparks = 14,
    kEffectRecovery = 15,  // the recovery animation's first sound
    kEffectPickup = 16,
    kEffectHealing = 17,
    kEffectPoints = 18,
    kEffectBoost = 19,
};

// The result flags each ending gives.
enum AirResult : std::int32_t {
    kResultGateFailed = 0x01,   // too few pickups
    kResultGateSuccess = 0x03,  // more than half the quota
    kResultGatePerfect = 0x07,  // the whole quota
    kResultTimeOut = 0x11,
    kResultDamage = 0x21,  // the damage byte carried past 255
};

using AirTile = std::array<std::uint8_t, kAirTileBytes>;

struct ProbeOffset {
    std::int32_t dx = 0;  // 1/16 pixel from the player's position
    std::int32_t dy = 0;
};
using ProbeSet = std::array<ProbeOffset, kProbeCount>;

// The picture and speed multipliers of one tilt.
struct TiltEntry {
    std::int32_t frame = 0;
    std::int32_t attributes = 0;
    std::int32_t dx = 0;  // -2 to 2
    std::int32_t dy = kTiltSpeedDy;
};

struct AirLevel {
    std::int32_t cameraOriginX = 0;  // the start camera; y is also the lowest camera
    std::int32_t cameraOriginY = 0;
    std::int32_t seconds = 0;
    std::int32_t quota = 0;                           // pickups for a perfect result
    std::int32_t rows = 0;                            // a falling player stops in row rows - 2
    std::array<std::uint8_t, kCourseMapBytes> map{};  // 256 rows of 16 metatiles
    std::vector<Placement> placements;
};

// air.dat: the Air Bumper courses, sprites, scripts, flight tables and HUD.
struct AirBumperData {
    std::vector<AirTile> tiles;
    std::array<std::uint8_t, kQuadrantEntries> quadrants{};  // the four tiles of each metatile
    std::array<std::uint8_t, kAirTileCount> tileClasses{};
    std::vector<SpriteDefinition> sprites;
    std::vector<AirLevel> levels;
    std::vector<EntityKind> kinds;  // kinds 17 to 34
    std::vector<std::int32_t> scriptRoots;
    std::vector<AnimationCommand> script;  // entry 0 is the empty command
    std::array<ProbeSet, kTiltCount> probeSets{};
    std::array<std::int8_t, kSpeedCurveEntries> speedCurve{};  // 1/16 pixel per tick, negative rises
    std::array<TiltEntry, kTiltCount> tiltTable{};
    std::array<std::uint8_t, kAirDynamicFrameCount> chunkCounts{};  // not range-checked
    std::vector<HudTile> hudTiles;
    HudLine hudLine{};
    std::array<std::uint8_t, kAirHudStagedValues> hudColumns{};
};

[[nodiscard]] AirBumperData loadAirBumperData(const std::filesystem::path& path);

}  // namespace quorvel::air_bumper
