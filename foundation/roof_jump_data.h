#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "foundation/sprite_definition.h"
#include "foundation/stunt_entities.h"

namespace quorvel {

inline constexpr int kTitleImageBytes = 160 * 144;
inline constexpr int kGlyphCount = 52;
inline constexpr int kGlyphBytes = 64;  // 8 rows of 8 shades
inline constexpr int kRoofLevelCount = 4;
inline constexpr int kRoofKindCount = 16;
inline constexpr int kRoofScriptRoots = 25;
inline constexpr int kMaxScriptCommands = 4096;
inline constexpr int kHudTileCount = 256;
inline constexpr int kHudTileBytes = 64;
inline constexpr int kHudColumns = 20;
inline constexpr int kHudStagedValues = 13;
inline constexpr int kCloudStepCount = 8;
inline constexpr int kLevelWidth = 160;
inline constexpr int kMinLevelHeight = 176;
inline constexpr int kMaxLevelHeight = 4096;
inline constexpr int kMaxLevelPlacements = 512;
inline constexpr int kMaxLevelSeconds = 99;
inline constexpr int kMaxObstacleHits = 20;
inline constexpr int kRoofLastFrame = 68;
inline constexpr int kRoofLastState = 29;

// Kinds, roots and frames the Roof Jump rules name; everything else about
// them comes from the package.
enum RoofKind : std::int32_t {
    kKindPlayer = 0,
    kKindEffect = 4,
    kKindFirstBodyPiece = 9,
    kKindClouds = 15,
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

enum RoofFrame : std::int32_t {
    kFrameFallNeutral = 9,
    kFrameFallHeadFirst = 12,
    kFrameFallDrifting = 13,
    kFrameHanging = 18,
    kFrameSwinging = 19,
    kFrameLandedBadly = 25,
    kFrameLanded = 29,
    kFrameFallUpright = 34,
    kFrameBalloonGone = 40,
    kFrameAwningDone = 44,
    kFramePlaneStunned = 53,
    kFrameBalconyDone = 61,
};

using Glyph = std::array<std::uint8_t, kGlyphBytes>;
using HudTile = std::array<std::uint8_t, kHudTileBytes>;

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
    std::array<std::uint8_t, kHudColumns> hudLine{};
    std::array<std::uint8_t, kHudStagedValues> hudColumns{};
    std::array<std::int8_t, kCloudStepCount> cloudSteps{};
    std::array<std::uint8_t, kRoofDynamicFrameCount> chunkCounts{};  // not range-checked
};

[[nodiscard]] RoofJumpData loadRoofJumpData(const std::filesystem::path& path);

// Glyph of a character in Roof Jump's text drawer.
[[nodiscard]] int roofJumpGlyph(char character);
// Glyph of a character in the other stunts' drawers, which lack ':' and '!'.
[[nodiscard]] int stuntGlyph(char character);

}  // namespace quorvel
