#include <algorithm>

#include "foundation/result_flags.h"
#include "foundation/stunt_hud.h"
#include "foundation/stunt_text.h"
#include "stunts/cruise_missile/cruise_missile_game.h"

// The seven-tile HUD and the picture.
namespace quorvel::cruise_missile {

namespace {

constexpr int kShownPayDigits = 10000;
constexpr int kTitleTop = 120;  // the world row at the top of the title card
constexpr int kTitleBlankTop = 64;
constexpr int kOverlayLeft = 8;
constexpr int kOverlayTop = 48;
constexpr int kOverlayWidth = 144;
constexpr int kOverlayHeight = 56;

}  // namespace

void CruiseMissileGame::rebuildHudValues() {
    hudStaged[0] = hudPlayerTile(player);
    const int shownPay = pay % kShownPayDigits;
    hudStaged[1] = hudDigitTile(shownPay / 1000);
    hudStaged[2] = hudDigitTile(shownPay / 100 % 10);
    hudStaged[3] = hudDigitTile(shownPay / 10 % 10);
    hudStaged[4] = hudDigitTile(shownPay % 10);
    hudStaged[5] = hudDigitTile(seconds / 10);
    hudStaged[6] = hudDigitTile(seconds % 10);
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

void CruiseMissileGame::drawTitleCard() {
    std::fill(frame.pixels.begin() + kTitleBlankTop * kFrameWidth, frame.pixels.end(), std::uint8_t{0});
    drawText(8, 72, "NATIVE PORT - WIP");
    drawText(24, 88, "CRUISE MISSILE");
    drawText(16, 104, "ENTER TO START");
    drawText(16, 120, "1-4 DIFFICULTY");
}

void CruiseMissileGame::drawOverlay() {
    for (int row = kOverlayTop; row < kOverlayTop + kOverlayHeight; ++row) {
        std::fill_n(&frame.at(kOverlayLeft, row), kOverlayWidth, std::uint8_t{0});
    }
    drawText(40, 56, paused ? "PAUSED" : "STUNT END");
    if (result != kResultRunning) drawText(16, 72, (result & kResultSuccess) ? "TARGET REACHED" : "TRY AGAIN");
    drawText(16, 88, paused ? "ESC TO RESUME" : "R TO RESTART");
}

// Reads only the display fields and the state flags, so the picture always
// shows the last published display update.
void CruiseMissileGame::render(bool overlay) {
    if (!started) {
        // The world's bottom-left corner behind the title card; the HUD strip stays blank.
        drawPlayfield(0, kTitleTop);
        drawTitleCard();
        return;
    }
    drawPlayfield(displayCameraX >> 4, displayCameraY >> 4);
    composeSpriteList(visibleSprites, frame, kFrameWidth, nullptr);
    drawHudStrip(frame, data->hudTiles, hudLine);
    if (overlay && (paused || hasResult())) drawOverlay();
}

}  // namespace quorvel::cruise_missile
