/*
 * Checks the package loader by sending synthetic data through the package writer and back. The
 * first tests compare loaded fields with what was written, including values at the ends of their
 * ranges and values that are not checked. A table of faults then changes the data or kind records
 * before writing, the bytes afterwards, or both, and names the exact text the loader must throw.
 * Rows with two faults fix the order of the checks: many values are checked as they are read,
 * tiles, map, HUD and canvas only after the HUD columns, and the sprite resources last.
 */
#include "stunts/bomb_factory/bomb_factory_data.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bomb_factory_fixture.h"
#include "test_support.h"
#include "tools/synthetic/package_writer.h"
#include "tools/synthetic/synthetic_packages.h"

namespace quorvel::bomb_factory {
namespace {

using testing::firstCommandOfType;
using testing::ScratchDirectory;
using testing::syntheticBombFactory;
using testing::thrownText;
using Records = std::vector<tools::BombKindRecord>;

// Three texts serve most faults: this one for a wrong value or layout, kTruncated when the bytes
// run out, and kSize for a file rejected by its length alone. Sprite pieces and resources have
// texts of their own, written out in the table.
constexpr const char* kInvalid = "Invalid Bomb Factory asset record. Rebuild the local data.";
constexpr const char* kTruncated = "Truncated Bomb Factory data.";
constexpr const char* kSize = "Invalid Bomb Factory data size.";

// The loader takes a path, not a buffer, so the bytes go through a real file. The scratch
// directory has to stay alive until the load has returned.
BombFactoryData loadBytes(const std::vector<std::uint8_t>& bytes) {
    const ScratchDirectory scratch;
    const auto path = scratch.root / "bomb.dat";
    tools::writePackageFile(path, bytes);
    return loadBombFactoryData(path);
}

std::string loadText(const std::vector<std::uint8_t>& bytes) {
    return testing::packageFaultText(bytes, "bomb.dat", loadBombFactoryData);
}

// The bytes of the resource section, the last block of the file.
std::size_t resourceBytes(const BombFactoryData& data) {
    // The size depends on how many chunks the sprites hold, so it must be computed from the same
    // data the bytes were written from. Taking it off the end of the file leaves the end just
    // behind the HUD columns.
    return testing::resourceSectionBytes(data.sprites, kBombDynamicFrameCount);
}

TEST(BombFactoryData, TheWrittenPackageLoadsBackAsMade) {
    const ScratchDirectory scratch;
    tools::writePackages(scratch.root);
    const BombFactoryData loaded = loadBombFactoryData(scratch.root / "bomb.dat");
    const BombFactoryData& made = syntheticBombFactory();
    EXPECT_EQ(loaded.tiles, made.tiles);
    EXPECT_EQ(loaded.screenMap, made.screenMap);
    // Has to be an ASSERT: the loop below uses the loaded index on the made sprites as well, and a
    // longer loaded table would run past their end.
    ASSERT_EQ(loaded.sprites.size(), 33u);
    for (std::size_t frame = 0; frame < loaded.sprites.size(); ++frame) {
        EXPECT_EQ(loaded.sprites[frame].pieces.size(), made.sprites[frame].pieces.size()) << frame;
        EXPECT_EQ(loaded.sprites[frame].resource, made.sprites[frame].resource) << frame;
        EXPECT_EQ(loaded.sprites[frame].hitWidth, made.sprites[frame].hitWidth) << frame;
    }
    for (std::size_t level = 0; level < loaded.levels.size(); ++level) {
        EXPECT_EQ(loaded.levels[level].speeds, made.levels[level].speeds);
        EXPECT_EQ(loaded.levels[level].quota, made.levels[level].quota);
        EXPECT_EQ(loaded.levels[level].pattern, made.levels[level].pattern);
    }
    for (std::size_t kind = 0; kind < loaded.kinds.size(); ++kind) {
        EXPECT_EQ(loaded.kinds[kind].frame, made.kinds[kind].frame) << kind;
        EXPECT_EQ(loaded.kinds[kind].initialState, made.kinds[kind].initialState) << kind;
        EXPECT_EQ(loaded.kinds[kind].collisionClass, made.kinds[kind].collisionClass) << kind;
        EXPECT_EQ(loaded.kinds[kind].parameters, made.kinds[kind].parameters) << kind;
    }
    // Kinds 49 and 50 have no record: all zero but for the class.
    for (const int kind : {kKindNoRecordFirst, kKindNoRecordLast}) {
        // The table starts at kFirstBombKind, so a kind number needs that subtracted before it can
        // index.
        const EntityKind& none = loaded.kinds[static_cast<std::size_t>(kind - kFirstBombKind)];
        EXPECT_EQ(none.frame, 0);
        EXPECT_EQ(none.initialState, 0);
        EXPECT_EQ(none.collisionClass, kNoCollision);
    }
    EXPECT_EQ(loaded.scriptRoots, made.scriptRoots);
    // Stops here on a mismatch for the same reason as with the sprites: one index walks both
    // scripts.
    ASSERT_EQ(loaded.script.size(), made.script.size());
    for (std::size_t index = 0; index < loaded.script.size(); ++index) {
        EXPECT_EQ(loaded.script[index].type, made.script[index].type) << index;
        EXPECT_EQ(loaded.script[index].a, made.script[index].a) << index;
        EXPECT_EQ(loaded.script[index].next, made.script[index].next) << index;
    }
    EXPECT_EQ(loaded.chunkCounts, made.chunkCounts);
    for (std::size_t pair = 0; pair < kArmPictureCount; ++pair) {
        EXPECT_EQ(loaded.armUpPictures[pair].frame, made.armUpPictures[pair].frame);
        EXPECT_EQ(loaded.armDownPictures[pair].frame, made.armDownPictures[pair].frame);
    }
    for (std::size_t stance = 0; stance < kStanceCount; ++stance) {
        EXPECT_EQ(loaded.stanceX[stance], made.stanceX[stance]);
        EXPECT_EQ(loaded.stancePictures[stance].frame, made.stancePictures[stance].frame);
        EXPECT_EQ(loaded.stancePictures[stance].attributes, made.stancePictures[stance].attributes);
    }
    EXPECT_EQ(loaded.hudTiles, made.hudTiles);
    EXPECT_EQ(loaded.hudLine, made.hudLine);
    EXPECT_EQ(loaded.hudColumns, made.hudColumns);
}

// The pair tables are read in their own orders: the arm tables frame first,
// the stance table attributes first. Unchecked values load as they are.
TEST(BombFactoryData, ReadsThePairTablesInTheirOwnOrdersAndChecksNoneOfTheirValues) {
    BombFactoryData data = syntheticBombFactory();
    // Frame and attributes differ in each pair, so reading them in the wrong order would show.
    // Frames 200 and 250 are far beyond the last sprite, 32, and load all the same.
    data.armUpPictures[2] = FramePicture{200, 0x20};
    data.armDownPictures[5] = FramePicture{17, 0xFF};
    data.stancePictures[3] = FramePicture{250, 0x31};
    // Must come back as 65535, not as -1: the value is read as an unsigned 16-bit number.
    data.stanceX[1] = 0xFFFF;
    data.chunkCounts[4] = 255;
    const BombFactoryData loaded = loadBytes(tools::bombFactoryPackageBytes(data));
    EXPECT_EQ(loaded.armUpPictures[2].frame, 200);
    EXPECT_EQ(loaded.armUpPictures[2].attributes, 0x20);
    EXPECT_EQ(loaded.armDownPictures[5].frame, 17);
    EXPECT_EQ(loaded.armDownPictures[5].attributes, 0xFF);
    EXPECT_EQ(loaded.stancePictures[3].frame, 250);
    EXPECT_EQ(loaded.stancePictures[3].attributes, 0x31);
    EXPECT_EQ(loaded.stanceX[1], 0xFFFF);
    EXPECT_EQ(loaded.chunkCounts[4], 255);
}

// The last record is overwritten rather than a new one added, so the number of records stays as it
// was while one kind appears twice and another not at all.
TEST(BombFactoryData, ALaterRecordForAKindReplacesTheEarlierOne) {
    const BombFactoryData& data = syntheticBombFactory();
    Records records = tools::bombKindRecords(data);
    // The nut's record gives way to a second crate-bomb record.
    records.back() = records[2];
    // The new frame and parameter tell the copy from the record it came from, so the checks show
    // which of the two was kept.
    records.back().values.frame = 31;
    records.back().values.parameters[6] = 99;
    const BombFactoryData loaded = loadBytes(tools::bombFactoryPackageBytes(data, records));
    const EntityKind& crate = loaded.kinds[static_cast<std::size_t>(kKindPatternFirst - kFirstBombKind)];
    EXPECT_EQ(crate.frame, 31);
    EXPECT_EQ(crate.parameters[6], 99);
    // The kind that lost its record keeps an empty one.
    EXPECT_EQ(loaded.kinds[static_cast<std::size_t>(kKindPatternFourth - kFirstBombKind)].collisionClass, kNoCollision);
}

TEST(BombFactoryData, TakesTheLimitsOfItsRanges) {
    BombFactoryData data = syntheticBombFactory();
    // Speeds run from 1 to 127 and quotas from 1 to 99; the fault table holds the values just
    // outside, 0 and 128, 0 and 100.
    data.levels[1].speeds = {1, 127, 64};
    data.levels[1].quota = 99;
    data.levels[2].quota = 1;
    // Entry 0 does not count as a command, hence the extra one: a table of size 1 is refused as
    // having no commands, and roots and jumps may not name entry 0.
    data.script.resize(kMaxScriptCommands + 1);
    firstCommandOfType(data, kCommandFrame).a = kBombLastFrame;
    firstCommandOfType(data, kCommandState).a = kBombLastState;
    // The last entry jumps to itself, which puts both its target and its next at the highest index
    // the table can have.
    data.script.back() = AnimationCommand{kCommandJump, kMaxScriptCommands, 0, 0, kMaxScriptCommands};
    // Tile 86 is the last one allowed in the map, and 19 below is the last HUD column; 87 and 20
    // are refused.
    data.screenMap[339] = 86;
    data.hudColumns[4] = 19;
    // A frame without chunks of its own may name any bank chunk up to 8.
    SpriteDefinition& blank = data.sprites[15];
    // Clearing the chunks switches the limit for the piece indices from the frame's own chunk
    // count to the bank's.
    blank.resource.clear();
    for (SpritePiece& piece : blank.pieces) piece.chunkIndex = 8;
    const BombFactoryData loaded = loadBytes(tools::bombFactoryPackageBytes(data));
    EXPECT_EQ(loaded.levels[1].speeds[1], 127);
    EXPECT_EQ(loaded.script.size(), static_cast<std::size_t>(kMaxScriptCommands) + 1);
    EXPECT_EQ(loaded.sprites[15].pieces[0].chunkIndex, 8);
}

// A package with its faults; which text the loader throws.
struct LoaderFault {
    // Becomes part of the test's name, so it must still differ from the others once everything but
    // letters and digits has turned into underscores.
    const char* name;
    // Kind records come as a separate argument because they are taken from the data before this
    // runs; a fault in a kind has to be put into the records.
    void (*content)(BombFactoryData&, Records&);                        // before the bytes are written, or nullptr
    // Gets the data as content left it, so that resourceBytes matches the file actually written.
    void (*bytes)(std::vector<std::uint8_t>&, const BombFactoryData&);  // afterwards, or nullptr
    std::string expected;
};

void PrintTo(const LoaderFault& fault, std::ostream* out) { *out << fault.name; }

// The kind that record 1 had before is left without a record, which the loader accepts, so the new
// number is the only fault.
void setKind(Records& records, int kind) { records[1].kind = kind; }

// Leaves only the first three of the five HUD column bytes.
void cutHudColumns(std::vector<std::uint8_t>& bytes, const BombFactoryData& data) {
    // Removes the whole resource section and then two more bytes. A loader that checks a value
    // only after reading the columns meets the end of the data first and reports kTruncated, which
    // is how the rows using this show the late checks.
    bytes.resize(bytes.size() - resourceBytes(data) - 2);
}

// A local static is built on the first call, so the table does not depend on the order in which
// globals are initialised. The lambdas must not capture anything, or they would not convert to the
// function pointers in LoaderFault. Growing a file to its bound of 2097152 bytes only adds bytes
// behind the last block, so it passes the size check and fails as kInvalid, like the row with a
// single extra byte.
const std::vector<LoaderFault>& loaderFaults() {
    static const std::vector<LoaderFault> faults{
        // The file as a whole.
        {"seven bytes", nullptr, [](auto& b, const auto&) { b.resize(7); }, kSize},
        {"one byte above the bound", nullptr, [](auto& b, const auto&) { b.resize(2097153); }, kSize},
        {"the bound itself is read", nullptr, [](auto& b, const auto&) { b.resize(2097152); }, kInvalid},
        {"only the magic", nullptr, [](auto& b, const auto&) { b.resize(8); }, kTruncated},
        {"another package's magic", nullptr,
         [](auto& b, const auto&) {
             // Changes three letters inside the 8-byte magic and leaves the length alone, so the
             // file passes the size check and fails on the comparison.
             b[4] = 'S';
             b[5] = 'K';
             b[6] = 'I';
         },
         kInvalid},
        {"a byte after the last block", nullptr, [](auto& b, const auto&) { b.push_back(0); }, kInvalid},
        {"ends after the HUD columns", nullptr, [](auto& b, const auto& d) { b.resize(b.size() - resourceBytes(d)); },
         kTruncated},
        // Read and checked at once, in file order.
        {"41 sprite pieces", [](auto& d, auto&) { d.sprites[30].pieces.resize(41); }, nullptr,
         "Invalid sprite piece count."},
        {"sprite piece colour 4", [](auto& d, auto&) { d.sprites[32].pieces[0].pixels[127] = 4; }, nullptr,
         "Invalid sprite color index."},
        {"belt speed 0", [](auto& d, auto&) { d.levels[0].speeds[2] = 0; }, nullptr, kInvalid},
        {"belt speed 128", [](auto& d, auto&) { d.levels[3].speeds[0] = 128; }, nullptr, kInvalid},
        {"quota 0", [](auto& d, auto&) { d.levels[1].quota = 0; }, nullptr, kInvalid},
        {"quota 100", [](auto& d, auto&) { d.levels[2].quota = 100; }, nullptr, kInvalid},
        {"pattern kind 49", [](auto& d, auto&) { d.levels[3].pattern[31] = 49; }, nullptr, kInvalid},
        {"pattern kind 46", [](auto& d, auto&) { d.levels[0].pattern[0] = 46; }, nullptr, kInvalid},
        {"record for kind 49", [](auto&, auto& r) { setKind(r, 49); }, nullptr, kInvalid},
        {"record for kind 50", [](auto&, auto& r) { setKind(r, 50); }, nullptr, kInvalid},
        {"record for kind 54", [](auto&, auto& r) { setKind(r, 54); }, nullptr, kInvalid},
        {"record for kind 44", [](auto&, auto& r) { setKind(r, 44); }, nullptr, kInvalid},
        {"kind frame 33", [](auto&, auto& r) { r[6].values.frame = 33; }, nullptr, kInvalid},
        {"kind state 11", [](auto&, auto& r) { r[0].values.initialState = 11; }, nullptr, kInvalid},
        {"five roots", [](auto& d, auto&) { d.scriptRoots.pop_back(); }, nullptr, kInvalid},
        {"no commands", [](auto& d, auto&) { d.script.resize(1); }, nullptr, kInvalid},
        {"4096 commands", [](auto& d, auto&) { d.script.resize(kMaxScriptCommands + 2); }, nullptr, kInvalid},
        {"root 0", [](auto& d, auto&) { d.scriptRoots[5] = 0; }, nullptr, kInvalid},
        {"root beyond the table", [](auto& d, auto&) { d.scriptRoots[0] = static_cast<std::int32_t>(d.script.size()); },
         nullptr, kInvalid},
        {"command type 21", [](auto& d, auto&) { d.script.back().type = 21; }, nullptr, kInvalid},
        {"next beyond the table", [](auto& d, auto&) { d.script[1].next = static_cast<std::int32_t>(d.script.size()); },
         nullptr, kInvalid},
        {"frame 33", [](auto& d, auto&) { firstCommandOfType(d, kCommandFrame).a = 33; }, nullptr, kInvalid},
        {"frame -1", [](auto& d, auto&) { firstCommandOfType(d, kCommandFrame).a = -1; }, nullptr, kInvalid},
        {"jump to 0",
         [](auto& d, auto&) {
             // Only the target is wrong; next still names the entry that follows. The target is
             // checked on its own, apart from next.
             d.script[2] = AnimationCommand{kCommandJump, 0, 0, 0, 3};
         },
         nullptr, kInvalid},
        {"jump beyond the table",
         [](auto& d, auto&) {
             // The size itself is the first index beyond the table, the last valid one being size
             // - 1.
             d.script[2] = AnimationCommand{kCommandJump, static_cast<std::int32_t>(d.script.size()), 0, 0, 3};
         },
         nullptr, kInvalid},
        {"state 11", [](auto& d, auto&) { firstCommandOfType(d, kCommandState).a = 11; }, nullptr, kInvalid},
        {"arm action with a 1", [](auto& d, auto&) { firstCommandOfType(d, kCommandArmAction).a = 1; }, nullptr,
         kInvalid},
        // Checked after the HUD columns, in this order.
        {"tile pixel 4", [](auto& d, auto&) { d.tiles[86][63] = 4; }, nullptr, kInvalid},
        {"HUD tile pixel 4", [](auto& d, auto&) { d.hudTiles[255][0] = 4; }, nullptr, kInvalid},
        {"screen map tile 87", [](auto& d, auto&) { d.screenMap[0] = 87; }, nullptr, kInvalid},
        {"HUD column 20", [](auto& d, auto&) { d.hudColumns[0] = 20; }, nullptr, kInvalid},
        {"canvas byte 4", [](auto& d, auto&) { d.sprites[0].canvas[0] = 4; }, nullptr, kInvalid},
        // ... so each of them yields to the HUD columns cut short.
        {"a tile pixel after the HUD columns", [](auto& d, auto&) { d.tiles[3][7] = 4; }, cutHudColumns, kTruncated},
        {"a HUD tile pixel after the HUD columns", [](auto& d, auto&) { d.hudTiles[9][0] = 4; }, cutHudColumns,
         kTruncated},
        {"a screen map tile after the HUD columns", [](auto& d, auto&) { d.screenMap[20] = 87; }, cutHudColumns,
         kTruncated},
        {"a HUD column after the whole block", [](auto& d, auto&) { d.hudColumns[0] = 20; }, cutHudColumns, kTruncated},
        {"a canvas byte after the HUD columns", [](auto& d, auto&) { d.sprites[2].canvas[100] = 4; }, cutHudColumns,
         kTruncated},
        // The resources, read last.
        {"ten chunks", [](auto& d, auto&) { d.sprites[19].resource.resize(10); }, nullptr,
         "Sprite resource exceeds its buffer."},
        {"chunk colour 4", [](auto& d, auto&) { d.sprites[6].resource[3][0] = 4; }, nullptr,
         "Invalid resource color index."},
        {"piece names a missing chunk", [](auto& d, auto&) { d.sprites[7].pieces[0].chunkIndex = 4; }, nullptr,
         "Invalid resource piece index."},
        {"chunkless frame names chunk 9",
         [](auto& d, auto&) {
             // Without chunks of its own the frame may name bank chunks up to 8, so 9 is the first
             // index refused. A frame with chunks is held to its own count instead, as in the row
             // above.
             d.sprites[15].resource.clear();
             d.sprites[15].pieces[0].chunkIndex = 9;
         },
         nullptr, "Invalid resource piece index."},
        // Which of two faults wins.
        {"a piece colour before an earlier sprite's canvas",
         [](auto& d, auto&) {
             // Piece colours are checked while the sprites are read, but canvases only after the
             // HUD columns, so the fault in sprite 20 is reported before the one in sprite 0.
             d.sprites[0].canvas[5] = 9;
             d.sprites[20].pieces[0].pixels[0] = 7;
         },
         nullptr, "Invalid sprite color index."},
        {"a canvas before a resource colour",
         [](auto& d, auto&) {
             // The reverse of file position by sprite number: all canvases are checked before the
             // first resource is read, so sprite 32 wins over sprite 0.
             d.sprites[32].canvas[9215] = 4;
             d.sprites[0].resource[0][0] = 4;
         },
         nullptr, kInvalid},
        {"a tile pixel before a resource cut short", [](auto& d, auto&) { d.tiles[0][0] = 4; },
         [](auto& b, const auto&) { b.resize(b.size() - 1); }, kInvalid},
        {"a belt speed before a HUD block cut short", [](auto& d, auto&) { d.levels[0].speeds[0] = 0; },
         [](auto& b, const auto& d) { b.resize(b.size() - resourceBytes(d) - 30); }, kInvalid},
        {"a piece count before a level",
         [](auto& d, auto&) {
             // The sprites come before the levels in the file and both are checked on reading, so
             // the piece count is reported and the quota is never reached.
             d.levels[0].quota = 0;
             d.sprites[1].pieces.resize(41);
         },
         nullptr, "Invalid sprite piece count."},
    };
    return faults;
}

class BombFactoryLoaderFault : public ::testing::TestWithParam<LoaderFault> {};

// The order is fixed: content changes the data and records, the writer turns them into bytes, and
// only then can the bytes be cut or altered. A null function skips its step.
TEST_P(BombFactoryLoaderFault, ThrowsItsText) {
    BombFactoryData data = syntheticBombFactory();
    // Taken before content runs, so later changes to the data's kinds would not reach the records.
    Records records = tools::bombKindRecords(data);
    if (GetParam().content != nullptr) GetParam().content(data, records);
    std::vector<std::uint8_t> bytes = tools::bombFactoryPackageBytes(data, records);
    if (GetParam().bytes != nullptr) GetParam().bytes(bytes, data);
    EXPECT_EQ(loadText(bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Mutations, BombFactoryLoaderFault, ::testing::ValuesIn(loaderFaults()),
                         [](const ::testing::TestParamInfo<LoaderFault>& parameter) {
                             std::string name = parameter.param.name;
                             // GoogleTest allows only letters, digits and underscores here, so
                             // "frame -1" becomes frame__1. The cast is needed because isalnum is
                             // undefined for negative char values.
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// The text gives the bare file name, not the path the loader was handed, so it is the same
// wherever the scratch directory lies.
TEST(BombFactoryData, AMissingFileIsNamed) {
    const ScratchDirectory scratch;
    // Nothing was written to the directory, so the load fails on opening. The cast to void marks
    // the result as dropped on purpose.
    EXPECT_EQ(thrownText<std::runtime_error>([&] { (void)loadBombFactoryData(scratch.root / "bomb.dat"); }),
              "bomb.dat is missing. Run build.ps1 with the original ROM.");
}

}  // namespace
}  // namespace quorvel::bomb_factory
