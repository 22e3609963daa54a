#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "stunts/bomb_factory/bomb_factory_data.h"
#include "tools/synthetic/script_assembler.h"

// The parts the synthetic bomb.dat is made of: its tiles, factory screen,
// sprites and HUD (bomb_factory_art.cpp), its scripts
// (bomb_factory_scripts.cpp), and its kinds, levels and the player's stance
// and arm tables (bomb_factory_levels.cpp).
namespace quorvel::tools::bomb_factory_writer {

// The writer speaks in Bomb Factory's records and named numbers throughout.
using namespace quorvel::bomb_factory;

// Frames of the synthetic package beyond those the rules name: 0 to 19 are
// the player's (they stream through the banks), 20 on the objects'.
enum SyntheticFrame : std::int32_t {
    kFrameEntering = 0,    // the player before its first stance picture has arrived
    kFrameClimbFirst = 1,  // 1 and 2 climb up, 3 and 4 climb down
    kFrameClimbSecond = 2,
    kFrameClimbDownFirst = 3,
    kFrameClimbDownSecond = 4,
    kFrameSixChunks = 5,    // no rule shows it; a transfer of more than one step
    kFrameStanceFirst = 6,  // stances 0 to 3 show frames 6 to 9
    kFrameFiller = 10,      // 10 to 19 and 21, 24: numbered blocks
    kFrameMarker = 19,      // the belt markers are hidden
    kFrameRoundBomb = 20,
    kFrameCrateBomb = 22,
    kFrameBlastFirst = 26,  // 26 to 28
    kFrameReachLeft = 29,
    kFrameReachRight = 30,
};

// The stances, in 1/16 pixel: 0 and 1 between belts 0 and 1, 2 and 3
// between belts 1 and 2; even stances reach left, odd ones right.
inline constexpr std::array<std::int32_t, kStanceCount> kSyntheticStanceX{576, 832, 1472, 1728};

[[nodiscard]] std::vector<Tile> makeTiles();
[[nodiscard]] std::array<std::uint8_t, kScreenMapSize> makeScreenMap();
[[nodiscard]] std::vector<SpriteDefinition> makeSprites();
[[nodiscard]] std::vector<HudTile> makeHudTiles();
[[nodiscard]] HudLine makeHudLine();
[[nodiscard]] std::array<std::uint8_t, kHudStagedValues> makeHudColumns();

[[nodiscard]] AssembledScript makeScript();

[[nodiscard]] std::array<EntityKind, kBombKindCount> makeKinds();
[[nodiscard]] std::array<BombLevel, kBombLevelCount> makeLevels();
[[nodiscard]] std::array<FramePicture, kArmPictureCount> makeArmPictures(bool down);
[[nodiscard]] std::array<FramePicture, kStanceCount> makeStancePictures();

}  // namespace quorvel::tools::bomb_factory_writer
