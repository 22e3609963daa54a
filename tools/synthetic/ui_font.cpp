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
    const auto drawTile = [&](std::size_t tile, const Letter* letter) {
        for (int y = 0; y < kUiTileSide; ++y) {
            for (int x = 0; x < kUiTileSide; ++x) {
                const bool inked = letter != nullptr && letterInk(*letter, x - 1, y - 1);
                tiles.shades[tile * kUiTileBytes + static_cast<std::size_t>(y * kUiTileSide + x)] = inked ? ink : paper;
            }
        }
    };
    drawTile(kBlankTile, nullptr);
    for (const Letter& letter : alphabet()) drawTile(letter.glyph, &letter);
}

}  // namespace quorvel::tools
