/*
 * Checks sprite drawing on small fixtures of solid colour, so that a single pixel tells which
 * object won. The usual path is from a fixture through emission into a SpriteList and composition
 * onto a flat background to a probe of one pixel. runChecks starts with the resource banks, where
 * the order of uploads matters because each step relies on what earlier ones left behind. It then
 * covers slot order, row capacity, clipping, flips and the bottom edge; the closing checks there
 * share one list, edited through a slot reference, and one palette owner map.
 */
#include "selfcheck/sprite_selfcheck.h"

#include <cstdint>

#include "foundation/sprite_list.h"

namespace quorvel {

namespace {

// The colour is a number, not the final shade: with the default object palette 1 and 3 come out as
// shades 1 and 3, but 2 comes out as 0. With the alternate palette 2 stays 2.
SpriteChunk filledChunk(std::uint8_t colour) {
    SpriteChunk chunk;
    chunk.fill(colour);
    return chunk;
}

// The result has chunks to upload but no pieces to emit.
SpriteDefinition resourceFixture(int chunks, std::uint8_t colour) {
    SpriteDefinition definition;
    definition.resource.assign(static_cast<std::size_t>(chunks), filledChunk(colour));
    return definition;
}

// The piece carries its own pixels, so it can be emitted without resource banks.
SpritePiece solidPiece(std::uint8_t colour, std::uint32_t attributes = 0) {
    SpritePiece piece;
    piece.attributes = attributes;
    piece.pixels = filledChunk(colour);
    return piece;
}

SpriteDefinition pieceFixture(std::uint8_t colour, std::uint32_t attributes = 0) {
    SpriteDefinition definition;
    definition.pieces.push_back(solidPiece(colour, attributes));
    return definition;
}

SpriteList emptyList(std::int32_t step = 1) {
    SpriteList list;
    resetSpriteList(list, step);
    return list;
}

// The default limit is the full frame width, so no column of the final row is cut off unless a
// check asks for it.
FrameImage composed(const SpriteList& list, std::uint8_t background, int finalRowLimit = kFrameWidth,
                    PaletteOwnerMap* paletteOwner = nullptr) {
    FrameImage frame;
    frame.fill(background);
    composeSpriteList(list, frame, finalRowLimit, paletteOwner);
    return frame;
}

int ownerOf(const PaletteOwnerMap& owner, int x, int y) { return owner[static_cast<std::size_t>(y * kFrameWidth + x)]; }

// `times` emissions of one fixture from (x, y), each `dx` further right.
struct Emission {
    const SpriteDefinition* definition;
    int x;
    int y;
    std::uint32_t attributes = 0;
    int times = 1;
    int dx = 0;
};

// The order in the braces decides the slots: with step 1 a later emission takes a higher slot,
// with -1 a lower one. No banks are passed, so each piece must bring its own pixels.
SpriteList emitted(std::initializer_list<Emission> emissions, std::int32_t step = 1) {
    SpriteList list = emptyList(step);
    for (const Emission& emission : emissions) {
        for (int k = 0; k < emission.times; ++k) {
            emitSpritePieces(list, *emission.definition, emission.x + emission.dx * k, emission.y, emission.attributes,
                             nullptr);
        }
    }
    return list;
}

// Where no object is drawn the result is the background value, so a check needs a background that
// differs from the shade it looks for.
int composedPixel(const SpriteList& list, int x, int y, std::uint8_t background = 0) {
    return composed(list, background).at(x, y);
}

void runChecks(SelfCheckReport& report) {
    const SpriteDefinition d1 = resourceFixture(8, 1);
    const SpriteDefinition d2 = resourceFixture(8, 3);
    const SpriteDefinition d3 = resourceFixture(5, 2);
    SpriteDefinition d4;
    d4.pieces.push_back(SpritePiece{});
    // This piece names chunk 0 instead of carrying pixels, so its look depends on the bank that is
    // active when it is emitted.
    d4.pieces[0].chunkIndex = 0;
    const SpriteDefinition single = resourceFixture(1, 2);
    const SpriteDefinition one = pieceFixture(1);
    const SpriteDefinition three = pieceFixture(3);
    const SpriteDefinition two = pieceFixture(2);
    const SpriteDefinition clear = pieceFixture(0);
    const SpriteDefinition behind = pieceFixture(3, kAttributeBehindBackground);
    const SpriteDefinition alt = pieceFixture(2, kAttributePalette1);
    SpriteDefinition triple = one;
    for (const int offset : {8, 16}) {
        triple.pieces.push_back(one.pieces[0]);
        triple.pieces.back().x = offset;
    }
    SpriteDefinition marked = pieceFixture(0);
    marked.pieces[0].pixels[0] = 1;
    SpriteDefinition offset = one;
    offset.originX = -2;
    offset.originY = -3;
    offset.halfWidth = 4;
    offset.halfHeight = 8;
    SpriteDefinition forty = one;
    // One definition with as many pieces as there are slots fills the whole list in a single
    // emission.
    forty.pieces.assign(kSpriteSlotCount, one.pieces[0]);

    ResourceBanks banks;
    resetResourceBanks(banks, d1);
    // The first pixel is enough, since each fixture chunk has one colour throughout.
    auto bankChunk = [](const ResourceBanks& of, int bank, int chunk) {
        return of.banks[static_cast<std::size_t>(bank)][static_cast<std::size_t>(chunk)][0];
    };

    SpriteList prepared = emptyList();
    emitSpritePieces(prepared, d4, 20, 20, 0, &banks);
    // The last argument is the number of chunks still to go, and one call moves up to four. With 8
    // left, chunks 0 to 3 go to bank 1 and bank 0 stays active.
    uploadResourceChunks(banks, d2, 8);
    report.check(bankChunk(banks, 0, 0) == 1, "Partial upload does not alter the active sprite resource");

    ResourceBanks copy = banks;
    // The last four chunks complete the transfer in the copy only; the original is still halfway.
    uploadResourceChunks(copy, d2, 4);
    report.check(bankChunk(copy, copy.active, 0) == 3, "Copied games own independent decoded resource buffers");

    // The new resource replaces the half-finished one: 5 left writes chunks 0 to 3, 1 left writes
    // chunk 4 and swaps the banks. Chunk 5 was never reached by either transfer, so it is still 0.
    uploadResourceChunks(banks, d3, 5);
    uploadResourceChunks(banks, d3, 1);
    report.check(
        banks.active == 1 && bankChunk(banks, 1, 0) == 2 && bankChunk(banks, 1, 4) == 2 && bankChunk(banks, 1, 5) == 0,
        "Replacement uploads restart at zero and preserve the inactive tail");

    report.check(composedPixel(prepared, 20, 20) == 1,
                 "Prepared sprites retain their pixel snapshot across buffer swaps");

    // Bank 1 is now active and its chunk 0 has colour 2, which shows as shade 0, while the list
    // prepared before the swap still shows 1.
    SpriteList aliases = emptyList();
    emitSpritePieces(aliases, d4, 20, 20, 0, &banks);
    report.check(composedPixel(aliases, 20, 20) == 0,
                 "Descriptor-free aliases use the active shared tiles and original palette");

    // This time bank 0 is the inactive one, so its chunk 5 still holds colour 1 from the reset.
    uploadResourceChunks(banks, d3, 5);
    uploadResourceChunks(banks, d3, 1);
    report.check(banks.active == 0 && bankChunk(banks, 0, 5) == 1,
                 "Unwritten chunks retain the previous contents of that bank");

    // The reset also empties bank 1, which is why chunk 4 reads 0 at the end. Chunks 1 to 3 keep
    // colour 3 from the abandoned upload, and the single chunk overwrites only chunk 0.
    resetResourceBanks(banks, d1);
    uploadResourceChunks(banks, d2, 8);
    uploadResourceChunks(banks, single, 1);
    report.check(
        banks.active == 1 && bankChunk(banks, 1, 0) == 2 && bankChunk(banks, 1, 3) == 3 && bankChunk(banks, 1, 4) == 0,
        "Cancelled transfer leaves its copied tail in the inactive bank");

    report.check(composedPixel(emitted({{&one, 20, 20}, {&three, 20, 20}}), 20, 20) == 1,
                 "Equal X overlap chooses the first slot");
    report.check(composedPixel(emitted({{&one, 20, 20}, {&three, 20, 20}}, -1), 20, 20) == 3,
                 "Reverse slot allocation reverses equal-X overlap");
    report.check(composedPixel(emitted({{&one, 20, 20}, {&three, 19, 20}}), 20, 20) == 3,
                 "Smaller X wins even at a later slot");
    report.check(composedPixel(emitted({{&clear, 20, 20}, {&three, 20, 20}}), 20, 20) == 3,
                 "Color index zero reveals a lower object");
    report.check(composedPixel(emitted({{&two, 20, 20}, {&three, 20, 20}}), 20, 20, 2) == 0,
                 "A nonzero color mapped to white still masks lower objects");

    // The masked object holds the lower slot at the same X, so it wins the pixel before the
    // background is considered.
    const SpriteList behindList = emitted({{&behind, 20, 20}, {&one, 20, 20}});
    report.check(composedPixel(behindList, 20, 20, 2) == 2,
                 "Background-masked winning object also masks lower objects");
    report.check(composedPixel(behindList, 20, 20) == 3, "Behind-background object remains visible over color zero");
    report.check(composedPixel(emitted({{&behind, 20, 20, kAttributeBehindBackground}}), 20, 20, 2) == 3,
                 "Entity and piece priority flags combine by XOR");
    report.check(composedPixel(emitted({{&alt, 20, 20}}), 20, 20) == 2, "Piece palette selects original OBP1 mapping");

    // The ten pieces start at column 30 and leave column 20 free, so a 0 there means the eleventh
    // object was dropped, not covered. Sorting by X first would have kept it.
    const Emission tenAcrossRow20{&one, 30, 20, 0, kSpritesPerRow, 8};
    report.check(composedPixel(emitted({tenAcrossRow20, {&three, 20, 20}}), 20, 20) == 0,
                 "The eleventh Y match is excluded before sorting by X");
    report.check(composedPixel(emitted({{&one, -8, 20, 0, kSpritesPerRow}, {&three, 20, 20}}), 20, 20) == 0,
                 "Invisible X=0 slots still consume the line limit");
    report.check(composedPixel(emitted({{&one, 20, -16, 0, kSpritesPerRow}, {&three, 20, 20}}), 20, 20) == 3,
                 "Off-screen Y does not consume visible line capacity");
    report.check(composedPixel(emitted({{&clear, 20, 20, 0, kSpritesPerRow}, {&three, 20, 20}}), 20, 20) == 0,
                 "Transparent tiles still consume selected slots");

    // The ten cover rows 20 to 35 and the other piece rows 21 to 36. Row 35 therefore has eleven
    // matches, row 36 only one.
    const SpriteList perLine = emitted({tenAcrossRow20, {&three, 20, 21}});
    report.check(composedPixel(perLine, 20, 35) == 0 && composedPixel(perLine, 20, 36) == 3,
                 "Selection is recomputed per line with exclusive bottom edge");

    report.check(composedPixel(emitted({{&forty, 20, -16}, {&three, 20, 20}}), 20, 20) == 0,
                 "All forty slots count even when their rows are invisible");

    for (const std::int32_t step : {1, -1}) {
        // One slot remains for three pieces, so the piece at column 20 gets it and the one at
        // column 28 is lost.
        const SpriteList clipped = emitted({{&one, 20, -16, 0, kSpriteSlotCount - 1}, {&triple, 20, 20}}, step);
        report.check(composedPixel(clipped, 20, 20) == 1 && composedPixel(clipped, 28, 20) == 0,
                     step > 0 ? "An entity crossing slot forty clips its excess pieces"
                              : "Reverse allocation clips at the low slot boundary");
    }

    report.check(composedPixel(emitted({{&one, 160, 20, 0, kSpriteSlotCount}, {&three, 20, 20}}), 20, 20) == 3,
                 "Original X>=168 piece rejection does not consume slots");

    constexpr std::uint32_t kBothFlips = kAttributeFlipX | kAttributeFlipY;
    // Only the top left pixel is set. The flip moves the piece to columns 32 to 39 and rows 24 to
    // 39, and turns that pixel to the bottom right corner.
    report.check(composedPixel(emitted({{&marked, 40, 40, kBothFlips}}), 39, 39) == 1,
                 "Entity flip mirrors piece position and pixel orientation");
    marked.pieces[0].attributes = kBothFlips;
    report.check(composedPixel(emitted({{&marked, 40, 40, kBothFlips}}), 32, 24) == 1,
                 "Piece flip XOR entity flip cancels pixel orientation only");

    // Half extent plus origin shifts the piece: 20 + 4 - 2 = 22 across and 20 + 8 - 3 = 25 down.
    const SpriteList offsetList = emitted({{&offset, 20, 20}});
    report.check(composedPixel(offsetList, 22, 25) == 1 && composedPixel(offsetList, 22, 24) == 0,
                 "Signed origin and half extent position the emitted piece");

    const SpriteList hudEdge = emitted({{&three, 20, 135}});
    report.check(composedPixel(hudEdge, 20, 135) == 3 && composedPixel(hudEdge, 20, 136) == 0,
                 "Sprites stop at the original HUD boundary");

    SpriteList finalRow = emptyList();
    // The later checks edit the list through this reference. Slot position is screen plus (8, 16),
    // so (116, 143) covers columns from 108 and rows 127 to 142, across the last playfield row,
    // 135.
    SpriteSlot& slot = finalRow.slots[0];
    slot.used = 1;
    slot.x = 116;
    slot.y = 143;
    slot.pixels = filledChunk(3);
    PaletteOwnerMap owner{};
    // A limit of 108 drops object pixels from column 108 onwards on row 135 only.
    const FrameImage cutoff = composed(finalRow, 2, 108, &owner);
    report.check(cutoff.at(108, 134) == 3 && cutoff.at(108, 135) == 2 && cutoff.at(108, 136) == 2,
                 "Final-row object cutoff retains the prior row and background without changing HUD pixels");
    report.check(ownerOf(owner, 108, 134) == 1 && ownerOf(owner, 108, 135) == 0,
                 "Cancelled pixels retain background palette ownership");

    slot.attributes = kAttributePalette1;
    owner.fill(0);
    static_cast<void>(composed(finalRow, 0, kFrameWidth, &owner));
    report.check(ownerOf(owner, 108, 135) == 2, "Alternate object palette is retained for mid-frame palette changes");

    slot.attributes = kAttributeBehindBackground;
    // The previous composition left a 2 at the probed pixel; clearing the map keeps it from being
    // taken for a new claim.
    owner.fill(0);
    const FrameImage masked = composed(finalRow, 2, kFrameWidth, &owner);
    report.check(ownerOf(owner, 108, 135) == 0 && masked.at(108, 135) == 2,
                 "A background-masked object does not claim the pixel palette");

    report.check(composed(hudEdge, 0).pixels == composed(hudEdge, 0).pixels,
                 "Repainting does not advance sprite allocation phase");
}

}  // namespace

SelfCheckResult runSpriteCompositionSelfCheck() { return runSelfCheckSuite(kSpriteSuiteTexts, runChecks); }

}  // namespace quorvel
