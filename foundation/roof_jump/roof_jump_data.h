#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "foundation/sprite_definition.h"
#include "foundation/stunt_entities.h"
#include "foundation/stunt_hud.h"
#include "foundation/stunt_text.h"

namespace quorvel::roof_jump {

inline constexpr int kTitleImageBytes = 160 * 144;
inline constexpr int kRoofLevelCount = 4;
inline constexpr int kRoofKindCount = 16;
inline constexpr int kRoofScriptRoots = 25;
inline constexpr int kMaxScriptCommands = 4096;
inline constexpr int kHudStagedValues = 13;
inline constexpr int kCloudStepCount = 8;
inline constexpr int kLevelWidth = 160;
inline constexpr int kMinLevelHeight = 176;
inline constexpr int kMaxLevelHeight = 4096;
inline constexpr int kMaxLevelPlacements = 512;
inline constexpr int kMaxLevelSeconds = 99;
inline constexpr int kMaxObstacleHits = 20;
inline constexpr int kRoofLastFrame = 68;
inline constexpr std::int32_t kRoofLastCommandType = kCommandEffect;

// Kinds the rules spawn, and those the check suite places itself; everything
// else about them, and every other kind, comes from the package.
enum RoofKind : std::int32_t {
    kKindPlayer = 0,
    kKindAwning = 3,
    kKindEffect = 4,  // the short puff of obstacle hits, balconies, landings and the knock-out fall
    kKindPlane = 5,
    kKindBalcony = 8,
    kKindFirstBodyPiece = 9,  // the five pieces a landing after the target scatters
    kKindLastBodyPiece = 13,
    kKindTarget = 14,
    kKindClouds = 15,
};

// What a collision with an entity of each class does to the player.
enum RoofCollisionClass : std::int32_t {
    kClassAwning = 0,
    kClassBalloon = 1,
    kClassObstacle = 2,
    kClassRope = 3,
    kClassPlane = 4,
    kClassBalcony = 5,
    kClassTarget = 6,
};

// The behaviour states of every slot; a kind record names its first one.
enum RoofState : std::int32_t {
    kStateIdle = 0,
    kStateIntroWait = 1,
    kStateIntroRise = 2,
    kStateWalkIn = 3,
    kStateOnRoof = 4,
    kStateFalling = 5,
    kStateTimeUp = 6,
    kStateCountdown = 7,
    kStateScripted = 8,  // only runs the slot's script
    kStateObstacle = 9,
    kStateBalloon = 10,
    kStateBalloonReleased = 11,
    kStateAwning = 12,
    kStateRope = 13,
    kStatePlaneWaiting = 14,
    kStatePlaneFlying = 15,
    kStatePlaneStunned = 16,
    kStateBalcony = 17,
    kStateFirstEffect = 18,  // states 18 to 22 start roots 20 to 24
    kStateLastEffect = 22,
    kStateClouds = 23,
    kStateKnockedOut = 24,
    kStateBounce = 25,
    kStateHanging = 26,
    kStateSwinging = 27,
    kStateSwingRelease = 28,
    kStateCountdownStart = 29,
};
inline constexpr int kRoofLastState = kStateCountdownStart;

// Player postures; each is also the fall speed that `speedY` approaches.
enum RoofPosture : std::int32_t {
    kPostureUpright = 20,
    kPostureNeutral = 24,
    kPostureHeadFirst = 28,
};

// The result codes; the result flags of each are set where it is decided.
enum RoofResultCode : std::int32_t {
    kCodeRunning = 0,
    kCodeMissedTarget = 1,  // landed without touching the target
    kCodeTimeUp = 2,
    kCodeTargetReached = 3,  // landed after the target with enough breaks
    kCodeKnockedOut = 4,
    kCodeFewBreaks = 5,  // landed after the target without enough breaks
};

enum RoofRoot : std::int32_t {
    kRootWalkIn = 0,
    kRootJump = 1,
    kRootWalkLeft = 2,
    kRootWalkRight = 3,
    kRootToNeutralFromHeadFirst = 4,
    kRootToUpright = 5,
    kRootToHeadFirst = 6,
    kRootToNeutralFromUpright = 7,
    kRootObstacleIdle = 8,
    kRootObstacleBroken = 9,
    kRootObstacleHit = 10,
    kRootKnockOut = 11,
    kRootRopeIdle = 12,
    kRootAwningShake = 13,
    kRootBounce = 14,
    kRootPlaneFlight = 15,
    kRootPlayerSwing = 16,
    kRootRopeSwing = 17,
    kRootRopeSnap = 18,
    kRootCrash = 19,
    kRootFirstEffect = 20,  // states 18 to 22 start roots 20 to 24
};

// Frames the rules set, and the landed figure's limbs the check suite reads.
enum RoofFrame : std::int32_t {
    kFrameFallNeutral = 9,
    kFrameFallHeadFirst = 12,
    kFrameFallDrifting = 13,
    kFrameHanging = 18,
    kFrameSwinging = 19,
    kFrameLandedBadly = 25,
    kFrameLanded = 29,
    kFrameFirstLimb = 30,  // limbs 30 to 32 show chunks 2 to 4 of the landed figure
    kFrameLastLimb = 32,
    kFrameFallUpright = 34,
    kFrameBalloonGone = 40,
    kFrameAwningDone = 44,
    kFramePlaneStunned = 53,
    kFrameBalconyDone = 61,
};

struct RoofLevel {
    std::int32_t height = 0;   // pixels, a multiple of 16
    std::int32_t objects = 0;  // to deal with for a perfect result
    std::int32_t seconds = 0;
    std::int32_t obstacleHits = 0;
    std::vector<std::uint8_t> background;  // height rows of 160 shades, row 0 at the top
    std::vector<Placement> placements;
};

// quorvel.dat: the Roof Jump stunt and the font every stunt draws text with.
struct RoofJumpData {
    std::vector<std::uint8_t> image;  // validated and kept, never shown
    std::vector<Glyph> font;
    std::vector<SpriteDefinition> sprites;
    std::vector<RoofLevel> levels;
    std::vector<EntityKind> kinds;
    std::vector<std::int32_t> scriptRoots;
    std::vector<AnimationCommand> script;  // entry 0 is the empty command
    std::vector<HudTile> hudTiles;
    HudLine hudLine{};
    std::array<std::uint8_t, kHudStagedValues> hudColumns{};
    std::array<std::int8_t, kCloudStepCount> cloudSteps{};
    std::array<std::uint8_t, kRoofDynamicFrameCount> chunkCounts{};  // not range-checked
};

[[nodiscard]] RoofJumpData loadRoofJumpData(const std::filesystem::path& path);

// The map of Roof Jump's text drawer: every stunt's map, and ':' and '!'.
[[nodiscard]] int roofJumpGlyph(char character);

}  // namespace quorvel::roof_jump
