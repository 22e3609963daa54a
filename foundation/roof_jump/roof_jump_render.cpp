#include <algorithm>

#include "foundation/checked_access.h"
#include "foundation/roof_jump/roof_jump_game.h"

namespace quorvel::roof_jump {

namespace {

constexpr int kHeightBarFull = 120;
constexpr int kHeightBarEmpty = 0;
constexpr int kHeightBarCells = 6;
constexpr int kHeightBarUnits = 48;  // 8 per cell
constexpr int kTitleBlankTop = 72;
constexpr int kOverlayLeft = 8;
constexpr int kOverlayTop = 48;
constexpr int kOverlayWidth = 144;
constexpr int kOverlayHeight = 56;

}  // namespace

void RoofJumpGame::rebuildHudValues() {
    hudStaged[0] = hudPlayerTile(player);
    const int shownPay = pay % 10000;
    hudStaged[1] = hudDigitTile(shownPay / 1000);
    hudStaged[2] = hudDigitTile(shownPay / 100 % 10);
    hudStaged[3] = hudDigitTile(shownPay / 10 % 10);
    hudStaged[4] = hudDigitTile(shownPay % 10);
    hudStaged[5] = hudDigitTile(seconds / 10);
    hudStaged[6] = hudDigitTile(seconds % 10);
    // The bar is full at the top of the level and empty at the bottom.
    const int filled = (kHeightBarUnits - ((cameraY >> 8) * kHeightBarUnits) / (level().height / 16 - 10)) & 0xFF;
    for (int cell = 0; cell < kHeightBarCells; ++cell) {
        const int f = filled - 8 * cell;
        // A cell with 7 units looks full, like one with 8.
        const int tile = f >= 7 ? kHeightBarFull : f <= 0 ? kHeightBarEmpty : 127 - f;
        hudStaged[static_cast<std::size_t>(7 + cell)] = static_cast<std::uint8_t>(tile);
    }
}

void RoofJumpGame::stepHudDigit() {
    if (stepStagedHudTile(hudLine, data->hudColumns, hudStaged, hudCursor)) rebuildHudValues();
}

void RoofJumpGame::drawText(int x, int y, std::string_view text) {
    drawStuntText(frame, font->font, roofJumpGlyph, x, y, text);
}

void RoofJumpGame::render(bool overlay) {
    frame.fill(0);
    const RoofLevel& current = level();
    const auto backgroundRow = [&](int row) { return current.background.begin() + row * kLevelWidth; };
    if (!started) {
        for (int row = 0; row < kFrameHeight && row < current.height; ++row) {
            std::copy_n(backgroundRow(row), kLevelWidth, &frame.at(0, row));
        }
        std::fill(&frame.at(0, kTitleBlankTop), &frame.at(0, kPlayfieldRows), std::uint8_t{0});
        drawText(8, 78, "NATIVE PORT - WIP");
        drawText(16, 94, "1  ROOF JUMP");
        drawText(16, 110, "ENTER TO START");
        drawText(16, 126, "1-4 DIFFICULTY");
        return;
    }
    const int top = displayCameraY / 16;
    for (int row = 0; row < kPlayfieldRows; ++row) {
        const int source = top + row;
        if (source < 0 || source >= current.height) continue;
        std::copy_n(backgroundRow(source), kLevelWidth, &frame.at(0, row));
    }
    composeSpriteList(visibleSprites, frame, kFrameWidth, nullptr);
    drawHudStrip(frame, data->hudTiles, hudLine);
    if (!overlay || (!paused && !hasResult())) return;
    for (int row = kOverlayTop; row < kOverlayTop + kOverlayHeight; ++row) {
        std::fill_n(&frame.at(kOverlayLeft, row), kOverlayWidth, std::uint8_t{0});
    }
    drawText(40, 56, paused ? "PAUSED" : "STUNT END");
    if (!paused) {
        drawText(16, 72,
                 resultCode == kCodeTargetReached ? "TARGET REACHED"
                 : resultCode == kCodeFewBreaks   ? "MORE BREAKS!"
                                                  : "TRY AGAIN");
    }
    drawText(16, 88, paused ? "ESC TO RESUME" : "R TO RESTART");
}

}  // namespace quorvel::roof_jump
