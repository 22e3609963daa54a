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

[[nodiscard]] std::vector<Glyph> makeFont();
[[nodiscard]] std::vector<SpriteDefinition> makeSprites();
[[nodiscard]] std::vector<HudTile> makeHudTiles(const std::vector<Glyph>& font);
// The HUD line a game starts with: the labels and the dot between the digits.
[[nodiscard]] std::array<std::uint8_t, kHudColumns> makeHudLine();

[[nodiscard]] AssembledScript makeScript();

[[nodiscard]] std::vector<EntityKind> makeKinds();
[[nodiscard]] std::vector<RoofLevel> makeLevels();

}  // namespace quorvel::tools::roof_jump_writer
