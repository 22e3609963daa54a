#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/synthetic/alphabet.h"

namespace quorvel::tools {

// A picture of shades 0 to 3, drawn procedurally and then cut into tiles or
// sprite pieces (where shade 0 is transparent). Pixels drawn outside it are
// dropped, so a shape may overhang its edge.
struct Picture {
    int width;
    int height;
    std::vector<std::uint8_t> pixels;  // row by row, row 0 at the top

    Picture(int w, int h, std::uint8_t shade = 0);

    void set(int x, int y, std::uint8_t shade);
    [[nodiscard]] std::uint8_t get(int x, int y) const;
    void fillRect(int x, int y, int w, int h, std::uint8_t shade);
    // Every pixel within `radius` of the pixel (cx, cy).
    void fillCircle(int cx, int cy, int radius, std::uint8_t shade);
    // Every pixel whose centre lies within `radius` of the point (cx, cy);
    // the outer ring, about a pixel wide, takes `edge`.
    void disc(double cx, double cy, double radius, std::uint8_t fill, std::uint8_t edge);
    // From point to point in half-pixel steps.
    void line(double x0, double y0, double x1, double y1, std::uint8_t shade);
};

// An 8 x 8 tile of shades 0 to 3: a glyph, a HUD tile or a UI tile.
using TileShades = std::array<std::uint8_t, 64>;

// The letter in ink on paper, `left` pixels in from the tile's left edge and
// `top` pixels down from its top.
[[nodiscard]] TileShades letterTile(const Letter& letter, int left, int top, std::uint8_t ink, std::uint8_t paper = 0);

// Text in the alphabet at (x, y): each letter in an 8 x 8 cell one pixel in
// from the cell's left and top, each of its pixels a square of `scale`.
// Characters the alphabet lacks leave their cell untouched.
void drawText(Picture& picture, int x, int y, std::string_view text, std::uint8_t shade, int scale = 1);

}  // namespace quorvel::tools
