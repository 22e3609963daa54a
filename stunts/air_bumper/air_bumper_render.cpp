/*
 * Draws an Air Bumper frame and prepares the numbers its HUD shows. Play state goes through two
 * stages: rebuildHudValues fills hudStaged, and stepHudDigit passes that array with hudLine to the
 * shared stepping helper. render reads only hudLine, so a changed value is not drawn straight from
 * the player's state. The playfield is painted first, and sprites, HUD, title card and overlay go
 * over it.
 */
#include <algorithm>

#include "foundation/stunt_cards.h"
#include "foundation/stunt_text.h"
#include "stunts/air_bumper/air_bumper_game.h"

namespace quorvel::air_bumper {

namespace {

constexpr int kGaugeFull = 233;
constexpr int kGaugeEmptyPart = 240;  // a cell with t of 8 parts filled is 240 - t
constexpr int kGaugeCells = 6;
constexpr int kGaugeUnits = 48;  // 8 parts per cell
constexpr int kFirstGaugeEntry = 7;
constexpr TitleCard kTitleCard{64, kFrameHeight, 72, "AIR BUMPER", 32};

}  // namespace

void AirBumperGame::rebuildHudValues() {
    stagePlayerAndPay(hudStaged, player, pay);
    stageSeconds(hudStaged, seconds);
    // Multiplying before dividing keeps the fraction, and the quota must not be zero. With p1 7
    // and quota 16 the gauge is 21: two full cells, then 240 - 5 = 235, then three cells of tile
    // 0.
    const int gauge = (playerSlot().parameters.p1 * kGaugeUnits / level().quota) & 0xFF;
    const int fullCells = std::min(gauge / 8, kGaugeCells);
    for (int cell = 0; cell < kGaugeCells; ++cell) {
        int tile = 0;
        // Without the zero test an empty gauge would put tile 240 in the first cell.
        if (gauge != 0 && cell < fullCells) tile = kGaugeFull;
        if (gauge != 0 && cell == fullCells) tile = kGaugeEmptyPart - gauge % 8;
        hudStaged[static_cast<std::size_t>(kFirstGaugeEntry + cell)] = static_cast<std::uint8_t>(tile);
    }
}

// The staged values are recomputed only when the helper returns true, not on each call.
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
        // Camera units are 1/16 pixel. For e = 29 the map row starts at entry 16, the lower
        // quadrants start at 256 and the tile row at 40.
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
        drawTitleCard(frame, font->font, stuntGlyph, kTitleCard);
    }
    // The overlay comes last so that it covers either picture; a pause or a result alone does not
    // show it.
    if (overlay && (paused || result != 0))
        drawStuntOverlay(frame, font->font, stuntGlyph, paused != 0, successResultLine(result));
}

}  // namespace quorvel::air_bumper
