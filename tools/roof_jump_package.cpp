/*
 * Draws and computes every part of a Roof Jump package from small shapes and number tables, then
 * lays the parts out as bytes in one fixed order. syntheticRoofJumpData gathers font, sprites,
 * levels, kinds, script and HUD, and roofJumpPackageBytes writes them out. The parts refer to each
 * other by number: scripts and kinds name sprite frames, and levels name kinds. An entry moved in
 * one table must therefore be followed in the others. The font has to exist before the HUD tiles
 * and the sprites before the chunk counts, since those are derived from them.
 */
#include "tools/roof_jump_package.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "foundation/package_cursor.h"
#include "foundation/roof_jump/roof_jump_game.h"
#include "tools/package_writer.h"

namespace quorvel::tools {

// The package is Roof Jump's: its records and named numbers throughout.
using namespace roof_jump;

namespace {

// ---- Font: 5 x 7 letters drawn as small pictures, ink shade 3 on shade 0.

struct GlyphPicture {
    char character;
    // Top to bottom, five characters each; '#' is ink and anything else stays shade 0.
    std::array<std::string_view, 7> rows;
};

// The array's size follows from its entries, so a new letter needs only its line here, provided
// roofJumpGlyph knows the character.
constexpr std::array kGlyphPictures{
    GlyphPicture{'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    GlyphPicture{'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    GlyphPicture{'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    GlyphPicture{'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    GlyphPicture{'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    GlyphPicture{'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    GlyphPicture{'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    GlyphPicture{'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    GlyphPicture{'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    GlyphPicture{'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    GlyphPicture{'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    GlyphPicture{'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    GlyphPicture{'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    GlyphPicture{'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    GlyphPicture{'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    GlyphPicture{'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    GlyphPicture{'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    GlyphPicture{'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    GlyphPicture{'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    GlyphPicture{'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    GlyphPicture{'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    GlyphPicture{'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    GlyphPicture{'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    GlyphPicture{'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    GlyphPicture{'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    GlyphPicture{'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    GlyphPicture{'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    GlyphPicture{'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    GlyphPicture{'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    GlyphPicture{'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    GlyphPicture{'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    GlyphPicture{'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    GlyphPicture{'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    GlyphPicture{'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    GlyphPicture{'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    GlyphPicture{'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    GlyphPicture{'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    GlyphPicture{':', {".....", "..#..", "..#..", ".....", "..#..", "..#..", "....."}},
    GlyphPicture{'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
};

// The darkest of the four shades, shared by letters, number bits and the HUD dot.
constexpr std::uint8_t kInk = 3;

// Sets the 5 x 7 letter into an 8 x 8 cell one column from the left, which keeps the bottom row
// and the outer columns blank so that neighbours don't touch. Row 2, column 3 lands at 2 * 8 + 3 +
// 1 = 20.
Glyph drawGlyph(const GlyphPicture& picture) {
    Glyph glyph{};
    for (std::size_t row = 0; row < picture.rows.size(); ++row) {
        for (std::size_t column = 0; column < 5; ++column) {
            if (picture.rows[row][column] == '#') glyph[row * 8 + column + 1] = kInk;
        }
    }
    return glyph;
}

// Glyphs no character reaches still get a picture: a frame around their number's bits.
Glyph unreachableGlyph(int index) {
    Glyph glyph{};
    // One pass draws all four sides: top row, bottom row from 56 on, left column and right column.
    for (int i = 0; i < 8; ++i) {
        glyph[static_cast<std::size_t>(i)] = 2;
        glyph[static_cast<std::size_t>(56 + i)] = 2;
        glyph[static_cast<std::size_t>(i * 8)] = 2;
        glyph[static_cast<std::size_t>(i * 8 + 7)] = 2;
    }
    // Row 3 holds six bits inside the frame, lowest on the left. Index 5 inks cells 25 and 27;
    // bits above the sixth are not shown.
    for (int bit = 0; bit < 6; ++bit) {
        if (index >> bit & 1) glyph[static_cast<std::size_t>(3 * 8 + 1 + bit)] = kInk;
    }
    return glyph;
}

// Works by overwriting: every glyph first gets its numbered frame, then glyph 0 is blanked, then
// the drawn letters replace the frames at their own numbers. Running the letters first would lose
// them.
std::vector<Glyph> makeFont() {
    std::vector<Glyph> font(kGlyphCount);
    for (int index = 0; index < kGlyphCount; ++index) font[static_cast<std::size_t>(index)] = unreachableGlyph(index);
    font[0] = Glyph{};
    for (const GlyphPicture& picture : kGlyphPictures) {
        font[static_cast<std::size_t>(roofJumpGlyph(picture.character))] = drawGlyph(picture);
    }
    return font;
}

// ---- Pictures: colour numbers 0 (transparent) to 3.

struct Picture {
    int width;
    int height;
    // Row by row, width * height entries, all transparent at the start.
    std::vector<std::uint8_t> pixels;

    Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), 0) {}
    // Drops whatever falls outside, so the shapes below may run over an edge without checks of
    // their own.
    void set(int x, int y, std::uint8_t colour) {
        if (x >= 0 && x < width && y >= 0 && y < height) pixels[static_cast<std::size_t>(y * width + x)] = colour;
    }
    // Unlike set, this has no bounds check: the caller has to stay inside the picture.
    [[nodiscard]] std::uint8_t get(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    void rect(int x, int y, int w, int h, std::uint8_t colour) {
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column) set(column, row, colour);
    }
    // Measures from pixel centres, hence the 0.5. With radius 3.6, pixels up to 2.4 from the
    // centre take the fill and those from there to 3.6 the edge colour. Passing the same colour
    // twice gives a plain disc.
    void disc(double cx, double cy, double radius, std::uint8_t fill, std::uint8_t edge) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (d <= radius) set(x, y, d > radius - 1.2 ? edge : fill);
            }
        }
    }
    void line(double x0, double y0, double x1, double y1, std::uint8_t colour) {
        // Two samples per pixel of the longer axis, so the line has no gaps; the + 1 keeps the
        // division below from hitting zero when both ends are the same point. From (8, 12) to (3,
        // 6) this is 6 * 2 + 1 = 13 steps.
        const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0)) * 2) + 1;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            set(static_cast<int>(std::floor(x0 + (x1 - x0) * t)), static_cast<int>(std::floor(y0 + (y1 - y0) * t)),
                colour);
        }
    }
};

struct HitArea {
    std::uint8_t x, y, width, height;
};

// Cuts the picture into 8 x 16 pieces, skipping empty ones; a dynamic frame
// also gets its pixels as resource chunks, one per piece.
SpriteDefinition spriteFrom(const Picture& picture, int originX, int originY, HitArea hit, bool dynamic) {
    // The same picture goes in twice: whole on the canvas, and again as pieces. Both must come
    // from these pixels to agree.
    SpriteDefinition definition;
    definition.originX = static_cast<std::int8_t>(originX);
    definition.originY = static_cast<std::int8_t>(originY);
    definition.hitX = hit.x;
    definition.hitY = hit.y;
    definition.hitWidth = hit.width;
    definition.hitHeight = hit.height;
    definition.halfWidth = static_cast<std::uint8_t>(picture.width / 2);
    definition.halfHeight = static_cast<std::uint8_t>(picture.height / 2);
    // Transparent pixels keep this marker, because the loop below copies only colours other than
    // 0.
    definition.canvas.fill(kCanvasEmpty);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t colour = picture.get(x, y);
            if (colour != 0) definition.canvas[static_cast<std::size_t>(y * kSpriteCanvasSide + x)] = colour;
        }
    }
    for (int top = 0; top < picture.height; top += 16) {
        for (int left = 0; left < picture.width; left += 8) {
            SpritePiece piece;
            // Piece positions count from the picture's middle. A 16 x 32 picture has its pieces at
            // x -8 and 0, y -16 and 0.
            piece.x = left - picture.width / 2;
            piece.y = top - picture.height / 2;
            bool empty = true;
            for (int row = 0; row < 16; ++row) {
                for (int column = 0; column < 8; ++column) {
                    const int y = top + row;
                    // Rows below the picture read as transparent, so a height need not be a
                    // multiple of 16. Columns have no such guard: the width must be a multiple of
                    // 8, or get would read into the next row.
                    const std::uint8_t colour = y < picture.height ? picture.get(left + column, y) : 0;
                    piece.pixels[static_cast<std::size_t>(row * 8 + column)] = colour;
                    empty = empty && colour == 0;
                }
            }
            // Skipped before a chunk is stored, so an empty piece takes no chunk number and the
            // numbers stay consecutive.
            if (empty) continue;
            if (dynamic) {
                // Taken before the push, so it is the very position the pixels are about to get in
                // resource.
                piece.chunkIndex = static_cast<std::int32_t>(definition.resource.size());
                definition.resource.push_back(piece.pixels);
            }
            definition.pieces.push_back(piece);
        }
    }
    return definition;
}

// ---- The figure: a stick figure posed by a few angles (degrees, 0 = upright).

struct Pose {
    double body;  // rotation of the whole figure
    double arms;  // spread of the arms from hanging down (180 = straight up)
    double legs;  // spread of the legs
};

// Works in body coordinates with the origin at the figure's middle and y growing downwards, then
// turns every point by the body angle. Trunk, arms and legs hang from two joints, and the head
// goes on last, over the lines.
Picture drawFigure(const Pose& pose, int height = 32) {
    Picture picture(16, height);
    const double cx = 8.0;
    // Counted from the bottom edge, so a taller picture gains room above the figure: 32 rows put
    // the middle at 16, 48 rows at 32.
    const double cy = height - 16.0;
    const double turn = pose.body * std::numbers::pi / 180.0;
    // Rotates a point about the middle and moves it into the picture. With the body at 180 degrees
    // the head at (0, -10) comes out at (8, 26), upside down.
    const auto place = [&](double x, double y) {
        return std::array<double, 2>{cx + x * std::cos(turn) - y * std::sin(turn),
                                     cy + x * std::sin(turn) + y * std::cos(turn)};
    };
    // The end is found in body coordinates and only then turned, so arm and leg angles stay
    // relative to the body. Angle 0 points down: an arm at 180 runs from the neck at -6 up to -13.
    const auto limb = [&](std::array<double, 2> from, double angle, double length) {
        const double a = angle * std::numbers::pi / 180.0;
        const auto end = place(from[0] + std::sin(a) * length, from[1] + std::cos(a) * length);
        const auto start = place(from[0], from[1]);
        picture.line(start[0], start[1], end[0], end[1], 3);
        picture.line(start[0] + 0.6, start[1], end[0] + 0.6, end[1], 3);
    };
    const std::array<double, 2> neck{0, -6};
    const std::array<double, 2> hip{0, 4};
    // Its length of 10 takes it from the neck at -6 exactly to the hip at 4.
    limb(neck, 0, 10);  // the trunk
    limb(neck, pose.arms, 7);
    limb(neck, -pose.arms, 7);
    limb(hip, pose.legs, 9);
    limb(hip, -pose.legs, 9);
    const auto head = place(0, -10);
    picture.disc(head[0], head[1], 3.6, 1, 3);
    return picture;
}

// One area for all figure frames, however the body is turned.
constexpr HitArea kFigureHit{5, 6, 6, 22};

// Poses of the dynamic frames 0 to 34 that the player shows.
Pose figurePose(int frame) {
    switch (frame) {
        case 0:
            return {0, 15, 10};
        case 1:
            return {0, 35, 25};
        case 5:
            return {0, 60, 35};
        case kFrameFallNeutral:
            return {0, 130, 35};
        case 10:
            return {135, 60, 20};
        case 11:
            return {-25, 150, 15};
        case kFrameFallHeadFirst:
            return {180, 20, 8};
        case kFrameFallDrifting:
            return {20, 120, 30};
        case 14:
            return {0, 160, 45};
        case 15:
            return {135, 90, 20};
        case 16:
            return {-25, 120, 25};
        case kFrameHanging:
            return {0, 172, 12};
        case kFrameSwinging:
            return {30, 172, 30};
        case 20:
            return {90, 90, 40};
        case 21:
            return {70, 100, 50};
        case 22:
            return {60, 70, 60};
        case kFrameLandedBadly:
            return {0, 80, 70};
        case kFrameLanded:
            return {0, 150, 20};
        case kFrameFallUpright:
            return {0, 170, 8};
        default:
            // Ten degrees of body turn per frame number, so no two unlisted frames look alike. A
            // frame number of 17 works out to 0 and 34 to 170.
            return {frame * 10.0 - 170.0, 90, 30};
    }
}

SpriteDefinition figureFrame(int frame) {
    if (frame == kFrameLanded) {
        // Five chunks: a star over the cheering figure.
        Picture picture = drawFigure(figurePose(frame), 48);
        // The star keeps to columns 0 to 7 and rows 0 to 12. The top right piece of the 16 x 48
        // picture thus stays empty and is skipped, which leaves five of six. The diagonals come
        // last, so the lighter shade shows where the strokes cross.
        picture.line(3.5, 2, 3.5, 12, 3);
        picture.line(0, 7, 7, 7, 3);
        picture.line(1, 4, 6, 10, 1);
        picture.line(6, 4, 1, 10, 1);
        // The vertical origin is the full height of the taller picture, as -32 is for a bad
        // landing.
        return spriteFrom(picture, -8, -48, kFigureHit, true);
    }
    // Standing on the ground after a bad landing: drawn above the landing row.
    const int originY = frame == kFrameLandedBadly ? -32 : 0;
    return spriteFrom(drawFigure(figurePose(frame)), -8, originY, kFigureHit, true);
}

// A piece that shows a chunk of whatever the banks hold (the landed figure).
SpriteDefinition bankPieceFrame(int chunk) {
    // Holds one 8 x 16 piece with a chunk number but no pixels of its own: canvas and resource
    // stay empty, so this frame counts as having 0 chunks.
    SpriteDefinition definition;
    definition.originX = -4;
    definition.originY = -8;
    definition.halfWidth = 4;
    definition.halfHeight = 8;
    definition.canvas.fill(kCanvasEmpty);
    SpritePiece piece;
    piece.x = -4;
    piece.y = -8;
    piece.chunkIndex = chunk;
    definition.pieces.push_back(piece);
    return definition;
}

// ---- Objects: centred on their position.

SpriteDefinition objectFrame(const Picture& picture, HitArea hit) {
    // Not dynamic: the pixels travel in the pieces alone and no chunk is stored.
    return spriteFrom(picture, -picture.width / 2, -picture.height / 2, hit, false);
}

// A cross with arms of the given size around (4, 8). At size 6 the horizontal arm would run from
// -2 to 10, and set trims it to the 8 columns; the vertical one fits from 2 to 14.
Picture sparkle(int size) {
    Picture picture(8, 16);
    picture.line(4, 8.0 - size, 4, 8.0 + size, 3);
    picture.line(4.0 - size, 8, 4.0 + size, 8, 3);
    picture.set(4, 8, 1);
    return picture;
}

// The string is the same in both forms; only what hangs above it changes, from a disc to three
// shreds that meet at (8, 12).
Picture balloon(bool popped) {
    Picture picture(16, 32);
    if (popped) {
        picture.line(8, 12, 3, 6, 3);
        picture.line(8, 12, 13, 6, 3);
        picture.line(8, 12, 8, 3, 3);
    } else {
        picture.disc(8, 8, 7.5, 1, 3);
        // A transparent pixel inside the disc, so the background shows through as a glint.
        picture.set(5, 5, 0);
    }
    picture.line(8, 16, 9, 31, 3);
    return picture;
}

Picture awning(int shake, bool torn) {
    Picture picture(32, 16);
    for (int x = 0; x < 32; ++x) {
        // How far a column hangs down. Torn cloth drops by 6 or 2 in a pattern of seven columns.
        // Whole cloth moves by one pixel at most: shake 0 leaves it flat, while an odd shake
        // lowers half of every 16 columns, and shakes 1 and 3 differ in which half.
        const int sag = torn ? (x % 7 < 3 ? 6 : 2) : ((x + shake) % 16 < 8 ? 0 : shake % 2);
        const std::uint8_t stripe = (x / 4) % 2 == 0 ? 3 : 1;
        // The limit of 16 is the picture's height. In torn cloth the last two of each seven
        // columns are written as 0 and become gaps.
        for (int y = sag; y < 6 + sag && y < 16; ++y) picture.set(x, y, torn && x % 7 >= 5 ? 0 : stripe);
    }
    // Drawn after the cloth, so the top row stays solid even where the cloth sags away from it or
    // has a gap.
    picture.rect(0, 0, 32, 1, 3);
    return picture;
}

// The upper end is fixed at column 4 and swing moves only the lower one. The knot follows by half:
// swing 3 puts its left edge at 3 + 1 = 4. A snapped rope is the same drawing cut to 12 rows.
Picture rope(int swing, bool snapped) {
    Picture picture(8, 32);
    const int length = snapped ? 12 : 30;
    picture.line(4, 0, 4.0 + swing, length, 3);
    picture.rect(3 + swing / 2, length - 1, 3, 2, 3);
    return picture;
}

Picture flowerPot(bool broken, int bloom) {
    Picture picture(16, 16);
    // Shards replace the whole drawing, so bloom has no effect on a broken pot.
    if (broken) {
        picture.rect(1, 12, 4, 3, 3);
        picture.rect(7, 13, 3, 2, 3);
        picture.rect(12, 11, 3, 4, 3);
        return picture;
    }
    picture.rect(3, 8, 10, 7, 3);
    picture.rect(4, 9, 8, 5, 1);
    // A larger bloom lowers the flower, as y grows downwards: its middle sits at row 4 or 5, which
    // makes the two idle frames nod.
    picture.disc(8, 4.0 + bloom, 3.5, 1, 3);
    return picture;
}

Picture plane(int propeller, bool stunned) {
    Picture picture(32, 16);
    picture.rect(4, 6, 24, 5, 3);
    picture.rect(5, 7, 22, 3, 1);
    picture.rect(12, 3, 6, 11, 3);
    picture.rect(26, 2, 4, 6, 3);
    // The value shortens the blade from both ends: 0 spans rows 4 to 12 and 3 spans rows 7 to 9.
    // Switching between the two looks like turning.
    picture.line(1, 4.0 + propeller, 1, 12.0 - propeller, 3);
    if (stunned) picture.disc(16, 3, 2.5, 1, 3);
    return picture;
}

// Fill and edge share shade 1, so the three overlapping discs merge into one shape without inner
// outlines.
Picture cloud() {
    Picture picture(32, 16);
    picture.disc(9, 10, 6, 1, 1);
    picture.disc(18, 7, 7, 1, 1);
    picture.disc(25, 11, 5, 1, 1);
    return picture;
}

Picture balcony(bool used) {
    Picture picture(32, 16);
    picture.rect(0, 12, 32, 4, 3);
    picture.rect(0, 2, 32, 2, 3);
    // Posts two pixels wide, every five columns. The last begins at 31 and set trims it to one
    // column. A used balcony differs only in the lighter shade of its posts.
    for (int x = 1; x < 32; x += 5) picture.rect(x, 4, 2, 8, used ? 1 : 3);
    return picture;
}

// Three discs from large to small, each covering the middle of the one before. Ring 1 shrinks the
// inner disc from 3.5 to 2.5.
Picture target(int ring) {
    Picture picture(16, 16);
    picture.disc(8, 8, 7.5, 3, 3);
    picture.disc(8, 8, 5.5, 1, 1);
    picture.disc(8, 8, 3.5 - ring, 3, 3);
    return picture;
}

Picture numberedBlock(int number) {
    Picture picture(16, 16);
    picture.rect(0, 0, 16, 16, 3);
    picture.rect(1, 1, 14, 14, 1);
    // Seven marks side by side, lowest bit on the left, fill the block's inner width from 1 to 14.
    // Number 59 sets bits 0, 1, 3, 4 and 5, so marks start at 1, 3, 7, 9 and 11.
    for (int bit = 0; bit < 7; ++bit) {
        if (number >> bit & 1) picture.rect(1 + 2 * bit, 7, 2, 2, 3);
    }
    return picture;
}

// A frame's number is its position in this list, and scripts and kinds use these numbers. Adding
// or dropping a line in the middle shifts all later frames; replace a picture in place instead.
std::vector<SpriteDefinition> makeSprites() {
    std::vector<SpriteDefinition> sprites;
    for (int frame = 0; frame < kRoofDynamicFrameCount; ++frame) {
        if (frame >= 30 && frame <= 32) {
            // Frames 30, 31 and 32 show chunks 2, 3 and 4. In the landed figure's five chunks the
            // star is 0, so these are the right middle piece and the two lower ones.
            sprites.push_back(bankPieceFrame(frame - 28));
        } else {
            sprites.push_back(figureFrame(frame));
        }
    }
    // Besides plain decoration, the popped, torn, snapped, broken, stunned and used forms take
    // this too, so a spent object has no area left to hit.
    constexpr HitArea kNoHit{0, 0, 0, 0};
    const auto add = [&](const Picture& picture, HitArea hit) { sprites.push_back(objectFrame(picture, hit)); };
    add(sparkle(2), kNoHit);                          // 35
    add(sparkle(4), kNoHit);                          // 36
    add(sparkle(6), kNoHit);                          // 37
    add(balloon(false), HitArea{2, 0, 12, 14});       // 38
    // The same picture as frame 38, kept so that the number 39 is filled.
    add(balloon(false), HitArea{2, 0, 12, 14});       // 39
    add(balloon(true), kNoHit);                       // 40
    add(awning(0, false), HitArea{0, 0, 32, 6});      // 41
    add(awning(1, false), HitArea{0, 0, 32, 6});      // 42
    add(awning(3, false), HitArea{0, 0, 32, 6});      // 43
    add(awning(0, true), kNoHit);                     // 44
    add(rope(0, false), HitArea{0, 8, 8, 24});        // 45
    add(rope(3, false), HitArea{0, 8, 8, 24});        // 46
    add(rope(0, true), kNoHit);                       // 47
    add(flowerPot(false, 0), HitArea{3, 2, 10, 12});  // 48
    add(flowerPot(false, 1), HitArea{3, 2, 10, 12});  // 49
    add(flowerPot(true, 0), kNoHit);                  // 50
    add(plane(0, false), HitArea{2, 4, 28, 8});       // 51
    add(plane(3, false), HitArea{2, 4, 28, 8});       // 52
    add(plane(1, true), kNoHit);                      // 53
    add(cloud(), kNoHit);                             // 54
    add(sparkle(3), kNoHit);                          // 55: a flying shoe
    add(flowerPot(true, 0), kNoHit);                  // 56
    add(sparkle(5), kNoHit);                          // 57
    add(sparkle(1), kNoHit);                          // 58
    add(numberedBlock(59), kNoHit);                   // 59
    add(balcony(false), HitArea{0, 0, 32, 10});       // 60
    add(balcony(true), kNoHit);                       // 61
    add(target(0), HitArea{5, 4, 6, 8});              // 62
    add(target(1), HitArea{5, 4, 6, 8});              // 63
    // Fills the remaining numbers with blocks that show their own frame number, so a wrong frame
    // can be read off the screen.
    for (int frame = 64; frame <= kRoofLastFrame; ++frame) add(numberedBlock(frame), kNoHit);
    return sprites;
}

// ---- Script: a small assembler over the command table.

struct ScriptBuilder {
    // Starts with one placeholder, so the first real command has index 1 and no script begins at
    // 0.
    std::vector<AnimationCommand> commands{AnimationCommand{}};
    // A root that is not set below stays 0 and points at the placeholder.
    std::vector<std::int32_t> roots = std::vector<std::int32_t>(kRoofScriptRoots, 0);

    // The index the next command will get; used for roots and as a jump target.
    [[nodiscard]] std::int32_t here() const { return static_cast<std::int32_t>(commands.size()); }
    // Call it before the script's first command, since it records the place where that command
    // will go.
    void root(int index) { roots[static_cast<std::size_t>(index)] = here(); }
    // A command that goes on with the next one in the table.
    void step(std::int32_t type, std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0) {
        // here() is read before the push, when it is still this command's own index, so + 1 names
        // the one after it.
        commands.push_back(AnimationCommand{type, a, b, c, here() + 1});
    }
    // A command that ends the script; its next index is never used.
    void last(std::int32_t type, std::int32_t a = 0) { commands.push_back(AnimationCommand{type, a, 0, 0, 0}); }
    // The target is stored both as the operand and as the next index, so the two agree.
    void jump(std::int32_t target) { commands.push_back(AnimationCommand{kCommandJump, target, 0, 0, target}); }
    // The duration set here stays in force afterwards. A loop further on that wants another pace
    // has to set its own first.
    void wait(std::int32_t ticks) {
        step(kCommandDuration, ticks);
        step(kCommandWait);
    }
    // `count` times: the body, then a wait of the current duration.
    template <class Body>
    void loop(std::int32_t count, Body body) {
        // The body should only add commands that go on to the next one; last or jump inside it
        // would leave the loop.
        step(kCommandLoopStart, count);
        body();
        step(kCommandLoop);
    }
};

// Appends the scripts one after another to a single table. Each must finish with last or jump,
// because a plain step at the end would run on into the script that follows.
void makeScript(RoofJumpData& data) {
    ScriptBuilder s;
    s.root(kRootWalkIn);
    s.step(kCommandFrame, 1);
    // The loop waits this long after each move, so 16 moves of 16 cover 256 units in 16 ticks.
    s.step(kCommandDuration, 1);
    s.loop(16, [&] { s.step(kCommandMoveX, 16); });
    s.step(kCommandFrame, 0);
    s.last(kCommandState, 4);

    s.root(kRootJump);
    s.step(kCommandFrame, 5);
    s.wait(8);
    s.step(kCommandStunt);
    s.last(kCommandState, 5);

    s.root(kRootWalkLeft);
    s.step(kCommandClearFlip);
    s.step(kCommandMoveX, -16);
    s.last(kCommandEnd);

    s.root(kRootWalkRight);
    s.step(kCommandSetFlip);
    s.step(kCommandMoveX, 16);
    s.last(kCommandEnd);

    // The four posture changes differ only in root and frame: one in-between picture for 4 ticks,
    // then the end.
    const auto postureChange = [&](int root, int frame) {
        s.root(root);
        s.step(kCommandFrame, frame);
        s.wait(4);
        s.last(kCommandEnd);
    };
    postureChange(kRootToNeutralFromHeadFirst, 10);
    postureChange(kRootToUpright, 11);
    postureChange(kRootToHeadFirst, 15);
    postureChange(kRootToNeutralFromUpright, 16);

    s.root(kRootObstacleIdle);
    // Taken right after the root, so it equals the root's index and the jump repeats the whole
    // script. The pot nods for good, 40 ticks a round.
    const std::int32_t sway = s.here();
    s.step(kCommandFrame, 48);
    s.wait(20);
    s.step(kCommandFrame, 49);
    s.wait(20);
    s.jump(sway);

    s.root(kRootObstacleBroken);
    s.step(kCommandFrame, 50);
    s.last(kCommandEnd);

    s.root(kRootObstacleHit);
    s.step(kCommandFrame, 50);
    s.step(kCommandDuration, 1);
    // Falls 20 * 32 = 640 units in 20 ticks and is then removed.
    s.loop(20, [&] { s.step(kCommandMoveY, 32); });
    s.last(kCommandRemove);

    s.root(kRootKnockOut);
    s.step(kCommandFrame, 20);
    s.last(kCommandState, 24);

    s.root(kRootRopeIdle);
    const std::int32_t dangle = s.here();
    s.step(kCommandFrame, 45);
    s.wait(16);
    s.step(kCommandFrame, 46);
    s.wait(16);
    s.jump(dangle);

    s.root(kRootAwningShake);
    s.step(kCommandFrame, 42);
    s.wait(3);
    s.step(kCommandFrame, 43);
    s.wait(3);
    // Back to the still awning as the last step, so the cloth does not stay in a shaken frame.
    s.step(kCommandFrame, 41);
    s.last(kCommandEnd);

    s.root(kRootBounce);
    s.step(kCommandFrame, 14);
    s.wait(6);
    s.last(kCommandState, 5);

    s.root(kRootPlaneFlight);
    const std::int32_t flight = s.here();
    s.step(kCommandFrame, 51);
    s.wait(4);
    s.step(kCommandFrame, 52);
    s.wait(4);
    s.jump(flight);

    s.root(kRootPlayerSwing);
    // No frame is set, so the player keeps the picture shown before. The 30 ticks match the rope's
    // own swing script; change both together.
    s.wait(30);
    s.last(kCommandEnd);

    s.root(kRootRopeSwing);
    s.step(kCommandFrame, 46);
    s.wait(30);
    s.step(kCommandFrame, 45);
    s.last(kCommandEnd);

    s.root(kRootRopeSnap);
    s.step(kCommandFrame, 47);
    s.step(kCommandDuration, 1);
    s.loop(40, [&] { s.step(kCommandMoveY, 48); });
    s.last(kCommandRemove);

    s.root(kRootCrash);
    s.step(kCommandEffect, 4);
    s.step(kCommandFrame, 21);
    // Two pictures of 60 ticks each, 120 in all, come before state 29.
    s.wait(60);
    s.step(kCommandFrame, 22);
    s.wait(60);
    s.last(kCommandState, 29);

    s.root(kRootFirstEffect);
    // Frames 35 to 37 are sparkles of size 2, 4 and 6, so the effect grows for 9 ticks and
    // disappears.
    s.step(kCommandFrame, 35);
    s.wait(3);
    s.step(kCommandFrame, 36);
    s.wait(3);
    s.step(kCommandFrame, 37);
    s.wait(3);
    s.last(kCommandRemove);

    // The first body piece flies up, rests, and runs the result countdown.
    s.root(kRootFirstEffect + 1);
    s.step(kCommandDuration, 2);
    // Rises by 12 * 32 = 384 units in 24 ticks; with the rest of 30 ticks, state 29 follows after
    // 54.
    s.loop(12, [&] { s.step(kCommandMoveY, -32); });
    s.wait(30);
    s.last(kCommandState, 29);

    s.root(kRootFirstEffect + 2);
    s.step(kCommandDuration, 2);
    // Eight flips are an even number, so the piece ends facing as it began, 128 units higher.
    s.loop(8, [&] {
        s.step(kCommandMoveY, -16);
        s.step(kCommandToggleFlip);
    });
    s.last(kCommandEnd);

    s.root(kRootFirstEffect + 3);
    const std::int32_t twinkle = s.here();
    s.step(kCommandFrame, 57);
    s.wait(8);
    s.step(kCommandFrame, 58);
    s.wait(8);
    s.jump(twinkle);

    s.root(kRootFirstEffect + 4);
    // Two toggles bring back the visibility the object had before, whichever it was. A single one
    // would leave it changed.
    s.step(kCommandToggleHidden);
    s.wait(10);
    s.step(kCommandToggleHidden);
    s.last(kCommandEnd);

    // Commands and roots are handed over together, since the roots are indices into exactly this
    // table.
    data.script = s.commands;
    data.scriptRoots = s.roots;
}

// ---- Kinds.

EntityKind kind(int frame, int attributes, int state, int collisionClass,
                std::array<std::int32_t, kKindParameterCount> parameters = {}) {
    // Parameters that a row leaves out are zeros.
    return EntityKind{frame, attributes, state, collisionClass, parameters};
}

// Carried by every kind that makeLevel places; effects and body pieces go without the rearm flag.
constexpr int kPlaced = kAttributeRearmPlacement | kAttributeFreeOffScreen;
constexpr int kPlayerHoldTime = 120;

// A kind's number is its position here, which the level pattern and makeLevel use, so rows must
// keep their order. The first value of each row is a frame from makeSprites: kind 1 starts with
// 38, the whole balloon.
std::vector<EntityKind> makeKinds() {
    return {
        kind(0, 0, 1, kNoCollision, {0xF0, kPostureNeutral, 0, kPlayerHoldTime, 0, 0, 0}),  // 0 player
        kind(38, kPlaced, 10, 1),                                                           // 1 balloon
        kind(48, kPlaced, 9, kNoCollision),                                                 // 2 flower pot
        kind(41, kPlaced, 12, 0),                                                           // 3 awning
        kind(35, kAttributeFreeOffScreen, 18, kNoCollision),                                // 4 sparkle
        kind(51, kPlaced, 14, 4, {0xF0, 0, 0x40, 0, 0, 0, 0}),                              // 5 plane
        kind(45, kPlaced, 13, 3),                                                           // 6 rope
        kind(59, kPlaced, 21, kNoCollision),                                                // 7 twinkle
        kind(60, kPlaced, 17, 5),                                                           // 8 balcony
        kind(55, 0, 19, kNoCollision),                                                      // 9 body pieces
        kind(30, 0, 20, kNoCollision),                                                      // 10
        kind(31, 0, 20, kNoCollision),                                                      // 11
        kind(32, 0, 20, kNoCollision),                                                      // 12
        kind(56, 0, 22, kNoCollision),                                                      // 13
        kind(62, kPlaced, 0, 6),                                                            // 14 target
        kind(54, 0, 23, kNoCollision, {0x00, 0x1A, 0, 0, 0x00, 0x1A, 1}),                   // 15 clouds
    };
}

// ---- Levels: a tall building face, objects placed from a few parameters.

struct LevelShape {
    int height;
    // Includes the target, which takes one of these places.
    int placements;
    int obstacleHits;
};

constexpr std::array<LevelShape, kRoofLevelCount> kLevelShapes{LevelShape{1888, 36, 4}, LevelShape{2048, 40, 4},
                                                               LevelShape{2208, 44, 3}, LevelShape{2400, 46, 3}};

constexpr int kRoofRow = 53;     // where the figure's feet stand after the walk-in
constexpr int kWallRight = 148;  // the building face ends here; sky beyond

// Picks each pixel's shade from a chain of tests where the first match wins. The street is tested
// before the right-hand sky, so the sidewalk spans the full width, while the building stops at
// kWallRight.
std::vector<std::uint8_t> makeBackground(int height) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(height) * kLevelWidth, 0);
    const auto set = [&](int x, int y, std::uint8_t shade) {
        rows[static_cast<std::size_t>(y * kLevelWidth + x)] = shade;
    };
    const int street = height - 22;  // a sidewalk just above the landing row
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < kLevelWidth; ++x) {
            std::uint8_t shade = 0;
            if (y < kRoofRow) {
                // The streaks slant: row 0 has them at x 0, 37, 74 and so on, and each row down
                // moves them two columns left.
                shade = (y < 12 && (x + 2 * y) % 37 == 0) ? 1 : 0;  // a few streaks of sky
            } else if (y >= street) {
                // A dark kerb line on the first row, then a checkerboard of tiles 8 wide and 4
                // high.
                shade = y == street ? 3 : ((x / 8 + y / 4) % 2 == 0 ? 2 : 1);
            } else if (x >= kWallRight) {
                shade = x == kWallRight ? 3 : 0;
            } else if (y < kRoofRow + 3) {
                shade = 3;  // the parapet
            } else {
                // Storeys are 48 rows high, counted from the roof row. The parapet hides the first
                // dividing line, so the first one seen is at row 53 + 48 = 101.
                const int storey = (y - kRoofRow) % 48;
                const int bay = x % 24;
                // A window takes columns 4 to 17 of every 24 and rows 12 to 35 of every storey.
                // The wall's 148 columns hold six per storey, and the topmost begin at row 65.
                const bool window = storey >= 12 && storey < 36 && bay >= 4 && bay < 18;
                // Only the window's left and top edges are dark, the rest of the pane is shade 2
                // and the wall shade 1.
                shade = storey == 0 ? 2 : window ? (bay == 4 || storey == 12 ? 3 : 2) : 1;
            }
            set(x, y, shade);
        }
    }
    return rows;
}

constexpr int kPlacementTop = 170;  // pixels: the first object row
constexpr int kPlacementBottomGap = 140;

// One object kind per position in a repeating pattern, each with its column
// offset from the fall line in pixels. Only balconies lie on the fall line.
struct PatternEntry {
    // Index into the table from makeKinds.
    int kind;
    int offsetX;
};

constexpr std::array kPattern{
    PatternEntry{8, 0},    // balcony
    PatternEntry{3, 48},   // awning
    PatternEntry{8, 6},    // balcony
    PatternEntry{2, 78},   // flower pot
    PatternEntry{1, 64},   // balloon
    PatternEntry{8, -4},   // balcony
    PatternEntry{6, 56},   // rope
    PatternEntry{5, 112},  // plane, flying in from the right
    PatternEntry{7, -26},  // twinkle
};

// Spreads the placements evenly down the building, with one target halfway through the list and
// the repeating pattern everywhere else. Rows grow with the index, so the list comes out sorted
// from top to bottom.
RoofLevel makeLevel(const LevelShape& shape) {
    RoofLevel level;
    level.height = shape.height;
    level.seconds = kMaxLevelSeconds;
    level.obstacleHits = shape.obstacleHits;
    level.background = makeBackground(shape.height);
    // Height left between the first object row and the free stretch at the bottom: 1888 - 140 -
    // 170 = 1578 in the first level.
    const int span = shape.height - kPlacementBottomGap - kPlacementTop;
    const int targetIndex = shape.placements / 2;
    int objects = 0;
    for (int index = 0; index < shape.placements; ++index) {
        // Multiplies before dividing, so rounding does not add up down the building. With 36
        // placements index 1 lands on row 170 + 43 = 213, and index 35 on 1704.
        const int row = kPlacementTop + span * index / shape.placements;
        Placement placement;
        // The target takes the place of the pattern's entry at this index; that entry is left out,
        // not moved on.
        if (index == targetIndex) {
            placement.kind = 14;
            placement.x = kFallLineX + kTargetOffsetX;
        } else {
            const PatternEntry& entry = kPattern[static_cast<std::size_t>(index % kPattern.size())];
            placement.kind = entry.kind;
            // Offsets are in pixels and positions in sixteenths of one, so the awning's 48 becomes
            // 768. kFallLineX is in sixteenths already.
            placement.x = kFallLineX + 16 * entry.offsetX;
        }
        placement.y = row * 16;
        // Flower pots, planes and twinkles are placed but not counted. Each round of nine entries
        // has six counted ones, which makes 24 in the first level's 36 places; there the target
        // replaces a balcony, so the total stays the same.
        const bool counted = placement.kind == 1 || placement.kind == 3 || placement.kind == 6 || placement.kind == 8 ||
                             placement.kind == 14;
        objects += counted ? 1 : 0;
        level.placements.push_back(placement);
    }
    level.objects = objects;
    return level;
}

// ---- HUD tiles.

constexpr int kHudDigitTile = 246;
constexpr int kHudBarFull = 120;
constexpr int kHudDotTile = 110;
// The three labels borrow the font's letters P, T and H.
constexpr int kHudPayLabel = 111;
constexpr int kHudTimeLabel = 112;
constexpr int kHudHeightLabel = 113;

// Copies pixel for pixel, which relies on a tile having room for a whole glyph.
HudTile glyphTile(const Glyph& glyph) {
    HudTile tile{};
    std::copy(glyph.begin(), glyph.end(), tile.begin());
    return tile;
}

// Tiles the HUD never shows still say which they are: their number's bits.
HudTile numberedTile(int number) {
    HudTile tile{};
    // Uses the top row only, lowest bit on the left: 2 for a set bit, 1 for a clear one. Number 5
    // reads 2, 1, 2 and then 1 five times.
    for (int bit = 0; bit < 8; ++bit) {
        tile[static_cast<std::size_t>(bit)] = static_cast<std::uint8_t>(number >> bit & 1 ? 2 : 1);
    }
    return tile;
}

// Gives every tile its number first and then overwrites the ones the HUD shows, so the order of
// the steps matters. The font must already hold its letters.
std::vector<HudTile> makeHudTiles(const std::vector<Glyph>& font) {
    std::vector<HudTile> tiles(kHudTileCount);
    for (int index = 1; index < kHudTileCount; ++index) tiles[static_cast<std::size_t>(index)] = numberedTile(index);
    // Tile 0 is the blank that fills the gaps in the HUD line.
    tiles[0] = HudTile{};
    for (int digit = 0; digit < 10; ++digit) {
        tiles[static_cast<std::size_t>(kHudDigitTile + digit)] =
            glyphTile(font[static_cast<std::size_t>(roofJumpGlyph(static_cast<char>('0' + digit)))]);
    }
    // The height bar: 120 full, 121 to 126 filled by 6 down to 1 columns.
    for (int filled = 1; filled <= 8; ++filled) {
        HudTile tile{};
        // Rows 0 and 7 stay blank, so the bar is six pixels high.
        for (int row = 1; row < 7; ++row) {
            for (int column = 0; column < filled; ++column) tile[static_cast<std::size_t>(row * 8 + column)] = 3;
        }
        // One filled column gives 126 and six give 121. Seven and eight both come to 120, and the
        // check below stores only eight, so the full tile has no gap at its right edge.
        const int number = filled >= 7 ? kHudBarFull : 127 - filled;
        if (filled != 7) tiles[static_cast<std::size_t>(number)] = tile;
    }
    HudTile dot{};
    // Two pixels side by side near the bottom of the tile, as a decimal point sits.
    dot[6 * 8 + 3] = kInk;
    dot[6 * 8 + 4] = kInk;
    tiles[kHudDotTile] = dot;
    tiles[kHudPayLabel] = glyphTile(font[static_cast<std::size_t>(roofJumpGlyph('P'))]);
    tiles[kHudTimeLabel] = glyphTile(font[static_cast<std::size_t>(roofJumpGlyph('T'))]);
    tiles[kHudHeightLabel] = glyphTile(font[static_cast<std::size_t>(roofJumpGlyph('H'))]);
    return tiles;
}

}  // namespace

// Puts the whole package together in memory, with nothing random in it, so each call gives the
// same data.
RoofJumpData syntheticRoofJumpData() {
    RoofJumpData data;
    data.image.resize(kTitleImageBytes);
    for (std::size_t index = 0; index < data.image.size(); ++index) {
        const std::size_t x = index % 160;
        const std::size_t y = index / 160;
        // Blocks of 20 x 18 pixels run through the four shades along the diagonals. At x 45, y 40
        // the sum is 2 + 2, which wraps to shade 0.
        data.image[index] = static_cast<std::uint8_t>((x / 20 + y / 18) % 4);
    }
    data.font = makeFont();
    data.sprites = makeSprites();
    for (const LevelShape& shape : kLevelShapes) data.levels.push_back(makeLevel(shape));
    data.kinds = makeKinds();
    makeScript(data);
    data.hudTiles = makeHudTiles(data.font);
    // Twenty columns: the labels and the dot stand at 2, 5, 9 and 13, and the others are blank.
    data.hudLine = {0, 0, kHudPayLabel,    0, 0, kHudDotTile, 0, 0, 0, kHudTimeLabel, 0,
                    0, 0, kHudHeightLabel, 0, 0, 0,           0, 0, 0};
    // Leaves out columns 2, 5, 9 and 13, where the line above has its labels and dot.
    data.hudColumns = {0, 3, 4, 6, 7, 10, 11, 14, 15, 16, 17, 18, 19};
    data.cloudSteps = {-32, -16, -20, -25, -40, -32, -16, -20};
    for (int frame = 0; frame < kRoofDynamicFrameCount; ++frame) {
        // Counted from the finished sprites, so the numbers cannot drift from the drawings: 5 for
        // the landed figure, 0 for frames 30 to 32.
        data.chunkCounts[static_cast<std::size_t>(frame)] =
            static_cast<std::uint8_t>(data.sprites[static_cast<std::size_t>(frame)].resource.size());
    }
    return data;
}

// Writes the parts one after another without names or tags, so the order and width of each write
// are the format itself. A change here needs the same change where the package is read.
std::vector<std::uint8_t> roofJumpPackageBytes(const RoofJumpData& data) {
    PackageWriter writer;
    writer.bytes.reserve(kRoofJumpPackage.maximumSize);
    writer.magic(kRoofJumpPackage.magic);
    writer.append(data.image);
    for (const Glyph& glyph : data.font) writer.append(glyph);
    for (const SpriteDefinition& definition : data.sprites) writeSpriteDefinition(writer, definition);
    for (const RoofLevel& level : data.levels) {
        // Height and placement count go ahead of the background and the placements, which have no
        // length of their own in the bytes.
        writer.u16(static_cast<std::uint16_t>(level.height));
        writer.u16(static_cast<std::uint16_t>(level.objects));
        writer.u16(static_cast<std::uint16_t>(level.seconds));
        writer.u16(static_cast<std::uint16_t>(level.obstacleHits));
        writer.u16(static_cast<std::uint16_t>(level.placements.size()));
        writer.append(level.background);
        for (const Placement& placement : level.placements) {
            writer.u8(static_cast<std::uint8_t>(placement.kind));
            writer.u16(static_cast<std::uint16_t>(placement.x));
            // Stays unsigned for a reason: the lowest object of the tallest level is at row 2214,
            // and 2214 * 16 = 35424 is more than a signed 16-bit value holds.
            writer.u16(static_cast<std::uint16_t>(placement.y));
        }
    }
    for (const EntityKind& entry : data.kinds) {
        // Four leading values and then the parameters, one byte each, so only the low 8 bits of a
        // value are kept.
        for (const std::int32_t value : {entry.frame, entry.attributes, entry.initialState, entry.collisionClass}) {
            writer.u8(static_cast<std::uint8_t>(value));
        }
        for (const std::int32_t value : entry.parameters) writer.u8(static_cast<std::uint8_t>(value));
    }
    writer.u16(static_cast<std::uint16_t>(data.scriptRoots.size()));
    // The placeholder at index 0 is not written and not counted.
    writer.u16(static_cast<std::uint16_t>(data.script.size() - 1));
    for (const std::int32_t root : data.scriptRoots) writer.u16(static_cast<std::uint16_t>(root));
    // Begins after the placeholder, yet roots and next indices still count it, so the first
    // command written is number 1.
    for (std::size_t index = 1; index < data.script.size(); ++index) {
        const AnimationCommand& command = data.script[index];
        writer.u8(static_cast<std::uint8_t>(command.type));
        // Operands are signed because moves go both ways, such as -32 for a rise. With type and
        // next index a command takes 9 bytes.
        writer.s16(static_cast<std::int16_t>(command.a));
        writer.s16(static_cast<std::int16_t>(command.b));
        writer.s16(static_cast<std::int16_t>(command.c));
        writer.u16(static_cast<std::uint16_t>(command.next));
    }
    for (const HudTile& tile : data.hudTiles) writer.append(tile);
    writer.append(data.hudLine);
    writer.append(data.hudColumns);
    // Signed, as every step is negative.
    for (const std::int8_t step : data.cloudSteps) writer.s8(step);
    writer.append(data.chunkCounts);
    // Chunk pixels come at the very end, after the counts per frame.
    writeSpriteResources(writer, data.sprites, kRoofJumpSprites.dynamicDefinitions);
    return writer.bytes;
}

// The name returned is a view of the package constant, not of anything local, so it stays valid
// after the call.
std::string_view writeRoofJumpPackage(const std::filesystem::path& directory) {
    writePackageFile(directory / kRoofJumpPackage.fileName, roofJumpPackageBytes(syntheticRoofJumpData()));
    return kRoofJumpPackage.fileName;
}

}  // namespace quorvel::tools
