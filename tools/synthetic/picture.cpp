/*
 * Draws rectangles, circles, lines and letters into a grid of shades stored row by row. The
 * Picture shapes all end in set, which does the clipping, and a later shape overwrites an earlier
 * one, so callers draw from back to front. letterTile fills a separate tile directly, while
 * drawText goes through fillRect.
 */
#include "tools/synthetic/picture.h"

#include <algorithm>
#include <cmath>

namespace quorvel::tools {

namespace {

constexpr int kCellSide = 8;

}  // namespace

Picture::Picture(int w, int h, std::uint8_t shade)
    : width(w), height(h), pixels(static_cast<std::size_t>(w * h), shade) {}

void Picture::set(int x, int y, std::uint8_t shade) {
    if (x >= 0 && x < width && y >= 0 && y < height) pixels[static_cast<std::size_t>(y * width + x)] = shade;
}

// Unlike set, this has no bounds check: x equal to width would read the next row's first pixel.
std::uint8_t Picture::get(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }

void Picture::fillRect(int x, int y, int w, int h, std::uint8_t shade) {
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) set(column, row, shade);
    }
}

void Picture::fillCircle(int cx, int cy, int radius, std::uint8_t shade) {
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) set(x, y, shade);
        }
    }
}

void Picture::disc(double cx, double cy, double radius, std::uint8_t fill, std::uint8_t edge) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The 0.5 measures from pixel centres. In a 16 x 16 picture, centre (8, 8) with radius
            // 7.5 fills columns 1 to 14, since column 0 is at least 7.52 away.
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d <= radius) set(x, y, d > radius - 1.2 ? edge : fill);
        }
    }
}

void Picture::line(double x0, double y0, double x1, double y1, std::uint8_t shade) {
    // Two samples per pixel along the longer axis leave no gaps. The extra 1 keeps steps above
    // zero, so a line of no length does not divide by zero.
    const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0)) * 2) + 1;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        set(static_cast<int>(std::floor(x0 + (x1 - x0) * t)), static_cast<int>(std::floor(y0 + (y1 - y0) * t)), shade);
    }
}

TileShades letterTile(const Letter& letter, int left, int top, std::uint8_t ink, std::uint8_t paper) {
    TileShades tile{};
    for (int y = 0; y < kCellSide; ++y) {
        for (int x = 0; x < kCellSide; ++x) {
            // With left 1, tile column 0 asks letterInk for column -1.
            tile[static_cast<std::size_t>(y * kCellSide + x)] = letterInk(letter, x - left, y - top) ? ink : paper;
        }
    }
    return tile;
}

void drawText(Picture& picture, int x, int y, std::string_view text, std::uint8_t shade, int scale) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Letter* letter = findLetter(text[i]);
        if (letter == nullptr) continue;
        // The position comes from i, so a skipped character still takes up its cell. At scale 2
        // the third character starts 32 pixels in.
        const int left = x + static_cast<int>(i) * kCellSide * scale;
        for (int row = 0; row < kLetterHeight; ++row) {
            for (int column = 0; column < kLetterWidth; ++column) {
                if (!letterInk(*letter, column, row)) continue;
                picture.fillRect(left + (column + 1) * scale, y + (row + 1) * scale, scale, scale, shade);
            }
        }
    }
}

}  // namespace quorvel::tools
