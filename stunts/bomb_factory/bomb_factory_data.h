#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "foundation/sprite_definition.h"
#include "foundation/stunt_entities.h"
#include "foundation/stunt_hud.h"

// bomb.dat and every number the Bomb Factory rules use.
namespace quorvel::bomb_factory {

// ---- The package's shape.

inline constexpr int kBombLevelCount = 4;
inline constexpr int kBeltCount = 3;
inline constexpr int kPatternLength = 32;
inline constexpr int kTileCount = 87;
inline constexpr int kTileBytes = 64;  // 8 x 8 shades
inline constexpr int kScreenColumns = 20;
inline constexpr int kScreenRows = 17;
inline constexpr int kScreenMapSize = kScreenColumns * kScreenRows;
inline constexpr int kKindRecordsInFile = 7;
inline constexpr int kBombScriptRoots = 6;
inline constexpr int kMaxScriptCommands = 4095;
inline constexpr int kArmPictureCount = 6;
inline constexpr int kStanceCount = 4;
inline constexpr int kHudStagedValues = 5;
inline constexpr int kBombLastFrame = 32;
inline constexpr int kBombLastDynamicFrame = kBombDynamicFrameCount - 1;
inline constexpr std::int32_t kBombLastCommandType = kCommandArmAction;
inline constexpr int kMaxBeltSpeed = 127;  // in the package, and where a belt gains speed
inline constexpr int kMaxQuota = 99;

// ---- Kinds: the player, the belt markers and the objects of the spawn
// pattern. Kinds 49 and 50 have no record and are never spawned.
enum BombKind : std::int32_t {
    kKindPlayer = 45,
    kKindBeltMarker = 46,
    kKindPatternFirst = 47,  // a pattern object
    kKindArmedBomb = 48,
    kKindNoRecordFirst = 49,
    kKindNoRecordLast = 50,
    kKindPatternSecond = 51,  // pattern objects
    kKindPatternThird = 52,
    kKindPatternFourth = 53,
};
inline constexpr int kFirstBombKind = kKindPlayer;
inline constexpr int kLastBombKind = kKindPatternFourth;
inline constexpr int kBombKindCount = kLastBombKind - kFirstBombKind + 1;
inline constexpr std::int32_t kPatternNothing = 0;

// ---- What the arm does to an object depends on its collision class.
enum BombCollisionClass : std::int32_t {
    kClassArmedBomb = 22,
    kClassDisarmedBomb = 23,
    kClassLargeItem = 31,
    kClassMediumItem = 32,
    kClassSmallItem = 33,
};

// ---- Behaviour states of every slot; a kind record names its first one.
enum BombState : std::int32_t {
    kStateIdle = 0,
    kStatePlayer = 1,
    kStateBeltMarker = 2,
    kStateCarried = 3,  // disarmed bombs and objects carried by their belt
    kStateArmedOnBelt = 4,
    kStateCarriedItem = 5,  // carried like state 3
    kStateScripted = 6,     // only runs its script: actions and explosions
    kStateFalling = 7,
    kStateFuse = 8,
    kStateCountdown = 9,
    kStateCountdownStart = 10,  // puts the player into the countdown
};
inline constexpr int kBombLastState = kStateCountdownStart;

enum BombRoot : std::int32_t {
    kRootBlowUpEven = 0,  // B in stance 0 or 2
    kRootBlowUpOdd = 1,   // B in stance 1 or 3
    kRootDisarmEven = 2,  // A in stance 0 or 2
    kRootDisarmOdd = 3,   // A in stance 1 or 3
    kRootArmedBomb = 4,   // restarted whenever it has ended
    kRootExplosion = 5,
};

// The arm action the running action script performs.
enum BombAction : std::int32_t {
    kActionNone = 0,
    kActionBlowUp = 1,  // B
    kActionDisarm = 2,  // A
};

// Frames the arrival at the bottom tells apart: a disarmed bomb, the three
// items, and everything else, which is an armed bomb.
enum BombFrame : std::int32_t {
    kFrameDisarmedBomb = 23,
    kFrameLargeItem = 25,
    kFrameMediumItem = 31,
    kFrameSmallItem = 32,
};

// Result flags of the quota and the belt losses.
inline constexpr std::int32_t kResultQuotaPerfect = 0x47;
inline constexpr std::int32_t kResultQuota = 0x43;
inline constexpr std::int32_t kResultBeltsLost = 0x01;
inline constexpr std::int32_t kBeltsLostToFail = 2;

inline constexpr std::int32_t kEffectArrival = 4;
inline constexpr std::int32_t kEffectCollect = 9;
inline constexpr std::int32_t kEffectExplosion = 14;

// Pay in cents.
inline constexpr std::int32_t kPayLargeItem = 25;
inline constexpr std::int32_t kPayMediumItem = 15;
inline constexpr std::int32_t kPaySmallItem = 10;
inline constexpr std::int32_t kPayDisarm = 10;
inline constexpr std::int32_t kPayDelivery = 5;
inline constexpr std::int32_t kDeliveryWrap = 100;  // a belt counts 0 to 99

// ---- Screen geometry, in 1/16 pixel. A belt follows from x >> 8: 1 is
// belt 0, 4 is belt 1, anything else belt 2.
inline constexpr std::array<std::int32_t, kBeltCount> kBeltSpawnX{256, 1152, 2048};
inline constexpr std::int32_t kSpawnY = 0xFF80;     // 8 pixels above the top
inline constexpr std::int32_t kBlockMask = 0xFF00;  // a position's 16-pixel block
inline constexpr std::int32_t kBeltEndRow = 0x400;  // y & kBlockMask here: the object starts to fall
inline constexpr std::int32_t kArrivalY = 1280;
inline constexpr std::int32_t kBeltZeroColumn = 1;  // x >> 8 of belt 0's objects
inline constexpr std::int32_t kBeltOneColumn = 4;
inline constexpr std::int32_t kFallAcceleration = 2;
inline constexpr std::int32_t kPlayerStartX = 0;
inline constexpr std::int32_t kPlayerStartY = 256;
inline constexpr std::int32_t kMarkerX = 192;
inline constexpr std::int32_t kMarkerBeltStep = 896;
inline constexpr std::array<std::int32_t, 2> kMarkerStartY{384, 896};
inline constexpr std::int32_t kMarkerRestartY = 384;
inline constexpr std::int32_t kMarkerWrapMask = 0xFF80;
inline constexpr std::int32_t kMarkerWrapRow = 0x580;        // y 1408 to 1535
inline constexpr std::int32_t kMarkerBeltZeroEnd = 256;      // a marker left of this is belt 0's
inline constexpr std::int32_t kMarkerBeltOneColumn = 0x400;  // x & kBlockMask of belt 1's markers
inline constexpr std::int32_t kArmStep = 16;
inline constexpr std::int32_t kArmTopStep = 64;       // the last step up starts here
inline constexpr std::int32_t kArmBottomStep = 1279;  // the last step down starts here
inline constexpr std::int32_t kArmSteps = 24;
inline constexpr std::int32_t kArmStepsPerPicture = 4;
inline constexpr std::int32_t kStanceDelay = 4;  // ticks the arm and the actions rest after a stance change
inline constexpr std::int32_t kFuseBase = 64;    // a fuse burns kFuseBase + kFuseScale x the low byte of y
inline constexpr std::int32_t kFuseScale = 4;
inline constexpr std::int32_t kBombResultCountdown = 64;

// ---- The player's parameter bytes, and the one byte the objects use.
inline constexpr int kParameterStance = 0;     // the player: 0 to 3
inline constexpr int kParameterArmStep = 1;    // the player: 0 to 23
inline constexpr int kParameterPerfect = 2;    // the player: non-zero while nothing was missed
inline constexpr int kParameterFallSpeed = 0;  // a falling object, 1/16 pixel per tick as a signed byte
inline constexpr int kParameterFuse = 0;       // a bomb on a fuse: ticks left

// ---- HUD and picture.
inline constexpr int kCounterTensTop = 47;   // tens digit t: 47 + 2t above 48 + 2t
inline constexpr int kCounterUnitsTop = 67;  // units digit u: 67 + 2u above 68 + 2u
inline constexpr int kCounterRow = 15;
inline constexpr int kCounterColumn = 2;
inline constexpr int kCounterBeltStep = 7;

inline constexpr std::int32_t kNoPlacement = -1;

using Tile = std::array<std::uint8_t, kTileBytes>;

struct BombLevel {
    std::array<std::int32_t, kBeltCount> speeds{};       // 1 to 127, 1/16 pixel per tick
    std::int32_t quota = 0;                              // deliveries, 1 to 99
    std::array<std::int32_t, kPatternLength> pattern{};  // a kind, or kPatternNothing
};

// A frame with the attribute bits to show it with.
struct FramePicture {
    std::int32_t frame = 0;
    std::int32_t attributes = 0;
};

// bomb.dat: the factory screen, sprites, levels, kinds, scripts and the
// player's stance and arm tables.
struct BombFactoryData {
    std::vector<Tile> tiles;                               // 47 to 86 are the belt-counter digits
    std::array<std::uint8_t, kScreenMapSize> screenMap{};  // 17 rows of 20 tiles
    std::vector<SpriteDefinition> sprites;
    std::array<BombLevel, kBombLevelCount> levels{};
    std::array<EntityKind, kBombKindCount> kinds{};  // by kind - 45; kinds without a record stay empty
    std::vector<std::int32_t> scriptRoots;
    std::vector<AnimationCommand> script;                            // entry 0 is the empty command
    std::array<std::uint8_t, kBombDynamicFrameCount> chunkCounts{};  // not range-checked
    std::array<FramePicture, kArmPictureCount> armUpPictures{};
    std::array<FramePicture, kArmPictureCount> armDownPictures{};
    std::array<std::int32_t, kStanceCount> stanceX{};  // 1/16 pixel
    std::array<FramePicture, kStanceCount> stancePictures{};
    std::vector<HudTile> hudTiles;
    HudLine hudLine{};
    std::array<std::uint8_t, kHudStagedValues> hudColumns{};
};

[[nodiscard]] BombFactoryData loadBombFactoryData(const std::filesystem::path& path);

}  // namespace quorvel::bomb_factory
