#include <algorithm>

#include "foundation/stunt_cards.h"
#include "foundation/stunt_hud.h"
#include "stunts/cruise_missile/cruise_missile_game.h"

// The seven-tile HUD and the picture.
namespace quorvel::cruise_missile {

namespace {

constexpr int kTitleTop = 120;  // the world row at the top of the title card
constexpr TitleCard kTitleCard{64, kFrameHeight, 72, "CRUISE MISSILE", 24};

}  // namespace

void CruiseMissileGame::rebuildHudValues() {
    stagePlayerAndPay(hudStaged, player, pay);
    stageSeconds(hudStaged, seconds);
}

// The staged values are recomputed only when the cursor wraps, so a new pay
// shows its four digits together.
void CruiseMissileGame::stepHudDigit() {
    if (stepStagedHudTile(hudLine, data->hudColumns, hudStaged, hudCursor)) rebuildHudValues();
}

void CruiseMissileGame::drawText(int x, int y, std::string_view text) {
    drawStuntText(frame, font->font, stuntGlyph, x, y, text);
}

// The world pixels from (left, top) on, in whole pixels.
void CruiseMissileGame::drawPlayfield(int left, int top) {
    for (int row = 0; row < kPlayfieldRows; ++row) {
        const int worldY = top + row;
        for (int column = 0; column < kFrameWidth; ++column) {
            const int worldX = left + column;
            // Beyond the world's right or bottom edge the lookup gives tile 0.
            const int tile = cruise_missile::backgroundTileAt(*data, worldX * 16, worldY * 16);
            frame.at(column, row) =
                checkedAt(data->tiles, tile)[static_cast<std::size_t>((worldY & 7) * kTileSide + (worldX & 7))];
        }
    }
}

// Reads only the display fields and the state flags, so the picture always
// shows the last published display update.
void CruiseMissileGame::render(bool overlay) {
    if (!started) {
        // The world's bottom-left corner behind the title card; the HUD strip stays blank.
        drawPlayfield(0, kTitleTop);
        drawTitleCard(frame, font->font, stuntGlyph, kTitleCard);
        return;
    }
    drawPlayfield(displayCameraX >> 4, displayCameraY >> 4);
    composeSpriteList(visibleSprites, frame, kFrameWidth, nullptr);
    drawHudStrip(frame, data->hudTiles, hudLine);
    if (overlay && (paused || hasResult()))
        drawStuntOverlay(frame, font->font, stuntGlyph, paused != 0, successResultLine(result));
}

}  // namespace quorvel::cruise_missile
