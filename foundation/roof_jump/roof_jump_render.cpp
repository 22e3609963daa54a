#include <algorithm>

#include "foundation/checked_access.h"
#include "foundation/roof_jump/roof_jump_game.h"
#include "foundation/stunt_cards.h"

namespace quorvel::roof_jump {

namespace {

constexpr int kHeightBarFull = 120;
constexpr int kHeightBarEmpty = 0;
constexpr int kHeightBarCells = 6;
constexpr int kHeightBarUnits = 48;  // 8 per cell
// The card leaves the level's bottom rows showing under the HUD strip's place.
constexpr TitleCard kTitleCard{72, kPlayfieldRows, 78, "1  ROOF JUMP", 16};

// The overlay's result row, shown only once the stunt has ended.
std::string_view resultLine(std::int32_t resultCode) {
    if (resultCode == kCodeTargetReached) return "TARGET REACHED";
    if (resultCode == kCodeFewBreaks) return "MORE BREAKS!";
    return "TRY AGAIN";
}

}  // namespace

void RoofJumpGame::rebuildHudValues() {
    stagePlayerAndPay(hudStaged, player, pay);
    stageSeconds(hudStaged, seconds);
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
        drawTitleCard(frame, font->font, roofJumpGlyph, kTitleCard);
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
    drawStuntOverlay(frame, font->font, roofJumpGlyph, paused != 0,
                     paused ? std::string_view{} : resultLine(resultCode));
}

}  // namespace quorvel::roof_jump
