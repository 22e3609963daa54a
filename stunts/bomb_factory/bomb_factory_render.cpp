/*
 * Draws the picture in layers: the tile map with the belt counts patched in, then sprites and HUD
 * strip or the title card, and last the overlay. Later layers paint over earlier ones, so their
 * order matters. HUD values are staged from player and pay first and reach hudLine through
 * stepHudDigit.
 */
#include <algorithm>

#include "foundation/checked_access.h"
#include "foundation/stunt_cards.h"
#include "stunts/bomb_factory/bomb_factory_game.h"

namespace quorvel::bomb_factory {

namespace {

constexpr int kTileSide = 8;
constexpr TitleCard kTitleCard{64, kFrameHeight, 72, "BOMB FACTORY", 32};

// Copies an 8 x 8 tile, shades as they are, with its top left corner at (x, y).
void drawTile(FrameImage& frame, const Tile& tile, int x, int y) {
    for (int row = 0; row < kTileSide; ++row) {
        // A tile is stored row by row, so row 3 starts at byte 24; the eight shades are written in
        // one run from the row's first pixel.
        std::copy_n(tile.begin() + row * kTileSide, kTileSide, &frame.at(x, y + row));
    }
}

}  // namespace

void BombFactoryGame::rebuildHudValues() { stagePlayerAndPay(hudStaged, player, pay); }

void BombFactoryGame::stepHudDigit() {
    // New pay is staged here only when the step returns true, so the values being placed are not
    // swapped on the other steps.
    if (stepStagedHudTile(hudLine, data->hudColumns, hudStaged, hudCursor)) rebuildHudValues();
}

void BombFactoryGame::drawText(int x, int y, std::string_view text) {
    drawStuntText(frame, font->font, stuntGlyph, x, y, text);
}

void BombFactoryGame::render(bool overlay) {
    // Each belt's count in two-tile digits on the two bottom rows of the map.
    std::array<std::uint8_t, kScreenMapSize> map = data->screenMap;
    for (int belt = 0; belt < kBeltCount; ++belt) {
        const int count = shownCounts[static_cast<std::size_t>(belt)];
        const int tens = count / 10;
        const int units = count % 10;
        const int column = kCounterColumn + kCounterBeltStep * belt;
        const auto cell = [&](int row, int at) -> std::uint8_t& { return checkedAt(map, row * kScreenColumns + at); };
        // Digit tiles come in pairs, top then bottom, hence the factor 2: a count of 47 uses tens
        // tiles at offsets 8 and 9 and units tiles at 14 and 15.
        cell(kCounterRow, column) = static_cast<std::uint8_t>(kCounterTensTop + 2 * tens);
        cell(kCounterRow, column + 1) = static_cast<std::uint8_t>(kCounterUnitsTop + 2 * units);
        cell(kCounterRow + 1, column) = static_cast<std::uint8_t>(kCounterTensTop + 1 + 2 * tens);
        cell(kCounterRow + 1, column + 1) = static_cast<std::uint8_t>(kCounterUnitsTop + 1 + 2 * units);
    }
    for (int row = 0; row < kScreenRows; ++row) {
        for (int column = 0; column < kScreenColumns; ++column) {
            const Tile& tile = checkedAt(data->tiles, map[static_cast<std::size_t>(row * kScreenColumns + column)]);
            drawTile(frame, tile, column * kTileSide, row * kTileSide);
        }
    }
    if (started) {
        composeSpriteList(visibleSprites, frame, kFrameWidth, nullptr);
        drawHudStrip(frame, data->hudTiles, hudLine);
    } else {
        drawTitleCard(frame, font->font, stuntGlyph, kTitleCard);
    }
    if (!overlay || (!paused && result == 0)) return;
    drawStuntOverlay(frame, font->font, stuntGlyph, paused != 0, successResultLine(result));
}

}  // namespace quorvel::bomb_factory
