/*
 * Draws the UI's pictures in shades 0 to 3 and stores tiles in a UiTileSet. Scenes are painted
 * back to front, since later shapes overwrite earlier ones, and their sizes mostly scale with the
 * width and height given. Random detail starts from seeds fixed in the code, so a picture repeats
 * from run to run. Larger pictures reach a tile set through TileAllocator, which shares equal
 * tiles, while fixed symbols are drawn straight into reserved tile numbers.
 */
#include <algorithm>
#include <stdexcept>

#include "foundation/random_byte.h"
#include "tools/synthetic/ui_font.h"
#include "tools/synthetic/ui_makers.h"

namespace quorvel::tools::ui_writer {

namespace {

// Sky that darkens towards the top in ordered-dither steps.
void ditheredSky(Picture& picture, int rows) {
    for (int y = 0; y < rows; ++y) {
        const int level = (rows - y) * 4 / rows;  // 4 at the top down to 1
        for (int x = 0; x < picture.width; ++x) {
            // Even rows get level - 1 dots in every eight columns, shifted by the row, and levels
            // 1 and 0 give none. With 104 rows, row 2 has level 3 and so dots at x 4 and 5, then
            // 12 and 13.
            const bool dot = ((x + 2 * y) % 8) < level - 1 && (y % 2 == 0);
            // Blank pixels are written too, so the sky has to be drawn before anything that stands
            // in front of it.
            picture.set(x, y, dot ? 1 : 0);
        }
    }
}

void building(Picture& picture, int x0, int top, int width, int bottom) {
    picture.fillRect(x0, top, width, bottom - top, 2);
    // The limits leave wall around the windows: at width 12 they start 2 and 7 pixels in, and a
    // third at 12 would not fit. The last row of windows stays clear of the bottom edge.
    for (int y = top + 3; y < bottom - 3; y += 6) {
        for (int x = x0 + 2; x + 3 < x0 + width; x += 5) picture.fillRect(x, y, 2, 3, 0);
    }
    picture.fillRect(x0, top, width, 1, 3);
}

// The point given is the centre of the head. The feet end 11 rows below it and the limbs reach 3
// pixels to each side, so callers place the figure by counting up from where it should stand.
void stickFigure(Picture& picture, int x, int y, std::uint8_t shade) {
    picture.fillCircle(x, y, 2, shade);
    picture.fillRect(x, y + 2, 1, 6, shade);
    for (int i = 0; i < 4; ++i) {
        picture.set(x - i, y + 4 - i / 2, shade);
        picture.set(x + i, y + 4 - i / 2, shade);
        picture.set(x - i, y + 8 + i, shade);
        picture.set(x + i, y + 8 + i, shade);
    }
}

Picture roofScene(int width, int height) {
    Picture picture(width, height, 0);
    ditheredSky(picture, height);
    building(picture, 0, height / 3, width * 2 / 5, height);
    // The two roofs take two fifths of the width each, leaving the middle fifth open for the
    // figure in mid-jump.
    building(picture, width * 3 / 5, height / 2, width * 2 / 5, height);
    stickFigure(picture, width / 2, height / 4, 3);
    return picture;
}

Picture airScene(int width, int height) {
    Picture picture(width, height, 0);
    for (int i = 0; i < 4; ++i) {
        const int cx = 20 + i * width / 4;
        const int cy = 12 + (i % 2) * 18;
        picture.fillCircle(cx, cy, 7, 1);
        picture.fillCircle(cx + 8, cy + 2, 6, 1);
        picture.fillCircle(cx - 8, cy + 3, 5, 1);
    }
    picture.fillRect(0, height - 6, width, 6, 2);
    picture.fillRect(width / 2 - 10, height / 2 - 2, 20, 4, 3);  // the bumper pad
    // Starting 14 rows above the middle puts the feet 3 rows above it, directly on top of the pad,
    // which begins 2 rows above.
    stickFigure(picture, width / 2, height / 2 - 14, 3);
    return picture;
}

Picture skiScene(int width, int height) {
    Picture picture(width, height, 0);
    ditheredSky(picture, height / 2);
    for (int x = 0; x < width; ++x) {
        // The slope drops half the height over the full width. Multiplying before dividing keeps
        // the whole-number steps even: at 160 x 80 it runs from row 20 to row 59.
        const int surface = height / 4 + x * height / (2 * width);
        picture.fillRect(x, surface, 1, 1, 2);
    }
    for (int i = 0; i < 5; ++i) {
        const int tx = 12 + i * width / 5;
        // Repeats the slope formula at the tree's own x, so both must change together. The extra
        // 12 rows put the tip of the 10-row tree 2 rows below the snow line.
        const int base = height / 4 + tx * height / (2 * width) + 12;
        for (int row = 0; row < 10; ++row) picture.fillRect(tx - row / 2, base - 10 + row, row + 1, 1, 3);
    }
    stickFigure(picture, width / 3, height / 4, 3);
    return picture;
}

Picture bombScene(int width, int height) {
    Picture picture(width, height, 0);
    for (int belt = 0; belt < 3; ++belt) {
        const int y = 10 + belt * (height - 16) / 3;
        picture.fillRect(0, y, width, 3, 3);
        for (int x = 2; x < width; x += 8) picture.fillCircle(x, y + 4, 2, 2);
        // Each belt starts its bombs 13 pixels further right, so they do not line up in columns.
        for (int x = 10 + belt * 13; x < width; x += 40) {
            picture.fillCircle(x, y - 4, 4, 3);
            picture.set(x + 3, y - 9, 2);
            picture.set(x + 4, y - 10, 2);
        }
    }
    return picture;
}

Picture cruiseScene(int width, int height) {
    Picture picture(width, height, 0);
    ditheredSky(picture, height);
    std::uint16_t random = 0x3C00;
    int ground = height - 10;
    for (int x = 0; x < width; x += 4) {
        // A random walk of -2 to +2 rows per 4-pixel column; the clamp keeps the ground between 4
        // and 18 rows high.
        ground = std::clamp(ground + (nextRandomByte(random) % 5) - 2, height - 18, height - 4);
        picture.fillRect(x, ground, 4, height - ground, 2);
    }
    const int my = height / 3;
    picture.fillRect(width / 3, my, 28, 5, 3);
    // The nose narrows from 5 pixels to 1 while its top moves down every second column, so it ends
    // on the middle row of the body.
    for (int i = 0; i < 5; ++i) picture.fillRect(width / 3 + 28 + i, my + i / 2, 1, 5 - i, 3);
    picture.fillRect(width / 3 - 4, my - 3, 5, 2, 3);
    picture.fillRect(width / 3 - 4, my + 6, 5, 2, 3);
    return picture;
}

}  // namespace

// ---- pictures -------------------------------------------------------------

Picture titlePicture() {
    Picture title(kFrameWidth, kFrameHeight, 0);
    ditheredSky(title, 104);
    std::uint16_t random = 0x5A00;
    for (int x = 0; x < kFrameWidth;) {
        // Widths run from 12 to 27. Drawing the width in its own statement fixes the order in
        // which the random values are used, and so the skyline.
        const int width = 12 + nextRandomByte(random) % 16;
        building(title, x, 106 + nextRandomByte(random) % 20, width, kFrameHeight);
        x += width + 2;
    }
    // The shade 3 copy goes first, 2 pixels right and 1 down, so the second copy covers most of it
    // and leaves a drop shadow.
    drawText(title, 38, 4, "QUORVEL", 3, 2);
    drawText(title, 36, 3, "QUORVEL", 2, 2);
    return title;
}

Picture dayScene(int day, int width, int height) {
    switch (day) {
        case 0:
            return roofScene(width, height);
        case 1:
            return airScene(width, height);
        case 2:
            return skiScene(width, height);
        case 3:
            return bombScene(width, height);
        // Any day outside 0 to 3, negative ones included, shows the cruise scene.
        default:
            return cruiseScene(width, height);
    }
}

Picture debrisPicture(int width, int height) {
    Picture picture(width, height, 0);
    std::uint16_t random = 0x9100;
    for (int i = 0; i < 40; ++i) {
        const int x = nextRandomByte(random) % width;
        // Keeps the rubble's centres in the lower half. The remainders need a width of at least 1
        // and a height of at least 2, or they would divide by zero.
        const int y = height / 2 + nextRandomByte(random) % (height / 2);
        picture.fillCircle(x, y, 1 + nextRandomByte(random) % 3, static_cast<std::uint8_t>(1 + i % 3));
    }
    stickFigure(picture, width / 2, 4, 3);
    return picture;
}

Picture trophyPicture(int width, int height) {
    Picture picture(width, height, 0);
    const int cx = width / 2;
    picture.fillCircle(cx, height / 3, height / 4, 2);
    // Clears the circle above its centre row so that only the bowl is left. It has to come before
    // the rim, which lies inside the cleared area.
    picture.fillRect(cx - height / 4, height / 3 - height / 4, height / 2, height / 4, 0);
    picture.fillRect(cx - height / 4, height / 3 - height / 4, height / 2, 2, 3);
    picture.fillRect(cx - 2, height / 3 + height / 4, 4, height / 5, 3);
    picture.fillRect(cx - 12, height - 10, 24, 6, 3);
    // The factor 7 scatters the rows: the first specks fall on rows 4, 11, 8 and 5.
    for (int i = 0; i < 12; ++i) picture.set(cx - 30 + i * 5, 4 + (i * 7) % 10, 1);
    return picture;
}

Picture pauseStripPicture() {
    Picture strip(kFrameWidth, kPauseStripRows, 2);
    strip.fillRect(0, 0, kFrameWidth, 1, 3);
    drawText(strip, 56, 0, "PAUSED", 0);
    return strip;
}

// ---- tiles ----------------------------------------------------------------

std::uint8_t TileAllocator::allocate(const std::array<std::uint8_t, kUiTileBytes>& pixels) {
    // Looks for an equal tile among those already handed out; tiles below kFirstPictureTile are
    // never matched.
    for (int tile = kFirstPictureTile; tile < nextTile; ++tile) {
        if (std::equal(pixels.begin(), pixels.end(), tiles.shades.begin() + tile * kUiTileBytes)) {
            return static_cast<std::uint8_t>(tile);
        }
    }
    // Checked only after the search, so a full set still serves pictures made of tiles it already
    // has. The limit itself is not a usable number.
    if (nextTile >= limit) throw std::logic_error("synthetic UI picture needs more tiles than the set holds");
    std::copy(pixels.begin(), pixels.end(), tiles.shades.begin() + nextTile * kUiTileBytes);
    return static_cast<std::uint8_t>(nextTile++);
}

void TileAllocator::place(UiTileMap& map, const Picture& picture, int column, int row) {
    // Only whole tiles are cut; pixels past the last full tile on the right or at the bottom are
    // left out.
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

// Overwrites the tile at a number the caller picks, without consulting the allocator.
void drawTile(UiTileSet& tiles, std::uint8_t tile, const Picture& picture) {
    for (int y = 0; y < kUiTileSide; ++y) {
        for (int x = 0; x < kUiTileSide; ++x) {
            tiles.shades[tile * kUiTileBytes + static_cast<std::size_t>(y * kUiTileSide + x)] = picture.get(x, y);
        }
    }
}

UiTileSet fontTileSet() {
    UiTileSet tiles;
    drawFont(tiles, 3, 0);
    Picture stripe(kUiTileSide, kUiTileSide, 0);
    for (int i = 0; i < kUiTileSide; ++i) {
        // Wrapping the row makes the diagonal leave one edge and enter at the opposite one, so
        // neighbouring stripe tiles join without a break.
        stripe.set(i, (i + 2) % kUiTileSide, 1);
        stripe.set(i, (i + 3) % kUiTileSide, 1);
    }
    drawTile(tiles, kStripeTile, stripe);
    Picture frame(kUiTileSide, kUiTileSide, 1);
    frame.fillRect(1, 1, 6, 6, 2);
    frame.fillRect(3, 3, 2, 2, 3);
    drawTile(tiles, kFrameTile, frame);
    return tiles;
}

void drawArrows(UiTileSet& tiles, bool pointingRight) {
    for (int phase = 0; phase < 2; ++phase) {
        Picture arrow(kUiTileSide, kUiTileSide, 0);
        const int size = 3 - phase;  // the second phase is smaller, so the arrow pulses
        // Each step in i takes two pixels off the bar: the first phase goes 7, 5, 3, 1 and the
        // second 5, 3, 1, both centred on 4.
        for (int i = 0; i <= size; ++i) {
            if (pointingRight) {
                arrow.fillRect(1 + i, 4 - (size - i), 1, 2 * (size - i) + 1, 3);
            } else {
                // The same shape with the axes swapped, so it points down. Both directions use the
                // same tile numbers, so a set holds one or the other.
                arrow.fillRect(4 - (size - i), 1 + i, 2 * (size - i) + 1, 1, 3);
            }
        }
        drawTile(tiles, static_cast<std::uint8_t>(kArrowTileA + phase), arrow);
    }
}

void drawPasswordCursor(UiTileSet& tiles) {
    Picture cursor(kUiTileSide, kUiTileSide, 0);
    cursor.fillRect(0, 7, 8, 1, 3);
    cursor.fillRect(0, 0, 8, 1, 3);
    drawTile(tiles, kPasswordCursorTile, cursor);
}

void drawSparks(UiTileSet& tiles) {
    for (int spark = 0; spark < kSparkTileCount; ++spark) {
        Picture tile(kUiTileSide, kUiTileSide, 0);
        // The arms grow every second spark and the core every fourth: spark 5 has arms of 3 and a
        // 2 x 2 core, drawn last so that it covers the crossing.
        const int reach = 1 + spark / 2;
        for (int i = -reach; i <= reach; ++i) {
            tile.set(4 + i, 4, 1);
            tile.set(4, 4 + i, 1);
        }
        tile.fillRect(4 - spark / 4, 4 - spark / 4, 1 + spark / 4, 1 + spark / 4, 3);
        drawTile(tiles, static_cast<std::uint8_t>(kFirstSparkTile + spark), tile);
    }
}

}  // namespace quorvel::tools::ui_writer
