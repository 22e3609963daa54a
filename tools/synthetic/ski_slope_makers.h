#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "stunts/ski_slope/ski_slope_data.h"
#include "tools/synthetic/script_assembler.h"

// The parts the synthetic ski.dat is made of: its course tiles, sprites and
// HUD tiles (ski_slope_art.cpp), its scripts (ski_slope_scripts.cpp), and its
// kinds, steering tables and courses (ski_slope_levels.cpp).
namespace quorvel::tools::ski_slope_writer {

// The writer speaks in Ski Slope's records and named numbers throughout.
using namespace quorvel::ski_slope;

// Kinds only the synthetic content gives a part; the package gives them
// their frames, classes and states.
enum SyntheticKind : std::int32_t {
    kKindObstacle = 37,  // a snowman
    kKindBonus = 39,
};

// The course's metatiles by what they show; the tiles, quadrants and tile
// classes are cut from their pictures.
enum Metatile : std::uint8_t {
    kSnow = 0,
    kSnowDotted = 1,
    kSnowTracks = 2,
    kTree = 3,  // a hazard
    kRock = 4,  // a hazard
    kIce = 5,   // a hazard
    kRamp = 6,
    kTunnelRoof = 7,  // drawn over the skier
    kTunnelWall = 8,
    kFinishLine = 9,
    kStartBanner = 10,
    kMetatileKinds = 11,
};

struct CourseArt {
    std::vector<SkiTile> tiles;
    std::array<std::uint8_t, kQuadrantBytes> quadrants{};
    std::array<std::uint8_t, kSkiTileCount> tileClasses{};
};
[[nodiscard]] CourseArt makeCourseArt();

// Frames of the synthetic sprite sheet that the kinds and scripts show and
// the rules leave unnamed. The skier's frames come first, as dynamic frames.
enum SyntheticFrame : std::int32_t {
    kFrameTurnOne = 1,
    kFrameTurnTwo = 2,
    kFrameStraightening = 3,
    kFrameSinking = 4,
    kFrameSunk = 6,
    kFrameTumbling = 9,
    kFrameBuried = 10,
    kFrameCheering = 11,
    kFrameShadow = 13,
    kFrameFlagTen = 14,
    kFrameFlagTenTaken = 15,
    kFrameFlagFive = 16,
    kFrameFlagFiveTaken = 17,
    kFrameSnowman = 18,
    kFrameBonus = 19,
    kFrameBonusOpened = 20,
    kFrameBonusPopUp = 21,
    kFrameTrap = 22,
    kFrameTrapGlint = 23,
    kFrameFirstSpray = 24,  // three puffs, growing
    kFrameFirstFiller = 27,
};

[[nodiscard]] std::vector<SpriteDefinition> makeSprites();
[[nodiscard]] std::vector<HudTile> makeHudTiles();
// The HUD line a game starts with, and the columns of the seven staged tiles.
[[nodiscard]] HudLine makeHudLine();
[[nodiscard]] std::array<std::uint8_t, kSkiHudStagedValues> makeHudColumns();

[[nodiscard]] AssembledScript makeScript();

[[nodiscard]] std::vector<EntityKind> makeKinds();
[[nodiscard]] std::vector<SkiLevel> makeLevels();
[[nodiscard]] std::array<VelocityTarget, kVelocityTargetCount> makeVelocityTargets();
[[nodiscard]] std::array<std::uint8_t, kJumpFrameCount> makeJumpFrames();
[[nodiscard]] TileProbeOffset makeTileProbeOffset();

}  // namespace quorvel::tools::ski_slope_writer
