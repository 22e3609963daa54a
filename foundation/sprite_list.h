#pragma once

#include <array>
#include <cstdint>

#include "foundation/frame_image.h"
#include "foundation/sprite_definition.h"

namespace quorvel {

inline constexpr int kSpriteSlotCount = 40;
inline constexpr int kSpritesPerRow = 10;
inline constexpr int kSlotOffsetX = 8;   // a slot's x is screen x + 8
inline constexpr int kSlotOffsetY = 16;  // a slot's y is screen y + 16
inline constexpr int kSlotLimitX = 167;  // the last slot x a piece is placed at
inline constexpr int kSlotLimitY = 151;
inline constexpr int kChunksPerTransferStep = 4;
inline constexpr std::uint8_t kObjectPalette0 = 0xC4;
inline constexpr std::uint8_t kObjectPalette1 = 0xE0;

// One object of the handheld's object layer.
struct SpriteSlot {
    std::uint8_t used = 0;
    std::int32_t x = 0;  // screen x + 8, 0 to 167 when used
    std::int32_t y = 0;  // screen y + 16, 0 to 151 when used
    std::uint32_t attributes = 0;
    SpriteChunk pixels{};  // 16 rows of 8 colour numbers, copied at emission
};

struct SpriteList {
    std::array<SpriteSlot, kSpriteSlotCount> slots{};
    std::int32_t next = 0;  // slot the next piece goes to
    std::int32_t step = 1;  // +1 fills upward from slot 0, -1 downward from slot 39
    std::uint8_t full = 0;
};

// Empties the list for a build in the given direction.
void resetSpriteList(SpriteList& list, std::int32_t step);

// Only the position and the full flag of resetSpriteList; the slots keep what
// they held. For a game that is ticked but never shown.
inline void restartSpriteList(SpriteList& list, std::int32_t step) {
    list.step = step;
    list.next = step > 0 ? 0 : kSpriteSlotCount - 1;
    list.full = 0;
}

// Two banks of shared chunks; emission reads the active one, uploads fill the other.
struct ResourceBanks {
    std::array<std::array<SpriteChunk, kResourceBankChunks>, 2> banks{};
    std::int32_t active = 0;
};

// Clears both banks, makes bank 0 active and copies the whole resource of the
// player's starting frame into bank 0 from chunk 0.
void resetResourceBanks(ResourceBanks& banks, const SpriteDefinition& startingFrame);

// One chunk-transfer step of a transfer with `remaining` chunks still to copy:
// up to four chunks into the inactive bank, which becomes active after the last.
void uploadResourceChunks(ResourceBanks& banks, const SpriteDefinition& definition, int remaining);

// The culling window, in screen pixels from the playfield's top left corner:
// a definition placed at (x, y) is outside when its origin lies more than
// kCullMargin right of the screen or below the playfield, or its whole extent
// more than kCullMargin left of or above them.
inline constexpr int kCullMargin = 16;
inline constexpr int kCullRight = kFrameWidth + kCullMargin;      // 176
inline constexpr int kCullBottom = kPlayfieldRows + kCullMargin;  // 152

[[nodiscard]] inline bool insideCullingWindow(const SpriteDefinition& definition, int x, int y) {
    const int left = x + definition.originX;
    const int top = y + definition.originY;
    return left <= kCullRight && left >= -kCullMargin - 2 * definition.halfWidth && top <= kCullBottom &&
           top >= -kCullMargin - 2 * definition.halfHeight;
}

// The placement rule of emission: `place(slotIndex, x, y, piece)` for every
// piece that lands on the screen, in order, and the list's position and full
// flag moved on as emission moves them.
template <class Place>
void placeSpritePieces(SpriteList& list, const SpriteDefinition& definition, int x, int y,
                       std::uint32_t entityAttributes, Place&& place) {
    if (list.full || !insideCullingWindow(definition, x, y)) return;
    const int centreX = x + definition.originX + definition.halfWidth + kSlotOffsetX;
    const int centreY = y + definition.originY + definition.halfHeight + kSlotOffsetY;
    for (const SpritePiece& piece : definition.pieces) {
        // Flipping mirrors the piece about the centre; positions wrap as bytes.
        const int px = ((entityAttributes & kAttributeFlipX ? 248 - piece.x : piece.x) + centreX) & 0xFF;
        if (px > kSlotLimitX) continue;
        const int py = ((entityAttributes & kAttributeFlipY ? 240 - piece.y : piece.y) + centreY) & 0xFF;
        if (py > kSlotLimitY) continue;
        if (static_cast<std::uint32_t>(list.next) < kSpriteSlotCount) place(list.next, px, py, piece);
        // The position moves even past the last slot, so a downward fill
        // becomes full once it has passed below slot 0.
        list.next += list.step;
    }
    list.full = static_cast<std::uint32_t>(list.next) >= kSpriteSlotCount ? 1 : 0;
}

// Places the pieces of one definition at screen position (x, y), flipped and
// put behind the background by the entity's attribute bits 0x20, 0x40 and 0x80;
// nothing when it lies outside the culling window. Pieces with a chunk index
// take their pixels from `banks` when given.
void emitSpritePieces(SpriteList& list, const SpriteDefinition& definition, int x, int y,
                      std::uint32_t entityAttributes, const ResourceBanks* banks);

// Emission without the slots: the list's position and full flag move exactly
// as emitSpritePieces moves them, and no slot is written. For a game that is
// ticked but never shown.
inline void advanceSpritePieces(SpriteList& list, const SpriteDefinition& definition, int x, int y,
                                std::uint32_t entityAttributes) {
    placeSpritePieces(list, definition, x, y, entityAttributes, [](std::int32_t, int, int, const SpritePiece&) {});
}

// Per pixel: 2 where object palette 1 drew it, 1 for palette 0, untouched elsewhere.
using PaletteOwnerMap = std::array<std::uint8_t, kFrameWidth * kFrameHeight>;

// Draws the list onto the playfield rows with the handheld's rules: ten
// objects a row in slot order, lower x first, colour 0 transparent, objects
// behind a non-zero background. Row 135 is drawn only left of finalRowLimit.
void composeSpriteList(const SpriteList& list, FrameImage& frame, int finalRowLimit, PaletteOwnerMap* paletteOwner);

}  // namespace quorvel
