/*
 * Turns pictures into sprite definitions that hold the image twice: whole on a canvas, and cut
 * into pieces placed around the centre. Colour 0 counts as see-through in both forms. The numbered
 * makers at the end write a number into pixels, so that otherwise meaningless art can be told
 * apart.
 */
#include "tools/synthetic/sprite_art.h"

namespace quorvel::tools {

namespace {

constexpr int kPieceWidth = 8;
constexpr int kPieceHeight = 16;

}  // namespace

SpriteDefinition spriteFrom(const Picture& picture, int originX, int originY, HitArea hit, bool dynamic) {
    SpriteDefinition definition;
    definition.originX = static_cast<std::int8_t>(originX);
    definition.originY = static_cast<std::int8_t>(originY);
    definition.hitX = hit.x;
    definition.hitY = hit.y;
    definition.hitWidth = hit.width;
    definition.hitHeight = hit.height;
    definition.halfWidth = static_cast<std::uint8_t>(picture.width / 2);
    definition.halfHeight = static_cast<std::uint8_t>(picture.height / 2);
    definition.canvas.fill(kCanvasEmpty);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t colour = picture.get(x, y);
            // The canvas has its own row length, so the picture must fit inside its side. Pixels
            // of colour 0 keep the kCanvasEmpty mark from the fill above.
            if (colour != 0) definition.canvas[static_cast<std::size_t>(y * kSpriteCanvasSide + x)] = colour;
        }
    }
    for (int top = 0; top < picture.height; top += kPieceHeight) {
        for (int left = 0; left < picture.width; left += kPieceWidth) {
            SpritePiece piece;
            // Offsets count from the picture's centre: a picture 16 wide gets pieces at -8 and 0.
            piece.x = left - picture.width / 2;
            piece.y = top - picture.height / 2;
            bool empty = true;
            for (int row = 0; row < kPieceHeight; ++row) {
                for (int column = 0; column < kPieceWidth; ++column) {
                    const int y = top + row;
                    // Rows below the picture read as 0, so a height of 24 gives a second row of
                    // pieces whose lower eight rows are blank.
                    const std::uint8_t colour = y < picture.height ? picture.get(left + column, y) : 0;
                    piece.pixels[static_cast<std::size_t>(row * kPieceWidth + column)] = colour;
                    empty = empty && colour == 0;
                }
            }
            // Skipping before the chunk is stored keeps chunk numbers free of gaps.
            if (empty) continue;
            if (dynamic) {
                // The size before the push is the index the new chunk will get, starting at 0.
                piece.chunkIndex = static_cast<std::int32_t>(definition.resource.size());
                definition.resource.push_back(piece.pixels);
            }
            definition.pieces.push_back(piece);
        }
    }
    return definition;
}

SpriteDefinition objectSprite(const Picture& picture, HitArea hit) {
    return spriteFrom(picture, -picture.width / 2, -picture.height / 2, hit, false);
}

SpriteDefinition bankChunkSprite(int chunk) {
    SpriteDefinition definition;
    definition.originX = -kPieceWidth / 2;
    definition.originY = -kPieceHeight / 2;
    definition.halfWidth = kPieceWidth / 2;
    definition.halfHeight = kPieceHeight / 2;
    definition.canvas.fill(kCanvasEmpty);
    SpritePiece piece;
    piece.x = -kPieceWidth / 2;
    piece.y = -kPieceHeight / 2;
    piece.chunkIndex = chunk;
    definition.pieces.push_back(piece);
    return definition;
}

Picture numberedBlock(int number) {
    Picture picture(16, 16);
    picture.fillRect(0, 0, 16, 16, 3);
    picture.fillRect(1, 1, 14, 14, 1);
    for (int bit = 0; bit < 7; ++bit) {
        // Bit 0 is the leftmost mark. Number 5 sets bits 0 and 2, giving marks at x 1 and 5; bit 6
        // ends at x 14, just inside the border.
        if (number >> bit & 1) picture.fillRect(1 + 2 * bit, 7, 2, 2, 3);
    }
    return picture;
}

TileShades numberedTile(int number) {
    TileShades tile{};
    for (int bit = 0; bit < 8; ++bit) {
        // The lowest bit comes first, so 5 reads 2, 1, 2, then five 1s.
        tile[static_cast<std::size_t>(bit)] = static_cast<std::uint8_t>(number >> bit & 1 ? 2 : 1);
    }
    return tile;
}

}  // namespace quorvel::tools
