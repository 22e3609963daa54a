/*
 * Holds a hand-drawn UI font and answers three questions from its one table: which tile a
 * character has, whether a given pixel of it is ink, and what the whole font looks like inside a
 * tile set. findGlyph is the shared lookup behind the first two, and drawFont paints by asking
 * glyphPixel for every pixel. A new character therefore needs only a new table entry with a tile
 * number not yet taken.
 */
#include "tools/ui_font.h"

#include <array>
#include <stdexcept>
#include <string>

namespace quorvel::tools {

namespace {

// Glyphs are drawn 5 x 7 from string pictures, one pixel in from the left
// and top of their tile, so neighbouring letters keep a gap.
constexpr int kGlyphWidth = 5;
// With the margin of one pixel a glyph covers x from 1 to 5 and y from 1 to 7 of its tile;
// glyphPixel applies that shift.
constexpr int kGlyphHeight = 7;

// The tile number is stored with the picture, so the order of the table entries does not affect
// the numbering.
struct GlyphPicture {
    // Compared exactly, so case matters: 'x' is the times sign with its own tile, separate from
    // the letter 'X'.
    char character;
    std::uint8_t tile;
    // Rows run from top to bottom, with '#' for ink. Each must be five characters long, because
    // glyphPixel checks the column against kGlyphWidth and not against the string's length.
    std::array<std::string_view, kGlyphHeight> rows;
};

// clang-format off
constexpr std::array kGlyphs{
    GlyphPicture{'0', 1, {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    GlyphPicture{'1', 2, {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    GlyphPicture{'2', 3, {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    GlyphPicture{'3', 4, {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    GlyphPicture{'4', 5, {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    GlyphPicture{'5', 6, {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    GlyphPicture{'6', 7, {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    GlyphPicture{'7', 8, {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    GlyphPicture{'8', 9, {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    GlyphPicture{'9', 10, {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    GlyphPicture{'A', 11, {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    GlyphPicture{'B', 12, {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    GlyphPicture{'C', 13, {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    GlyphPicture{'D', 14, {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    GlyphPicture{'E', 15, {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    GlyphPicture{'F', 16, {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    GlyphPicture{'G', 17, {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    GlyphPicture{'H', 18, {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    GlyphPicture{'I', 19, {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    GlyphPicture{'J', 20, {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    GlyphPicture{'K', 21, {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    GlyphPicture{'L', 22, {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    GlyphPicture{'M', 23, {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    GlyphPicture{'N', 24, {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    GlyphPicture{'O', 25, {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    GlyphPicture{'P', 26, {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    GlyphPicture{'Q', 27, {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    GlyphPicture{'R', 28, {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    GlyphPicture{'S', 29, {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    GlyphPicture{'T', 30, {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    GlyphPicture{'U', 31, {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    GlyphPicture{'V', 32, {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    GlyphPicture{'W', 33, {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    GlyphPicture{'X', 34, {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    GlyphPicture{'Y', 35, {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    GlyphPicture{'Z', 36, {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    GlyphPicture{'x', kTimesTile, {"     ", "     ", "#   #", " # # ", "  #  ", " # # ", "#   #"}},
    GlyphPicture{'_', kPlaceholderTile, {"     ", "     ", "     ", "     ", "     ", "     ", "#####"}},
    GlyphPicture{'-', 39, {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    GlyphPicture{':', 40, {"     ", "  #  ", "  #  ", "     ", "  #  ", "  #  ", "     "}},
    GlyphPicture{',', 41, {"     ", "     ", "     ", "     ", "  ## ", "   # ", "  #  "}},
    GlyphPicture{'\'', 42, {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
    GlyphPicture{'?', 43, {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    GlyphPicture{'.', kPointTile, {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    GlyphPicture{'/', 45, {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    GlyphPicture{'!', 46, {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    GlyphPicture{'$', kCurrencyTile, {"  #  ", " ####", "# #  ", " ### ", "  # #", "#### ", "  #  "}},
    GlyphPicture{'<', kBackspaceTile, {"     ", "  #  ", " #   ", "#####", " #   ", "  #  ", "     "}},
    GlyphPicture{'>', kEndTile, {"    #", "    #", "  # #", " ## #", "#####", " ##  ", "  #  "}},
    GlyphPicture{'*', kHeartTile, {"     ", " # # ", "#####", "#####", " ### ", "  #  ", "     "}},
};
// clang-format on

const GlyphPicture* findGlyph(char character) {
    // The first match wins, so a character should occur only once. The pointer refers into the
    // constant table and stays valid for the whole run.
    for (const GlyphPicture& glyph : kGlyphs) {
        if (glyph.character == character) return &glyph;
    }
    return nullptr;
}

}  // namespace

std::uint8_t fontTile(char character) {
    // Space has no entry in the table and must be answered before the lookup, which would
    // otherwise end in the exception.
    if (character == ' ') return kBlankTile;
    const GlyphPicture* glyph = findGlyph(character);
    if (glyph == nullptr) throw std::invalid_argument(std::string("no UI glyph for '") + character + "'");
    return glyph->tile;
}

// Gives one tile for each character, in text order. A character without a glyph makes the whole
// call throw, so the caller never gets a shortened result.
std::vector<std::uint8_t> fontTiles(std::string_view text) {
    std::vector<std::uint8_t> tiles;
    for (const char character : text) tiles.push_back(fontTile(character));
    return tiles;
}

// Takes coordinates within the tile, margin included. A character without a glyph, space among
// them, counts as all paper here, whereas fontTile throws for an unknown one.
bool glyphPixel(char character, int x, int y) {
    const GlyphPicture* glyph = findGlyph(character);
    const int column = x - 1;
    const int row = y - 1;
    // These tests must come before the indexing below: x = 0 gives column -1, which would turn
    // into a huge index when cast. For 'L', x = 1 and y = 7 give column 0 of row 6, which is ink.
    if (glyph == nullptr || column < 0 || column >= kGlyphWidth || row < 0 || row >= kGlyphHeight) return false;
    return glyph->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#';
}

void drawFont(UiTileSet& tiles, std::uint8_t ink, std::uint8_t paper) {
    for (int y = 0; y < kUiTileSide; ++y) {
        for (int x = 0; x < kUiTileSide; ++x) {
            // The offset has no tile number in it, so this clears the first tile of the set, which
            // no glyph in the table uses.
            tiles.shades[static_cast<std::size_t>(y * kUiTileSide + x)] = paper;
            for (const GlyphPicture& glyph : kGlyphs) {
                // The tile number picks the block and y and x the pixel inside it, so 'A' starts
                // at 11 * kUiTileBytes. Paper is written as well as ink, which removes whatever
                // the tile held before; tiles without a glyph, apart from the first, keep their
                // content.
                tiles.shades[glyph.tile * kUiTileBytes + static_cast<std::size_t>(y * kUiTileSide + x)] =
                    glyphPixel(glyph.character, x, y) ? ink : paper;
            }
        }
    }
}

}  // namespace quorvel::tools
