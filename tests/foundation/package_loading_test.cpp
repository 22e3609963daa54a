/*
 * Tests how package files are read, first with a cursor over bytes in memory and then with whole
 * files. A valid probe package is built as structures, turned into bytes by the writer and loaded
 * again through the same sequence of steps each time. The round trip compares the loaded fields;
 * the parameterised cases change either the structures before writing or the bytes after it, and
 * compare the exact exception text. Byte offsets for the second kind of change are derived from
 * the probe's layout, so validProbe, the offset constants and the cases have to change together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "foundation/package_cursor.h"
#include "foundation/sprite_definition.h"
#include "test_support.h"
#include "tools/synthetic/package_writer.h"

namespace quorvel {
namespace {

using testing::ScratchDirectory;
using tools::PackageWriter;

// The cursor owns the bytes, starts at position 0 and takes its error texts from the package it
// points to.
PackageCursor cursorOver(std::vector<std::uint8_t> bytes) {
    return PackageCursor{std::move(bytes), 0, &kAirBumperPackage};
}

TEST(PackageCursor, ReadsLittleEndianFieldsAndAdvances) {
    // The two 0xFF bytes and 0x80 have their top bits set, so reading them as unsigned would give
    // 65535 and 128 instead of -1 and -128.
    PackageCursor cursor = cursorOver({0x34, 0x12, 0xFF, 0xFF, 0x80, 0x7F});
    EXPECT_EQ(cursor.readU16(), 0x1234);
    EXPECT_EQ(cursor.readS16(), -1);
    EXPECT_EQ(cursor.readS8(), -128);
    EXPECT_EQ(cursor.readU8(), 0x7F);
    EXPECT_EQ(cursor.remaining(), 0u);
}

TEST(PackageCursor, AReadPastTheEndThrowsTheTruncationTextAndKeepsThePosition) {
    PackageCursor cursor = cursorOver({0x01, 0x02, 0x03});
    cursor.readU16();
    EXPECT_EQ(testing::thrownText<std::runtime_error>([&] { cursor.readU16(); }), "Truncated Air Bumper data.");
    // One byte was left when two were asked for. The position stays at 2, so a failed read does
    // not consume the odd byte.
    EXPECT_EQ(cursor.position, 2u);
}

// A small package in the stunt packages' shape: magic, a 16-bit marker, the
// sprite block, the deferred canvas check, the resource section, the end.
struct ProbeContent {
    std::string magic;
    std::vector<SpriteDefinition> sprites;
};

constexpr int kProbeDefinitions = 2;
// Number of definitions that have an entry in the resource section; here that is both of them,
// including the one without chunks.
constexpr int kProbeDynamicDefinitions = 2;

// Builds content that loads without a fault under the given package's magic. Nearly every field of
// the first definition has its own value, so two fields swapped by writer or reader would show in
// the round trip.
ProbeContent validProbe(const PackageTexts& texts) {
    SpriteDefinition first;
    first.originX = -5;
    first.originY = 7;
    first.hitX = 1;
    first.hitY = 2;
    first.hitWidth = 3;
    first.hitHeight = 4;
    first.halfWidth = 12;
    first.halfHeight = 16;
    first.canvas.fill(kCanvasEmpty);
    first.canvas[100] = 3;
    SpritePiece piece;
    piece.x = -8;
    piece.y = 100;
    piece.attributes = 0xB5;
    piece.pixels.fill(2);
    // The highest index allowed here, since the definition gets two chunks below.
    piece.chunkIndex = 1;
    first.pieces.push_back(piece);
    SpriteChunk chunk;
    chunk.fill(1);
    first.resource.assign(2, chunk);

    // No chunks of its own: its pieces may name any chunk below the maximum.
    SpriteDefinition second;
    second.pieces.assign(2, SpritePiece{});
    second.pieces[0].chunkIndex = 0;
    // 7 is the highest index a chunkless definition may use where the chunk maximum is 8, as in
    // the roof jump shape.
    second.pieces[1].chunkIndex = 7;
    return ProbeContent{std::string(texts.magic), {first, second}};
}

// Sizes and counts follow from the content, so an edit made before this call still gives a
// well-formed file, while one made to the returned bytes can break the format itself.
std::vector<std::uint8_t> probeBytes(const ProbeContent& content) {
    PackageWriter writer;
    writer.magic(content.magic);
    writer.u16(0xBEEF);
    for (const SpriteDefinition& definition : content.sprites) tools::writeSpriteDefinition(writer, definition);
    tools::writeSpriteResources(writer, content.sprites, kProbeDynamicDefinitions);
    return writer.bytes;
}

// Loads in the order the file is laid out. The order also decides which text is thrown when a file
// has several faults.
std::vector<SpriteDefinition> loadProbe(const std::filesystem::path& path, const PackageTexts& texts,
                                        const SpriteBlockShape& shape) {
    PackageCursor cursor = openPackage(path, texts);
    // A wrong marker means the probe and this loader disagree. It throws logic_error because the
    // tests expect package faults as runtime_error.
    if (cursor.readU16() != 0xBEEF) throw std::logic_error("marker");
    std::vector<SpriteDefinition> sprites = readSpriteBlock(cursor, kProbeDefinitions);
    // Runs once the whole sprite block is read, so a cut inside the block is reported as
    // truncation, yet before the resources, so a bad canvas wins over a cut further on.
    checkSpriteCanvases(sprites, shape.canvasFaultText);
    // Needs the pieces read above: the section stores one chunk index per piece and no piece count
    // of its own.
    readSpriteResources(cursor, sprites, kProbeDynamicDefinitions, shape.chunkMaximum);
    cursor.requireEnd();
    return sprites;
}

// Byte positions in the probe as written by validProbe.
constexpr std::size_t kFirstHeader = 10;
// The header is eight one-byte fields: origin, hit box and half sizes.
constexpr std::size_t kFirstCanvas = kFirstHeader + 8;
constexpr std::size_t kFirstPieceCount = kFirstCanvas + kSpriteCanvasBytes;
// Skips the piece count and the three bytes for x, y and attributes. The chunk index is not stored
// here but in the resource section.
constexpr std::size_t kFirstPiecePixels = kFirstPieceCount + 4;
constexpr std::size_t kSecondHeader = kFirstPiecePixels + kSpriteChunkBytes;
// Passes the second definition's header, canvas, piece count and two pieces of 131 bytes, each 3
// bytes of fields and 128 of pixels.
constexpr std::size_t kResourceSection = kSecondHeader + 8 + kSpriteCanvasBytes + 1 + 2 * 131;
// Passes the first definition's chunk count, its two chunks and the index of its single piece.
constexpr std::size_t kSecondResource = kResourceSection + 1 + 2 * kSpriteChunkBytes + 1;

TEST(PackageLoading, WritesAndReadsTheSpriteRecordFieldForField) {
    ScratchDirectory scratch;
    const ProbeContent content = validProbe(kRoofJumpPackage);
    const std::vector<std::uint8_t> bytes = probeBytes(content);
    // The second entry is a chunk count of 0 followed by two piece indices. This check also guards
    // the offset constants that the cases below rely on.
    ASSERT_EQ(bytes.size(), kSecondResource + 1 + 2);
    tools::writePackageFile(scratch.root / "probe.dat", bytes);

    const std::vector<SpriteDefinition> sprites =
        loadProbe(scratch.root / "probe.dat", kRoofJumpPackage, kRoofJumpSprites);
    ASSERT_EQ(sprites.size(), 2u);
    const SpriteDefinition& first = sprites[0];
    EXPECT_EQ(first.originX, -5);
    EXPECT_EQ(first.originY, 7);
    EXPECT_EQ(first.hitX, 1);
    EXPECT_EQ(first.hitY, 2);
    EXPECT_EQ(first.hitWidth, 3);
    EXPECT_EQ(first.hitHeight, 4);
    EXPECT_EQ(first.halfWidth, 12);
    EXPECT_EQ(first.halfHeight, 16);
    EXPECT_EQ(first.canvas, content.sprites[0].canvas);
    ASSERT_EQ(first.pieces.size(), 1u);
    EXPECT_EQ(first.pieces[0].x, -8);
    EXPECT_EQ(first.pieces[0].y, 100);
    EXPECT_EQ(first.pieces[0].attributes, 0xB5u);
    EXPECT_EQ(first.pieces[0].chunkIndex, 1);
    EXPECT_EQ(first.pieces[0].pixels, content.sprites[0].pieces[0].pixels);
    EXPECT_EQ(first.resource, content.sprites[0].resource);
    EXPECT_TRUE(sprites[1].resource.empty());
    EXPECT_EQ(sprites[1].pieces[1].chunkIndex, 7);
}

// One mutation of the valid probe and the text the load must throw ("" loads).
struct LoaderCase {
    const char* name;
    const PackageTexts* texts;
    const SpriteBlockShape* shape;
    // Changes the content before it is written; corrupt changes the finished bytes. In each case
    // at most one of the two does anything, so the offsets stay valid for corrupt.
    std::function<void(ProbeContent&)> edit;
    std::function<void(std::vector<std::uint8_t>&)> corrupt;
    std::string expected;
};

std::function<void(std::vector<std::uint8_t>&)> cutAt(std::size_t size) {
    return [size](std::vector<std::uint8_t>& bytes) { bytes.resize(size); };
}

std::function<void(std::vector<std::uint8_t>&)> setByte(std::size_t offset, std::uint8_t value) {
    // at() throws for an offset outside the probe, so a stale constant cannot write past the
    // buffer.
    return [offset, value](std::vector<std::uint8_t>& bytes) { bytes.at(offset) = value; };
}

std::function<void(std::vector<std::uint8_t>&)> padTo(std::uint64_t size) {
    return [size](std::vector<std::uint8_t>& bytes) { bytes.resize(static_cast<std::size_t>(size), 0); };
}

const std::vector<LoaderCase>& loaderCases() {
    const auto& roof = kRoofJumpPackage;
    const auto* roofSprites = &kRoofJumpSprites;
    const auto& air = kAirBumperPackage;
    const auto* airSprites = &kAirBumperSprites;
    auto none = [](ProbeContent&) {};
    auto keep = [](std::vector<std::uint8_t>&) {};
    // Gives the first definition the stated number of blank chunks. Its piece names chunk 1, so
    // the piece stays valid for the counts used below.
    auto chunks = [](int count) {
        return [count](ProbeContent& probe) {
            SpriteChunk chunk{};
            probe.sprites[0].resource.assign(static_cast<std::size_t>(count), chunk);
        };
    };
    // Limits are mostly tested from both sides. Seven bytes fail the size check, while eight pass
    // it and then run out at the marker. A piece index must be below its definition's chunk count,
    // or below the shape's maximum if it has no chunks: with two chunks 1 loads and 2 does not,
    // and without chunks 8 fails for the roof shape while 12 loads for the air shape, whose
    // maximum is 13.
    static const std::vector<LoaderCase> cases{
        {"valid", &roof, roofSprites, none, keep, ""},
        {"missing file", &roof, roofSprites, none, keep, std::string(roof.missing)},
        {"empty file", &roof, roofSprites, none, cutAt(0), std::string(roof.size)},
        {"seven bytes", &roof, roofSprites, none, cutAt(7), std::string(roof.size)},
        {"only the magic", &roof, roofSprites, none, cutAt(8), std::string(roof.truncation)},
        {"largest size passes the size check", &roof, roofSprites, none, padTo(roof.maximumSize),
         std::string(roof.trailing)},
        {"one byte above the largest size", &roof, roofSprites, none, padTo(roof.maximumSize + 1),
         std::string(roof.size)},
        {"stunt package bound", &air, airSprites, none, padTo(air.maximumSize + 1), std::string(air.size)},
        {"another package's magic", &roof, roofSprites, [](ProbeContent& p) { p.magic = "QRVLAIR5"; }, keep,
         std::string(roof.format)},
        {"magic of the package being loaded", &air, airSprites, [](ProbeContent& p) { p.magic = "QRVLNAT6"; }, keep,
         std::string(air.format)},
        {"a byte too many", &roof, roofSprites, none, [](std::vector<std::uint8_t>& b) { b.push_back(0); },
         std::string(roof.trailing)},
        {"header cut short", &roof, roofSprites, none, cutAt(kFirstHeader + 7), std::string(roof.truncation)},
        {"canvas cut short", &roof, roofSprites, none, cutAt(kFirstPieceCount - 1), std::string(roof.truncation)},
        {"piece pixels cut short", &roof, roofSprites, none, cutAt(kFirstPiecePixels + 127),
         std::string(roof.truncation)},
        {"resource cut short", &air, airSprites, none, cutAt(kResourceSection + 100), std::string(air.truncation)},
        {"piece chunk index missing", &roof, roofSprites, none, cutAt(kSecondResource + 2),
         std::string(roof.truncation)},
        {"forty pieces", &roof, roofSprites,
         [](ProbeContent& p) {
             // The 38 added pieces name chunk 0, so only the piece count is at its limit.
             p.sprites[1].pieces.resize(40, {0, 0, 0, 0, {}});
         },
         keep, ""},
        {"forty-one pieces", &roof, roofSprites,
         [](ProbeContent& p) {
             p.sprites[1].pieces.resize(41, {0, 0, 0, 0, {}});
         },
         keep, std::string(kInvalidPieceCountText)},
        {"piece pixel 4", &roof, roofSprites, none, setByte(kFirstPiecePixels + 5, 4),
         std::string(kInvalidSpriteColourText)},
        {"piece pixel 255", &roof, roofSprites, none, setByte(kFirstPiecePixels, 255),
         std::string(kInvalidSpriteColourText)},
        {"canvas byte 4", &roof, roofSprites, none, setByte(kFirstCanvas + 9, 4), "Ungueltige Spritedaten."},
        {"canvas byte 254 in a stunt package", &air, airSprites, none, setByte(kFirstCanvas, 254),
         std::string(air.format)},
        {"canvas fault before a later truncation", &roof, roofSprites, none,
         [](std::vector<std::uint8_t>& b) {
             b.at(kFirstCanvas) = 4;
             // Keeps the first chunk count and drops the chunks, so reading on would report
             // truncation.
             b.resize(kResourceSection + 1);
         },
         "Ungueltige Spritedaten."},
        {"eight chunks", &roof, roofSprites, chunks(8), keep, ""},
        {"nine chunks", &roof, roofSprites, chunks(9), keep, std::string(kResourceExceedsBufferText)},
        {"thirteen chunks in air.dat", &air, airSprites, chunks(13), keep, ""},
        {"fourteen chunks in air.dat", &air, airSprites, chunks(14), keep, std::string(kResourceExceedsBufferText)},
        {"resource pixel 4", &roof, roofSprites, none, setByte(kResourceSection + 1 + 130, 4),
         std::string(kInvalidResourceColourText)},
        {"piece names its frame's last chunk", &roof, roofSprites,
         [](ProbeContent& p) { p.sprites[0].pieces[0].chunkIndex = 1; }, keep, ""},
        {"piece names a chunk past its frame's chunks", &roof, roofSprites,
         [](ProbeContent& p) { p.sprites[0].pieces[0].chunkIndex = 2; }, keep, std::string(kInvalidResourcePieceText)},
        {"chunkless frame names the chunk maximum", &roof, roofSprites,
         [](ProbeContent& p) { p.sprites[1].pieces[1].chunkIndex = 8; }, keep, std::string(kInvalidResourcePieceText)},
        {"chunkless frame names chunk 12 in air.dat", &air, airSprites,
         [](ProbeContent& p) { p.sprites[1].pieces[1].chunkIndex = 12; }, keep, ""},
    };
    return cases;
}

// Found by the test library through the namespace of LoaderCase; without it a failure would print
// the object's raw bytes.
void PrintTo(const LoaderCase& test, std::ostream* out) { *out << test.name; }

class LoaderRules : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(LoaderRules, MutationGivesItsExactText) {
    const LoaderCase& test = GetParam();
    ScratchDirectory scratch;
    const auto path = scratch.root / test.texts->fileName;
    // The missing-file case is recognised by its expected text and simply writes no file.
    if (test.expected != test.texts->missing) {
        ProbeContent content = validProbe(*test.texts);
        test.edit(content);
        std::vector<std::uint8_t> bytes = probeBytes(content);
        test.corrupt(bytes);
        tools::writePackageFile(path, bytes);
    }
    const std::string thrown =
        testing::thrownText<std::runtime_error>([&] { loadProbe(path, *test.texts, *test.shape); });
    // thrownText gives "no exception" when nothing was thrown, which stands for the empty expected
    // text.
    EXPECT_EQ(thrown, test.expected.empty() ? "no exception" : test.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoaderRules, ::testing::ValuesIn(loaderCases()),
                         [](const ::testing::TestParamInfo<LoaderCase>& param) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so "seven bytes" becomes "sevenbytes". Two cases must
                             // therefore differ in more than spaces and punctuation.
                             std::string name;
                             for (const char c : std::string(param.param.name)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

}  // namespace
}  // namespace quorvel
