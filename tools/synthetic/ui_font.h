#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "frontend/ui_data.h"

namespace quorvel::tools {

// The tile of one character in every synthetic UI tile set: the letter's
// glyph number, blank for space. Throws std::invalid_argument for a
// character the alphabet lacks, so a typo in a screen text cannot pass
// unnoticed.
std::uint8_t fontTile(char character);
std::vector<std::uint8_t> fontTiles(std::string_view text);

// Draws every letter into its tile of `tiles` with ink on paper, one pixel
// in from the tile's left and top; tile 0 and the rest of every letter's
// tile become paper.
void drawFont(UiTileSet& tiles, std::uint8_t ink, std::uint8_t paper);

}  // namespace quorvel::tools
