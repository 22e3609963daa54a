#include <algorithm>

#include "foundation/result_flags.h"
#include "foundation/stunt_text.h"
#include "stunts/air_bumper/air_bumper_game.h"

namespace quorvel::air_bumper {

namespace {

constexpr int kGaugeFull = 233;
constexpr int kGaugeEmptyPart = 240;  // a cell with t of 8 parts filled is 240 - t
constexpr int kGaugeCells = 6;
constexpr int kGaugeUnits = 48;  // 8 parts per cell
constexpr int kFirstGaugeEntry = 7;
constexpr int kTitleBlankTop = 64;
constexpr int kOverlayLeft = 8;
constexpr int kOverlayTop = 48;
constexpr int kOverlayWidth = 144;
constexpr int kOverlayHeight = 56;

}  // namespace

void AirBumperGame::rebuildHudValues() {
    hudStaged[0] = hudPlayerTile(player);
    const int shownPay = pay % 10000;
    hudStaged[1] = hudDigitTile(shownPay / 1000);
    hudStaged[2] = hudDigitTile(shownPay / 100 % 10);
    hudStaged[3] = hudDigitTile(shownPay / 10 % 10);
    hudStaged[4] = hudDigitTile(shownPay % 10);
    hudStaged[5] = hudDigitTile(seconds / 10);
    hudStaged[6] = hudDigitTile(seconds % 10);
    const int gauge = (playerSlot().parameters.p1 * kGaugeUnits / level().quota) & 0xFF;
    const int fullCells = std::min(gauge / 8, kGaugeCells);
    for (int cell = 0; cell < kGaugeCells; ++cell) {
        int tile = 0;
        if (gauge != 0 && cell < fullCells) tile = kGaugeFull;
        if (gauge != 0 && cell == fullCells) tile = kGaugeEmptyPart - gauge % 8;
        hudStaged[static_cast<std::size_t>(kFirstGaugeEntry + cell)] = static_cast<std::uint8_t>(tile);
    }
}

void AirBumperGame::stepHudDigit() {
    if (stepStagedHudTile(hudLine, data->hudColumns, hudStaged, hudCursor)) rebuildHudValues();
}

void AirBumperGame::drawText(int x, int y, std::string_view text) {
    drawStuntText(frame, font->font, stuntGlyph, x, y, text);
}

// The course seen from a camera, row by row down the playfield: the map
// row wraps every 4096 pixels and the columns every 256.
void AirBumperGame::drawPlayfield(std::int32_t cameraXUnits, std::int32_t cameraYUnits) {
    const AirLevel& current = level();
    for (int row = 0; row < kPlayfieldRows; ++row) {
        const int e = row + (cameraYUnits >> 4);
        const int quadrantRow = (e & 8) * 32;
        const int mapRow = e & 0xFF0;
        const int tileRow = (e & 7) * 8;
        for (int column = 0; column < kFrameWidth; ++column) {
            const int u = ((cameraXUnits & 0xFFF0) + 16 * column) & 0xFFFF;
            const int metatile = current.map[static_cast<std::size_t>(mapRow + ((u >> 8) & 15))];
            const int tile = data->quadrants[static_cast<std::size_t>((u & 0x80) + quadrantRow + metatile)];
            const AirTile& pixels = data->tiles[static_cast<std::size_t>(tile)];
            frame.at(column, row) = pixels[static_cast<std::size_t>(tileRow + ((column + (cameraXUnits >> 4)) & 7))];
        }
    }
}

void AirBumperGame::drawOverlay() {
    for (int row = kOverlayTop; row < kOverlayTop + kOverlayHeight; ++row) {
        std::fill_n(&frame.at(kOverlayLeft, row), kOverlayWidth, std::uint8_t{0});
    }
    drawText(40, 56, paused ? "PAUSED" : "STUNT END");
    if (result != 0) drawText(16, 72, (result & kResultSuccess) ? "TARGET REACHED" : "TRY AGAIN");
    drawText(16, 88, paused ? "ESC TO RESUME" : "R TO RESTART");
}

void AirBumperGame::render(bool overlay, int finalRowLimit, PaletteOwnerMap* paletteOwner) {
    if (paletteOwner != nullptr) paletteOwner->fill(0);
    const AirLevel& current = level();
    if (started) {
        drawPlayfield(displayCameraX, displayCameraY);
        composeSpriteList(visibleSprites, frame, finalRowLimit, paletteOwner);
        drawHudStrip(frame, data->hudTiles, hudLine);
    } else {
        // The title card over the top of the course at its start camera.
        drawPlayfield(current.cameraOriginX, current.cameraOriginY);
        std::fill(&frame.at(0, kTitleBlankTop), frame.pixels.data() + frame.pixels.size(), std::uint8_t{0});
        drawText(8, 72, "NATIVE PORT - WIP");
        drawText(32, 88, "AIR BUMPER");
        drawText(16, 104, "ENTER TO START");
        drawText(16, 120, "1-4 DIFFICULTY");
    }
    if (overlay && (paused || result != 0)) drawOverlay();
}

}  // namespace quorvel::air_bumper
