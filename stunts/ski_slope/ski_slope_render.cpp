/*
 * Draws the whole picture and feeds the HUD strip. render paints back to front: course pixels,
 * then sprites and the HUD strip, or the title card before a start, and last the pause or result
 * overlay. It reads the display camera and visible sprites, not the live camera and entities.
 */
#include <algorithm>

#include "foundation/stunt_cards.h"
#include "stunts/ski_slope/ski_slope_game.h"

// The HUD and the picture.
namespace quorvel::ski_slope {

namespace {

constexpr TitleCard kTitleCard{64, kFrameHeight, 72, "SKI SLOPE", 40};

}  // namespace

void SkiSlopeGame::rebuildHudValues() {
    stagePlayerAndPay(hudStaged, player, pay);
    stageSeconds(hudStaged, seconds);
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
    // Before start the display camera holds no course position yet, so the title shows the top of
    // the level at its starting column.
    const std::int32_t viewX = started ? displayCameraX : current.startCameraX;
    const std::int32_t viewY = started ? displayCameraY : 0;
    // Drops the 1/16 pixel fraction: 1032 becomes pixel 64.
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
        drawTitleCard(frame, font->font, stuntGlyph, kTitleCard);
    }
    if (!overlay || (!paused && result == 0)) return;
    drawStuntOverlay(frame, font->font, stuntGlyph, paused != 0, successResultLine(result));
}

}  // namespace quorvel::ski_slope
