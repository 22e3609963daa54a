#include "foundation/sprite_list.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/checked_access.h"

namespace quorvel {

namespace {

constexpr int kSlotOffsetX = 8;   // a slot's x is screen x + 8
constexpr int kSlotOffsetY = 16;  // a slot's y is screen y + 16
constexpr int kSlotLimitX = 167;
constexpr int kSlotLimitY = 151;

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

}  // namespace

void resetSpriteList(SpriteList& list, std::int32_t step) {
    for (SpriteSlot& slot : list.slots) slot.used = 0;
    restartSpriteList(list, step);
}

void restartSpriteList(SpriteList& list, std::int32_t step) {
    list.step = step;
    list.next = step > 0 ? 0 : kSpriteSlotCount - 1;
    list.full = 0;
}

void resetResourceBanks(ResourceBanks& banks, const SpriteDefinition& startingFrame) {
    if (startingFrame.resource.size() > kResourceBankChunks) {
        throwPackageFault(kResourceExceedsBufferText);
    }
    banks = ResourceBanks{};
    std::copy(startingFrame.resource.begin(), startingFrame.resource.end(), banks.banks[0].begin());
}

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
                          slot.attributes = piece.attributes ^ (entityAttributes & 0xE0);
                          slot.pixels = banks != nullptr && piece.chunkIndex >= 0
                                            ? checkedAt(checkedAt(banks->banks, banks->active), piece.chunkIndex)
                                            : piece.pixels;
                      });
}

void advanceSpritePieces(SpriteList& list, const SpriteDefinition& definition, int x, int y,
                         std::uint32_t entityAttributes) {
    placeSpritePieces(list, definition, x, y, entityAttributes, [](std::int32_t, int, int, const SpritePiece&) {});
}

void composeSpriteList(const SpriteList& list, FrameImage& frame, int finalRowLimit, PaletteOwnerMap* paletteOwner) {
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
            if (slot.used && slot.y - kSlotOffsetY <= row && row < slot.y) candidates[candidateCount++] = &slot;
        }
        if (candidateCount == 0) continue;
        std::stable_sort(candidates.begin(), candidates.begin() + candidateCount,
                         [](const SpriteSlot* a, const SpriteSlot* b) { return a->x < b->x; });
        const int columns = row == kPlayfieldRows - 1 ? finalRowLimit : kFrameWidth;
        for (int column = 0; column < columns; ++column) {
            for (int i = 0; i < candidateCount; ++i) {
                const SpriteSlot& slot = *candidates[static_cast<std::size_t>(i)];
                const int a = column + kSlotOffsetX - slot.x;
                if (a < 0 || a > 7) continue;
                const int b = row + kSlotOffsetY - slot.y;
                const int pixelRow = slot.attributes & kAttributeFlipY ? 15 - b : b;
                const int pixelColumn = slot.attributes & kAttributeFlipX ? 7 - a : a;
                const int colour = slot.pixels[static_cast<std::size_t>(pixelRow * 8 + pixelColumn)];
                if (colour == 0) continue;
                std::uint8_t& pixel = frame.at(column, row);
                // The first opaque object decides the pixel even when the
                // background hides it, so it also masks the objects below.
                if (!(slot.attributes & kAttributeBehindBackground && pixel != 0)) {
                    const bool palette1 = (slot.attributes & kAttributePalette1) != 0;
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
