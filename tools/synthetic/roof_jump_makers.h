#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/roof_jump/roof_jump_data.h"
#include "tools/synthetic/script_assembler.h"

// The parts the synthetic quorvel.dat is made of: its font, sprites and HUD
// tiles (roof_jump_art.cpp), its scripts (roof_jump_scripts.cpp), and its
// kinds and levels (roof_jump_levels.cpp).
namespace quorvel::tools::roof_jump_writer {

// The writer speaks in Roof Jump's records and named numbers throughout.
using namespace quorvel::roof_jump;

// Kinds only the synthetic content has; the package gives them their frames,
// classes and states.
enum SyntheticKind : std::int32_t {
    kKindBalloon = 1,
    kKindFlowerPot = 2,  // an obstacle
    kKindRope = 6,
    kKindTwinkle = 7,  // scenery that only runs its script
};

// Frames of the synthetic sprite sheet that the kinds and scripts show and
// the rules leave unnamed. The player's frames come first, as dynamic frames.
enum SyntheticFrame : std::int32_t {
    kFrameStanding = 0,
    kFrameWalking = 1,
    kFrameTakeOff = 5,
    kFrameToNeutralFromHeadFirst = 10,
    kFrameToUpright = 11,
    kFrameBouncing = 14,
    kFrameToHeadFirst = 15,
    kFrameToNeutralFromUpright = 16,
    kFrameKnockedOut = 20,
    kFrameCrashing = 21,
    kFrameCrashed = 22,
    kFrameSparkleSmall = 35,
    kFrameSparkleMedium = 36,
    kFrameSparkleLarge = 37,
    kFrameBalloon = 38,
    kFrameAwning = 41,
    kFrameAwningShakeSmall = 42,
    kFrameAwningShakeLarge = 43,
    kFrameRope = 45,
    kFrameRopeSwung = 46,
    kFrameRopeSnapped = 47,
    kFrameFlowerPot = 48,
    kFrameFlowerPotNodding = 49,
    kFrameFlowerPotBroken = 50,
    kFramePlane = 51,
    kFramePlanePropeller = 52,  // the propeller in its other position
    kFrameClouds = 54,
    kFrameShoe = 55,
    kFrameShards = 56,
    kFrameTwinkleBright = 57,
    kFrameTwinkleDim = 58,
    kFrameTwinkle = 59,  // where a twinkle starts, before its script shows one of the two above
    kFrameBalcony = 60,
    kFrameTarget = 62,
};

// What each of the effect states (and the root it starts) does in the
// synthetic content, counted from the first effect state and root.
inline constexpr std::int32_t kEffectSparkle = 0;  // the short puff the rules spawn
inline constexpr std::int32_t kEffectShoe = 1;     // the first body piece: flies up, rests, runs the result countdown
inline constexpr std::int32_t kEffectLimbs = 2;    // the next three: fly up turning
inline constexpr std::int32_t kEffectTwinkle = 3;
inline constexpr std::int32_t kEffectBlink = 4;  // the last body piece

[[nodiscard]] std::vector<Glyph> makeFont();
[[nodiscard]] std::vector<SpriteDefinition> makeSprites();
[[nodiscard]] std::vector<HudTile> makeHudTiles(const std::vector<Glyph>& font);
// The HUD line a game starts with: the labels and the dot between the digits.
[[nodiscard]] std::array<std::uint8_t, kHudColumns> makeHudLine();

[[nodiscard]] AssembledScript makeScript();

[[nodiscard]] std::vector<EntityKind> makeKinds();
[[nodiscard]] std::vector<RoofLevel> makeLevels();

}  // namespace quorvel::tools::roof_jump_writer
