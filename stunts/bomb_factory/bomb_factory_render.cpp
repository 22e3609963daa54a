#include <algorithm>

#include "foundation/checked_access.h"
#include "foundation/stunt_text.h"
#include "stunts/bomb_factory/bomb_factory_game.h"

namespace quorvel::bomb_factory {

namespace {

constexpr int kTileSide = 8;
constexpr int kTitleBlankTop = 64;
constexpr int kOverlayLeft = 8;
constexpr int kOverlayTop = 48;
constexpr int kOverlayWidth = 144;
constexpr int kOverlayHeight = 56;

// Copies an 8 x 8 tile, shades as they are, with its top left corner at (x, y).
void drawTile(FrameImage& frame, const Tile& tile, int x, int y) {
    for (int row = 0; row < kTileSide; ++row) {
        std::copy_n(tile.begin() + row * kTileSide, kTileSide, &frame.at(x, y + row));
    }
}

}  // namespace

void BombFactoryGame::rebuildHudValues() {
    hudStaged[0] = hudPlayerTile(player);
    const int shownPay = pay % 10000;
    hudStaged[1] = hudDigitTile(shownPay / 1000);
    hudStaged[2] = hudDigitTile(shownPay / 100 % 10);
    hudStaged[3] = hudDigitTile(shownPay / 10 % 10);
    hudStaged[4] = hudDigitTile(shownPay % 10);
}

void BombFactoryGame::stepHudDigit() {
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
        std::fill(&frame.at(0, kTitleBlankTop), frame.pixels.end(), std::uint8_t{0});
        drawText(8, 72, "NATIVE PORT - WIP");
        drawText(32, 88, "BOMB FACTORY");
        drawText(16, 104, "ENTER TO START");
        drawText(16, 120, "1-4 DIFFICULTY");
    }
    if (!overlay || (!paused && result == 0)) return;
    for (int row = kOverlayTop; row < kOverlayTop + kOverlayHeight; ++row) {
        std::fill_n(&frame.at(kOverlayLeft, row), kOverlayWidth, std::uint8_t{0});
    }
    drawText(40, 56, paused ? "PAUSED" : "STUNT END");
    if (result != 0) drawText(16, 72, (result & kResultSuccess) ? "TARGET REACHED" : "TRY AGAIN");
    drawText(16, 88, paused ? "ESC TO RESUME" : "R TO RESTART");
}

}  // namespace quorvel::bomb_factory
