#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>

#include "foundation/roof_jump/roof_jump_data.h"
#include "tools/synthetic/alphabet.h"
#include "tools/synthetic/picture.h"
#include "tools/synthetic/sprite_art.h"
#include "tools/synthetic/ui_makers.h"

namespace quorvel::tools {
namespace {

// A row of another width would be read past its end.
TEST(Alphabet, DrawsEveryLetterOnFiveBySevenPixelsOfInkAndPaper) {
    for (const Letter& letter : alphabet()) {
        for (const std::string_view row : letter.rows) {
            EXPECT_EQ(row.size(), static_cast<std::size_t>(kLetterWidth)) << letter.character;
            EXPECT_EQ(row.find_first_not_of("# "), std::string_view::npos) << letter.character;
        }
    }
}

// Both fonts number their glyphs alike: a letter whose number strayed would
// be missing from the stunt font, or would overwrite the UI's sparks and
// decoration tiles, which start at tile 56.
TEST(Alphabet, NumbersEachLetterOnceInTheStuntFontsOrder) {
    std::set<char> characters;
    std::set<int> glyphs;
    for (const Letter& letter : alphabet()) {
        EXPECT_TRUE(characters.insert(letter.character).second) << letter.character;
        EXPECT_TRUE(glyphs.insert(letter.glyph).second) << letter.character;
        EXPECT_GT(letter.glyph, 0) << "glyph 0 is the blank";
        EXPECT_LT(letter.glyph, ui_writer::kFirstSparkTile) << letter.character;
    }
    for (const char character : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-:!")) {
        const Letter* letter = findLetter(character);
        ASSERT_NE(letter, nullptr) << character;
        EXPECT_EQ(letter->glyph, roof_jump::roofJumpGlyph(character)) << character;
    }
}

// Each font places its letters by its own offsets: the stunt font one
// column in on the top row, the UI tile sets one pixel in both ways.
TEST(LetterTile, PlacesTheLetterByItsOffsetsInkOnPaper) {
    const Letter& q = *findLetter('Q');
    for (const auto& [left, top] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{3, 0}}) {
        const TileShades tile = letterTile(q, left, top, 3, 1);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const std::uint8_t expected = letterInk(q, x - left, y - top) ? 3 : 1;
                EXPECT_EQ(tile[static_cast<std::size_t>(y * 8 + x)], expected)
                    << left << "," << top << ": " << x << "," << y;
            }
        }
    }
}

// Text lands one pixel in from its cell's left and top, scaled whole.
TEST(DrawText, PlacesEachLetterInItsCellAndScalesItsPixels) {
    Picture picture(40, 20, 1);
    drawText(picture, 2, 3, "T~L", 3, 1);
    drawText(picture, 2, 11, "L", 2, 2);
    const Letter& t = *findLetter('T');
    const Letter& l = *findLetter('L');
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            std::uint8_t expected = 1;
            if (y >= 3 && y < 11) {
                if (letterInk(t, x - 3, y - 4)) expected = 3;
                if (letterInk(l, x - 19, y - 4)) expected = 3;  // the third cell; '~' leaves its own blank
            }
            if (letterInk(l, (x - 2) / 2 - 1, (y - 11) / 2 - 1) && x >= 4 && y >= 13) expected = 2;
            EXPECT_EQ(picture.get(x, y), expected) << x << "," << y;
        }
    }
}

// Pieces of 8 x 16 around the centre; empty ones are left out, and only a
// dynamic frame carries chunks, one per piece and in piece order.
TEST(SpriteFrom, CutsNonEmptyPiecesAndGivesDynamicFramesTheirChunks) {
    Picture picture(16, 24);
    picture.set(0, 0, 3);    // top left piece
    picture.set(15, 20, 2);  // bottom right piece, in the rows below the picture's end
    const SpriteDefinition still = spriteFrom(picture, -8, -12, HitArea{1, 2, 3, 4}, false);
    const SpriteDefinition moving = spriteFrom(picture, -8, -12, kNoHit, true);

    ASSERT_EQ(still.pieces.size(), 2u);
    EXPECT_EQ(still.pieces[0].x, -8);
    EXPECT_EQ(still.pieces[0].y, -12);
    EXPECT_EQ(still.pieces[0].pixels[0], 3);
    EXPECT_EQ(still.pieces[1].x, 0);
    EXPECT_EQ(still.pieces[1].y, 4);
    EXPECT_EQ(still.pieces[1].pixels[4 * 8 + 7], 2);
    EXPECT_EQ(still.pieces[1].chunkIndex, -1);
    EXPECT_TRUE(still.resource.empty());
    EXPECT_EQ(still.halfWidth, 8);
    EXPECT_EQ(still.halfHeight, 12);
    EXPECT_EQ(still.hitHeight, 4);
    EXPECT_EQ(still.canvas[20 * kSpriteCanvasSide + 15], 2);
    EXPECT_EQ(still.canvas[1], kCanvasEmpty);

    ASSERT_EQ(moving.resource.size(), moving.pieces.size());
    for (std::size_t piece = 0; piece < moving.pieces.size(); ++piece) {
        EXPECT_EQ(moving.pieces[piece].chunkIndex, static_cast<int>(piece));
        EXPECT_EQ(moving.resource[piece], moving.pieces[piece].pixels);
    }
}

TEST(SpriteArt, ObjectSpritesAreCentredAndBankSpritesShowOneChunk) {
    const SpriteDefinition object = objectSprite(Picture(32, 16, 1), kNoHit);
    EXPECT_EQ(object.originX, -16);
    EXPECT_EQ(object.originY, -8);
    EXPECT_EQ(object.pieces.size(), 4u);

    const SpriteDefinition shown = bankChunkSprite(3);
    ASSERT_EQ(shown.pieces.size(), 1u);
    EXPECT_EQ(shown.pieces[0].chunkIndex, 3);
    EXPECT_TRUE(shown.resource.empty()) << "its pixels come from the banks";
}

// Filler frames and tiles must tell apart every number they stand for.
TEST(SpriteArt, NumberedBlocksAndTilesDifferForEveryNumber) {
    std::set<std::array<std::uint8_t, 16 * 16>> blocks;
    for (int number = 0; number < 128; ++number) {
        const Picture block = numberedBlock(number);
        ASSERT_EQ(block.pixels.size(), 16u * 16u);
        std::array<std::uint8_t, 16 * 16> pixels{};
        std::copy(block.pixels.begin(), block.pixels.end(), pixels.begin());
        blocks.insert(pixels);
    }
    EXPECT_EQ(blocks.size(), 128u);
    std::set<TileShades> tiles;
    for (int number = 0; number < 256; ++number) tiles.insert(numberedTile(number));
    EXPECT_EQ(tiles.size(), 256u);
}

}  // namespace
}  // namespace quorvel::tools
