#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/frame_image.h"

// The 8 x 8 font every stunt draws its texts with (it lives in quorvel.dat)
// and the text drawer they share.
namespace quorvel {

inline constexpr int kGlyphCount = 52;
inline constexpr int kGlyphBytes = 64;  // 8 rows of 8 shades
inline constexpr int kGlyphSide = 8;

using Glyph = std::array<std::uint8_t, kGlyphBytes>;

// Which glyph a character draws; every character without one draws glyph 0, a blank.
using GlyphMap = int (*)(char character);

// The map of every stunt's drawer: space, digits, capitals and '-'.
[[nodiscard]] int stuntGlyph(char character);

// Draws `text` from (x, y) on, 8 pixels a character and no line wrap. Glyph
// pixels are written as they are, shade 0 included, so text is opaque; only
// pixels inside the frame are written, so text may start off its edges.
void drawStuntText(FrameImage& frame, const std::vector<Glyph>& font, GlyphMap glyphOf, int x, int y,
                   std::string_view text);

}  // namespace quorvel
