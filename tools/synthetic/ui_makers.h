#pragma once

#include <array>
#include <cstdint>

#include "frontend/ui_data.h"
#include "tools/synthetic/picture.h"

// The parts the synthetic ui.dat is made of: its pictures and tiles
// (ui_art.cpp) and its screens and tables (ui_screens.cpp).
namespace quorvel::tools::ui_writer {

// Tiles 64 to 71 hold the decoration; generated pictures start above them.
inline constexpr std::uint8_t kStripeTile = 65;
inline constexpr std::uint8_t kFrameTile = 66;
inline constexpr std::uint8_t kPasswordCursorTile = 69;
inline constexpr int kFirstPictureTile = 72;
inline constexpr std::uint8_t kFirstSparkTile = 56;
inline constexpr int kSparkTileCount = 8;
inline constexpr std::uint8_t kArrowTileA = 254;

// Fills tiles from `nextTile` upwards, reusing an identical tile where one
// exists, and writes the tile numbers of the picture into the map.
struct TileAllocator {
    UiTileSet& tiles;
    int nextTile = kFirstPictureTile;
    int limit = kArrowTileA;

    std::uint8_t allocate(const std::array<std::uint8_t, kUiTileBytes>& pixels);
    void place(UiTileMap& map, const Picture& picture, int column, int row);
};

// The font and the fixed decoration tiles every set carries.
UiTileSet fontTileSet();
void drawTile(UiTileSet& tiles, std::uint8_t tile, const Picture& picture);
void drawArrows(UiTileSet& tiles, bool pointingRight);
void drawPasswordCursor(UiTileSet& tiles);
void drawSparks(UiTileSet& tiles);

Picture titlePicture();
// The picture of a day's stunt, drawn to any size.
Picture dayScene(int day, int width, int height);
Picture debrisPicture(int width, int height);
Picture trophyPicture(int width, int height);
Picture pauseStripPicture();

void buildTitle(UiData& ui);
void buildHighScores(UiData& ui);
void buildInstructions(UiData& ui);
void buildResults(UiData& ui);
void buildEnding(UiData& ui);
void buildNameEntry(UiData& ui);
void buildPasswordScreens(UiData& ui);
void buildTables(UiData& ui);

}  // namespace quorvel::tools::ui_writer
