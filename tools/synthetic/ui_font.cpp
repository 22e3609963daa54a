/*
 * Turns text into tile numbers and paints the matching letter pictures. Both sides use the
 * alphabet's glyph number, so a text and its tile set agree without a second table.
 */
#include "tools/synthetic/ui_font.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "tools/synthetic/alphabet.h"
#include "tools/synthetic/picture.h"

namespace quorvel::tools {

std::uint8_t fontTile(char character) {
    if (character == ' ') return kBlankTile;
    const Letter* letter = findLetter(character);
    if (letter == nullptr) throw std::invalid_argument(std::string("no UI glyph for '") + character + "'");
    return letter->glyph;
}

std::vector<std::uint8_t> fontTiles(std::string_view text) {
    std::vector<std::uint8_t> tiles;
    for (const char character : text) tiles.push_back(fontTile(character));
    return tiles;
}

void drawFont(UiTileSet& tiles, std::uint8_t ink, std::uint8_t paper) {
    // Space never goes through the alphabet in fontTile, so its tile is painted here on its own.
    std::fill_n(tiles.shades.begin() + kBlankTile * kUiTileBytes, kUiTileBytes, paper);
    for (const Letter& letter : alphabet()) {
        const TileShades tile = letterTile(letter, 1, 1, ink, paper);
        std::copy(tile.begin(), tile.end(), tiles.shades.begin() + letter.glyph * kUiTileBytes);
    }
}

}  // namespace quorvel::tools
