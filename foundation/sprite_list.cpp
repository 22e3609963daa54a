/*
 * Builds the 40-slot object layer and draws it over a frame that already holds the background. A
 * build resets the list, emits definitions into slots and then composes them row by row. Pixel
 * chunks for dynamic frames sit in two banks: uploads fill the inactive one while emission reads
 * the active one. Emission copies the pixels, so a later bank switch does not alter slots already
 * filled.
 */
#include "foundation/sprite_list.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/checked_access.h"

namespace quorvel {

void resetSpriteList(SpriteList& list, std::int32_t step) {
    // Clearing the flag is enough, since composing skips unused slots whatever else they hold.
    for (SpriteSlot& slot : list.slots) slot.used = 0;
    restartSpriteList(list, step);
}

void resetResourceBanks(ResourceBanks& banks, const SpriteDefinition& startingFrame) {
    // A bank has a fixed size, so the copy below would run past it without this check.
    if (startingFrame.resource.size() > kResourceBankChunks) {
        throwPackageFault(kResourceExceedsBufferText);
    }
    banks = ResourceBanks{};
    std::copy(startingFrame.resource.begin(), startingFrame.resource.end(), banks.banks[0].begin());
}

// Progress is kept by the caller through remaining. A resource of 10 chunks takes calls with 10, 6
// and 2, which copy chunks 0 to 3, 4 to 7 and 8 to 9.
void uploadResourceChunks(ResourceBanks& banks, const SpriteDefinition& definition, int remaining) {
    const int chunks = static_cast<int>(definition.resource.size());
    if (remaining <= 0 || chunks > kResourceBankChunks || chunks - remaining < 0) {
        throw std::runtime_error("Invalid sprite resource progress.");
    }
    const int first = chunks - remaining;
    auto& inactive = banks.banks[static_cast<std::size_t>(1 - banks.active)];
    const int count = std::min(remaining, kChunksPerTransferStep);
    for (int i = first; i < first + count; ++i) {
        inactive[static_cast<std::size_t>(i)] = definition.resource[static_cast<std::size_t>(i)];
    }
    // Switching only after the last chunk keeps emission from reading a half-filled bank.
    if (remaining <= kChunksPerTransferStep) banks.active = 1 - banks.active;
}

void emitSpritePieces(SpriteList& list, const SpriteDefinition& definition, int x, int y,
                      std::uint32_t entityAttributes, const ResourceBanks* banks) {
    placeSpritePieces(list, definition, x, y, entityAttributes,
                      [&](std::int32_t index, int px, int py, const SpritePiece& piece) {
                          SpriteSlot& slot = list.slots[static_cast<std::size_t>(index)];
                          slot.used = 1;
                          slot.x = px;
                          slot.y = py;
                          // The two flip bits and the behind bit combine by exclusive or, so a
                          // flipped piece in a flipped entity is drawn unflipped. The palette bit
                          // comes from the piece alone.
                          slot.attributes = piece.attributes ^ (entityAttributes & 0xE0);
                          slot.pixels = banks != nullptr && piece.chunkIndex >= 0
                                            ? checkedAt(checkedAt(banks->banks, banks->active), piece.chunkIndex)
                                            : piece.pixels;
                      });
}

void composeSpriteList(const SpriteList& list, FrameImage& frame, int finalRowLimit, PaletteOwnerMap* paletteOwner) {
    // The unsigned comparison also rejects negative limits, which turn into very large values.
    if (static_cast<unsigned>(finalRowLimit) > static_cast<unsigned>(kFrameWidth)) {
        throw std::runtime_error("Invalid final-row object limit");
    }
    for (int row = 0; row < kPlayfieldRows; ++row) {
        // The ten-per-row selection happens in slot order before the x sort:
        // a later slot is dropped even when it would be drawn in front.
        std::array<const SpriteSlot*, kSpritesPerRow> candidates{};
        int candidateCount = 0;
        for (const SpriteSlot& slot : list.slots) {
            if (candidateCount == kSpritesPerRow) break;
            // A slot with y 16 covers rows 0 to 15. Its x is not considered, so an object that
            // shows no pixel still uses one of the row's ten places.
            if (slot.used && slot.y - kSlotOffsetY <= row && row < slot.y) candidates[candidateCount++] = &slot;
        }
        if (candidateCount == 0) continue;
        // A stable sort keeps slot order for equal x, so the lower slot is drawn in front.
        std::stable_sort(candidates.begin(), candidates.begin() + candidateCount,
                         [](const SpriteSlot* a, const SpriteSlot* b) { return a->x < b->x; });
        const int columns = row == kPlayfieldRows - 1 ? finalRowLimit : kFrameWidth;
        for (int column = 0; column < columns; ++column) {
            for (int i = 0; i < candidateCount; ++i) {
                const SpriteSlot& slot = *candidates[static_cast<std::size_t>(i)];
                // A slot with x 8 covers columns 0 to 7. The row selection already keeps b within
                // 0 to 15.
                const int a = column + kSlotOffsetX - slot.x;
                if (a < 0 || a > 7) continue;
                const int b = row + kSlotOffsetY - slot.y;
                const int pixelRow = slot.attributes & kAttributeFlipY ? 15 - b : b;
                const int pixelColumn = slot.attributes & kAttributeFlipX ? 7 - a : a;
                const int colour = slot.pixels[static_cast<std::size_t>(pixelRow * 8 + pixelColumn)];
                if (colour == 0) continue;
                // At most one object writes each pixel, so the value tested here is still the
                // background's.
                std::uint8_t& pixel = frame.at(column, row);
                // The first opaque object decides the pixel even when the
                // background hides it, so it also masks the objects below.
                if (!(slot.attributes & kAttributeBehindBackground && pixel != 0)) {
                    const bool palette1 = (slot.attributes & kAttributePalette1) != 0;
                    // A palette packs one shade per two bits. For 0xC4, colour 1 gives shade 1,
                    // colour 2 gives 0 and colour 3 gives 3.
                    pixel =
                        static_cast<std::uint8_t>(((palette1 ? kObjectPalette1 : kObjectPalette0) >> (2 * colour)) & 3);
                    if (paletteOwner != nullptr) {
                        (*paletteOwner)[static_cast<std::size_t>(row * kFrameWidth + column)] = palette1 ? 2 : 1;
                    }
                }
                break;
            }
        }
    }
}

}  // namespace quorvel
