/*
 * Draws the course tiles, sprites and HUD tiles in code and hands them out as tables indexed by
 * number. Course tiles come from kTileArt, and kMetatileArt groups them in fours; makeTiles,
 * makeTileClasses and makeQuadrants spread both lists over full tables by number, so the entries
 * may stand in any order. Sprites are painted on a Picture by one small function per subject, and
 * makeSprites appends them, so there the order of calls decides the frame numbers. The HUD
 * functions work as a set: tile numbers, line layout and staged columns have to agree. No function
 * changes shared state, so the make functions can run in any order.
 */
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "tools/synthetic/air_bumper_makers.h"
#include "tools/synthetic/alphabet.h"
#include "tools/synthetic/picture.h"
#include "tools/synthetic/sprite_art.h"

namespace quorvel::tools::air_bumper_writer {

namespace {

// ---- Course tiles, drawn as rows of shade digits.

using TileRows = std::array<std::string_view, 8>;

// Stores the digits row by row as numbers. In kTileSkyDots the row at y = 2 is "00100000", so
// tile[2 * 8 + 2] = tile[18] becomes 1. Each row has to hold eight digits, since x runs to 7
// without a look at the row's length.
AirTile tileFrom(const TileRows& rows) {
    AirTile tile{};
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < 8; ++x) tile[y * 8 + x] = static_cast<std::uint8_t>(rows[y][x] - '0');
    }
    return tile;
}

// One tile's number, behaviour and picture in a single entry, so that makeTiles and
// makeTileClasses cannot drift apart. tileClass is a set of flags: kTileBonusCheck carries
// kTileGate and kTileBonus together, and 0 marks plain background.
struct TileArt {
    CourseTile tile;
    std::uint8_t tileClass;
    TileRows rows;
};

// Each entry lands at the index of its own tile number, so two entries with the same number would
// leave only the later one in the tables.
const std::array kTileArt{
    TileArt{
        kTileSky, 0, {"00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000"}},
    TileArt{kTileSkyDots,
            0,
            {"00000000", "00000000", "00100000", "00000000", "00000000", "00000010", "00000000", "00000000"}},
    TileArt{kTileCloudLeft,
            0,
            {"00000000", "00000111", "00011111", "01111111", "11111111", "11111111", "01111111", "00000000"}},
    TileArt{kTileCloudRight,
            0,
            {"00000000", "11000000", "11110000", "11111000", "11111110", "11111111", "11111110", "00000000"}},
    TileArt{kTileBrick,
            kTileWall,
            {"22221222", "22221222", "11111111", "12222222", "12222222", "11111111", "22221222", "22221222"}},
    TileArt{kTileBrickTop,
            kTileWall,
            {"33333333", "22222222", "11111111", "22221222", "22221222", "11111111", "12222222", "12222222"}},
    TileArt{kTileBrickWindow,
            kTileWall,
            {"22221222", "21111112", "21333312", "21300312", "21333312", "21111112", "22221222", "22221222"}},
    TileArt{kTileSpikes,
            kTileCrash,
            {"33333333", "13311331", "01100110", "00000000", "33333333", "13311331", "01100110", "00000000"}},
    TileArt{kTileCushion,
            kTileRecovery,
            {"11111111", "12111211", "21212121", "11121112", "11111111", "12111211", "21212121", "11121112"}},
    TileArt{kTileGateCheck,
            kTileGate,
            {"33330000", "33330000", "33330000", "33330000", "00003333", "00003333", "00003333", "00003333"}},
    TileArt{kTileBonusCheck,
            kTileGate | kTileBonus,
            {"33331111", "33331111", "33331111", "33331111", "11113333", "11113333", "11113333", "11113333"}},
    TileArt{kTileVentRight,
            kTileConveyor,
            {"22222222", "10010010", "01001001", "00100100", "01001001", "10010010", "22222222", "11111111"}},
    TileArt{kTileVentLeft,
            kTileConveyor,
            {"22222222", "01001001", "10010010", "00100100", "10010010", "01001001", "22222222", "11111111"}},
    TileArt{kTileMesh,
            kTileSlow,
            {"10001000", "01010101", "00100010", "01010101", "10001000", "01010101", "00100010", "01010101"}},
    TileArt{kTileLedge,
            kTileWall,
            {"33333333", "21212121", "11111111", "00000000", "00000000", "00000000", "00000000", "00000000"}},
};

// Tiles no course uses still get a picture: a frame around their number's bits.
AirTile unusedTile(int number) {
    AirTile tile{};
    // Bit n colours column n of row 3, with the lowest bit on the left: 5 is binary 101 and sets
    // cells 24 and 26. Seven bits tell the numbers 0 to 127 apart; column 7 stays clear.
    for (int bit = 0; bit < 7; ++bit) {
        if (number >> bit & 1) tile[static_cast<std::size_t>(3 * 8 + bit)] = 1;
    }
    return tile;
}

// The position in `tiles` is also the corner number makeQuadrants uses to pick a section of its
// table, so the order of the four is part of the data format.
struct MetatileArt {
    Metatile metatile;
    std::array<CourseTile, 4> tiles;  // top left, top right, bottom left, bottom right
};

// A tile's class belongs to the tile, so a metatile can behave differently in each quarter.
// kMetaCrashTop has spikes in its upper two tiles and class 0 sky in the lower two, and the
// half-wall metatiles split left from right in the same way.
const std::array kMetatileArt{
    MetatileArt{kMetaSky, {kTileSky, kTileSkyDots, kTileSky, kTileSky}},
    MetatileArt{kMetaWall, {kTileBrick, kTileBrick, kTileBrick, kTileBrick}},
    MetatileArt{kMetaCrash, {kTileSpikes, kTileSpikes, kTileSpikes, kTileSpikes}},
    MetatileArt{kMetaCrashTop, {kTileSpikes, kTileSpikes, kTileSky, kTileSky}},
    MetatileArt{kMetaCrashBottom, {kTileSky, kTileSkyDots, kTileSpikes, kTileSpikes}},
    MetatileArt{kMetaCushion, {kTileCushion, kTileCushion, kTileCushion, kTileCushion}},
    MetatileArt{kMetaCushionTop, {kTileCushion, kTileCushion, kTileSky, kTileSky}},
    MetatileArt{kMetaCushionBottom, {kTileSky, kTileSkyDots, kTileCushion, kTileCushion}},
    MetatileArt{kMetaGate, {kTileGateCheck, kTileGateCheck, kTileGateCheck, kTileGateCheck}},
    MetatileArt{kMetaBonusGate, {kTileBonusCheck, kTileBonusCheck, kTileBonusCheck, kTileBonusCheck}},
    MetatileArt{kMetaWallLeftHalf, {kTileBrick, kTileSky, kTileBrick, kTileSkyDots}},
    MetatileArt{kMetaWallRightHalf, {kTileSkyDots, kTileBrick, kTileSky, kTileBrick}},
    MetatileArt{kMetaVentRight, {kTileVentRight, kTileVentRight, kTileVentRight, kTileVentRight}},
    MetatileArt{kMetaVentLeft, {kTileVentLeft, kTileVentLeft, kTileVentLeft, kTileVentLeft}},
    MetatileArt{kMetaMesh, {kTileMesh, kTileMesh, kTileMesh, kTileMesh}},
    MetatileArt{kMetaCloud, {kTileCloudLeft, kTileCloudRight, kTileSky, kTileSkyDots}},
    MetatileArt{kMetaLedge, {kTileSky, kTileSkyDots, kTileLedge, kTileLedge}},
    MetatileArt{kMetaWallWindow, {kTileBrick, kTileBrickWindow, kTileBrickWindow, kTileBrick}},
    MetatileArt{kMetaWallTop, {kTileBrickTop, kTileBrickTop, kTileBrick, kTileBrick}},
};

// ---- The craft: a round pod with a propeller on top and a nozzle below,
// leaning by `lean` degrees (positive to the right).

struct Point {
    double x, y;
};

// With y growing downward, positive degrees turn clockwise as seen on the picture. The mast top
// (12, 1) turned by 90 about (12, 14) has dx = 0 and dy = -13 and lands on (25, 14), to the right
// of the pod.
Point rotate(Point p, Point centre, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    return {centre.x + dx * std::cos(a) - dy * std::sin(a), centre.y + dx * std::sin(a) + dy * std::cos(a)};
}

// Later strokes cover earlier ones, so the pod goes first. The nozzle's disc begins 8.5 from the
// centre and the pod ends at 9.5, so the nozzle overlaps the pod's rim.
void drawCraft(Picture& picture, Point centre, double lean, bool damaged = false) {
    picture.disc(centre.x, centre.y, 9.5, 1, 3);
    picture.disc(centre.x - 3, centre.y - 3, 2.5, 0, 0);  // the window's shine
    // Only the mast, blades and nozzle are turned. The round pod looks the same at any lean, and
    // its shine stays at the upper left.
    const Point mastTop = rotate({centre.x, centre.y - 13}, centre, lean);
    const Point mastFoot = rotate({centre.x, centre.y - 9}, centre, lean);
    picture.line(mastFoot.x, mastFoot.y, mastTop.x, mastTop.y, 3);
    const Point bladeLeft = rotate({centre.x - 7, centre.y - 13}, centre, lean);
    const Point bladeRight = rotate({centre.x + 7, centre.y - 13}, centre, lean);
    picture.line(bladeLeft.x, bladeLeft.y, bladeRight.x, bladeRight.y, 3);
    const Point nozzle = rotate({centre.x, centre.y + 11}, centre, lean);
    picture.disc(nozzle.x, nozzle.y, 2.5, 2, 3);
    // The cracks are placed from the centre without rotation, so they look the same in every
    // damaged frame.
    if (damaged) {
        picture.line(centre.x - 4, centre.y + 1, centre.x + 3, centre.y - 4, 3);
        picture.line(centre.x + 2, centre.y + 2, centre.x + 6, centre.y - 1, 3);
    }
}

void puff(Picture& picture, double x, double y, double radius) { picture.disc(x, y, radius, 1, 2); }

// Every craft frame puts the pod's centre on the entity's position.
SpriteDefinition craftFrame(const Picture& picture, Point centre) {
    // Only the width and height are used; the corner is worked out from the centre below.
    constexpr HitArea kCraftHit{0, 0, 16, 16};
    // Half the box's size is taken off the centre, so the 16 x 16 box sits around the pod: centre
    // (12, 14) gives the corner (4, 6). Both coordinates must be at least 8, as the corner is
    // stored unsigned.
    const HitArea hit{static_cast<std::uint8_t>(centre.x - 8), static_cast<std::uint8_t>(centre.y - 8), kCraftHit.width,
                      kCraftHit.height};
    // The offset is the centre negated, which keeps the pod in place when frames of different
    // sizes follow each other: (-12, -14) for the upright frame, (-20, -16) for the banked one.
    return spriteFrom(picture, -static_cast<int>(centre.x), -static_cast<int>(centre.y), hit, true);
}

// Pictures are sized so each frame streams the chunks the rules expect of it:
// one chunk per non-empty 8 x 16 piece.
SpriteDefinition uprightFrame() {
    // 24 x 32 makes three pieces across and two down, and the pod alone reaches into all six.
    Picture picture(24, 32);
    drawCraft(picture, {12, 14}, 0);
    return craftFrame(picture, {12, 14});
}

// Banking: side thrusters puff a trail along both flanks (thirteen pieces).
SpriteDefinition bankedFrame() {
    // 40 x 48 makes fifteen pieces. The puffs in the bottom row stop at the third column, so the
    // two pieces at the lower right stay empty and thirteen remain. Each puff keeps within one
    // piece's columns; moving one to the right along the bottom could add a piece.
    Picture picture(40, 48);
    drawCraft(picture, {20, 16}, 20);
    for (const Point p :
         {Point{4, 6}, Point{4, 22}, Point{36, 8}, Point{36, 24}, Point{4, 38}, Point{12, 40}, Point{20, 42}}) {
        puff(picture, p.x, p.y, 3.5);
    }
    return craftFrame(picture, {20, 16});
}

// A steep lean: a wider trail (eight pieces).
SpriteDefinition steepFrame() {
    Picture picture(32, 32);
    drawCraft(picture, {16, 14}, 40);
    // One puff lies in each corner piece of the 32 x 32 picture, so all four outer pieces are
    // filled whatever the pod itself covers there.
    for (const Point p : {Point{3, 6}, Point{4, 24}, Point{29, 6}, Point{28, 26}}) puff(picture, p.x, p.y, 3.5);
    return craftFrame(picture, {16, 14});
}

// `width` has to leave room for the turned propeller. At a lean of 90 it lies 13 to the right of
// the centre: x = 16 + 13 = 29 fits a width of 32, while a width of 24 would put it at 25, past
// the edge.
SpriteDefinition spinFrame(double lean, bool stars, int width) {
    Picture picture(width, 32);
    const Point centre{width / 2.0, 14};
    drawCraft(picture, centre, lean, true);
    if (stars) {
        // A star's arms reach 2 pixels from its middle, so each middle lies at least 2 from the
        // picture's edges. The second is measured from the right edge to follow the width.
        for (const Point p : {Point{2, 2}, Point{width - 3.0, 4}, Point{3, 28}}) {
            picture.line(p.x - 2, p.y, p.x + 2, p.y, 3);
            picture.line(p.x, p.y - 2, p.x, p.y + 2, 3);
        }
    }
    return craftFrame(picture, centre);
}

SpriteDefinition climbFrame() {
    Picture picture(24, 32);
    // The negative lean tips the propeller to the left, toward the side where the sparks are
    // drawn.
    drawCraft(picture, {12, 14}, -10);
    picture.line(1, 4, 1, 28, 2);  // sparks where it scrapes the wall
    picture.line(3, 10, 3, 22, 1);
    return craftFrame(picture, {12, 14});
}

// The pod sits at y = 16, two rows lower than in the upright frame, which leaves room above it for
// the marks or the smoke. craftFrame gets the same centre, so the pod still lies on the entity's
// position.
SpriteDefinition gateFrame(bool damaged) {
    Picture picture(24, 32);
    drawCraft(picture, {12, 16}, 0, damaged);
    if (!damaged) {
        picture.line(2, 2, 6, 6, 3);
        picture.line(22, 2, 18, 6, 3);
    } else {
        puff(picture, 5, 3, 2.5);
        puff(picture, 19, 4, 2);
    }
    return craftFrame(picture, {12, 16});
}

// ---- Objects: centred on their position.

Picture sign(std::string_view text) {
    Picture picture(24, 16);
    picture.fillRect(0, 0, 24, 12, 3);
    picture.fillRect(1, 1, 22, 10, 0);
    // Centres the text by counting 4 columns, half a letter, for each character: "GO" starts at 12
    // - 8 - 1 = 3 and "RDY" at 12 - 12 - 1 = -1. The product is unsigned, so three characters are
    // the most that keep the subtraction from wrapping before the cast.
    drawText(picture, static_cast<int>(12 - 4 * text.size()) - 1, 1, text, 3);
    picture.line(11.5, 12, 11.5, 15, 3);
    return picture;
}

// Two black triangles meet at rows 7 and 8, and a smaller light shape is laid over them, leaving
// the black as an outline.
Picture gem(bool twinkle) {
    Picture picture(16, 16);
    // Colour 1 is the light grey of the object palette, 3 the black.
    for (int y = 0; y < 6; ++y) picture.fillRect(7 - y, 2 + y, 2 + 2 * y, 1, 3);
    for (int y = 0; y < 6; ++y) picture.fillRect(2 + y, 8 + y, 12 - 2 * y, 1, 3);
    // Running y from 1 to 4 leaves rows 2 and 7 black: the tip and a belt across the widest part.
    // At y = 4 the light run covers columns 4 to 11 inside the black run from 3 to 12.
    for (int y = 1; y < 5; ++y) picture.fillRect(7 - y + 1, 2 + y, 2 * y, 1, 1);
    for (int y = 0; y < 5; ++y) picture.fillRect(3 + y, 8 + y, 10 - 2 * y, 1, 1);
    if (twinkle) {
        picture.line(13, 0, 13, 4, 3);
        picture.line(11, 2, 15, 2, 3);
    }
    return picture;
}

// The broken picture is a single 8 x 8 fragment in the lower left, not a whole crate with damage;
// kKindBreakablePiece starts on kFrameCrateBroken.
Picture crate(bool broken) {
    Picture picture(16, 16);
    if (broken) {
        picture.fillRect(0, 8, 8, 8, 3);
        picture.fillRect(1, 9, 6, 6, 1);
        picture.line(1, 9, 6, 14, 3);
        return picture;
    }
    picture.fillRect(0, 0, 16, 16, 3);
    picture.fillRect(1, 1, 14, 14, 1);
    picture.line(1, 1, 14, 14, 3);
    picture.line(14, 1, 1, 14, 3);
    return picture;
}

Picture boostArrow(int flicker) {
    Picture picture(16, 16);
    for (int y = 0; y < 8; ++y) picture.fillRect(7 - y, y, 2 + 2 * y, 1, 3);
    picture.fillRect(5, 8, 6, 6, 2);
    // Only these two rows under the arrow change between the two frames, so the outline stays
    // still while the colour flickers.
    picture.fillRect(6, 14, 4, 2, flicker != 0 ? 3 : 1);
    return picture;
}

Picture coinBag(bool shine) {
    Picture picture(16, 16);
    picture.disc(8, 10, 6, 1, 3);
    picture.fillRect(6, 2, 4, 3, 3);
    drawText(picture, 3, 6, "$", 3);
    if (shine) picture.set(12, 6, 0);
    return picture;
}

// The blink recolours the cross alone. Both bars have to use the same colour, since they overlap
// in the middle.
Picture medKit(bool blink) {
    Picture picture(16, 16);
    picture.fillRect(1, 3, 14, 12, 3);
    picture.fillRect(2, 4, 12, 10, 0);
    picture.fillRect(7, 5, 2, 8, blink ? 1 : 3);
    picture.fillRect(4, 8, 8, 2, blink ? 1 : 3);
    picture.fillRect(5, 1, 6, 2, 3);
    return picture;
}

Picture bird(bool tumbling) {
    Picture picture(16, 16);
    picture.disc(8, 9, 4, 2, 3);
    if (tumbling) {
        picture.line(4, 12, 1, 15, 3);
        picture.line(12, 12, 15, 15, 3);
    } else {
        picture.line(4, 8, 0, 4, 3);
        picture.line(12, 8, 15, 4, 3);
    }
    picture.set(10, 8, 0);
    return picture;
}

// `step` moves the feet apart: 0 leaves them straight down at columns 6 and 10, 2 puts them at 4
// and 12. `hit` lightens the body but not the legs.
Picture walker(int step, bool hit) {
    Picture picture(16, 16);
    picture.fillRect(4, 2, 8, 8, hit ? 1 : 3);
    picture.fillRect(6, 4, 2, 2, 0);
    picture.line(6, 10, 6.0 - step, 15, 3);
    picture.line(10, 10, 10.0 + step, 15, 3);
    return picture;
}

Picture mine(bool lit) {
    Picture picture(16, 16);
    picture.disc(8, 8, 5, 2, 3);
    for (const Point p : {Point{8, 1}, Point{8, 15}, Point{1, 8}, Point{15, 8}}) picture.line(8, 8, p.x, p.y, 3);
    // Drawn last because all four spikes start at the centre and would otherwise cross the light.
    picture.disc(8, 8, 1.5, lit ? 0 : 3, lit ? 0 : 3);
    return picture;
}

Picture bubble() {
    Picture picture(16, 16);
    picture.disc(8, 8, 6, 0, 2);
    picture.set(6, 5, 1);
    return picture;
}

Picture balloon() {
    Picture picture(16, 32);
    picture.disc(8, 8, 7, 1, 3);
    picture.line(8, 15, 8, 30, 3);
    return picture;
}

Picture star() {
    Picture picture(16, 16);
    for (int i = 0; i < 5; ++i) {
        // The quarter turn taken off makes the first ray point straight up, as y grows downward.
        // The next, at 72 - 90 = -18 degrees, ends near (14.7, 5.8).
        const double a = i * 2 * std::numbers::pi / 5 - std::numbers::pi / 2;
        picture.line(8, 8, 8 + 7 * std::cos(a), 8 + 7 * std::sin(a), 3);
    }
    picture.disc(8, 8, 2.5, 1, 3);
    return picture;
}

Picture heart(bool big) {
    Picture picture(16, 16);
    // Only the two lobes grow; the tapering lower part, from 14 columns at row 7 to 2 at row 13,
    // is the same in both frames.
    const double r = big ? 3.5 : 2.8;
    picture.disc(5, 6, r, 3, 3);
    picture.disc(11, 6, r, 3, 3);
    for (int y = 0; y < 7; ++y) picture.fillRect(1 + y, 7 + y, 14 - 2 * y, 1, 3);
    picture.set(5, 5, 1);
    return picture;
}

// Size 4 already spans the 8 columns from side to side. At size 6 the level arm runs from -2 to
// 10, past both edges, while the upright one, from 2 to 14, still fits the 16 rows.
Picture spark(int size) {
    Picture picture(8, 16);
    picture.line(4, 8.0 - size, 4, 8.0 + size, 3);
    picture.line(4.0 - size, 8, 4.0 + size, 8, 3);
    picture.set(4, 8, 1);
    return picture;
}

Picture debris() {
    Picture picture(8, 16);
    picture.fillRect(2, 6, 4, 3, 3);
    picture.set(5, 10, 2);
    return picture;
}

// ---- HUD tiles.

constexpr int kHudDigitTile = 246;
constexpr int kGaugeFull = 233;
constexpr int kGaugeEmptyPart = 240;

// The character must be one findLetter knows, because the result is dereferenced at once. The
// callers pass the ten digits, '$', 'T' and 'Q'.
HudTile letterHudTile(char character) { return letterTile(*findLetter(character), 1, 0, 3); }

}  // namespace

std::vector<AirTile> makeTiles() {
    std::vector<AirTile> tiles(kAirTileCount);
    for (int number = 0; number < kAirTileCount; ++number) tiles[static_cast<std::size_t>(number)] = unusedTile(number);
    // Must follow the loop above, which gives every number a placeholder; the drawn tiles then
    // replace theirs.
    for (const TileArt& art : kTileArt) tiles[art.tile] = tileFrom(art.rows);
    return tiles;
}

// Tiles without an entry in kTileArt keep class 0, the same as sky.
std::array<std::uint8_t, kAirTileCount> makeTileClasses() {
    std::array<std::uint8_t, kAirTileCount> classes{};
    for (const TileArt& art : kTileArt) classes[art.tile] = art.tileClass;
    return classes;
}

// The table is four sections of kAirTileCount entries, one per corner, each indexed by metatile.
// The bottom left tile of metatile m is at 2 * kAirTileCount + m. A metatile not listed in
// kMetatileArt keeps tile 0 in all four corners.
std::array<std::uint8_t, kQuadrantEntries> makeQuadrants() {
    std::array<std::uint8_t, kQuadrantEntries> quadrants{};
    for (const MetatileArt& art : kMetatileArt) {
        for (std::size_t corner = 0; corner < art.tiles.size(); ++corner) {
            quadrants[corner * kAirTileCount + art.metatile] = art.tiles[corner];
        }
    }
    return quadrants;
}

// An entry's position is its frame number, and the kind and tilt tables name frames by number.
// Inserting or removing a call in the middle shifts every later frame, so a new picture belongs in
// place of a filler.
std::vector<SpriteDefinition> makeSprites() {
    std::vector<SpriteDefinition> sprites;
    sprites.push_back(uprightFrame());             // 0
    sprites.push_back(bankedFrame());              // 1
    sprites.push_back(steepFrame());               // 2
    sprites.push_back(spinFrame(90, true, 32));    // 3
    sprites.push_back(spinFrame(200, false, 24));  // 4
    sprites.push_back(spinFrame(300, false, 24));  // 5
    sprites.push_back(spinFrame(0, true, 24));     // 6: about to be carried back
    sprites.push_back(gateFrame(false));           // 7
    sprites.push_back(climbFrame());               // 8
    sprites.push_back(uprightFrame());             // 9: level again after the recovery
    sprites.push_back(spriteFrom(numberedBlock(kFrameSpare), -8, -8, kNoHit, true));  // 10
    sprites.push_back(gateFrame(true));                                               // 11
    // Objects take their offset from objectSprite, while the craft frames above bring their own.
    // The hit area is given in picture pixels as left, top, width and height.
    const auto add = [&](const Picture& picture, HitArea hit) { sprites.push_back(objectSprite(picture, hit)); };
    add(sign("RDY"), kNoHit);                      // 12
    add(sign("GO"), kNoHit);                       // 13
    // The two frames of a flickering object share one hit area, so what can be touched does not
    // change with the animation. Broken, tumbling or struck objects get kNoHit.
    add(gem(false), HitArea{2, 2, 12, 12});        // 14
    add(gem(true), HitArea{2, 2, 12, 12});         // 15
    add(crate(false), HitArea{0, 0, 16, 16});      // 16
    add(crate(true), kNoHit);                      // 17
    add(boostArrow(0), HitArea{3, 0, 10, 16});     // 18
    add(boostArrow(1), HitArea{3, 0, 10, 16});     // 19
    add(coinBag(false), HitArea{2, 2, 12, 14});    // 20
    add(coinBag(true), HitArea{2, 2, 12, 14});     // 21
    add(medKit(false), HitArea{1, 3, 14, 12});     // 22
    add(medKit(true), HitArea{1, 3, 14, 12});      // 23
    add(bird(false), HitArea{2, 4, 12, 10});       // 24
    add(bird(true), kNoHit);                       // 25
    add(walker(0, false), HitArea{3, 2, 10, 14});  // 26
    add(walker(2, false), HitArea{3, 2, 10, 14});  // 27
    add(walker(1, true), kNoHit);                  // 28
    add(mine(false), HitArea{3, 3, 10, 10});       // 29
    add(mine(true), HitArea{3, 3, 10, 10});        // 30
    add(bubble(), kNoHit);                         // 31
    add(balloon(), HitArea{1, 1, 14, 14});         // 32
    add(star(), HitArea{2, 2, 12, 12});            // 33
    add(heart(false), HitArea{1, 2, 14, 12});      // 34
    add(heart(true), HitArea{1, 2, 14, 12});       // 35
    add(spark(2), kNoHit);                         // 36
    add(spark(4), kNoHit);                         // 37
    add(spark(6), kNoHit);                         // 38
    add(debris(), kNoHit);                         // 39
    // The calls above fill 0 to 39, so kFrameFirstFiller has to be 40 for each block to show the
    // number of its own position.
    for (int frame = kFrameFirstFiller; frame <= kAirLastFrame; ++frame) add(numberedBlock(frame), kNoHit);
    return sprites;
}

// Built in layers: numbered placeholders first, then the digits, gauge, labels and caps written
// over them. Tile 0 is left out of the first loop, as the gauge loop supplies it.
std::vector<HudTile> makeHudTiles() {
    std::vector<HudTile> tiles(kHudTileCount);
    for (int index = 1; index < kHudTileCount; ++index) tiles[static_cast<std::size_t>(index)] = numberedTile(index);
    for (int digit = 0; digit < 10; ++digit) {
        // The ten digits stand in a row, so a digit's tile is the base plus its value: 7 is tile
        // 253. The last, 255, means kHudTileCount must be at least 256.
        tiles[static_cast<std::size_t>(kHudDigitTile + digit)] = letterHudTile(static_cast<char>('0' + digit));
    }
    // The gauge: 233 full, 240 - t with t of 8 columns filled, and tile 0,
    // which the cells beyond the filled part show, empty.
    tiles[kHudBlank] = HudTile{};
    for (int filled = 0; filled <= 8; ++filled) {
        HudTile tile{};
        for (int column = 0; column < 8; ++column) {
            tile[static_cast<std::size_t>(1 * 8 + column)] = 3;
            tile[static_cast<std::size_t>(6 * 8 + column)] = 3;
            for (int row = 2; row < 6; ++row) {
                // Fills from the left between the two rails in rows 1 and 6. With 3 columns
                // filled, columns 0 to 2 get colour 2, columns 3 to 7 stay 0, and the tile goes to
                // 240 - 3 = 237.
                tile[static_cast<std::size_t>(row * 8 + column)] = column < filled ? 2 : 0;
            }
        }
        tiles[static_cast<std::size_t>(filled == 8 ? kGaugeFull : kGaugeEmptyPart - filled)] = tile;
        if (filled == 0) tiles[0] = tile;
    }
    tiles[kHudLabelPay] = letterHudTile('$');
    tiles[kHudLabelTime] = letterHudTile('T');
    tiles[kHudLabelQuota] = letterHudTile('Q');
    // Each cap is a bar on the side that faces the gauge, column 7 for the left one and column 0
    // for the right. Rows 1 to 6 match the rails, so the frame closes without a gap.
    HudTile capLeft{};
    HudTile capRight{};
    for (int row = 1; row < 7; ++row) {
        capLeft[static_cast<std::size_t>(row * 8 + 7)] = 3;
        capRight[static_cast<std::size_t>(row * 8)] = 3;
    }
    tiles[kHudCapLeft] = capLeft;
    tiles[kHudCapRight] = capRight;
    return tiles;
}

// makeHudColumns refers to these cells by index: the pay digits are 3 to 6, behind their label at
// 2, and the seconds 9 and 10, behind theirs at 8. A cell added or moved here changes those
// indices, so both lists have to be edited together.
HudLine makeHudLine() {
    // The staged columns (makeHudColumns) start as the empty gauge cell.
    return {0,         kHudBlank,      kHudLabelPay, 0, 0, 0, 0, kHudBlank, kHudLabelTime, 0, 0,
            kHudBlank, kHudLabelQuota, kHudCapLeft,  0, 0, 0, 0, 0,         kHudCapRight};
}

// The marker, four pay digits, two seconds digits and the six gauge cells.
std::array<std::uint8_t, kAirHudStagedValues> makeHudColumns() {
    return {0, 3, 4, 5, 6, 9, 10, 13, 14, 15, 16, 17, 18};
}

}  // namespace quorvel::tools::air_bumper_writer
