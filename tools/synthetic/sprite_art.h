#pragma once

#include <cstdint>

#include "foundation/sprite_definition.h"
#include "tools/synthetic/picture.h"

namespace quorvel::tools {

// The contact box of a frame, in pixels from its top-left corner.
struct HitArea {
    std::uint8_t x, y, width, height;
};

inline constexpr HitArea kNoHit{0, 0, 0, 0};

// Cuts the picture into 8 x 16 pieces around its centre, skipping empty
// ones; a dynamic frame also carries each piece's pixels as a resource
// chunk, one per piece, in piece order.
[[nodiscard]] SpriteDefinition spriteFrom(const Picture& picture, int originX, int originY, HitArea hit, bool dynamic);

// A frame with pixels of its own (no chunks), centred on its entity's
// position.
[[nodiscard]] SpriteDefinition objectSprite(const Picture& picture, HitArea hit);

// A frame of one 8 x 16 piece that shows chunk `chunk` of whatever the
// banks hold, with no pixels of its own.
[[nodiscard]] SpriteDefinition bankChunkSprite(int chunk);

// A 16 x 16 block that spells the low seven bits of `number` in its pixels,
// for frames no rule cares about: a test that meets one can tell which it is.
[[nodiscard]] Picture numberedBlock(int number);

// A tile whose top row spells the bits of `number` in shades 1 and 2.
[[nodiscard]] TileShades numberedTile(int number);

}  // namespace quorvel::tools
