/*
 * Decodes sprite records from a package and faults on values outside their limits. Reads are
 * sequential, so their order is the record layout and cannot be changed alone. The sprite block
 * must be read before the resource section, because readSpriteResources fills in definitions and
 * pieces that already exist. Canvases are checked in a separate pass.
 */
#include "foundation/sprite_definition.h"

#include <algorithm>

#include "foundation/checked_access.h"

namespace quorvel {

void readSpritePieces(PackageCursor& cursor, SpriteDefinition& definition) {
    const int pieceCount = cursor.readU8();
    // Checked before the allocation: 40 pieces pass, 41 fault.
    if (pieceCount > kMaxSpritePieces) throwPackageFault(kInvalidPieceCountText);
    definition.pieces.assign(static_cast<std::size_t>(pieceCount), SpritePiece{});
    for (SpritePiece& piece : definition.pieces) {
        piece.x = cursor.readS8();
        piece.y = cursor.readS8();
        piece.attributes = cursor.readU8();
        cursor.readBytes(piece.pixels);
        if (!allShades(piece.pixels)) throwPackageFault(kInvalidSpriteColourText);
    }
}

SpriteDefinition readSpriteDefinition(PackageCursor& cursor) {
    SpriteDefinition definition;
    definition.originX = cursor.readS8();
    definition.originY = cursor.readS8();
    definition.hitX = cursor.readU8();
    definition.hitY = cursor.readU8();
    definition.hitWidth = cursor.readU8();
    definition.hitHeight = cursor.readU8();
    definition.halfWidth = cursor.readU8();
    definition.halfHeight = cursor.readU8();
    cursor.readBytes(definition.canvas);
    readSpritePieces(cursor, definition);
    return definition;
}

std::vector<SpriteDefinition> readSpriteBlock(PackageCursor& cursor, int count) {
    std::vector<SpriteDefinition> definitions;
    definitions.reserve(static_cast<std::size_t>(count));
    // The position in the vector is the definition number, which the resource section relies on.
    for (int i = 0; i < count; ++i) definitions.push_back(readSpriteDefinition(cursor));
    return definitions;
}

// Each entry is a chunk count, the chunks, then one index byte per piece. No piece count is stored
// here, so the number of bytes read depends on the pieces from the sprite block.
void readSpriteResources(PackageCursor& cursor, std::vector<SpriteDefinition>& definitions, int dynamicCount,
                         int chunkMaximum) {
    for (int d = 0; d < dynamicCount; ++d) {
        SpriteDefinition& definition = checkedAt(definitions, d);
        const int chunkCount = cursor.readU8();
        if (chunkCount > chunkMaximum) throwPackageFault(kResourceExceedsBufferText);
        definition.resource.assign(static_cast<std::size_t>(chunkCount), SpriteChunk{});
        for (SpriteChunk& chunk : definition.resource) {
            cursor.readBytes(chunk);
            if (!allShades(chunk)) throwPackageFault(kInvalidResourceColourText);
        }
        for (SpritePiece& piece : definition.pieces) {
            // With 3 chunks and a maximum of 8, index 2 passes and 3 faults. With no chunks, 7
            // passes and 8 faults.
            const int index = cursor.readU8();
            // A frame without chunks of its own may still name any bank chunk.
            if ((chunkCount != 0 && index >= chunkCount) || index >= chunkMaximum)
                throwPackageFault(kInvalidResourcePieceText);
            piece.chunkIndex = index;
        }
    }
}

// The fault text is passed in because each package reports a bad canvas in its own words.
void checkSpriteCanvases(const std::vector<SpriteDefinition>& definitions, std::string_view faultText) {
    for (const SpriteDefinition& definition : definitions) {
        const bool valid = std::all_of(definition.canvas.begin(), definition.canvas.end(),
                                       [](std::uint8_t value) { return value <= kLastShade || value == kCanvasEmpty; });
        if (!valid) throwPackageFault(faultText);
    }
}

}  // namespace quorvel
