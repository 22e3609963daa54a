/*
 * Writes Ski Slope packages to a scratch directory, loads them back and checks either the loaded
 * fields or the exact text of the exception. Most tests start from the shared synthetic data, copy
 * it, change a field or cut the bytes, and hand the copy to loadText, which turns the load into a
 * string to compare. The table from loaderFaults drives the parameterised suite and also the test
 * of which fault is reported first, so its order matters to both its readers and that test. The
 * last two tests leave the loader alone and check how course positions are turned into tiles and
 * pixels.
 */
#include "stunts/ski_slope/ski_slope_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "foundation/package_cursor.h"
#include "ski_slope_fixture.h"
#include "tools/synthetic/package_writer.h"
#include "tools/synthetic/synthetic_packages.h"

namespace quorvel::ski_slope {
namespace {

using testing::ScratchDirectory;
using testing::syntheticSkiSlope;
using testing::thrownText;

// Many different record faults share this text, so a match shows that a record was refused but not
// which one. Tests about the order of checks therefore pair it with a fault whose text differs.
constexpr const char* kRecordText = "Invalid Ski Slope asset record. Rebuild the local data.";
constexpr const char* kTruncatedText = "Truncated Ski Slope data.";

// Yields the message of the runtime_error thrown by the load, or "no exception" when the load
// succeeds, which the tests of accepted limits compare against. The scratch directory lives until
// the load is over, so each call works on a file of its own.
std::string loadText(const std::vector<std::uint8_t>& bytes) {
    const ScratchDirectory scratch;
    const auto path = scratch.root / "ski.dat";
    tools::writePackageFile(path, bytes);
    return thrownText<std::runtime_error>([&] { (void)loadSkiSlopeData(path); });
}

// Goes through the package writer first, so the mutated values reach the loader as file bytes and
// not as the struct itself.
std::string loadText(const SkiSlopeData& data) { return loadText(tools::skiSlopePackageBytes(data)); }

// The reference points into data.script and goes stale once the script is resized, so callers
// write through it at once.
AnimationCommand& firstCommandOfType(SkiSlopeData& data, std::int32_t type) {
    for (AnimationCommand& command : data.script) {
        if (command.type == type) return command;
    }
    // A logic_error marks a mistake in the test's own setup. It is raised while the data is being
    // changed, outside the thrownText call, so it cannot pass for a loader fault.
    throw std::logic_error("no such command");
}

// The synthetic scripts neither spawn nor set states; a test that needs such
// a command turns the last command, an end, into one.
AnimationCommand& lastCommandAs(SkiSlopeData& data, std::int32_t type) {
    AnimationCommand& command = data.script.back();
    command.type = type;
    // A spawn gets a valid kind and any other type gets 0, so the value the caller sets next is
    // the one under test. "spawn of kind 45", for example, replaces c after this line.
    command.c = type == kCommandSpawn ? kKindSprayLeft : 0;
    return command;
}

// Where the first level record begins in the package bytes.
std::size_t firstLevelOffset(const SkiSlopeData& data) {
    // Sprite definitions vary in size, so they are written to a throwaway writer to measure them,
    // while the blocks around them have fixed sizes.
    tools::PackageWriter sprites;
    for (const SpriteDefinition& definition : data.sprites) tools::writeSpriteDefinition(sprites, definition);
    // The sum follows the order in the file: 8 leading bytes, the tiles, the quadrants, one byte
    // per tile, then the sprites. A block added or moved ahead of the levels must be reflected
    // here, or the cuts below land in the wrong field.
    return 8 + kSkiTileCount * kSkiTileBytes + kQuadrantBytes + kSkiTileCount + sprites.bytes.size();
}

TEST(SkiSlopeData, TheSyntheticPackageLoadsBackAsWritten) {
    const ScratchDirectory scratch;
    tools::writePackages(scratch.root);
    const SkiSlopeData loaded = loadSkiSlopeData(scratch.root / "ski.dat");
    const SkiSlopeData& written = syntheticSkiSlope();
    EXPECT_EQ(loaded.tiles, written.tiles);
    EXPECT_EQ(loaded.quadrants, written.quadrants);
    EXPECT_EQ(loaded.tileClasses, written.tileClasses);
    // The sizes are asserted, not just expected, because the loops index both sides with the same
    // counter and a mismatch would read past the end of the shorter one.
    ASSERT_EQ(loaded.sprites.size(), 39u);
    for (std::size_t frame = 0; frame < loaded.sprites.size(); ++frame) {
        const SpriteDefinition& a = loaded.sprites[frame];
        const SpriteDefinition& b = written.sprites[frame];
        EXPECT_EQ(a.resource, b.resource) << frame;
        ASSERT_EQ(a.pieces.size(), b.pieces.size()) << frame;
        for (std::size_t piece = 0; piece < a.pieces.size(); ++piece) {
            EXPECT_EQ(a.pieces[piece].chunkIndex, b.pieces[piece].chunkIndex) << frame;
            EXPECT_EQ(a.pieces[piece].pixels, b.pieces[piece].pixels) << frame;
        }
    }
    ASSERT_EQ(loaded.levels.size(), 4u);
    for (std::size_t level = 0; level < 4; ++level) {
        const SkiLevel& a = loaded.levels[level];
        const SkiLevel& b = written.levels[level];
        EXPECT_EQ(a.startCameraX, b.startCameraX);
        EXPECT_EQ(a.seconds, b.seconds);
        EXPECT_EQ(a.flagTotal, b.flagTotal);
        EXPECT_EQ(a.finishRow, b.finishRow);
        EXPECT_EQ(a.map, b.map);
        ASSERT_EQ(a.placements.size(), b.placements.size());
        for (std::size_t index = 0; index < a.placements.size(); ++index) {
            EXPECT_EQ(a.placements[index].kind, b.placements[index].kind);
            EXPECT_EQ(a.placements[index].x, b.placements[index].x);
            EXPECT_EQ(a.placements[index].y, b.placements[index].y);
            // Compared with 0 and not with the written side: a freshly loaded placement must start
            // out as not yet spawned.
            EXPECT_EQ(a.placements[index].spawned, 0);
        }
    }
    ASSERT_EQ(loaded.kinds.size(), 10u);
    for (std::size_t kind = 0; kind < 10; ++kind) {
        EXPECT_EQ(loaded.kinds[kind].frame, written.kinds[kind].frame);
        EXPECT_EQ(loaded.kinds[kind].attributes, written.kinds[kind].attributes);
        EXPECT_EQ(loaded.kinds[kind].initialState, written.kinds[kind].initialState);
        EXPECT_EQ(loaded.kinds[kind].collisionClass, written.kinds[kind].collisionClass);
        EXPECT_EQ(loaded.kinds[kind].parameters, written.kinds[kind].parameters);
    }
    EXPECT_EQ(loaded.scriptRoots, written.scriptRoots);
    ASSERT_EQ(loaded.script.size(), written.script.size());
    for (std::size_t index = 0; index < loaded.script.size(); ++index) {
        const AnimationCommand& a = loaded.script[index];
        const AnimationCommand& b = written.script[index];
        EXPECT_TRUE(a.type == b.type && a.a == b.a && a.b == b.b && a.c == b.c && a.next == b.next) << index;
    }
    for (std::size_t angle = 0; angle < 5; ++angle) {
        EXPECT_EQ(loaded.velocityTargets[angle].x, written.velocityTargets[angle].x);
        EXPECT_EQ(loaded.velocityTargets[angle].y, written.velocityTargets[angle].y);
    }
    EXPECT_EQ(loaded.jumpFrames, written.jumpFrames);
    EXPECT_EQ(loaded.tileProbeOffset.x, written.tileProbeOffset.x);
    EXPECT_EQ(loaded.tileProbeOffset.y, written.tileProbeOffset.y);
    EXPECT_EQ(loaded.chunkCounts, written.chunkCounts);
    EXPECT_EQ(loaded.hudTiles, written.hudTiles);
    EXPECT_EQ(loaded.hudLine, written.hudLine);
    EXPECT_EQ(loaded.hudColumns, written.hudColumns);
}

// Signed fields read back with their sign: a negative velocity, probe and
// piece offset survive the trip.
TEST(SkiSlopeData, SignedFieldsKeepTheirSign) {
    // The fixture is a shared const object, so this takes a copy; changes stay inside the test.
    SkiSlopeData data = syntheticSkiSlope();
    // These are the two ends of a signed byte. Read without its sign, a byte holding -128 would
    // come back as 128.
    data.velocityTargets[0] = VelocityTarget{-128, 127};
    // -32768 is the lowest signed 16-bit value, and -1 has all bits set, so an unsigned 16-bit
    // read would give 32768 and 65535.
    data.tileProbeOffset = TileProbeOffset{-32768, -1};
    data.sprites[20].originX = -100;
    const ScratchDirectory scratch;
    tools::writePackageFile(scratch.root / "ski.dat", tools::skiSlopePackageBytes(data));
    const SkiSlopeData loaded = loadSkiSlopeData(scratch.root / "ski.dat");
    EXPECT_EQ(loaded.velocityTargets[0].x, -128);
    EXPECT_EQ(loaded.velocityTargets[0].y, 127);
    EXPECT_EQ(loaded.tileProbeOffset.x, -32768);
    EXPECT_EQ(loaded.tileProbeOffset.y, -1);
    EXPECT_EQ(loaded.sprites[20].originX, -100);
}

// One way to spoil a good package, with the text the loader must answer with. The name is more
// than a label: TheDeferredChecksRunBeforeTheResources finds its ranges by the names "tile pixel
// 4" and "ten chunks", so renaming either breaks that search.
struct LoaderFault {
    const char* name;
    std::function<void(SkiSlopeData&)> mutate;
    std::string expected;
};

// In the order the loader meets them; from the tile pixels on, the order of
// the deferred checks.
const std::vector<LoaderFault>& loaderFaults() {
    // A new case has to go into the right stretch: entries from "tile pixel 4" up to "ten chunks"
    // are taken as deferred checks, and those from "ten chunks" on as resource checks. Script
    // entry 0 does not count as a command, which is why resize(1) stands for no commands and
    // resize(4098) for 4097.
    static const std::vector<LoaderFault> faults{
        {"sprite piece count 41", [](SkiSlopeData& d) { d.sprites[20].pieces.resize(41); },
         "Invalid sprite piece count."},
        {"sprite piece colour", [](SkiSlopeData& d) { d.sprites[30].pieces[0].pixels[7] = 4; },
         "Invalid sprite color index."},
        {"seconds 100", [](SkiSlopeData& d) { d.levels[0].seconds = 100; }, kRecordText},
        {"finish row 8", [](SkiSlopeData& d) { d.levels[1].finishRow = 8; }, kRecordText},
        {"finish row 257", [](SkiSlopeData& d) { d.levels[1].finishRow = 257; }, kRecordText},
        {"513 placements", [](SkiSlopeData& d) { d.levels[2].placements.resize(513, d.levels[2].placements[0]); },
         kRecordText},
        {"placement of the skier's kind", [](SkiSlopeData& d) { d.levels[2].placements[3].kind = kKindSkier; },
         kRecordText},
        {"placement of the pop-up's kind", [](SkiSlopeData& d) { d.levels[3].placements[0].kind = kKindBonusPopUp; },
         kRecordText},
        {"map byte 64", [](SkiSlopeData& d) { d.levels[3].map[4095] = 64; }, kRecordText},
        {"kind frame 39", [](SkiSlopeData& d) { d.kinds[9].frame = 39; }, kRecordText},
        {"kind state 13", [](SkiSlopeData& d) { d.kinds[4].initialState = 13; }, kRecordText},
        {"10 roots", [](SkiSlopeData& d) { d.scriptRoots.pop_back(); }, kRecordText},
        {"12 roots", [](SkiSlopeData& d) { d.scriptRoots.push_back(1); }, kRecordText},
        {"no commands", [](SkiSlopeData& d) { d.script.resize(1); }, kRecordText},
        {"4097 commands", [](SkiSlopeData& d) { d.script.resize(4098); }, kRecordText},
        {"root 0", [](SkiSlopeData& d) { d.scriptRoots[10] = 0; }, kRecordText},
        {"root beyond the table",
         [](SkiSlopeData& d) { d.scriptRoots[4] = static_cast<std::int32_t>(d.script.size()); }, kRecordText},
        {"command type 20", [](SkiSlopeData& d) { d.script[2].type = 20; }, kRecordText},
        {"frame -1", [](SkiSlopeData& d) { firstCommandOfType(d, kCommandFrame).a = -1; }, kRecordText},
        {"frame 39", [](SkiSlopeData& d) { firstCommandOfType(d, kCommandFrame).a = 39; }, kRecordText},
        {"jump to 0",
         [](SkiSlopeData& d) {
             // The target sits in the second field and the last field is the next index. Setting
             // next to 1 keeps it valid, so the target 0 is what gets refused.
             d.script.back() = AnimationCommand{kCommandJump, 0, 0, 0, 1};
         },
         kRecordText},
        {"jump beyond the table",
         [](SkiSlopeData& d) {
             // The table's size is one past its last index, the smallest target that is out of
             // range.
             d.script.back() = AnimationCommand{kCommandJump, static_cast<std::int32_t>(d.script.size()), 0, 0, 1};
         },
         kRecordText},
        {"state 13", [](SkiSlopeData& d) { lastCommandAs(d, kCommandState).a = 13; }, kRecordText},
        {"spawn of kind 45", [](SkiSlopeData& d) { lastCommandAs(d, kCommandSpawn).c = 45; }, kRecordText},
        {"spawn of kind 34", [](SkiSlopeData& d) { lastCommandAs(d, kCommandSpawn).c = 34; }, kRecordText},
        {"next beyond the table",
         [](SkiSlopeData& d) { d.script[1].next = static_cast<std::int32_t>(d.script.size()); }, kRecordText},
        {"tile pixel 4", [](SkiSlopeData& d) { d.tiles[127][63] = 4; }, kRecordText},
        {"hud tile pixel 4", [](SkiSlopeData& d) { d.hudTiles[0][0] = 4; }, kRecordText},
        {"quadrant 127", [](SkiSlopeData& d) { d.quadrants[255] = 127; }, kRecordText},
        {"hud column 20", [](SkiSlopeData& d) { d.hudColumns[6] = 20; }, kRecordText},
        {"jump frame 39", [](SkiSlopeData& d) { d.jumpFrames[8] = 39; }, kRecordText},
        {"canvas byte 4", [](SkiSlopeData& d) { d.sprites[38].canvas[9215] = 4; }, kRecordText},
        {"ten chunks", [](SkiSlopeData& d) { d.sprites[3].resource.resize(10); },
         "Sprite resource exceeds its buffer."},
        {"chunk colour", [](SkiSlopeData& d) { d.sprites[3].resource[0][127] = 4; }, "Invalid resource color index."},
        {"piece names a missing chunk",
         [](SkiSlopeData& d) {
             // With n chunks the valid indices run from 0 to n - 1, so the size itself is the
             // first bad one.
             d.sprites[3].pieces[0].chunkIndex = static_cast<std::int32_t>(d.sprites[3].resource.size());
         },
         "Invalid resource piece index."},
    };
    // Returning a reference to the one static vector lets callers compare iterators from begin and
    // end, which would be invalid across two copies.
    return faults;
}

// GoogleTest finds this overload through the argument's namespace and prints the case name when a
// parameter is shown, so it must stay in the same namespace as LoaderFault.
void PrintTo(const LoaderFault& fault, std::ostream* out) { *out << fault.name; }

class SkiSlopeLoaderFault : public ::testing::TestWithParam<LoaderFault> {};

// Each parameter spoils a fresh copy, so cases cannot influence one another, and the whole message
// is compared, not a part of it.
TEST_P(SkiSlopeLoaderFault, ThrowsItsText) {
    SkiSlopeData data = syntheticSkiSlope();
    GetParam().mutate(data);
    EXPECT_EQ(loadText(data), GetParam().expected);
}

// The leading colons matter: within quorvel a plain "testing" means quorvel::testing, which
// supplies caseName, while "::testing" is GoogleTest's own namespace.
INSTANTIATE_TEST_SUITE_P(Mutations, SkiSlopeLoaderFault, ::testing::ValuesIn(loaderFaults()), testing::caseName);

// The deferred checks run in a fixed order after block 16: whichever of two
// faults comes first there is the one reported. Their texts are alike, so
// each pair is told apart by a fault with a text of its own after them.
TEST(SkiSlopeData, TheDeferredChecksRunBeforeTheResources) {
    // Both searches and the loops below must walk the same vector, hence the reference.
    const auto& faults = loaderFaults();
    const auto first = std::find_if(faults.begin(), faults.end(),
                                    [](const LoaderFault& fault) { return std::string(fault.name) == "tile pixel 4"; });
    const auto resources = std::find_if(
        faults.begin(), faults.end(), [](const LoaderFault& fault) { return std::string(fault.name) == "ten chunks"; });
    // Pairs each deferred fault with each resource fault. The range stops before "ten chunks", so
    // that entry counts as the first of the later group.
    for (auto deferred = first; deferred != resources; ++deferred) {
        for (auto later = resources; later != faults.end(); ++later) {
            SkiSlopeData data = syntheticSkiSlope();
            later->mutate(data);
            // Both changes are in place before the package is written, so the order of these two
            // calls has no bearing on the result; the order of the loader's checks decides which
            // text appears.
            deferred->mutate(data);
            EXPECT_EQ(loadText(data), kRecordText) << deferred->name << " before " << later->name;
        }
    }
}

// Faults checked in place are met in file order, so a sprite fault beats a
// later level's; the tile pixels come first in the file but are checked only
// after block 16, so a sprite fault beats them too.
TEST(SkiSlopeData, FaultsCheckedInPlaceFollowTheFileOrder) {
    // One partner lies after the sprites in the file and the other before them, yet the sprite's
    // text must win against both.
    for (const auto& [name, breakEarlier] : std::vector<std::pair<const char*, std::function<void(SkiSlopeData&)>>>{
             {"seconds 100", [](SkiSlopeData& d) { d.levels[0].seconds = 100; }},
             {"tile pixel 4", [](SkiSlopeData& d) { d.tiles[0][0] = 4; }}}) {
        SkiSlopeData data = syntheticSkiSlope();
        breakEarlier(data);
        // Sprite 38 is the last of the 39, so the fault sits as late in the sprite block as a
        // sprite can be and still beats the other one.
        data.sprites[38].pieces[0].pixels[0] = 9;
        EXPECT_EQ(loadText(data), "Invalid sprite color index.") << name;
    }
}

// A value checked as it is read is reported even when the file ends right
// after it; one checked later loses to the truncation.
TEST(SkiSlopeData, RangesOfTheLevelsAreCheckedAsTheyAreRead) {
    const SkiSlopeData& clean = syntheticSkiSlope();
    const std::size_t firstLevel = firstLevelOffset(clean);
    struct Cut {
        const char* name;
        std::function<void(SkiSlopeData&)> mutate;
        // Three bytes reach through the seconds, six through the finish row and eight through the
        // placement count. The map's 4096 bytes follow, then the placements, each beginning with
        // its kind.
        std::size_t keep;  // bytes from the first level on
        std::string expected;
    };
    // Expecting the record text means the check ran before the next read failed. The bad map byte
    // is the contrast: its bytes are all present, but the cut three bytes into the placements is
    // reported first, so the map is checked later than it is read.
    const std::vector<Cut> cuts{
        {"seconds 100, cut after it", [](SkiSlopeData& d) { d.levels[0].seconds = 100; }, 3, kRecordText},
        {"finish row 300, cut after it", [](SkiSlopeData& d) { d.levels[0].finishRow = 300; }, 6, kRecordText},
        {"513 placements, cut after the count",
         [](SkiSlopeData& d) { d.levels[0].placements.resize(513, d.levels[0].placements[0]); }, 8, kRecordText},
        {"map byte 64, cut in the placements", [](SkiSlopeData& d) { d.levels[0].map[0] = 64; }, 8 + 4096 + 3,
         kTruncatedText},
        {"placement kind 41, cut after it", [](SkiSlopeData& d) { d.levels[0].placements[0].kind = 41; }, 8 + 4096 + 1,
         kRecordText},
    };
    for (const Cut& cut : cuts) {
        SkiSlopeData data = clean;
        cut.mutate(data);
        std::vector<std::uint8_t> bytes = tools::skiSlopePackageBytes(data);
        // The offset comes from the unchanged data and still holds, because the mutations touch
        // nothing ahead of the first level's record. It keeps everything before that level plus
        // the stated number of its bytes.
        bytes.resize(firstLevel + cut.keep);
        EXPECT_EQ(loadText(bytes), cut.expected) << cut.name;
    }
}

TEST(SkiSlopeData, SixteenBitValuesAreReadLowByteFirstUpToTheEnd) {
    // Five bytes give two full values and one byte left over. The bytes 0x34, 0x12 make 0x1234,
    // and the lone 0x07 cannot fill a third value, so that read must throw and not return 7.
    PackageCursor cursor{{0x34, 0x12, 0xFF, 0xFF, 0x07}, 0, &kSkiSlopePackage};
    EXPECT_EQ(readSkiU16(cursor), 0x1234);
    EXPECT_EQ(readSkiU16(cursor), 0xFFFF);
    EXPECT_EQ(thrownText<std::runtime_error>([&] { (void)readSkiU16(cursor); }), kTruncatedText);
}

TEST(SkiSlopeData, FileFaultsUseThePackageTexts) {
    const auto bytes = tools::skiSlopePackageBytes(syntheticSkiSlope());
    // Extra bytes after a complete package count as a bad record, whereas one missing byte counts
    // as truncation.
    auto trailing = bytes;
    trailing.push_back(0);
    EXPECT_EQ(loadText(trailing), kRecordText);
    auto cut = bytes;
    cut.pop_back();
    EXPECT_EQ(loadText(cut), kTruncatedText);
    auto magic = bytes;
    // Alters the last of the eight leading bytes and leaves the length alone, so the size checks
    // still pass.
    magic[7] = '4';
    EXPECT_EQ(loadText(magic), kRecordText);
    // Eight bytes is the shortest length that gets past the size check, and the load then fails at
    // the first missing data. Seven bytes are refused for their size.
    EXPECT_EQ(loadText(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8)), kTruncatedText);
    EXPECT_EQ(loadText(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 7)), "Invalid Ski Slope data size.");
    // One byte more than 2 MiB (2097152). The proper leading bytes are copied in so that a wrong
    // header cannot be the reason for the refusal.
    std::vector<std::uint8_t> huge(2097153, 0);
    std::copy(bytes.begin(), bytes.begin() + 8, huge.begin());
    EXPECT_EQ(loadText(huge), "Invalid Ski Slope data size.");
    // Nothing is written to this directory, so the load meets a missing file.
    const ScratchDirectory scratch;
    EXPECT_EQ(thrownText<std::runtime_error>([&] { (void)loadSkiSlopeData(scratch.root / "ski.dat"); }),
              "ski.dat is missing. Run build.ps1 with the original ROM.");
}

// Takes the last accepted value next to many of the faults in the table, such as 99 seconds beside
// 100 and finish rows 9 and 256 beside 8 and 257. They all share one package, so a failure gives a
// text but does not say which value caused it.
TEST(SkiSlopeData, AcceptsTheLimitsOfEachRecord) {
    SkiSlopeData data = syntheticSkiSlope();
    data.levels[0].seconds = 99;
    data.levels[0].finishRow = 256;
    data.levels[1].finishRow = 9;
    // The added entries are copies of placement 0 and so carry its accepted values; the count of
    // 512 is the point here.
    data.levels[2].placements.resize(512, data.levels[2].placements[0]);
    data.levels[3].placements[0].kind = kKindFlagFive;
    data.levels[3].placements[1].kind = kKindTrap;
    data.levels[3].map[0] = 63;
    data.kinds[0].frame = 38;
    data.kinds[0].initialState = 12;
    firstCommandOfType(data, kCommandFrame).a = 38;
    // A next index of 0 is accepted, unlike a script root or a jump target of 0, both of which the
    // fault table expects to be refused.
    data.script[data.script.size() - 2] = AnimationCommand{kCommandState, 12, 0, 0, 0};
    lastCommandAs(data, kCommandSpawn).c = kKindSkier;
    // The last valid index, one below the value that "next beyond the table" uses.
    data.script[1].next = static_cast<std::int32_t>(data.script.size()) - 1;
    data.quadrants[0] = 126;
    data.hudColumns[0] = 19;
    data.jumpFrames[0] = 38;
    // Canvas bytes may be 255 although 4 is refused, so a plain upper bound on the colour would be
    // wrong for them.
    data.sprites[38].canvas[0] = 255;
    EXPECT_EQ(loadText(data), "no exception");
}

// A resource of 9 chunks may name each of them; one of none may name any of
// the nine, and one of three no chunk from 3 on.
TEST(SkiSlopeData, ChunkIndicesFollowTheResourceSize) {
    struct Case {
        std::size_t chunks;
        std::int32_t index;
        std::string expected;
    };
    for (const Case& c :
         {Case{9, 8, "no exception"}, Case{0, 8, "no exception"}, Case{0, 9, "Invalid resource piece index."},
          Case{3, 2, "no exception"}, Case{3, 3, "Invalid resource piece index."}}) {
        SkiSlopeData data = syntheticSkiSlope();
        data.sprites[4].resource.assign(c.chunks, SpriteChunk{});
        // Resets the other pieces first. A sprite cut down to three chunks could otherwise fail on
        // a piece that still names a higher chunk, hiding the index under test.
        for (SpritePiece& piece : data.sprites[4].pieces) piece.chunkIndex = 0;
        data.sprites[4].pieces[0].chunkIndex = c.index;
        EXPECT_EQ(loadText(data), c.expected) << c.chunks << " chunks, index " << c.index;
    }
}

// Tile t of a fixture is metatile t / 4's quarter t % 4: the lookup must pick
// the metatile by bits 8 to 15 of y and 8 to 11 of x and the quarter by bit 7
// of each.
TEST(SkiSlopeCourse, TheTileLookupReadsTheMapByItsBits) {
    SkiSlopeData data = syntheticSkiSlope();
    SkiLevel& level = data.levels[0];
    for (int row = 0; row < kCourseRows; ++row) {
        for (int column = 0; column < kCourseColumns; ++column) {
            // The remainder keeps metatile numbers from 0 to 30, within the limit of 63 for a map
            // byte.
            level.map[static_cast<std::size_t>(row * 16 + column)] = static_cast<std::uint8_t>((row + column) % 31);
        }
    }
    for (int metatile = 0; metatile < kMetatileCount; ++metatile) {
        for (int quarter = 0; quarter < 4; ++quarter) {
            // The table holds four runs of 64 entries, one run per quarter. With map values up to
            // 30 the largest tile looked up is 30 * 4 + 3 = 123, so the remainder by 127 never
            // folds two pairs onto one tile here.
            data.quadrants[static_cast<std::size_t>(quarter * 64 + metatile)] =
                static_cast<std::uint8_t>((metatile * 4 + quarter) % 127);
        }
    }
    struct Case {
        std::int32_t x;
        std::int32_t y;
        int metatile;
        int quarter;
    };
    // For x = 0x300 and y = 0x500 the column is 3 and the row 5, giving metatile 8 and tile 32.
    // Bit 7 of x adds 1 to the quarter and bit 7 of y adds 2. 0x1F80 must match 0xF80 because bit
    // 12 of x is ignored, and 0x10100 reads as column 1 because bit 16 is ignored as well.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{0x80, 0, 0, 1}, Case{0, 0x80, 0, 2}, Case{0xFF, 0xFF, 0, 3},
                          Case{0x300, 0x500, 8, 0}, Case{0xF80, 0x2A00, 57 % 31, 1}, Case{0x1F80, 0x2A00, 57 % 31, 1},
                          Case{0xFFFF, 0xFFFF, (255 + 15) % 31, 3}, Case{0x10000 + 0x100, 0x100, 2, 0}}) {
        EXPECT_EQ(courseTileAt(data, level, c.x, c.y), (c.metatile * 4 + c.quarter) % 127) << c.x << ", " << c.y;
    }
}

// Course pixels come from the tile at 16 times the pixel, and the course
// repeats every 256 pixels sideways.
TEST(SkiSlopeCourse, CoursePixelsRepeatSideways) {
    const SkiSlopeData& data = syntheticSkiSlope();
    const SkiLevel& level = data.levels[0];
    for (const int py : {0, 7, 8, 100, 1919}) {
        for (const int px : {0, 5, 8, 143, 255}) {
            // Multiplying by 16 turns pixels into the 1/16 pixel units that the lookup takes.
            const int tile = courseTileAt(data, level, px * 16, py * 16);
            // A tile is stored row by row, eight pixels to a row. For px = 143 and py = 100 the
            // entry is 4 * 8 + 7 = 39.
            const std::uint8_t expected =
                data.tiles[static_cast<std::size_t>(tile)][static_cast<std::size_t>((py % 8) * 8 + px % 8)];
            EXPECT_EQ(coursePixel(data, level, px, py), expected) << px << ", " << py;
            EXPECT_EQ(coursePixel(data, level, px + 256, py), expected);
            // This makes the position negative. 256 pixels are 4096 units, so the shift leaves the
            // low twelve bits of x as they were, and the lookup must depend on those alone.
            EXPECT_EQ(coursePixel(data, level, px - 256, py), expected);
        }
    }
}

}  // namespace
}  // namespace quorvel::ski_slope
