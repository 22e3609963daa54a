#include <algorithm>

#include "foundation/stunt_text.h"
#include "stunts/ski_slope/ski_slope_game.h"

// The HUD and the picture.
namespace quorvel::ski_slope {

namespace {

constexpr int kTitleBlankTop = 64;
constexpr int kOverlayLeft = 8;
constexpr int kOverlayTop = 48;
constexpr int kOverlayWidth = 144;
constexpr int kOverlayHeight = 56;

}  // namespace

void SkiSlopeGame::rebuildHudValues() {
    hudStaged[0] = hudPlayerTile(player);
    const int shownPay = pay % 10000;
    hudStaged[1] = hudDigitTile(shownPay / 1000);
    hudStaged[2] = hudDigitTile(shownPay / 100 % 10);
    hudStaged[3] = hudDigitTile(shownPay / 10 % 10);
    hudStaged[4] = hudDigitTile(shownPay % 10);
    hudStaged[5] = hudDigitTile(seconds / 10);
    hudStaged[6] = hudDigitTile(seconds % 10);
}

// The values shown are sampled once a cycle and reach the strip one column an update.
void SkiSlopeGame::stepHudDigit() {
    if (stepStagedHudTile(hudLine, data->hudColumns, hudStaged, hudCursor)) rebuildHudValues();
}

void SkiSlopeGame::drawText(int x, int y, std::string_view text) {
    drawStuntText(frame, font->font, stuntGlyph, x, y, text);
}

void SkiSlopeGame::render(bool overlay) {
    frame.fill(0);
    const SkiLevel& current = level();
    const std::int32_t viewX = started ? displayCameraX : current.startCameraX;
    const std::int32_t viewY = started ? displayCameraY : 0;
    const int left = viewX >> 4;
    const int top = viewY >> 4;
    for (int row = 0; row < kPlayfieldRows; ++row) {
        for (int column = 0; column < kFrameWidth; ++column) {
            frame.at(column, row) = coursePixel(*data, current, left + column, top + row);
        }
    }
    if (started) {
        composeSpriteList(visibleSprites, frame, kFrameWidth, nullptr);
        drawHudStrip(frame, data->hudTiles, hudLine);
    } else {
        std::fill(&frame.at(0, kTitleBlankTop), frame.pixels.data() + frame.pixels.size(), std::uint8_t{0});
        drawText(8, 72, "NATIVE PORT - WIP");
        drawText(40, 88, "SKI SLOPE");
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

}  // namespace quorvel::ski_slope
