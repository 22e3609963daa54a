/*
 * Maps characters to glyph numbers and copies the glyphs into a frame, looking each character up
 * through the map the caller passes in.
 */
#include "foundation/stunt_text.h"

#include "foundation/checked_access.h"

namespace quorvel {

int stuntGlyph(char character) {
    // '0' to '9' take glyphs 1 to 10, so '7' gives 8; 'A' to 'Z' take 11 to 36.
    if (character >= '0' && character <= '9') return 1 + (character - '0');
    if (character >= 'A' && character <= 'Z') return 11 + (character - 'A');
    if (character == '-') return 39;
    return 0;
}

void drawStuntText(FrameImage& frame, const std::vector<Glyph>& font, GlyphMap glyphOf, int x, int y,
                   std::string_view text) {
    for (const char character : text) {
        const Glyph& glyph = checkedAt(font, glyphOf(character));
        for (int row = 0; row < kGlyphSide; ++row) {
            for (int column = 0; column < kGlyphSide; ++column) {
                const int px = x + column;
                const int py = y + row;
                // Clipped pixel by pixel: a character at x = -3 still shows its columns 3 to 7.
                if (px < 0 || px >= kFrameWidth || py < 0 || py >= kFrameHeight) continue;
                frame.at(px, py) = glyph[static_cast<std::size_t>(row * kGlyphSide + column)];
            }
        }
        x += kGlyphSide;
    }
}

}  // namespace quorvel
