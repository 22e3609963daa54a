/*
 * Builds the picture side of the synthetic package from plain drawing calls: background tiles, the
 * screen map, sprites and the HUD's tiles, text and columns. Each tile maker first gives its slots
 * numbered placeholder pictures and then draws real ones over them, so a slot that nobody draws
 * still shows its own number; the sprite maker does the same with numbered blocks. The screen map
 * stores the tile numbers of SceneTile, and the HUD line stores glyph numbers, so pictures and
 * maps must change together. The makers share constants but no mutable state, and can run in any
 * order.
 */
#include <array>
#include <cmath>
#include <numbers>

#include "tools/synthetic/alphabet.h"
#include "tools/synthetic/bomb_factory_makers.h"
#include "tools/synthetic/picture.h"
#include "tools/synthetic/sprite_art.h"

namespace quorvel::tools::bomb_factory_writer {

namespace {

// ---- Screen tiles. Sprites show colour 1 as shade 1, colour 2 as shade 0 and
// colour 3 as shade 3, so the belts are shade 2 and the walls light.

enum SceneTile : std::uint8_t {
    // The values are both indices into the tile set and the bytes stored in the screen map. They
    // must run from 0 without gaps, because makeTiles casts each number below kSceneTileCount back
    // to a role.
    kTileWall = 0,
    kTileRail = 1,  // the lift rail between a belt pair's two stances
    kTileBeltLeft = 2,
    kTileBeltRight = 3,
    kTileRollerLeft = 4,
    kTileRollerRight = 5,
    kTileShaftLeft = 6,
    kTileShaftRight = 7,
    kTileBinLeft = 8,
    kTileBinRight = 9,
    kTilePipe = 10,
    kTileHopperLeft = 11,
    kTileHopperRight = 12,
    kTileFloorEdge = 13,
    kTileFloor = 14,
    kTilePanelTopLeft = 15,
    kTilePanelTop = 16,
    kTilePanelTopRight = 17,
    kTilePanelLeft = 18,
    kTilePanelRight = 19,
    // One past the last role, not a picture. A new role goes before it and raises it by one, and
    // must stay clear of the counter digit tiles, which are written afterwards.
    kSceneTileCount = 20,
};

constexpr int kTileSide = 8;
// Left tile column of each belt; the right half is the next column, so belt 0 covers columns 1 and
// 2, pixels 8 to 23.
constexpr std::array<int, kBeltCount> kBeltColumns{1, 8, 15};  // each belt is two tiles wide
// Each rail is centred between two stances: column 5 spans pixels 40 to 47, and stances 0 and 1
// stand at 576 / 16 = 36 and 832 / 16 = 52, whose middle is 44.
constexpr std::array<int, 2> kRailColumns{5, 12};
// The panel frame tiles and the digit cells use the same paper shade, so they join into one
// surface without a seam.
constexpr std::uint8_t kPanelPaper = 3;
constexpr std::uint8_t kPanelInk = 0;

struct TileCanvas {
    Tile tile{};
    // Pixels outside the tile are dropped, so a shape may overhang an edge without writing into a
    // neighbouring row or past the array.
    void set(int x, int y, std::uint8_t shade) {
        if (x >= 0 && x < kTileSide && y >= 0 && y < kTileSide)
            tile[static_cast<std::size_t>(y * kTileSide + x)] = shade;
    }
    void fill(int x, int y, int w, int h, std::uint8_t shade) {
        for (int row = y; row < y + h; ++row) {
            for (int column = x; column < x + w; ++column) set(column, row, shade);
        }
    }
};

// Flips a tile left to right by reading column 7 - x for column x. Right halves are made this way
// from the left ones, so a change to the left drawing keeps each pair symmetrical.
Tile mirrored(const Tile& tile) {
    Tile result{};
    for (int y = 0; y < kTileSide; ++y) {
        for (int x = 0; x < kTileSide; ++x) {
            result[static_cast<std::size_t>(y * kTileSide + x)] = tile[static_cast<std::size_t>(y * kTileSide + 7 - x)];
        }
    }
    return result;
}

// Brickwork on shade 0: mortar in rows 3 and 7, with uprights at column 2 above and column 6
// below. The half-tile offset staggers the bricks, and the pattern repeats in both directions
// without a seam.
TileCanvas wall() {
    TileCanvas c;
    c.fill(0, 3, 8, 1, 1);
    c.fill(0, 7, 8, 1, 1);
    c.fill(2, 0, 1, 3, 1);
    c.fill(6, 4, 1, 3, 1);
    return c;
}

// Draws one role on a canvas that starts at shade 0. Later fills cover earlier ones, so the order
// within a case matters: base first, then edges and details. Paired roles draw the left half and
// mirror it for the right.
Tile sceneTile(SceneTile role) {
    TileCanvas c;
    switch (role) {
        case kTileWall:
            return wall().tile;
        case kTileRail:
            // Starting from the wall keeps the bricks visible on both sides of the two-pixel rail.
            c = wall();
            c.fill(3, 0, 1, 8, 2);
            c.fill(4, 0, 1, 8, 3);
            return c.tile;
        case kTileBeltLeft:
        case kTileBeltRight:
            c.fill(0, 0, 8, 8, 2);
            c.fill(0, 0, 1, 8, 3);
            // The cross lines in rows 1 and 5 are four rows apart, and row 1 of the tile below is
            // four rows after row 5, so stacked belt tiles keep an even spacing.
            c.fill(1, 1, 7, 1, 3);
            c.fill(1, 5, 7, 1, 3);
            return role == kTileBeltLeft ? c.tile : mirrored(c.tile);
        case kTileRollerLeft:
        case kTileRollerRight:
            c = wall();
            // Three nested bars, all running to the right edge, so the mirrored half closes them
            // into a whole roller.
            c.fill(1, 0, 7, 5, 3);
            c.fill(3, 1, 5, 3, 1);
            c.fill(5, 2, 3, 1, 0);
            return role == kTileRollerLeft ? c.tile : mirrored(c.tile);
        case kTileShaftLeft:
        case kTileShaftRight:
            c.fill(0, 0, 8, 8, 1);
            c.fill(0, 0, 2, 8, 3);
            return role == kTileShaftLeft ? c.tile : mirrored(c.tile);
        case kTileBinLeft:
        case kTileBinRight:
            c.fill(0, 0, 8, 8, 2);
            c.fill(0, 0, 8, 2, 3);
            c.fill(0, 0, 2, 8, 3);
            c.fill(3, 4, 5, 1, 1);
            return role == kTileBinLeft ? c.tile : mirrored(c.tile);
        case kTilePipe:
            c.fill(0, 0, 8, 8, 2);
            c.fill(0, 1, 8, 1, 0);
            c.fill(0, 6, 8, 2, 3);
            c.fill(7, 0, 1, 6, 3);
            return c.tile;
        case kTileHopperLeft:
        case kTileHopperRight:
            c.fill(0, 0, 8, 8, 2);
            // The dark edge narrows downwards: 1 + (7 - y) / 2 gives 4 pixels at y = 0, 3 at y = 2
            // and 1 at y = 7, which makes the opening wider towards the bottom.
            for (int y = 0; y < kTileSide; ++y) c.fill(0, y, 1 + (7 - y) / 2, 1, 3);
            return role == kTileHopperLeft ? c.tile : mirrored(c.tile);
        case kTileFloorEdge:
            c.fill(0, 0, 8, 8, 2);
            c.fill(0, 0, 8, 2, 3);
            c.fill(0, 5, 8, 1, 1);
            return c.tile;
        case kTileFloor:
            c.fill(0, 0, 8, 8, 2);
            // Two dashes, each three pixels wide: y = 0 gives column 0 in row 1, and y = 4 gives
            // column 4 in row 5.
            for (int y = 0; y < kTileSide; y += 4) c.fill((y / 4) * 4 % 8, y + 1, 3, 1, 1);
            return c.tile;
        case kTilePanelTopLeft:
        case kTilePanelTopRight:
            c.fill(0, 0, 8, 8, 2);
            // The corner has to meet its neighbours: the border takes pixels 4 and 5 and the paper
            // 6 and 7, as in the top tile's rows and the side tile's columns.
            c.fill(4, 4, 4, 4, 1);
            c.fill(6, 6, 2, 2, kPanelPaper);
            return role == kTilePanelTopLeft ? c.tile : mirrored(c.tile);
        case kTilePanelTop:
            c.fill(0, 0, 8, 8, 2);
            c.fill(0, 4, 8, 2, 1);
            c.fill(0, 6, 8, 2, kPanelPaper);
            return c.tile;
        case kTilePanelLeft:
        case kTilePanelRight:
            c.fill(0, 0, 8, 8, 2);
            c.fill(4, 0, 2, 8, 1);
            c.fill(6, 0, 2, 8, kPanelPaper);
            return role == kTilePanelLeft ? c.tile : mirrored(c.tile);
        // Listed so that the switch names each enumerator and needs no default, which lets a
        // compiler warn when a new role has no case.
        case kSceneTileCount:
            break;
    }
    return c.tile;
}

// A seven-segment digit in an 8 x 16 cell, `left` pixels in from its left
// edge; rows 0 to 7 make the upper tile, 8 to 15 the lower.
std::array<Tile, 2> counterDigit(int digit, int left) {
    // Segments a to g, lit by digit.
    constexpr std::array<std::uint8_t, 10> kSegments{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // The halves are separate tiles, both filled with paper before any bar is drawn, so unlit bars
    // simply stay paper.
    std::array<TileCanvas, 2> halves;
    for (TileCanvas& half : halves) half.fill(0, 0, kTileSide, kTileSide, kPanelPaper);
    // Places a bar in 8 x 16 coordinates, one row at a time: row / 8 picks the half and row % 8
    // the row in it. Row 13, the bottom bar, lands in row 5 of the lower tile. Bars span columns 0
    // to 4, so `left` may be at most 3 before the right side is cut off.
    const auto segment = [&](int x, int y, int w, int h) {
        for (int row = y; row < y + h; ++row)
            halves[static_cast<std::size_t>(row / 8)].fill(left + x, row % 8, w, 1, kPanelInk);
    };
    // The digit must be 0 to 9, as it indexes the table directly. Bit 0 is the top bar, bits 1 to
    // 5 go on clockwise, and bit 6 is the middle bar.
    const std::uint8_t lit = kSegments[static_cast<std::size_t>(digit)];
    if (lit & 0x01) segment(1, 1, 3, 1);
    if (lit & 0x02) segment(4, 2, 1, 5);
    if (lit & 0x04) segment(4, 8, 1, 5);
    if (lit & 0x08) segment(1, 13, 3, 1);
    if (lit & 0x10) segment(0, 8, 1, 5);
    if (lit & 0x20) segment(0, 2, 1, 5);
    if (lit & 0x40) segment(1, 7, 3, 1);
    return {halves[0].tile, halves[1].tile};
}

// ---- The player: a worker in a helmet, 16 x 24, centred on its position.

enum class Pose { FacingLeft, FacingRight, ClimbLeftHand, ClimbRightHand, ClimbDownLeft, ClimbDownRight };

// Draws the whole figure 16 pixels wide from `left`, so the same body serves both the normal
// frames and the double-width reaching ones. The pose changes only the arms and, when facing
// sideways, the visor, which comes last so that it lies over the face.
void drawWorker(Picture& picture, int left, Pose pose) {
    const double cx = left + 8.0;
    picture.fillRect(left + 4, 0, 8, 3, 3);   // helmet
    picture.fillRect(left + 3, 3, 10, 1, 3);  // brim
    picture.disc(cx, 6.5, 3.2, 2, 3);         // face
    picture.fillRect(left + 5, 10, 6, 8, 3);  // overalls
    picture.fillRect(left + 6, 11, 4, 6, 1);
    picture.fillRect(left + 5, 18, 2, 6, 3);  // legs
    picture.fillRect(left + 9, 18, 2, 6, 3);
    const auto arm = [&](double x0, double y0, double x1, double y1) {
        picture.line(left + x0, y0, left + x1, y1, 3);
        picture.line(left + x0, y0 + 0.6, left + x1, y1 + 0.6, 3);
    };
    switch (pose) {
        case Pose::FacingLeft:
            arm(5, 11, 1, 15);
            arm(11, 11, 12, 17);
            picture.fillRect(left + 2, 5, 2, 2, 3);  // the visor points the way
            break;
        case Pose::FacingRight:
            arm(11, 11, 15, 15);
            arm(5, 11, 4, 17);
            picture.fillRect(left + 12, 5, 2, 2, 3);
            break;
        // One hand is high at row 2 and the other at row 7. The next pose swaps the heights, so
        // alternating the two frames reads as hand over hand.
        case Pose::ClimbLeftHand:
            arm(5, 11, 3, 2);
            arm(11, 11, 13, 7);
            break;
        case Pose::ClimbRightHand:
            arm(5, 11, 3, 7);
            arm(11, 11, 13, 2);
            break;
        case Pose::ClimbDownLeft:
            arm(5, 11, 2, 8);
            arm(11, 11, 14, 14);
            break;
        case Pose::ClimbDownRight:
            arm(5, 11, 2, 14);
            arm(11, 11, 14, 8);
            break;
    }
}

constexpr int kFigureWidth = 16;
constexpr int kFigureHeight = 24;

// The default origin of -8, -12 centres the picture on the position. The final `true` marks the
// frame as a dynamic one, as makeSprites does for numbers up to kBombLastDynamicFrame, so use this
// only for frames in that range.
SpriteDefinition figure(Pose pose, int originX = -kFigureWidth / 2) {
    Picture picture(kFigureWidth, kFigureHeight);
    drawWorker(picture, 0, pose);
    return spriteFrom(picture, originX, -kFigureHeight / 2, kNoHit, true);
}

// Reaching sideways with the pliers; the box covers the belt beside the stance.
SpriteDefinition reach(bool left) {
    Picture picture(2 * kFigureWidth, kFigureHeight);
    // The picture is two figures wide. The body takes the half away from the reach: columns 16 to
    // 31 when reaching left, 0 to 15 when reaching right.
    const int body = left ? kFigureWidth : 0;
    drawWorker(picture, body, left ? Pose::FacingLeft : Pose::FacingRight);
    const double shoulder = left ? body + 5.0 : body + 11.0;
    const double hand = left ? 4.0 : 27.0;
    picture.line(shoulder, 11, hand, 12, 3);
    picture.line(shoulder, 11.6, hand, 12.6, 3);
    const int jaw = left ? 0 : 28;
    picture.fillRect(jaw, 10, 4, 1, 3);
    picture.fillRect(jaw, 14, 4, 1, 3);
    // The upright joins the two jaw bars on the side nearest the hand, so the pliers open away
    // from the worker.
    picture.fillRect(left ? 3 : 28, 10, 1, 5, 3);
    // The box is the 16-pixel half of the picture that the body leaves free, in rows 4 to 19, so
    // only the reaching side can hit something.
    const HitArea box{static_cast<std::uint8_t>(left ? 0 : kFigureWidth), 4, kFigureWidth, 16};
    // The origin keeps the body still when this frame replaces a standing one. Reaching left, the
    // body's centre is at 16 + 8 = 24, hence -24; reaching right it is at 8, hence -8.
    return spriteFrom(picture, left ? -3 * kFigureWidth / 2 : -kFigureWidth / 2, -kFigureHeight / 2, box, false);
}

// ---- Objects: 16 x 16, centred on their position.

constexpr HitArea kObjectHit{2, 2, 12, 12};

// Both states share the disc and its highlight, so disarming leaves the outline in place. Only the
// armed one has a dark body, cap and lit fuse; the disarmed one is pale with a light band.
Picture roundBomb(bool armed) {
    Picture picture(16, 16);
    picture.disc(8, 9.5, 6, armed ? 3 : 1, 3);
    picture.fillRect(5, 6, 2, 2, 2);
    if (armed) {
        picture.fillRect(7, 2, 3, 2, 3);
        picture.line(9, 2, 12, 0, 1);
        picture.set(13, 0, 2);
        picture.set(12, 1, 2);
    } else {
        picture.fillRect(3, 9, 11, 2, 2);
    }
    return picture;
}

Picture crateBomb() {
    Picture picture(16, 16);
    picture.fillRect(2, 3, 12, 12, 3);
    picture.fillRect(3, 4, 10, 10, 1);
    for (int i = 0; i < 10; i += 4) picture.line(3.0 + i, 13, 7.0 + i, 4, 3);
    picture.line(8, 3, 11, 0, 1);
    picture.set(12, 0, 2);
    return picture;
}

Picture goldBar() {
    Picture picture(16, 16);
    // Each row is one pixel wider and every second row starts one pixel further left, which gives
    // the sloping sides: row 0 is 8 wide from x = 4, row 6 is 14 wide from x = 1. The first and
    // last rows are dark to close the outline.
    for (int row = 0; row < 7; ++row) picture.fillRect(4 - row / 2, 5 + row, 8 + row, 1, row == 0 || row == 6 ? 3 : 1);
    picture.line(3, 11, 5, 5, 3);
    picture.line(12, 11, 11, 5, 3);
    picture.fillRect(6, 7, 4, 1, 2);
    return picture;
}

Picture gear() {
    Picture picture(16, 16);
    for (int tooth = 0; tooth < 8; ++tooth) {
        const double angle = tooth * std::numbers::pi / 4;
        // Teeth sit every 45 degrees. The circle is centred on 7, not 8, because a 2 x 2 block is
        // placed by its corner: tooth 0 starts at x = 13, y = 7, level with the hub at 8. The hub
        // discs are drawn afterwards, over the teeth.
        picture.fillRect(static_cast<int>(std::lround(7 + 6 * std::cos(angle))),
                         static_cast<int>(std::lround(7 + 6 * std::sin(angle))), 2, 2, 3);
    }
    picture.disc(8, 8, 5, 1, 3);
    picture.disc(8, 8, 2, 2, 3);
    return picture;
}

Picture nut() {
    Picture picture(16, 16);
    // A tall and a wide rectangle overlap to give the stepped corners of a nut; the hole goes on
    // last.
    picture.fillRect(5, 4, 6, 8, 3);
    picture.fillRect(4, 6, 8, 4, 3);
    picture.fillRect(6, 5, 4, 6, 1);
    picture.fillRect(7, 7, 2, 2, 2);
    return picture;
}

Picture blast(int size) {
    Picture picture(24, 24);
    for (int ray = 0; ray < 8; ++ray) {
        const double angle = ray * std::numbers::pi / 4 + size * 0.2;
        // Odd rays are two pixels longer than even ones. Size 0 reaches 3 and 5 pixels, size 2
        // reaches 9 and 11, which still fits the 12 pixels from the centre to the edge; a further
        // size would not.
        const double reach = 3.0 + 3.0 * size + (ray % 2) * 2.0;
        picture.line(12, 12, 12 + reach * std::cos(angle), 12 + reach * std::sin(angle), ray % 2 == 0 ? 3 : 1);
    }
    picture.disc(12, 12, 1.5 + size * 1.5, 2, 3);
    return picture;
}

}  // namespace

// Order matters here: numbered tiles fill the whole set first, then the scene roles and counter
// digits replace their own slots.
std::vector<Tile> makeTiles() {
    std::vector<Tile> tiles(kTileCount);
    for (int index = 0; index < kTileCount; ++index) {
        const TileShades numbered = numberedTile(index);
        std::copy(numbered.begin(), numbered.end(), tiles[static_cast<std::size_t>(index)].begin());
    }
    for (int role = 0; role < kSceneTileCount; ++role) {
        tiles[static_cast<std::size_t>(role)] = sceneTile(static_cast<SceneTile>(role));
    }
    for (int digit = 0; digit < 10; ++digit) {
        // Tens sit one pixel further right in their cell than units, covering columns 2 to 6
        // against 1 to 5, so the two digits stand close together with two blank pixels between
        // them.
        const auto tens = counterDigit(digit, 2);
        const auto units = counterDigit(digit, 1);
        // Each digit takes two consecutive tiles, upper then lower, so digit 7 is at offsets 14
        // and 15. The screen map relies on this layout.
        tiles[static_cast<std::size_t>(kCounterTensTop + 2 * digit)] = tens[0];
        tiles[static_cast<std::size_t>(kCounterTensTop + 2 * digit + 1)] = tens[1];
        tiles[static_cast<std::size_t>(kCounterUnitsTop + 2 * digit)] = units[0];
        tiles[static_cast<std::size_t>(kCounterUnitsTop + 2 * digit + 1)] = units[1];
    }
    return tiles;
}

// Paints the map in layers, row by row in memory, and later layers replace earlier ones: wall,
// rails, pipe, belts, floor, then the panels. Moving the wall or floor loop to the end would wipe
// out what stands on it.
std::array<std::uint8_t, kScreenMapSize> makeScreenMap() {
    std::array<std::uint8_t, kScreenMapSize> map{};
    const auto put = [&](int row, int column, std::uint8_t tile) {
        map[static_cast<std::size_t>(row * kScreenColumns + column)] = tile;
    };
    const auto beltPair = [&](int row, std::uint8_t left, std::uint8_t right) {
        for (const int column : kBeltColumns) {
            put(row, column, left);
            put(row, column + 1, right);
        }
    };
    for (int row = 0; row < kScreenRows; ++row) {
        for (int column = 0; column < kScreenColumns; ++column) put(row, column, kTileWall);
    }
    for (int row = 1; row < 12; ++row) {
        for (const int column : kRailColumns) put(row, column, kTileRail);
    }
    for (int column = 0; column < kScreenColumns; ++column) put(0, column, kTilePipe);
    // The hoppers share row 0 with the pipe, so they have to come after it.
    beltPair(0, kTileHopperLeft, kTileHopperRight);
    for (int row = 1; row < 8; ++row) beltPair(row, kTileBeltLeft, kTileBeltRight);
    beltPair(8, kTileRollerLeft, kTileRollerRight);
    beltPair(9, kTileShaftLeft, kTileShaftRight);
    beltPair(10, kTileBinLeft, kTileBinRight);
    beltPair(11, kTileBinLeft, kTileBinRight);
    for (int column = 0; column < kScreenColumns; ++column) {
        put(12, column, kTileFloorEdge);
        for (int row = 13; row < kScreenRows; ++row) put(row, column, kTileFloor);
    }
    // A counter panel under each belt; render writes the counts into its middle.
    for (int belt = 0; belt < kBeltCount; ++belt) {
        // The panel is four tiles wide and starts one column before the counter, so that left + 1
        // holds the tens and left + 2 the units.
        const int left = kCounterColumn + kCounterBeltStep * belt - 1;
        put(kCounterRow - 1, left, kTilePanelTopLeft);
        put(kCounterRow - 1, left + 1, kTilePanelTop);
        put(kCounterRow - 1, left + 2, kTilePanelTop);
        put(kCounterRow - 1, left + 3, kTilePanelTopRight);
        // The counter's first row gets the upper half of digit 0 and the rows below it the lower
        // half. The panel has no bottom border; it runs to the edge of the screen.
        for (int row = kCounterRow; row < kScreenRows; ++row) {
            put(row, left, kTilePanelLeft);
            put(row, left + 1, static_cast<std::uint8_t>(row == kCounterRow ? kCounterTensTop : kCounterTensTop + 1));
            put(row, left + 2, static_cast<std::uint8_t>(row == kCounterRow ? kCounterUnitsTop : kCounterUnitsTop + 1));
            put(row, left + 3, kTilePanelRight);
        }
    }
    return map;
}

// Fills every frame with a numbered block, then replaces those that have a drawing. Whatever
// replaces a frame must agree with the block loop on which numbers are dynamic, as figure and
// reach do through their last argument.
std::vector<SpriteDefinition> makeSprites() {
    std::vector<SpriteDefinition> sprites(kBombLastFrame + 1);
    const auto at = [&](int frame) -> SpriteDefinition& { return sprites[static_cast<std::size_t>(frame)]; };
    for (int frame = 0; frame <= kBombLastFrame; ++frame) {
        at(frame) = spriteFrom(numberedBlock(frame), -8, -8, kNoHit, frame <= kBombLastDynamicFrame);
    }
    // Drawn where stance 0 stands while the player's x is still 0.
    at(kFrameEntering) = figure(Pose::FacingLeft, kSyntheticStanceX[0] / 16 - kFigureWidth / 2);
    at(kFrameClimbFirst) = figure(Pose::ClimbLeftHand);
    at(kFrameClimbSecond) = figure(Pose::ClimbRightHand);
    at(kFrameClimbDownFirst) = figure(Pose::ClimbDownLeft);
    at(kFrameClimbDownSecond) = figure(Pose::ClimbDownRight);
    Picture tall(16, 48);
    tall.fillRect(0, 0, 16, 48, 1);
    tall.fillRect(2, 2, 12, 44, 3);
    at(kFrameSixChunks) = spriteFrom(tall, -8, -24, kNoHit, true);
    // Even stances face left and odd ones right. The frame numbers follow the stance order that
    // makeStancePictures also uses.
    for (int stance = 0; stance < kStanceCount; ++stance) {
        at(kFrameStanceFirst + stance) = figure(stance % 2 == 0 ? Pose::FacingLeft : Pose::FacingRight);
    }
    at(kFrameRoundBomb) = objectSprite(roundBomb(true), kObjectHit);
    at(kFrameCrateBomb) = objectSprite(crateBomb(), kObjectHit);
    at(kFrameDisarmedBomb) = objectSprite(roundBomb(false), kObjectHit);
    at(kFrameLargeItem) = objectSprite(goldBar(), kObjectHit);
    at(kFrameMediumItem) = objectSprite(gear(), kObjectHit);
    at(kFrameSmallItem) = objectSprite(nut(), kObjectHit);
    for (int size = 0; size < 3; ++size) at(kFrameBlastFirst + size) = objectSprite(blast(size), kNoHit);
    at(kFrameReachLeft) = reach(true);
    at(kFrameReachRight) = reach(false);
    return sprites;
}

// Tile 0 must stay blank, because it fills the HUD cells without text. Letters go to their own
// glyph numbers, the same ones makeHudLine stores.
std::vector<HudTile> makeHudTiles() {
    std::vector<HudTile> tiles(kHudTileCount);
    for (int index = 1; index < kHudTileCount; ++index) {
        const TileShades numbered = numberedTile(index);
        std::copy(numbered.begin(), numbered.end(), tiles[static_cast<std::size_t>(index)].begin());
    }
    tiles[0] = HudTile{};
    for (const Letter& letter : alphabet()) {
        const TileShades shades = letterTile(letter, 1, 0, 3);
        std::copy(shades.begin(), shades.end(), tiles[letter.glyph].begin());
    }
    // The digits form an unbroken run, so digit d is found at kHudDigitTile + d. The alphabet has
    // to contain all ten, since the lookup result is used directly.
    for (int digit = 0; digit < 10; ++digit) {
        const TileShades shades = letterTile(*findLetter(static_cast<char>('0' + digit)), 1, 0, 3);
        std::copy(shades.begin(), shades.end(), tiles[static_cast<std::size_t>(kHudDigitTile + digit)].begin());
    }
    return tiles;
}

HudLine makeHudLine() {
    HudLine line{};
    // Writes from the given column onwards, one cell per character, so "BOMBS" at 13 fills 13 to
    // 17. A character without a glyph becomes the blank tile 0. The text must fit the line.
    const auto write = [&](int column, std::string_view text) {
        for (const char character : text) {
            const Letter* letter = findLetter(character);
            line[static_cast<std::size_t>(column++)] = letter != nullptr ? letter->glyph : 0;
        }
    };
    write(0, "P");
    write(3, "$");
    write(6, ".");
    write(13, "BOMBS");
    return line;
}

// These columns fall into the gaps of makeHudLine: 1 after the "P", 4 and 5 after the "$", 7 and 8
// after the ".". Moving the text means moving these too.
std::array<std::uint8_t, kHudStagedValues> makeHudColumns() { return {1, 4, 5, 7, 8}; }

}  // namespace quorvel::tools::bomb_factory_writer
