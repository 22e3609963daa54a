/*
 * Builds a complete set of UI data in code and serialises it into one package file. Pictures are
 * drawn pixel by pixel on a Canvas, cut into 8 x 8 tiles by TileAllocator and referred to by
 * number from tile maps, while text goes into the maps directly as font tile numbers.
 * syntheticUiData runs one builder per group of screens or tables, and uiPackageBytes then appends
 * the result in a fixed order. Tile numbers are shared ground: font, sparks, decoration, pictures
 * and arrows each have their own range, and a tile set must be filled with the font before
 * anything else is drawn into it.
 */
#include "tools/ui_package.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <string>

#include "foundation/package_cursor.h"
#include "foundation/random_byte.h"
#include "tools/package_writer.h"
#include "tools/ui_font.h"

namespace quorvel::tools {

namespace {

// ---- pictures -------------------------------------------------------------

// A picture of shades, drawn procedurally and then cut into tiles.
struct Canvas {
    int width;
    int height;
    // One byte per pixel, row by row: pixel (x, y) lies at y * width + x. The drawing code here
    // uses shades 0 to 3.
    std::vector<std::uint8_t> shades;

    Canvas(int w, int h, std::uint8_t shade) : width(w), height(h), shades(static_cast<std::size_t>(w * h), shade) {}

    // Pixels outside the canvas are dropped silently. The shapes below all draw through here, so
    // they may hang over an edge; clouds, skyline and spark arms rely on that.
    void set(int x, int y, std::uint8_t shade) {
        if (x >= 0 && x < width && y >= 0 && y < height) shades[static_cast<std::size_t>(y * width + x)] = shade;
    }
    // Unlike set, this does no bounds check, so the caller must keep x and y inside the canvas.
    [[nodiscard]] std::uint8_t get(int x, int y) const { return shades[static_cast<std::size_t>(y * width + x)]; }
    void fillRect(int x0, int y0, int w, int h, std::uint8_t shade) {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) set(x, y, shade);
        }
    }
    // The bounding square is scanned and pixels at a distance up to and including the radius are
    // kept, so the shape is 2 * radius + 1 pixels across. Radius 2 gives rows of 1, 3, 5, 3 and 1
    // pixels.
    void fillCircle(int cx, int cy, int radius, std::uint8_t shade) {
        for (int y = cy - radius; y <= cy + radius; ++y) {
            for (int x = cx - radius; x <= cx + radius; ++x) {
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) set(x, y, shade);
            }
        }
    }
    // Text from the UI font, each glyph pixel scaled to a square of `scale`.
    void text(int x0, int y0, std::string_view characters, std::uint8_t shade, int scale = 1) {
        // Ink pixels alone are drawn, which leaves the picture visible between the strokes.
        // Scaling applies to the glyph's offset too: at scale 2 the second character starts 16
        // pixels right of x0.
        for (std::size_t i = 0; i < characters.size(); ++i) {
            for (int y = 0; y < kUiTileSide; ++y) {
                for (int x = 0; x < kUiTileSide; ++x) {
                    if (!glyphPixel(characters[i], x, y)) continue;
                    fillRect(x0 + (static_cast<int>(i) * kUiTileSide + x) * scale, y0 + y * scale, scale, scale, shade);
                }
            }
        }
    }
};

// Sky that darkens towards the top in ordered-dither steps.
void ditheredSky(Canvas& canvas, int rows) {
    for (int y = 0; y < rows; ++y) {
        const int level = (rows - y) * 4 / rows;  // 4 at the top down to 1
        for (int x = 0; x < canvas.width; ++x) {
            // Of every 8 pixels an even row gets level - 1 dots, shifted from row to row by the 2
            // * y term; odd rows stay blank. With 104 rows, row 0 has three dots, rows 2 to 26
            // have two, rows 28 to 52 have one and the rest have none. Blank pixels are written as
            // 0, so the sky must go in before whatever stands in front of it.
            const bool dot = ((x + 2 * y) % 8) < level - 1 && (y % 2 == 0);
            canvas.set(x, y, dot ? 1 : 0);
        }
    }
}

// Draws a block in shade 2 from row top down to, but not including, row bottom. Windows are 2 x 3
// pixels, repeating every 5 columns and 6 rows.
void building(Canvas& canvas, int x0, int top, int width, int bottom) {
    canvas.fillRect(x0, top, width, bottom - top, 2);
    for (int y = top + 3; y < bottom - 3; y += 6) {
        // The x + 3 bound leaves at least two columns of wall to the right of the last window.
        for (int x = x0 + 2; x + 3 < x0 + width; x += 5) canvas.fillRect(x, y, 2, 3, 0);
    }
    // The roof line comes after the body, which would otherwise paint over it.
    canvas.fillRect(x0, top, width, 1, 3);
}

// The point (x, y) is the centre of the head, not the feet. The figure reaches from y - 2 to y +
// 11 and three pixels to either side; the arms rise by one pixel towards the hands and the legs
// spread one pixel per row.
void stickFigure(Canvas& canvas, int x, int y, std::uint8_t shade) {
    canvas.fillCircle(x, y, 2, shade);
    canvas.fillRect(x, y + 2, 1, 6, shade);
    for (int i = 0; i < 4; ++i) {
        canvas.set(x - i, y + 4 - i / 2, shade);
        canvas.set(x + i, y + 4 - i / 2, shade);
        canvas.set(x - i, y + 8 + i, shade);
        canvas.set(x + i, y + 8 + i, shade);
    }
}

// Two roofs with a gap of about a fifth of the width, the right one lower. At 96 x 56 the left
// building covers columns 0 to 37 with its roof at row 18, and the right one starts at column 57
// with its roof at row 28.
Canvas roofScene(int width, int height) {
    Canvas canvas(width, height, 0);
    ditheredSky(canvas, height);
    building(canvas, 0, height / 3, width * 2 / 5, height);
    building(canvas, width * 3 / 5, height / 2, width * 2 / 5, height);
    stickFigure(canvas, width / 2, height / 4, 3);
    return canvas;
}

Canvas airScene(int width, int height) {
    Canvas canvas(width, height, 0);
    for (int i = 0; i < 4; ++i) {
        const int cx = 20 + i * width / 4;
        // Odd clouds sit 18 pixels lower than even ones, so centres alternate between rows 12 and
        // 30. Three overlapping circles make up one cloud.
        const int cy = 12 + (i % 2) * 18;
        canvas.fillCircle(cx, cy, 7, 1);
        canvas.fillCircle(cx + 8, cy + 2, 6, 1);
        canvas.fillCircle(cx - 8, cy + 3, 5, 1);
    }
    canvas.fillRect(0, height - 6, width, 6, 2);
    canvas.fillRect(width / 2 - 10, height / 2 - 2, 20, 4, 3);  // the bumper pad
    // The feet end 11 pixels below the given point, at height / 2 - 3, which is the row directly
    // above the pad.
    stickFigure(canvas, width / 2, height / 2 - 14, 3);
    return canvas;
}

Canvas skiScene(int width, int height) {
    Canvas canvas(width, height, 0);
    ditheredSky(canvas, height / 2);
    for (int x = 0; x < width; ++x) {
        // The slope runs from a quarter to about three quarters of the height. Multiplying before
        // dividing keeps the integer slope from collapsing to zero: at 96 x 56 the surface goes
        // from row 14 at the left to row 41 at the right.
        const int surface = height / 4 + x * height / (2 * width);
        canvas.fillRect(x, surface, 1, 1, 2);
    }
    for (int i = 0; i < 5; ++i) {
        const int tx = 12 + i * width / 5;
        // The slope formula is repeated at the tree's own column, so a change to one must be made
        // to both. The 12 extra pixels place the ten-row tree just below the line: at 96 x 56 the
        // first tree has its tip at row 19, under a surface at row 17.
        const int base = height / 4 + tx * height / (2 * width) + 12;
        for (int row = 0; row < 10; ++row) canvas.fillRect(tx - row / 2, base - 10 + row, row + 1, 1, 3);
    }
    stickFigure(canvas, width / 3, height / 4, 3);
    return canvas;
}

Canvas bombScene(int width, int height) {
    Canvas canvas(width, height, 0);
    for (int belt = 0; belt < 3; ++belt) {
        // Spreads the three belts over the height; 56 rows put them at rows 10, 23 and 36.
        const int y = 10 + belt * (height - 16) / 3;
        canvas.fillRect(0, y, width, 3, 3);
        for (int x = 2; x < width; x += 8) canvas.fillCircle(x, y + 4, 2, 2);
        // Bombs are 40 pixels apart and start 13 pixels further right on each lower belt, so they
        // do not line up in columns. Two pixels above the body form the fuse.
        for (int x = 10 + belt * 13; x < width; x += 40) {
            canvas.fillCircle(x, y - 4, 4, 3);
            canvas.set(x + 3, y - 9, 2);
            canvas.set(x + 4, y - 10, 2);
        }
    }
    return canvas;
}

Canvas cruiseScene(int width, int height) {
    Canvas canvas(width, height, 0);
    ditheredSky(canvas, height);
    // A fixed seed gives the same terrain on each build, and so the same tiles and package bytes.
    std::uint16_t random = 0x3C00;
    int ground = height - 10;
    for (int x = 0; x < width; x += 4) {
        // The ground moves by at most 2 rows per 4-pixel step, and the clamp keeps it between 4
        // and 18 rows thick, clear of the missile higher up.
        ground = std::clamp(ground + (nextRandomByte(random) % 5) - 2, height - 18, height - 4);
        canvas.fillRect(x, ground, 4, height - ground, 2);
    }
    const int my = height / 3;
    canvas.fillRect(width / 3, my, 28, 5, 3);
    // The nose is five columns of height 5, 4, 3, 2 and 1; lowering the top by i / 2 keeps the
    // taper roughly centred on the body.
    for (int i = 0; i < 5; ++i) canvas.fillRect(width / 3 + 28 + i, my + i / 2, 1, 5 - i, 3);
    canvas.fillRect(width / 3 - 4, my - 3, 5, 2, 3);
    canvas.fillRect(width / 3 - 4, my + 6, 5, 2, 3);
    return canvas;
}

// Day numbers start at 0, in the order of kStuntNames. Day 4 has no case of its own and is reached
// through default, as any other number would be.
Canvas dayScene(int day, int width, int height) {
    switch (day) {
        case 0:
            return roofScene(width, height);
        case 1:
            return airScene(width, height);
        case 2:
            return skiScene(width, height);
        case 3:
            return bombScene(width, height);
        default:
            return cruiseScene(width, height);
    }
}

// Scatters 40 blobs over the lower half and stands a figure above them. The random draws are taken
// in the order x, y, radius, and changing that order changes the picture. Width must be at least 1
// and height at least 2, because both feed a remainder.
Canvas debrisPicture(int width, int height) {
    Canvas canvas(width, height, 0);
    std::uint16_t random = 0x9100;
    for (int i = 0; i < 40; ++i) {
        const int x = nextRandomByte(random) % width;
        const int y = height / 2 + nextRandomByte(random) % (height / 2);
        canvas.fillCircle(x, y, 1 + nextRandomByte(random) % 3, static_cast<std::uint8_t>(1 + i % 3));
    }
    stickFigure(canvas, width / 2, 4, 3);
    return canvas;
}

Canvas trophyPicture(int width, int height) {
    Canvas canvas(width, height, 0);
    const int cx = width / 2;
    canvas.fillCircle(cx, height / 3, height / 4, 2);
    // Cuts the upper half off the circle to leave a bowl, so it has to follow the circle and
    // precede the rim. At 96 x 72 the circle is centred on (48, 24) with radius 18, and this
    // clears rows 6 to 23.
    canvas.fillRect(cx - height / 4, height / 3 - height / 4, height / 2, height / 4, 0);
    canvas.fillRect(cx - height / 4, height / 3 - height / 4, height / 2, 2, 3);
    canvas.fillRect(cx - 2, height / 3 + height / 4, 4, height / 5, 3);
    canvas.fillRect(cx - 12, height - 10, 24, 6, 3);
    // Twelve loose dots, 5 pixels apart; the remainder scatters them over rows 4 to 13 without a
    // random generator.
    for (int i = 0; i < 12; ++i) canvas.set(cx - 30 + i * 5, 4 + (i * 7) % 10, 1);
    return canvas;
}

// ---- tiles and maps -------------------------------------------------------

constexpr std::uint8_t kArrowTileA = 254;
// Tiles 64 to 71 hold the decoration; generated pictures start above them.
constexpr std::uint8_t kStripeTile = 65;
constexpr std::uint8_t kFrameTile = 66;
constexpr std::uint8_t kPasswordCursorTile = 69;
// Pictures may use tiles 72 to 253, that is 182 distinct tiles per set, because the arrows own 254
// and 255.
constexpr int kFirstPictureTile = 72;
// Sparks take tiles 56 to 63, between the font and the decoration, so adding them never disturbs a
// picture.
constexpr std::uint8_t kFirstSparkTile = 56;
constexpr int kSparkTileCount = 8;

// Fills tiles from `nextTile` upwards, reusing an identical tile where one
// exists, and writes the tile numbers of the picture into the map.
struct TileAllocator {
    // A reference, so the set must outlive the allocator. Assigning a fresh set while the
    // allocator is in use would wipe its tiles but not its count.
    UiTileSet& tiles;
    int nextTile = kFirstPictureTile;
    // One past the last tile that may be handed out.
    int limit = kArrowTileA;

    // Searches the tiles this allocator has handed out so far and returns the number of an
    // identical one, or else copies the pixels into the next free slot. Tiles below 72 are not
    // searched, so a blank picture area gets a tile of its own rather than font tile 0.
    std::uint8_t allocate(const std::array<std::uint8_t, kUiTileBytes>& pixels) {
        for (int tile = kFirstPictureTile; tile < nextTile; ++tile) {
            if (std::equal(pixels.begin(), pixels.end(), tiles.shades.begin() + tile * kUiTileBytes)) {
                return static_cast<std::uint8_t>(tile);
            }
        }
        // Tested after the search, so a full set still serves repeated tiles and fails only when a
        // new one is needed.
        if (nextTile >= limit) throw std::logic_error("synthetic UI picture needs more tiles than the set holds");
        std::copy(pixels.begin(), pixels.end(), tiles.shades.begin() + nextTile * kUiTileBytes);
        return static_cast<std::uint8_t>(nextTile++);
    }

    // Cuts the picture into tiles and writes their numbers with the top left corner at (column,
    // row). The divisions round down, so pixels beyond the last whole tile are left out: 96 x 56
    // becomes 12 x 7 cells. The caller must choose a position where the cells fit in the map.
    void place(UiTileMap& map, const Canvas& picture, int column, int row) {
        for (int ty = 0; ty < picture.height / kUiTileSide; ++ty) {
            for (int tx = 0; tx < picture.width / kUiTileSide; ++tx) {
                std::array<std::uint8_t, kUiTileBytes> pixels{};
                for (int y = 0; y < kUiTileSide; ++y) {
                    for (int x = 0; x < kUiTileSide; ++x) {
                        pixels[static_cast<std::size_t>(y * kUiTileSide + x)] =
                            picture.get(tx * kUiTileSide + x, ty * kUiTileSide + y);
                    }
                }
                map.at(column + tx, row + ty) = allocate(pixels);
            }
        }
    }
};

// Overwrites one fixed tile from the top left 8 x 8 pixels of the picture, which must be at least
// that large since get does not check. It bypasses the allocator and is meant for tile numbers
// outside the allocator's range.
void drawTile(UiTileSet& tiles, std::uint8_t tile, const Canvas& picture) {
    for (int y = 0; y < kUiTileSide; ++y) {
        for (int x = 0; x < kUiTileSide; ++x) {
            tiles.shades[tile * kUiTileBytes + static_cast<std::size_t>(y * kUiTileSide + x)] = picture.get(x, y);
        }
    }
}

// The fixed decoration tiles every set carries beside the font.
UiTileSet fontTileSet() {
    UiTileSet tiles;
    drawFont(tiles, 3, 0);
    Canvas stripe(kUiTileSide, kUiTileSide, 0);
    for (int i = 0; i < kUiTileSide; ++i) {
        // Wrapping the row at 8 lets the two-pixel diagonal continue into the neighbouring tiles,
        // so a filled area shows unbroken stripes.
        stripe.set(i, (i + 2) % kUiTileSide, 1);
        stripe.set(i, (i + 3) % kUiTileSide, 1);
    }
    drawTile(tiles, kStripeTile, stripe);
    Canvas frame(kUiTileSide, kUiTileSide, 1);
    frame.fillRect(1, 1, 6, 6, 2);
    frame.fillRect(3, 3, 2, 2, 3);
    drawTile(tiles, kFrameTile, frame);
    return tiles;
}

// Draws both pulse phases into tiles 254 and 255. The direction is fixed per tile set: the common
// set points right and the name entry set points down. The base is 2 * size + 1 pixels wide and
// loses a pixel on either side per step, so phase 0 goes 7, 5, 3, 1 and phase 1 goes 5, 3, 1.
void drawArrows(UiTileSet& tiles, bool pointingRight) {
    for (int phase = 0; phase < 2; ++phase) {
        Canvas arrow(kUiTileSide, kUiTileSide, 0);
        const int size = 3 - phase;  // the second phase is smaller, so the arrow pulses
        for (int i = 0; i <= size; ++i) {
            if (pointingRight) {
                arrow.fillRect(1 + i, 4 - (size - i), 1, 2 * (size - i) + 1, 3);
            } else {
                arrow.fillRect(4 - (size - i), 1 + i, 2 * (size - i) + 1, 1, 3);
            }
        }
        drawTile(tiles, static_cast<std::uint8_t>(kArrowTileA + phase), arrow);
    }
}

// Writes one tile per character and leaves the other cells alone. There is no wrapping or clipping
// here, so the caller must keep the text inside the map.
void writeText(UiTileMap& map, int column, int row, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) map.at(column + static_cast<int>(i), row) = fontTile(text[i]);
}

void writeCentred(UiTileMap& map, int row, std::string_view text) {
    constexpr int kVisibleColumns = 20;
    // An odd remainder puts the spare column on the right: seven letters start at column 6.
    // Converting the size to int keeps the subtraction signed. Text should not exceed 20
    // characters, and an empty line writes nothing.
    writeText(map, (kVisibleColumns - static_cast<int>(text.size())) / 2, row, text);
}

void fillRows(UiTileMap& map, int firstRow, int rows, std::uint8_t tile) {
    for (int row = firstRow; row < firstRow + rows; ++row) {
        // Fills the full width of the map, not just the 20 visible columns.
        for (int column = 0; column < kUiMapSide; ++column) map.at(column, row) = tile;
    }
}

// Window maps show rows 4 to 13 while closed and 14 to 23 while open.
UiTileMap windowMap(std::string_view closedText) {
    UiTileMap map;
    // The stripes must come first, since the closed text overwrites some of them. Rows 14 to 23
    // are left for the caller to fill.
    fillRows(map, 4, 10, kStripeTile);
    writeCentred(map, 8, closedText);
    return map;
}

// ---- the blocks -----------------------------------------------------------

constexpr std::array<std::string_view, kDayCount> kStuntNames{"ROOF JUMP", "AIR BUMPER", "SKI SLOPE", "BOMB FACTORY",
                                                              "CRUISE MISSILE"};
constexpr std::array<std::string_view, kDifficultyCount> kDifficultyNames{"EASY", "NORMAL", "HARD", "VERY HARD"};

void buildTitle(UiData& ui) {
    // This assignment replaces the whole set, so the arrows and the cursor can only be drawn after
    // it.
    ui.commonTiles = fontTileSet();
    drawArrows(ui.commonTiles, true);
    Canvas cursor(kUiTileSide, kUiTileSide, 0);
    cursor.fillRect(0, 7, 8, 1, 3);
    cursor.fillRect(0, 0, 8, 1, 3);
    drawTile(ui.commonTiles, kPasswordCursorTile, cursor);

    Canvas title(kFrameWidth, kFrameHeight, 0);
    ditheredSky(title, 104);
    std::uint16_t random = 0x5A00;
    for (int x = 0; x < kFrameWidth;) {
        // Widths run from 12 to 27 pixels with a 2-pixel gap between buildings. The last one may
        // pass the right edge, where set clips it. Roofs start at row 106 or lower, below the sky.
        const int width = 12 + nextRandomByte(random) % 16;
        building(title, x, 106 + nextRandomByte(random) % 20, width, kFrameHeight);
        x += width + 2;
    }
    // The first copy, in shade 3 and offset by 2 and 1 pixels, becomes the shadow of the second,
    // so the order of the two calls matters.
    title.text(38, 4, "QUORVEL", 3, 2);
    title.text(36, 3, "QUORVEL", 2, 2);
    ui.titlePicture = title.shades;

    const std::array<std::array<std::string_view, 6>, kTitlePageCount> pages{{
        {"QUORVEL NATIVE", "", "FIVE STUNTS", "ONE OR TWO PLAYERS", "", "PRESS START"},
        {"THE STUNTS", "1 ROOF JUMP", "2 AIR BUMPER", "3 SKI SLOPE", "4 BOMB FACTORY", "5 CRUISE MISSILE"},
        {"BEST SAVINGS", "", "", "", "", ""},
        {"CONTROLS", "ARROWS: STEER", "A AND B: ACT", "START: PAUSE", "SELECT: OPTIONS", ""},
        {"BANK YOUR PAY", "WIN ALL TWENTY", "DAYS AND LEVELS", "ON FIVE LIVES", "", "PRESS START"},
        {"OPTIONS", "", "", "", "", ""},
    }};
    for (int page = 0; page < kTitlePageCount; ++page) {
        // The name is bound to the element stored in ui, not to the temporary, so the text written
        // below ends up in the page itself.
        UiTileMap& map = ui.titlePageMaps[static_cast<std::size_t>(page)] = windowMap("QUORVEL");
        const auto& lines = pages[static_cast<std::size_t>(page)];
        // The heading on the window's top row, the lines after a gap.
        writeCentred(map, 14, lines[0]);
        for (std::size_t line = 1; line < lines.size(); ++line)
            writeCentred(map, 15 + static_cast<int>(line), lines[line]);
    }
    // The options arrow stands in column 2 of rows 18 and 20.
    writeText(ui.titlePageMaps[5], 4, 18, "ONE PLAYER");
    writeText(ui.titlePageMaps[5], 4, 20, "TWO PLAYERS");
    writeCentred(ui.titlePageMaps[5], 22, "START TO PLAY");

    ui.introMap = windowMap("QUORVEL");
    writeCentred(ui.introMap, 16, "A SYNTHETIC");
    writeCentred(ui.introMap, 17, "PRODUCTION");
    writeCentred(ui.introMap, 20, "WITH NEW PICTURES");

    // Draws a border around the visible 20 x 18 cells; the corners are written by both loops.
    for (int column = 0; column < 20; ++column) {
        ui.bootMap.at(column, 0) = kFrameTile;
        ui.bootMap.at(column, 17) = kFrameTile;
    }
    for (int row = 0; row < 18; ++row) {
        ui.bootMap.at(0, row) = kFrameTile;
        ui.bootMap.at(19, row) = kFrameTile;
    }
    writeCentred(ui.bootMap, 4, "QUORVEL NATIVE");
    writeCentred(ui.bootMap, 7, "THIS COPY RUNS ON");
    writeCentred(ui.bootMap, 8, "SYNTHETIC DATA");
    writeCentred(ui.bootMap, 11, "PICTURES, TEXTS");
    writeCentred(ui.bootMap, 12, "AND TUNES ARE");
    writeCentred(ui.bootMap, 13, "PLACEHOLDERS");
}

void buildHighScores(UiData& ui) {
    constexpr std::array<std::string_view, kHighScoreCount> kInitials{"ACE", "BEN", "CAT", "DOT",
                                                                      "EVA", "FIN", "GUS", "HAL"};
    std::int32_t savings = 90000;
    for (std::size_t rank = 0; rank < ui.defaultHighScores.size(); ++rank) {
        HighScoreEntry& entry = ui.defaultHighScores[rank];
        const auto initials = fontTiles(kInitials[rank]);
        std::copy(initials.begin(), initials.end(), entry.initials.begin());
        // Splits the amount into three pairs of decimal digits, highest first, which the loop
        // packs one pair per byte. 54005 becomes 5, 40 and 5, stored as 0x05, 0x40 and 0x05. Six
        // digits is the most this can hold.
        const std::array<std::int32_t, 3> pairs{savings / 10000 % 100, savings / 100 % 100, savings % 100};
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            entry.savingsBcd[i] = static_cast<std::uint8_t>(pairs[i] / 10 * 16 + pairs[i] % 10);
        }
        savings = savings * 3 / 5 + 5;  // 90000 down to 2504: all rank below 100000 and above 560
    }
}

// An instruction script assembled from text and operation bytes.
struct ScriptBuilder {
    // Text and operations share one stream. The operation codes used here start at 128, above the
    // font's tile numbers, but operands such as 8 or 2 look like text tiles, so a reader has to
    // know how many operands follow each code.
    std::vector<std::uint8_t> bytes;

    ScriptBuilder& text(std::string_view characters) {
        const auto tiles = fontTiles(characters);
        bytes.insert(bytes.end(), tiles.begin(), tiles.end());
        return *this;
    }
    ScriptBuilder& op(std::initializer_list<std::uint8_t> values) {
        bytes.insert(bytes.end(), values);
        return *this;
    }
};

// As used in instructionScript, layer, delay and skip-input are followed by one operand and anchor
// by two; the others stand alone.
constexpr std::uint8_t kScriptEnd = 128;
constexpr std::uint8_t kScriptAnchor = 129;
constexpr std::uint8_t kScriptLayer = 130;
constexpr std::uint8_t kScriptScroll = 133;
constexpr std::uint8_t kScriptDelay = 134;
constexpr std::uint8_t kScriptSkipInput = 135;
constexpr std::uint8_t kScriptPlayerName = 137;
constexpr std::uint8_t kScriptDifficultyA = 138;
constexpr std::uint8_t kScriptDifficultyB = 140;
constexpr std::uint8_t kTextRow = 17;

// Typing starts at the bottom text row with the player's name, and every
// later line scrolls the text area up by one row, so the prompt lands on a
// row of its own after the last scroll.
std::vector<std::uint8_t> instructionScript(int day) {
    constexpr std::array<std::array<std::string_view, 2>, kDayCount> kHints{{
        {"RUN, JUMP THE GAP", "AND BREAK THE FALL"},
        {"BOUNCE UP THE SHAFT", "AND REACH THE GATE"},
        {"CARVE DOWN THE HILL", "AND TAKE THE FLAGS"},
        {"SORT THE BOMBS", "BEFORE THEY BLOW"},
        {"STEER THE MISSILE", "ONTO THE TARGET"},
    }};
    ScriptBuilder script;
    // Setup precedes the first text: the anchor carries column 0 and row 17, and the player name
    // code then supplies the opening words of the first line.
    script.op({kScriptLayer, 0, kScriptSkipInput, 8, kScriptAnchor, 0, kTextRow, kScriptDelay, 2, kScriptPlayerName});
    script.text(" IS UP").op({kScriptScroll});
    script.text(kStuntNames[static_cast<std::size_t>(day)]).op({kScriptScroll});
    // The level, like the player's name, is a code and not fixed text, so one script per day
    // serves both players and each difficulty.
    script.text("LEVEL ").op({kScriptDifficultyA, kScriptDifficultyB, kScriptScroll});
    for (const std::string_view hint : kHints[static_cast<std::size_t>(day)]) script.text(hint).op({kScriptScroll});
    script.op({kScriptEnd});
    return script.bytes;
}

void buildInstructions(UiData& ui) {
    for (int day = 0; day < kDayCount; ++day) {
        InstructionScreen& screen = ui.instructionScreens[static_cast<std::size_t>(day)];
        screen.tiles = fontTileSet();
        // A new allocator per day, because each instruction screen has its own tile set and
        // numbering starts again at 72.
        TileAllocator allocator{screen.tiles};
        // The picture is 80 pixels high, so it fills map rows 2 to 11.
        allocator.place(screen.map, dayScene(day, kFrameWidth, 80), 0, 2);
        writeText(screen.map, 13, 0, "LIVES*");
        screen.script = instructionScript(day);
    }
    for (int player = 0; player < kPlayerCount; ++player) {
        for (int day = 0; day < kDayCount; ++day) {
            for (int difficulty = 0; difficulty < kDifficultyCount; ++difficulty) {
                UiTileMap& overlay =
                    ui.instructionOverlays[static_cast<std::size_t>(player * 20 + day * 4 + difficulty)];
                writeText(overlay, 0, 0, player == 0 ? "PLAYER ONE" : "PLAYER TWO");
                writeText(overlay, 0, 1, "DAY " + std::to_string(day + 1));
                writeText(overlay, 7, 1, kDifficultyNames[static_cast<std::size_t>(difficulty)]);
            }
        }
    }
    // The shorter name is padded with a space so that both fill the same five tiles.
    const std::array<std::string_view, kPlayerCount> names{"GLOMB", "KIBB "};
    for (std::size_t player = 0; player < names.size(); ++player) {
        const auto tiles = fontTiles(names[player]);
        std::copy(tiles.begin(), tiles.end(), ui.playerNames[player].begin());
    }
    // The level as "n/4": the number and the slash, then the count of levels;
    // the third byte of each entry is never read.
    for (std::size_t difficulty = 0; difficulty < kDifficultyCount; ++difficulty) {
        const auto tiles = fontTiles(std::to_string(difficulty + 1) + "/" + std::to_string(kDifficultyCount) + " ");
        // The four tiles of a text such as "3/4 " are split in half: "3/" goes to table A and "4 "
        // to table B. This works only while both numbers have a single digit.
        std::copy_n(tiles.begin(), 2, ui.difficultyGlyphsA[difficulty].begin());
        std::copy_n(tiles.begin() + 2, 2, ui.difficultyGlyphsB[difficulty].begin());
    }
    const auto prompt = fontTiles("PRESS START TO PLAY.");
    std::copy(prompt.begin(), prompt.end(), ui.startPrompt.begin());
    // Old and new screen alternate ever faster, then the new one stays.
    ui.mapAlternationBits = {0xFF, 0xF7, 0xDB, 0xB6, 0xAA, 0x49, 0x24, 0x08};
}

void buildSparks(UiTileSet& tiles) {
    for (int spark = 0; spark < kSparkTileCount; ++spark) {
        Canvas tile(kUiTileSide, kUiTileSide, 0);
        // The arms grow by one pixel every second step, from 1 to 4. At reach 4 the far end falls
        // on pixel 8, outside the tile, and is clipped.
        const int reach = 1 + spark / 2;
        for (int i = -reach; i <= reach; ++i) {
            tile.set(4 + i, 4, 1);
            tile.set(4, 4 + i, 1);
        }
        // The bright core is one pixel for sparks 0 to 3 and 2 x 2 pixels, covering 3 to 4 both
        // ways, for sparks 4 to 7.
        tile.fillRect(4 - spark / 4, 4 - spark / 4, 1 + spark / 4, 1 + spark / 4, 3);
        drawTile(tiles, static_cast<std::uint8_t>(kFirstSparkTile + spark), tile);
    }
}

void buildResults(UiData& ui) {
    UiTileSet& failure = ui.resultTiles[0];
    UiTileSet& success = ui.resultTiles[1];
    failure = fontTileSet();
    success = fontTileSet();
    // One allocator serves all five days. Their pictures cover 5 * 84 = 420 cells but the set has
    // room for 182 picture tiles, so they fit only because repeated tiles are shared; a busier
    // scene can make allocate throw.
    TileAllocator successTiles{success};
    for (int day = 0; day < kDayCount; ++day) {
        UiTileMap& map = ui.resultMaps[static_cast<std::size_t>(day)];
        writeCentred(map, 1, kStuntNames[static_cast<std::size_t>(day)]);
        successTiles.place(map, dayScene(day, 96, 56), 2, 3);
    }
    // The copy must wait until every day's picture has been placed. The same maps then work with
    // both sets, as the sparks replace only tiles 56 to 63, and only in the copy.
    ui.resultTiles[2] = success;  // a perfect result shows the same pictures with sparks
    buildSparks(ui.resultTiles[2]);
    for (int spark = 0; spark < kSparkTileCount; ++spark) {
        ui.celebrationTiles[static_cast<std::size_t>(spark)] = static_cast<std::uint8_t>(kFirstSparkTile + spark);
    }

    struct FailureScreen {
        // Index into kStuntNames, counted from 0.
        int stunt;
        std::string_view reason;
    };
    constexpr std::array<FailureScreen, 11> kFailures{{{0, "MISSED THE ROOF"},
                                                       {0, "OUT OF TIME"},
                                                       {0, "CRASHED"},
                                                       {0, "TOO FEW BREAKS"},
                                                       {1, "TOO MUCH DAMAGE"},
                                                       {1, "OUT OF TIME"},
                                                       {2, "TOO FEW FLAGS"},
                                                       {2, "CRASHED"},
                                                       {3, "THE FACTORY BLEW"},
                                                       {4, "MISSED THE TARGET"},
                                                       {4, "OUT OF FUEL"}}};
    TileAllocator failureTiles{failure};
    const Canvas debris = debrisPicture(64, 40);
    for (std::size_t i = 0; i < kFailures.size(); ++i) {
        // The result maps have fixed places: 0 to 4 are successes by day, 5 to 15 the failures in
        // the order of kFailures, 16 to 18 the verdicts and 19 to 23 single labels. Inserting a
        // failure would run into the verdicts.
        UiTileMap& map = ui.resultMaps[5 + i];
        writeCentred(map, 1, kStuntNames[static_cast<std::size_t>(kFailures[i].stunt)]);
        // The first pass allocates at most 40 tiles; the other ten find them again and add none.
        failureTiles.place(map, debris, 6, 3);
        writeCentred(map, 9, kFailures[i].reason);
    }
    writeCentred(ui.resultMaps[16], 11, "FAILED");
    writeCentred(ui.resultMaps[17], 11, "SUCCESS!");
    writeCentred(ui.resultMaps[18], 11, "PERFECT!");
    writeText(ui.resultMaps[19], 1, 15, "SAVINGS");
    writeText(ui.resultMaps[20], 1, 16, "PAY");
    writeText(ui.resultMaps[21], 1, 17, "BONUS");
    writeText(ui.resultMaps[22], 1, 14, "FLAGS");
    writeText(ui.resultMaps[23], 1, 17, "GAME OVER");
}

void buildEnding(UiData& ui) {
    ui.endingTiles = fontTileSet();
    TileAllocator allocator{ui.endingTiles};
    const Canvas trophy = trophyPicture(96, 72);
    for (int player = 0; player < kPlayerCount; ++player) {
        UiTileMap& map = ui.endingMaps[static_cast<std::size_t>(player)];
        writeCentred(map, 1, player == 0 ? "WELL DONE, GLOMB" : "WELL DONE, KIBB");
        // The second player's trophy reuses the tiles of the first, so both maps point to the same
        // picture.
        allocator.place(map, trophy, 2, 3);
        writeCentred(map, 13, "ALL TWENTY DAYS");
        writeCentred(map, 14, "ARE DONE");
    }
}

void buildNameEntry(UiData& ui) {
    ui.nameEntryTiles = fontTileSet();
    drawArrows(ui.nameEntryTiles, false);
    // 32 characters written from column 0, which is more than the 20 visible columns, so the map
    // row has to be at least 32 cells wide.
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.-!?<>";
    for (int player = 0; player < kPlayerCount; ++player) {
        UiTileMap& map = ui.nameEntryMaps[static_cast<std::size_t>(player)];
        writeCentred(map, 1, "NEW HIGH SCORE");
        writeCentred(map, 3, player == 0 ? "PLAYER ONE" : "PLAYER TWO");
        writeCentred(map, 4, "ENTER YOUR NAME");
        writeText(map, 0, 15, alphabet);
    }
}

void buildPasswordScreens(UiData& ui) {
    UiTileMap& entry = ui.passwordMaps[0] = windowMap("PASSWORD");
    writeCentred(entry, 15, "ENTER PASSWORD");
    writeCentred(entry, 17, "UP/DOWN: DIGIT");
    writeCentred(entry, 18, "LEFT/RIGHT: MOVE");
    // Eight marks in columns 6 to 13, centred on the 20 visible columns.
    writeText(entry, 6, 21, "________");
    UiTileMap& rejected = ui.passwordMaps[1] = windowMap("PASSWORD");
    writeCentred(rejected, 17, "WRONG PASSWORD");
    writeCentred(rejected, 19, "TRY AGAIN");
    UiTileMap& accepted = ui.passwordMaps[2] = windowMap("PASSWORD");
    writeCentred(accepted, 17, "PASSWORD");
    writeCentred(accepted, 18, "ACCEPTED!");
    UiTileMap& music = ui.passwordMaps[3] = windowMap("MUSIC TEST");
    writeCentred(music, 15, "MUSIC TEST");
    writeText(music, 3, 19, "SONG");
    writeText(music, 3, 21, "EFFECT");

    // Ten distinct codes from the random step.
    std::uint16_t random = 0x2700;
    // Remembers the codes already given out; when insert reports a duplicate, the loop draws all
    // digits of that code again.
    std::set<std::array<std::uint8_t, kPasswordLength>> used;
    for (auto& password : ui.passwords) {
        do {
            // Digits are stored as font tile numbers, 1 to 10 for 0 to 9, so a random byte of 27
            // becomes 8, the tile of digit 7.
            for (std::uint8_t& digit : password) digit = static_cast<std::uint8_t>(nextRandomByte(random) % 10 + 1);
        } while (!used.insert(password).second);
    }
}

void buildTables(UiData& ui) {
    ui.fadePalettes = {0xE4, 0xE4, 0xE4, 0xA4, 0x90, 0x50, 0x50, 0x00};

    Canvas strip(kFrameWidth, kPauseStripRows, 2);
    strip.fillRect(0, 0, kFrameWidth, 1, 3);
    // Drawn last, so the letters stay readable where their top row crosses the dark line.
    strip.text(56, 0, "PAUSED", 0);
    ui.pauseStrip = strip.shades;

    // High byte of n squared: the table turns mul(h, s) into about h * s / 256.
    for (std::size_t n = 0; n < ui.quarterSquares.size(); ++n) {
        // 100 gives 10000 >> 8 = 39 and 255 gives 254. An index of 256 or more would no longer fit
        // the byte.
        ui.quarterSquares[n] = static_cast<std::uint8_t>(n * n >> 8);
    }
    // Integer sine over half a circle (a rational approximation), 255 at the top.
    for (std::size_t i = 0; i < ui.sineTable.size(); ++i) {
        // i counts 128 steps to the half circle and must not exceed 128, or the unsigned
        // subtraction wraps. At i = 64, u is 4096 and the result is 16711680 / 65536 = 255; at i =
        // 32 it is 180. The largest product stays well within 32 bits.
        const std::uint32_t u = static_cast<std::uint32_t>(i * (128 - i));
        ui.sineTable[i] = static_cast<std::uint8_t>(255 * 16 * u / (5 * 128 * 128 - 4 * u));
    }
}

// Appends the cells of the maps in order without writing how many there are, so a reader must
// already know the count.
void writeMaps(PackageWriter& writer, const std::vector<UiTileMap>& maps) {
    for (const UiTileMap& map : maps) writer.append(map.cells);
}

}  // namespace

// The builders fill separate members and seed their own random states, so their order does not
// affect the result. They index into the lists of UiData, which must therefore have their full
// size from construction.
UiData syntheticUiData() {
    UiData ui;
    buildTitle(ui);
    buildHighScores(ui);
    buildInstructions(ui);
    buildResults(ui);
    buildEnding(ui);
    buildNameEntry(ui);
    buildPasswordScreens(ui);
    buildTables(ui);
    return ui;
}

// The order of these calls is the file format. Moving, adding or dropping one shifts the data
// after it, so the reading side must change with it.
std::vector<std::uint8_t> uiPackageBytes(const UiData& ui) {
    PackageWriter writer;
    writer.magic(kUiPackage.magic);
    writer.append(ui.commonTiles.shades);
    writer.append(ui.titlePicture);
    writeMaps(writer, ui.titlePageMaps);
    // Entries are interleaved, initials followed by savings for each rank, not written as two
    // separate tables.
    for (const HighScoreEntry& entry : ui.defaultHighScores) {
        writer.append(entry.initials);
        writer.append(entry.savingsBcd);
    }
    for (const InstructionScreen& screen : ui.instructionScreens) {
        writer.append(screen.tiles.shades);
        writer.append(screen.map.cells);
        // Scripts differ in length from day to day, so a 16-bit byte count comes first. The cast
        // would cut the count of a script of 65536 bytes or more.
        writer.u16(static_cast<std::uint16_t>(screen.script.size()));
        writer.append(screen.script);
    }
    writeMaps(writer, ui.instructionOverlays);
    for (const UiTileSet& tiles : ui.resultTiles) writer.append(tiles.shades);
    writeMaps(writer, ui.resultMaps);
    writer.append(ui.endingTiles.shades);
    writeMaps(writer, ui.endingMaps);
    for (const auto& name : ui.playerNames) writer.append(name);
    for (const auto& glyphs : ui.difficultyGlyphsA) writer.append(glyphs);
    for (const auto& glyphs : ui.difficultyGlyphsB) writer.append(glyphs);
    writer.append(ui.startPrompt);
    writer.append(ui.nameEntryTiles.shades);
    writeMaps(writer, ui.nameEntryMaps);
    writer.append(ui.bootMap.cells);
    writer.append(ui.introMap.cells);
    writer.append(ui.fadePalettes);
    writeMaps(writer, ui.passwordMaps);
    for (const auto& password : ui.passwords) writer.append(password);
    writer.append(ui.pauseStrip);
    writer.append(ui.quarterSquares);
    writer.append(ui.sineTable);
    writer.append(ui.celebrationTiles);
    writer.append(ui.mapAlternationBits);
    return writer.bytes;
}

std::string_view writeUiPackage(const std::filesystem::path& directory) {
    // The data is built and serialised in full before the file function is called, so a character
    // missing from the font throws before any writing starts.
    writePackageFile(directory / kUiPackage.fileName, uiPackageBytes(syntheticUiData()));
    // Returns the bare file name, without the directory.
    return kUiPackage.fileName;
}

}  // namespace quorvel::tools
