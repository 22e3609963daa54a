/*
 * Tests the path of a sprite from its definition to the frame. Emission places the pieces of a
 * definition in the list's 40 slots, upward or downward, until the list is full; advancing moves
 * the same position without writing slots. Pieces may take their pixels from the active one of two
 * resource banks, while an upload fills the other bank over several calls and flips at the end.
 * Composing then draws the used slots into a frame, where a slot at (28, 36) has its top-left
 * pixel at (20, 20), since slot positions are offset by 8 and 16.
 */
#include "foundation/sprite_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "test_support.h"

namespace quorvel {
namespace {

using testing::thrownText;

// The colour is an index that a palette maps to a shade only when the list is composed.
SpriteDefinition onePiece(int pieceX, int pieceY, std::uint8_t colour = 1) {
    SpriteDefinition definition;
    SpritePiece piece;
    piece.x = pieceX;
    piece.y = pieceY;
    piece.pixels.fill(colour);
    definition.pieces.push_back(piece);
    return definition;
}

SpriteDefinition withResource(int chunks) {
    SpriteDefinition definition;
    for (int i = 0; i < chunks; ++i) {
        SpriteChunk chunk;
        // Chunk i is filled with i + 1, so a pixel value in a bank tells which chunk was copied
        // there, and 0 means that none was.
        chunk.fill(static_cast<std::uint8_t>(i + 1));
        definition.resource.push_back(chunk);
    }
    return definition;
}

struct CullingCase {
    int x, y, originX, originY, halfWidth, halfHeight, pieceX, pieceY;
    bool emitted;
    std::int32_t slotX, slotY;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CullingCase. It names the failing case by its position and piece.
void PrintTo(const CullingCase& test, std::ostream* out) {
    *out << "at (" << test.x << ", " << test.y << ") piece (" << test.pieceX << ", " << test.pieceY << ")";
}

class EmissionCulling : public ::testing::TestWithParam<CullingCase> {};

TEST_P(EmissionCulling, PlacesOrDropsByTheInclusiveBounds) {
    const CullingCase& test = GetParam();
    SpriteDefinition definition = onePiece(test.pieceX, test.pieceY);
    definition.originX = static_cast<std::int8_t>(test.originX);
    definition.originY = static_cast<std::int8_t>(test.originY);
    definition.halfWidth = static_cast<std::uint8_t>(test.halfWidth);
    definition.halfHeight = static_cast<std::uint8_t>(test.halfHeight);
    SpriteList list;
    emitSpritePieces(list, definition, test.x, test.y, 0, nullptr);
    // A default list fills upward from slot 0. A dropped piece must use up no slot, so the
    // position stays at 0 as well.
    EXPECT_EQ(list.slots[0].used, test.emitted ? 1 : 0);
    EXPECT_EQ(list.next, test.emitted ? 1 : 0);
    if (test.emitted) {
        EXPECT_EQ(list.slots[0].x, test.slotX);
        EXPECT_EQ(list.slots[0].y, test.slotY);
    }
}

// A kept piece lands at x + originX + pieceX + 8 and y + originY + pieceY + 16, so the first case
// gives 176 - 20 + 8 = 164 and 20 + 16 = 36. Each pair takes the last value inside a bound and the
// first one outside. In the wrapping cases 20 - 40 + 8 = -12 becomes 244, which is above 167 and
// dropped, and 20 + 116 + 16 = 152 is just above 151.
INSTANTIATE_TEST_SUITE_P(
    Bounds, EmissionCulling,
    ::testing::Values(
        // x + originX may reach 176; a piece pulled back left then still shows.
        CullingCase{176, 20, 0, 0, 0, 0, -20, 0, true, 164, 36}, CullingCase{177, 20, 0, 0, 0, 0, -20, 0, false, 0, 0},
        CullingCase{170, 20, 6, 0, 0, 0, -20, 0, true, 164, 36}, CullingCase{171, 20, 6, 0, 0, 0, -20, 0, false, 0, 0},
        // The left bound widens with the half width.
        CullingCase{-20, 20, 0, 0, 2, 0, 20, 0, true, 10, 36}, CullingCase{-21, 20, 0, 0, 2, 0, 20, 0, false, 0, 0},
        CullingCase{20, 152, 0, 0, 0, 0, 0, -40, true, 28, 128}, CullingCase{20, 153, 0, 0, 0, 0, 0, -40, false, 0, 0},
        CullingCase{20, -16, 0, 0, 0, 0, 0, 10, true, 28, 10}, CullingCase{20, -17, 0, 0, 0, 0, 0, 10, false, 0, 0},
        // Slot positions wrap as bytes before the 167 and 151 limits.
        CullingCase{20, 20, 0, 0, 0, 0, -40, 0, false, 0, 0}, CullingCase{20, 20, 0, 0, 0, 0, 0, 116, false, 0, 0},
        CullingCase{20, 20, 0, 0, 0, 0, 0, 115, true, 28, 151}, CullingCase{-8, 20, 0, 0, 0, 0, 0, 0, true, 0, 36}));

TEST(EmitSpritePieces, FlipsMirrorPositionsAboutTheCentreAndXorTheEntityBits) {
    SpriteDefinition definition = onePiece(4, 6);
    definition.pieces[0].attributes = 0x31;  // palette 1, x-flip, an unused bit
    SpriteList list;
    emitSpritePieces(list, definition, 40, 50, 0xFF, nullptr);
    const SpriteSlot& slot = list.slots[0];
    // A piece is 8 by 16 pixels, so mirroring puts it at -4 - 8 and -6 - 16 from the centre; 248
    // and 240 are -8 and -16 as bytes. The sums 292 and 300 wrap to 36 and 44. The entity's flip
    // bits alone mirror the position: the piece's own x-flip cancels 0x20 in the slot, and x is
    // still mirrored.
    EXPECT_EQ(slot.x, (248 - 4 + 40 + 8) & 0xFF);
    EXPECT_EQ(slot.y, (240 - 6 + 50 + 16) & 0xFF);
    // Only 0x20, 0x40 and 0x80 of the entity reach the slot: its 0x10 never changes a palette.
    EXPECT_EQ(slot.attributes, 0x31u ^ 0xE0u);
}

TEST(EmitSpritePieces, ADownwardFillWritesSlot0LastThenTurnsFull) {
    SpriteDefinition definition = onePiece(0, 0);
    definition.pieces.resize(3, definition.pieces[0]);
    SpriteList list;
    // A downward fill starts at slot 39. Thirteen sprites of three pieces take slots 39 to 1,
    // which leaves just slot 0 for the next sprite.
    resetSpriteList(list, -1);
    for (int i = 0; i < 13; ++i) emitSpritePieces(list, definition, 20, 20, 0, nullptr);
    EXPECT_EQ(list.next, 0);
    EXPECT_FALSE(list.full);
    SpriteDefinition two = definition;
    two.pieces.resize(2);
    // The first piece takes slot 0 and the second finds no slot, yet both move the position, from
    // 0 to -2.
    emitSpritePieces(list, two, 30, 20, 0, nullptr);
    EXPECT_EQ(list.slots[0].x, 38) << "slot 0 written by the first piece";
    EXPECT_EQ(list.next, -2) << "the position moves on past slot 0";
    EXPECT_TRUE(list.full);
    emitSpritePieces(list, two, 60, 20, 0, nullptr);
    EXPECT_EQ(list.next, -2) << "a full list takes nothing";
}

// An unseen build moves the list as emission does: pieces off the slot range,
// flips that wrap them back on, both fill directions and the turn to full.
TEST(AdvanceSpritePieces, MovesTheListAsEmissionDoesAndWritesNoSlot) {
    SpriteDefinition definition = onePiece(0, 0);
    definition.pieces.push_back(onePiece(120, 0).pieces[0]);  // off the slot range but where a position wraps it
    definition.pieces.push_back(onePiece(-40, 100).pieces[0]);
    definition.halfWidth = 8;
    definition.halfHeight = 8;
    for (const std::int32_t step : {1, -1}) {
        for (const std::uint32_t attributes : {0x00u, 0x20u, 0x40u, 0x60u}) {
            SpriteList emitted;
            SpriteList advanced;
            resetSpriteList(emitted, step);
            resetSpriteList(advanced, step);
            for (int entity = 0; entity < 30; ++entity) {
                // The strides 37 and 53 share no factor with 190 and 170, so the 30 positions
                // differ. They spread over x -20 to 169 and y -20 to 149, which reaches past the
                // screen edges.
                const int x = (entity * 37) % 190 - 20;
                const int y = (entity * 53) % 170 - 20;
                emitSpritePieces(emitted, definition, x, y, attributes, nullptr);
                advanceSpritePieces(advanced, definition, x, y, attributes);
                // Compared after each entity, because two wrong steps could cancel out by the end.
                // The loop also runs on after the list is full, when neither call may move it.
                ASSERT_EQ(advanced.next, emitted.next)
                    << "step " << step << " attributes " << attributes << " entity " << entity;
                ASSERT_EQ(advanced.full, emitted.full) << "entity " << entity;
            }
            // Without this check a fixture that emits too few pieces would leave the turn to full
            // untested.
            EXPECT_TRUE(emitted.full) << "the fixture fills the list";
            EXPECT_TRUE(std::ranges::none_of(advanced.slots, [](const SpriteSlot& slot) { return slot.used != 0; }));
        }
    }
}

TEST(EmitSpritePieces, ChunkPiecesReadTheActiveBankOnlyWhenBanksAreGiven) {
    SpriteDefinition definition = onePiece(0, 0, 1);
    definition.pieces[0].chunkIndex = 2;
    ResourceBanks banks;
    banks.active = 1;
    banks.banks[1][2].fill(3);

    SpriteList list;
    emitSpritePieces(list, definition, 20, 20, 0, &banks);
    // Without banks the same piece falls back on its own pixels, of colour 1, although it has a
    // chunk index.
    emitSpritePieces(list, definition, 20, 20, 0, nullptr);
    EXPECT_EQ(list.slots[0].pixels[0], 3);
    EXPECT_EQ(list.slots[1].pixels[0], 1);

    // A bank holds 13 chunks, so index 13 is the first one past the end and must throw instead of
    // reading beyond the bank.
    definition.pieces[0].chunkIndex = 13;
    EXPECT_EQ(thrownText([&] { emitSpritePieces(list, definition, 20, 20, 0, &banks); }), "array::at");
}

TEST(ResourceBanks, AFiveChunkTransferTakesTwoStepsAndFlipsAfterTheSecond) {
    const SpriteDefinition frame = withResource(5);
    ResourceBanks banks;
    resetResourceBanks(banks, withResource(2));
    EXPECT_EQ(banks.banks[0][1][0], 2);

    // The last argument is the number of chunks still to copy, so copying starts at the resource
    // size minus that number. With 5 left, chunks 0 to 3 go to the inactive bank; with 1 left,
    // chunk 4 follows and the banks flip. The caller has to lower the count between calls.
    uploadResourceChunks(banks, frame, 5);
    EXPECT_EQ(banks.active, 0);
    EXPECT_EQ(banks.banks[1][3][0], 4);
    EXPECT_EQ(banks.banks[1][4][0], 0);
    uploadResourceChunks(banks, frame, 1);
    EXPECT_EQ(banks.active, 1);
    EXPECT_EQ(banks.banks[1][4][0], 5);
    EXPECT_EQ(banks.banks[0][1][0], 2) << "the old bank keeps its chunks";
}

TEST(ResourceBanks, RejectsImpossibleProgressAndOversizedFrames) {
    ResourceBanks banks;
    const std::string progress = "Invalid sprite resource progress.";
    // The count left must lie between 1 and the resource size, and the resource may have at most
    // 13 chunks. The sprite of 14 fails even with a count of 1, which would be in range.
    EXPECT_EQ(thrownText([&] { uploadResourceChunks(banks, withResource(5), 0); }), progress);
    EXPECT_EQ(thrownText([&] { uploadResourceChunks(banks, withResource(5), -1); }), progress);
    EXPECT_EQ(thrownText([&] { uploadResourceChunks(banks, withResource(5), 6); }), progress);
    EXPECT_EQ(thrownText([&] { uploadResourceChunks(banks, withResource(14), 1); }), progress);
    EXPECT_EQ(thrownText([&] { uploadResourceChunks(banks, withResource(13), 13); }), "no exception");

    EXPECT_EQ(thrownText([&] { resetResourceBanks(banks, withResource(14)); }), "Sprite resource exceeds its buffer.");
    EXPECT_EQ(thrownText([&] { resetResourceBanks(banks, withResource(13)); }), "no exception");
    EXPECT_EQ(banks.active, 0);
    EXPECT_EQ(banks.banks[0][12][0], 13);
}

// Fills slots from 0 in the order given and leaves the others unused. The index is not checked, so
// the caller must not pass more slots than the list has.
SpriteList listWith(std::initializer_list<SpriteSlot> slots) {
    SpriteList list;
    std::size_t index = 0;
    for (const SpriteSlot& slot : slots) list.slots[index++] = slot;
    return list;
}

SpriteSlot solidSlot(std::int32_t x, std::int32_t y, std::uint8_t colour, std::uint32_t attributes = 0) {
    SpriteSlot slot;
    slot.used = 1;
    slot.x = x;
    slot.y = y;
    slot.attributes = attributes;
    slot.pixels.fill(colour);
    return slot;
}

TEST(ComposeSpriteList, MapsColoursThroughEitherObjectPalette) {
    struct Mapping {
        std::uint32_t attributes;
        std::uint8_t colour, shade;
    };
    // Bit 0x10 selects the second palette. The first maps colours 1, 2, 3 to shades 1, 0, 3 and
    // the second to 0, 2, 3.
    for (const Mapping& mapping : {Mapping{0, 1, 1}, Mapping{0, 2, 0}, Mapping{0, 3, 3}, Mapping{0x10, 1, 0},
                                   Mapping{0x10, 2, 2}, Mapping{0x10, 3, 3}}) {
        FrameImage frame;
        frame.fill(2);
        composeSpriteList(listWith({solidSlot(28, 36, mapping.colour, mapping.attributes)}), frame, 160, nullptr);
        EXPECT_EQ(frame.at(20, 20), mapping.shade)
            << "attributes " << mapping.attributes << " colour " << int(mapping.colour);
    }
}

TEST(ComposeSpriteList, YFlipReadsThePieceBottomUp) {
    SpriteSlot slot = solidSlot(28, 36, 0, 0x40);
    // Row 15 of the piece lands on frame row 20 when flipped, and row 0, of colour 0, lands on row
    // 35.
    slot.pixels[15 * 8] = 3;  // bottom-left
    FrameImage frame;
    composeSpriteList(listWith({slot}), frame, 160, nullptr);
    EXPECT_EQ(frame.at(20, 20), 3);
    EXPECT_EQ(frame.at(20, 35), 0);
}

TEST(ComposeSpriteList, FinalRowLimitBoundsAndTheUntouchedHudStrip) {
    const SpriteList list = listWith({solidSlot(8, 151, 3)});  // rows 135 to 150, columns 0 to 7
    FrameImage frame;
    frame.fill(2);
    composeSpriteList(list, frame, 0, nullptr);
    EXPECT_EQ(frame.at(0, 135), 2) << "a limit of 0 draws nothing on row 135";
    composeSpriteList(list, frame, 160, nullptr);
    EXPECT_EQ(frame.at(0, 135), 3);
    for (int y = 136; y < kFrameHeight; ++y) EXPECT_EQ(frame.at(0, y), 2) << "row " << y;

    // The limit runs from 0 to 160 inclusive, so these are the nearest values outside on either
    // side.
    EXPECT_EQ(thrownText([&] { composeSpriteList(list, frame, 161, nullptr); }), "Invalid final-row object limit");
    EXPECT_EQ(thrownText([&] { composeSpriteList(list, frame, -1, nullptr); }), "Invalid final-row object limit");
}

TEST(ComposeSpriteList, EqualXKeepsSlotOrderAfterTheSort) {
    // Slot 0 lies right of slots 1 and 2, which share an x: 1 must stay ahead of 2.
    const SpriteList list = listWith({solidSlot(40, 36, 1), solidSlot(30, 36, 3), solidSlot(30, 36, 1)});
    FrameImage frame;
    composeSpriteList(list, frame, 160, nullptr);
    // Slots 1 and 2 both cover columns 22 to 29. Slot 1 must win with shade 3; a sort that swapped
    // equal keys would show shade 1 here.
    EXPECT_EQ(frame.at(25, 20), 3);
    EXPECT_EQ(frame.at(33, 20), 1) << "columns right of the pair show slot 0";
}

}  // namespace
}  // namespace quorvel
