#include "selfcheck/sprite_selfcheck.h"

#include <cstdint>

#include "foundation/sprite_list.h"

namespace quorvel {

namespace {

SpriteChunk filledChunk(std::uint8_t colour) {
    SpriteChunk chunk;
    chunk.fill(colour);
    return chunk;
}

SpriteDefinition resourceFixture(int chunks, std::uint8_t colour) {
    SpriteDefinition definition;
    definition.resource.assign(static_cast<std::size_t>(chunks), filledChunk(colour));
    return definition;
}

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

FrameImage composed(const SpriteList& list, std::uint8_t background, int finalRowLimit = kFrameWidth,
                    PaletteOwnerMap* paletteOwner = nullptr) {
    FrameImage frame;
    frame.fill(background);
    composeSpriteList(list, frame, finalRowLimit, paletteOwner);
    return frame;
}

int pixelOf(const FrameImage& frame, int x, int y) { return frame.at(x, y); }

int ownerOf(const PaletteOwnerMap& owner, int x, int y) {
    return owner[static_cast<std::size_t>(y * kFrameWidth + x)];
}

void emit(SpriteList& list, const SpriteDefinition& definition, int x, int y, std::uint32_t attributes = 0) {
    emitSpritePieces(list, definition, x, y, attributes, nullptr);
}

void runChecks(SelfCheckReport& report) {
    const SpriteDefinition d1 = resourceFixture(8, 1);
    const SpriteDefinition d2 = resourceFixture(8, 3);
    const SpriteDefinition d3 = resourceFixture(5, 2);
    SpriteDefinition d4;
    d4.pieces.push_back(SpritePiece{});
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
    forty.pieces.assign(kSpriteSlotCount, one.pieces[0]);

    ResourceBanks banks;
    resetResourceBanks(banks, d1);
    auto bankChunk = [](const ResourceBanks& of, int bank, int chunk) {
        return of.banks[static_cast<std::size_t>(bank)][static_cast<std::size_t>(chunk)][0];
    };

    SpriteList prepared = emptyList();
    emitSpritePieces(prepared, d4, 20, 20, 0, &banks);
    uploadResourceChunks(banks, d2, 8);
    report.check(bankChunk(banks, 0, 0) == 1, "Partial upload does not alter the active sprite resource");

    ResourceBanks copy = banks;
    uploadResourceChunks(copy, d2, 4);
    report.check(bankChunk(copy, copy.active, 0) == 3, "Copied games own independent decoded resource buffers");

    uploadResourceChunks(banks, d3, 5);
    uploadResourceChunks(banks, d3, 1);
    report.check(banks.active == 1 && bankChunk(banks, 1, 0) == 2 && bankChunk(banks, 1, 4) == 2 &&
                     bankChunk(banks, 1, 5) == 0,
                 "Replacement uploads restart at zero and preserve the inactive tail");

    report.check(pixelOf(composed(prepared, 0), 20, 20) == 1,
                 "Prepared sprites retain their pixel snapshot across buffer swaps");

    SpriteList aliases = emptyList();
    emitSpritePieces(aliases, d4, 20, 20, 0, &banks);
    report.check(pixelOf(composed(aliases, 0), 20, 20) == 0,
                 "Descriptor-free aliases use the active shared tiles and original palette");

    uploadResourceChunks(banks, d3, 5);
    uploadResourceChunks(banks, d3, 1);
    report.check(banks.active == 0 && bankChunk(banks, 0, 5) == 1,
                 "Unwritten chunks retain the previous contents of that bank");

    resetResourceBanks(banks, d1);
    uploadResourceChunks(banks, d2, 8);
    uploadResourceChunks(banks, single, 1);
    report.check(banks.active == 1 && bankChunk(banks, 1, 0) == 2 && bankChunk(banks, 1, 3) == 3 &&
                     bankChunk(banks, 1, 4) == 0,
                 "Cancelled transfer leaves its copied tail in the inactive bank");

    // Each of the following builds a list of its own, emits, composes and reads one pixel.
    auto composedPixel = [](auto&& build, int x, int y, std::uint8_t background = 0, std::int32_t step = 1) {
        SpriteList list = emptyList(step);
        build(list);
        return pixelOf(composed(list, background), x, y);
    };

    report.check(composedPixel([&](SpriteList& l) { emit(l, one, 20, 20); emit(l, three, 20, 20); }, 20, 20) == 1,
                 "Equal X overlap chooses the first slot");
    report.check(
        composedPixel([&](SpriteList& l) { emit(l, one, 20, 20); emit(l, three, 20, 20); }, 20, 20, 0, -1) == 3,
        "Reverse slot allocation reverses equal-X overlap");
    report.check(composedPixel([&](SpriteList& l) { emit(l, one, 20, 20); emit(l, three, 19, 20); }, 20, 20) == 3,
                 "Smaller X wins even at a later slot");
    report.check(composedPixel([&](SpriteList& l) { emit(l, clear, 20, 20); emit(l, three, 20, 20); }, 20, 20) == 3,
                 "Color index zero reveals a lower object");
    report.check(
        composedPixel([&](SpriteList& l) { emit(l, two, 20, 20); emit(l, three, 20, 20); }, 20, 20, 2) == 0,
        "A nonzero color mapped to white still masks lower objects");

    SpriteList behindList = emptyList();
    emit(behindList, behind, 20, 20);
    emit(behindList, one, 20, 20);
    report.check(pixelOf(composed(behindList, 2), 20, 20) == 2,
                 "Background-masked winning object also masks lower objects");
    report.check(pixelOf(composed(behindList, 0), 20, 20) == 3, "Behind-background object remains visible over color zero");

    report.check(
        composedPixel([&](SpriteList& l) { emit(l, behind, 20, 20, kAttributeBehindBackground); }, 20, 20, 2) == 3,
        "Entity and piece priority flags combine by XOR");
    report.check(composedPixel([&](SpriteList& l) { emit(l, alt, 20, 20); }, 20, 20) == 2,
                 "Piece palette selects original OBP1 mapping");

    // `times` emissions starting at (x, y), each `dx` further right.
    auto repeat = [&](SpriteList& l, const SpriteDefinition& definition, int times, int x, int dx, int y) {
        for (int k = 0; k < times; ++k) emit(l, definition, x + dx * k, y);
    };
    report.check(composedPixel([&](SpriteList& l) { repeat(l, one, 10, 30, 8, 20); emit(l, three, 20, 20); }, 20,
                               20) == 0,
                 "The eleventh Y match is excluded before sorting by X");
    report.check(composedPixel([&](SpriteList& l) { repeat(l, one, 10, -8, 0, 20); emit(l, three, 20, 20); }, 20,
                               20) == 0,
                 "Invisible X=0 slots still consume the line limit");
    report.check(composedPixel([&](SpriteList& l) { repeat(l, one, 10, 20, 0, -16); emit(l, three, 20, 20); }, 20,
                               20) == 3,
                 "Off-screen Y does not consume visible line capacity");
    report.check(composedPixel([&](SpriteList& l) { repeat(l, clear, 10, 20, 0, 20); emit(l, three, 20, 20); }, 20,
                               20) == 0,
                 "Transparent tiles still consume selected slots");

    SpriteList perLine = emptyList();
    repeat(perLine, one, 10, 30, 8, 20);
    emit(perLine, three, 20, 21);
    const FrameImage perLineFrame = composed(perLine, 0);
    report.check(pixelOf(perLineFrame, 20, 35) == 0 && pixelOf(perLineFrame, 20, 36) == 3,
                 "Selection is recomputed per line with exclusive bottom edge");

    report.check(composedPixel([&](SpriteList& l) { emit(l, forty, 20, -16); emit(l, three, 20, 20); }, 20, 20) == 0,
                 "All forty slots count even when their rows are invisible");

    for (const std::int32_t step : {1, -1}) {
        SpriteList clipped = emptyList(step);
        repeat(clipped, one, kSpriteSlotCount - 1, 20, 0, -16);
        emit(clipped, triple, 20, 20);
        const FrameImage frame = composed(clipped, 0);
        report.check(pixelOf(frame, 20, 20) == 1 && pixelOf(frame, 28, 20) == 0,
                     step > 0 ? "An entity crossing slot forty clips its excess pieces"
                              : "Reverse allocation clips at the low slot boundary");
    }

    report.check(composedPixel([&](SpriteList& l) { repeat(l, one, kSpriteSlotCount, 160, 0, 20); emit(l, three, 20, 20); },
                               20, 20) == 3,
                 "Original X>=168 piece rejection does not consume slots");

    report.check(composedPixel([&](SpriteList& l) { emit(l, marked, 40, 40, kAttributeFlipX | kAttributeFlipY); }, 39,
                               39) == 1,
                 "Entity flip mirrors piece position and pixel orientation");
    marked.pieces[0].attributes = kAttributeFlipX | kAttributeFlipY;
    report.check(composedPixel([&](SpriteList& l) { emit(l, marked, 40, 40, kAttributeFlipX | kAttributeFlipY); }, 32,
                               24) == 1,
                 "Piece flip XOR entity flip cancels pixel orientation only");

    SpriteList offsetList = emptyList();
    emit(offsetList, offset, 20, 20);
    const FrameImage offsetFrame = composed(offsetList, 0);
    report.check(pixelOf(offsetFrame, 22, 25) == 1 && pixelOf(offsetFrame, 22, 24) == 0,
                 "Signed origin and half extent position the emitted piece");

    SpriteList hudEdge = emptyList();
    emit(hudEdge, three, 20, 135);
    const FrameImage hudEdgeFrame = composed(hudEdge, 0);
    report.check(pixelOf(hudEdgeFrame, 20, 135) == 3 && pixelOf(hudEdgeFrame, 20, 136) == 0,
                 "Sprites stop at the original HUD boundary");

    SpriteList finalRow = emptyList();
    SpriteSlot& slot = finalRow.slots[0];
    slot.used = 1;
    slot.x = 116;
    slot.y = 143;
    slot.pixels = filledChunk(3);
    PaletteOwnerMap owner{};
    const FrameImage cutoff = composed(finalRow, 2, 108, &owner);
    report.check(pixelOf(cutoff, 108, 134) == 3 && pixelOf(cutoff, 108, 135) == 2 && pixelOf(cutoff, 108, 136) == 2,
                 "Final-row object cutoff retains the prior row and background without changing HUD pixels");
    report.check(ownerOf(owner, 108, 134) == 1 && ownerOf(owner, 108, 135) == 0,
                 "Cancelled pixels retain background palette ownership");

    slot.attributes = kAttributePalette1;
    owner.fill(0);
    static_cast<void>(composed(finalRow, 0, kFrameWidth, &owner));
    report.check(ownerOf(owner, 108, 135) == 2, "Alternate object palette is retained for mid-frame palette changes");

    slot.attributes = kAttributeBehindBackground;
    owner.fill(0);
    const FrameImage masked = composed(finalRow, 2, kFrameWidth, &owner);
    report.check(ownerOf(owner, 108, 135) == 0 && pixelOf(masked, 108, 135) == 2,
                 "A background-masked object does not claim the pixel palette");

    report.check(composed(hudEdge, 0).pixels == composed(hudEdge, 0).pixels,
                 "Repainting does not advance sprite allocation phase");
}

}  // namespace

SelfCheckResult runSpriteCompositionSelfCheck() {
    return runSelfCheckSuite(
        "sprite-test.txt", "FAIL after %d sprite assertions: %s\n",
        "PASS: %d native sprite composition assertions. Global allocation phase and reference images remain "
        "unverified.\n",
        runChecks);
}

}  // namespace quorvel
