#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "frontend/ui_data.h"

namespace quorvel::tools {

// Tile numbers of the synthetic UI font, shared by every UI tile set: blank
// 0, digits 1 to 10, letters 11 to 36, then marks.
inline constexpr std::uint8_t kTimesTile = 37;        // the doubling mark before a 2
inline constexpr std::uint8_t kPlaceholderTile = 38;  // an untouched password digit
inline constexpr std::uint8_t kPointTile = 44;
inline constexpr std::uint8_t kCurrencyTile = 51;
inline constexpr std::uint8_t kBackspaceTile = 52;
inline constexpr std::uint8_t kEndTile = 53;
inline constexpr std::uint8_t kHeartTile = 54;

// The tile of one character; throws std::invalid_argument for a character
// the font lacks, so a typo in a screen text cannot pass unnoticed.
std::uint8_t fontTile(char character);
std::vector<std::uint8_t> fontTiles(std::string_view text);

// Draws every glyph of the font into `tiles` with ink on paper; tile 0 and
// the background of every glyph become paper.
void drawFont(UiTileSet& tiles, std::uint8_t ink, std::uint8_t paper);

// The 8 x 8 shades of one glyph, for drawing text into pictures.
bool glyphPixel(char character, int x, int y);

}  // namespace quorvel::tools
