/*
 * Checks that the loader restores an intact package field by field and refuses a damaged one with
 * the exact text of the first fault it meets. Each table case changes a synthetic data set,
 * serializes it with the package writer, may cut the bytes short, and compares the text the load
 * yields. Because faults go in before serialization, the writer has to pass bad values through
 * unchanged. The expected texts therefore pin the loader's order of reading and checking as well
 * as its limits.
 */
#include "stunts/air_bumper/air_bumper_data.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>

#include "air_bumper_fixture.h"
#include "test_support.h"
#include "tools/synthetic/package_writer.h"
#include "tools/synthetic/synthetic_packages.h"

namespace quorvel::air_bumper {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::firstCommandOfType;
using testing::ScratchDirectory;
using testing::syntheticAirBumper;
using testing::thrownText;

// Most record faults share this text, so a case that expects it shows that the load was refused
// but not which check refused it. Each such case therefore carries a single fault, or pairs it
// with one that has a different text.
constexpr const char* kInvalid = "Invalid Air Bumper asset record. Rebuild the local data.";
constexpr const char* kTruncated = "Truncated Air Bumper data.";

// A load that succeeds yields the text "no exception", so accepted and refused packages go through
// the same string comparison.
std::string loadText(const std::vector<std::uint8_t>& bytes) {
    return testing::packageFaultText(bytes, "air.dat", loadAirBumperData);
}

// Where blocks lie in the package bytes, counted as the loader reads them.
std::size_t firstLevelOffset(const AirBumperData& data) {
    // The sum follows the file order: 8 header bytes, the tile pixels, one byte per quadrant
    // entry, one class byte per tile, then the sprite block. The sprite block varies with the
    // number of pieces, so its size is computed from the data at hand.
    return 8 + kAirTileCount * kAirTileBytes + kQuadrantEntries + kAirTileCount +
           testing::spriteBlockBytes(data.sprites);
}

std::size_t resourceBytes(const AirBumperData& data) {
    // Only the first kAirDynamicFrameCount sprites have a resource in the package, so the count
    // limits the sum to those.
    return testing::resourceSectionBytes(data.sprites, kAirDynamicFrameCount);
}

// The bytes kept when the file ends inside a block.
enum class Cut { None, InFirstLevelMap, InHudTiles, InResources };

// The cut is measured on the mutated data, because changing pieces, chunks or placements moves the
// block boundaries.
Bytes packageBytes(const AirBumperData& data, Cut cut) {
    Bytes bytes = tools::airBumperPackageBytes(data);
    std::size_t keep = bytes.size();
    // Keeps the 10 bytes ahead of the first level's map and 100 bytes of the map itself. The
    // header can then be judged in full, and a bad map[0] is present in the bytes, yet the load
    // must still report truncation because the map never completes.
    if (cut == Cut::InFirstLevelMap) keep = firstLevelOffset(data) + 10 + 100;
    // Counts back from the end over the resources and the 13 and 20 bytes that sit between them
    // and the HUD tiles, then drops 100 bytes more. The script, tilt table and tile pixels stay
    // whole, which shows which of them are checked while reading and which only later.
    if (cut == Cut::InHudTiles) keep = bytes.size() - resourceBytes(data) - 13 - 20 - 100;
    // One missing byte is enough to leave the last resource incomplete while everything before the
    // resources is intact.
    if (cut == Cut::InResources) keep = bytes.size() - 1;
    bytes.resize(keep);
    return bytes;
}

// The mutation runs on the structure before it is written and the cut on the bytes afterwards, so
// one case can combine a bad value with a short file.
struct LoaderCase {
    const char* name;
    std::function<void(AirBumperData&)> mutate;
    Cut cut;
    std::string expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name on failure
// instead of a raw byte dump of the struct.
void PrintTo(const LoaderCase& fault, std::ostream* out) { *out << fault.name; }

// Takes all three values so that a case can push one out of range while the others stay
// acceptable, as 80, 50 and 8 are. It changes the second level, so the check must reach beyond the
// first.
void setLevel(AirBumperData& d, int rows, int seconds, int quota) {
    d.levels[1].rows = rows;
    d.levels[1].seconds = seconds;
    d.levels[1].quota = quota;
}

const std::vector<LoaderCase>& loaderCases() {
    // Built on the first call and kept, so the returned reference stays valid. In the script cases
    // entry 0 is the empty command, so the vector is one longer than the command count:
    // resize(4097) gives 4096 commands, and script.size() used as a link is n + 1, the first index
    // out of range.
    static const std::vector<LoaderCase> cases{
        // One fault each, with its text; the limits just inside are accepted.
        {"rows 8", [](AirBumperData& d) { setLevel(d, 8, 50, 8); }, Cut::None, kInvalid},
        {"rows 257", [](AirBumperData& d) { setLevel(d, 257, 50, 8); }, Cut::None, kInvalid},
        {"seconds 100", [](AirBumperData& d) { setLevel(d, 80, 100, 8); }, Cut::None, kInvalid},
        {"quota 0", [](AirBumperData& d) { setLevel(d, 80, 50, 0); }, Cut::None, kInvalid},
        {"rows 9 256 seconds 99 quota 255",
         [](AirBumperData& d) {
             // Both ends of the row range are covered in one load: 9 here and 256 in the next
             // level.
             setLevel(d, 9, 99, 255);
             d.levels[2].rows = 256;
         },
         Cut::None, "no exception"},
        {"513 placements", [](AirBumperData& d) { d.levels[0].placements.resize(513, d.levels[0].placements[0]); },
         Cut::None, kInvalid},
        {"512 placements", [](AirBumperData& d) { d.levels[0].placements.resize(512, d.levels[0].placements[0]); },
         Cut::None, "no exception"},
        {"placement kind 17", [](AirBumperData& d) { d.levels[3].placements.back().kind = 17; }, Cut::None, kInvalid},
        {"placement kind 31", [](AirBumperData& d) { d.levels[3].placements[0].kind = 31; }, Cut::None, kInvalid},
        {"map byte 128", [](AirBumperData& d) { d.levels[2].map[4095] = 128; }, Cut::None, kInvalid},
        {"kind frame 59", [](AirBumperData& d) { d.kinds[17].frame = 59; }, Cut::None, kInvalid},
        {"kind state 27", [](AirBumperData& d) { d.kinds[0].initialState = 27; }, Cut::None, kInvalid},
        {"12 roots", [](AirBumperData& d) { d.scriptRoots.pop_back(); }, Cut::None, kInvalid},
        {"14 roots", [](AirBumperData& d) { d.scriptRoots.push_back(1); }, Cut::None, kInvalid},
        {"no commands", [](AirBumperData& d) { d.script.resize(1); }, Cut::None, kInvalid},
        {"4097 commands", [](AirBumperData& d) { d.script.resize(4098); }, Cut::None, kInvalid},
        {"4096 commands", [](AirBumperData& d) { d.script.resize(4097); }, Cut::None, "no exception"},
        {"root 0", [](AirBumperData& d) { d.scriptRoots[12] = 0; }, Cut::None, kInvalid},
        {"root n + 1", [](AirBumperData& d) { d.scriptRoots[0] = static_cast<std::int32_t>(d.script.size()); },
         Cut::None, kInvalid},
        {"command type 20", [](AirBumperData& d) { d.script.back().type = 20; }, Cut::None, kInvalid},
        {"next n + 1", [](AirBumperData& d) { d.script[5].next = static_cast<std::int32_t>(d.script.size()); },
         Cut::None, kInvalid},
        {"frame -1", [](AirBumperData& d) { firstCommandOfType(d, kCommandFrame).a = -1; }, Cut::None, kInvalid},
        {"frame 59", [](AirBumperData& d) { firstCommandOfType(d, kCommandFrame).a = 59; }, Cut::None, kInvalid},
        {"frame 58 state 26 spawn 17 and 34",
         [](AirBumperData& d) {
             // The fourth value is the spawned kind. 17 and 34 are the two ends of the accepted
             // range; the cases below step just outside it with 16 and 35.
             d.script[1] = AnimationCommand{kCommandSpawn, 0, 0, 17, 2};
             d.script[2] = AnimationCommand{kCommandSpawn, 0, 0, 34, 3};
             // The search comes after the two entries are replaced, so it finds a command that is
             // still in the script. Done earlier, its change could be overwritten by the spawn
             // commands.
             firstCommandOfType(d, kCommandFrame).a = 58;
             firstCommandOfType(d, kCommandState).a = 26;
         },
         Cut::None, "no exception"},
        {"state 27", [](AirBumperData& d) { firstCommandOfType(d, kCommandState).a = 27; }, Cut::None, kInvalid},
        {"jump to 0", [](AirBumperData& d) { firstCommandOfType(d, kCommandJump).a = 0; }, Cut::None, kInvalid},
        {"spawn kind 16",
         [](AirBumperData& d) {
             d.script[1] = AnimationCommand{kCommandSpawn, 0, 0, 16, 2};
         },
         Cut::None, kInvalid},
        {"spawn kind 35",
         [](AirBumperData& d) {
             d.script[1] = AnimationCommand{kCommandSpawn, 0, 0, 35, 2};
         },
         Cut::None, kInvalid},
        {"tilt dy 1", [](AirBumperData& d) { d.tiltTable[2].dy = 1; }, Cut::None, kInvalid},
        {"tilt dx 3", [](AirBumperData& d) { d.tiltTable[4].dx = 3; }, Cut::None, kInvalid},
        {"tilt frame 59", [](AirBumperData& d) { d.tiltTable[0].frame = 59; }, Cut::None, kInvalid},
        {"hud column 20", [](AirBumperData& d) { d.hudColumns[12] = 20; }, Cut::None, kInvalid},
        {"tile pixel 4", [](AirBumperData& d) { d.tiles[127][63] = 4; }, Cut::None, kInvalid},
        {"hud tile pixel 4", [](AirBumperData& d) { d.hudTiles[255][0] = 4; }, Cut::None, kInvalid},
        {"quadrant 128", [](AirBumperData& d) { d.quadrants[511] = 128; }, Cut::None, kInvalid},
        {"canvas 4", [](AirBumperData& d) { d.sprites[58].canvas[9215] = 4; }, Cut::None, kInvalid},
        {"piece count 41", [](AirBumperData& d) { d.sprites[40].pieces.resize(41); }, Cut::None,
         "Invalid sprite piece count."},
        {"piece pixel 4", [](AirBumperData& d) { d.sprites[30].pieces[0].pixels[7] = 4; }, Cut::None,
         "Invalid sprite color index."},
        {"14 chunks", [](AirBumperData& d) { d.sprites[0].resource.resize(14); }, Cut::None,
         "Sprite resource exceeds its buffer."},
        {"chunk colour 4", [](AirBumperData& d) { d.sprites[11].resource.back()[0] = 4; }, Cut::None,
         "Invalid resource color index."},
        {"3 chunks refuse index 3",
         [](AirBumperData& d) {
             // Three chunks allow indices 0 to 2, so index 3 is the first one refused.
             d.sprites[4].resource.resize(3);
             d.sprites[4].pieces[0].chunkIndex = 3;
         },
         Cut::None, "Invalid resource piece index."},
        {"13 chunks take index 12 and none any below 13",
         [](AirBumperData& d) {
             d.sprites[1].pieces[0].chunkIndex = 12;
             // An empty chunk list does not forbid every index: the limit becomes 13, so 12 still
             // passes here and 13 fails in the next case.
             d.sprites[10].resource.clear();
             d.sprites[10].pieces[0].chunkIndex = 12;
         },
         Cut::None, "no exception"},
        {"none refuse index 13",
         [](AirBumperData& d) {
             d.sprites[10].resource.clear();
             d.sprites[10].pieces[0].chunkIndex = 13;
         },
         Cut::None, "Invalid resource piece index."},
        // Two faults: the one the loader meets first gives the text.
        {"piece count before a placement kind",
         [](AirBumperData& d) {
             // Placements lie after the sprites in the file, so the piece count has to win even
             // though this fault is set first.
             d.levels[0].placements[0].kind = 31;
             d.sprites[3].pieces.resize(41);
         },
         Cut::None, "Invalid sprite piece count."},
        {"level header before its cut map", [](AirBumperData& d) { d.levels[0].seconds = 100; }, Cut::InFirstLevelMap,
         kInvalid},
        {"map bytes wait for the level's end", [](AirBumperData& d) { d.levels[0].map[0] = 200; }, Cut::InFirstLevelMap,
         kTruncated},
        {"commands as read, before a cut", [](AirBumperData& d) { d.script.back().type = 20; }, Cut::InHudTiles,
         kInvalid},
        {"tilt table waits for the hud", [](AirBumperData& d) { d.tiltTable[1].dy = 1; }, Cut::InHudTiles, kTruncated},
        {"tile pixels wait for the hud", [](AirBumperData& d) { d.tiles[3][3] = 9; }, Cut::InHudTiles, kTruncated},
        {"hud column before the resources",
         [](AirBumperData& d) {
             // This text differs from the one for too many chunks, so the result tells which of
             // the two checks ran first.
             d.hudColumns[0] = 20;
             d.sprites[0].resource.resize(14);
         },
         Cut::None, kInvalid},
        {"canvas before a cut resource", [](AirBumperData& d) { d.sprites[12].canvas[0] = 7; }, Cut::InResources,
         kInvalid},
        {"tilt table before a resource colour",
         [](AirBumperData& d) {
             d.tiltTable[3].frame = 59;
             d.sprites[2].resource[0][0] = 4;
         },
         Cut::None, kInvalid},
        {"resources as read, before the end", [](AirBumperData&) {}, Cut::InResources, kTruncated},
    };
    return cases;
}

class AirBumperLoader : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(AirBumperLoader, ThrowsTheTextOfTheFirstFaultItMeets) {
    AirBumperData data = syntheticAirBumper();
    // The mutation works on this test's own copy, so no case sees another's changes.
    GetParam().mutate(data);
    EXPECT_EQ(loadText(packageBytes(data, GetParam().cut)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Mutations, AirBumperLoader, ::testing::ValuesIn(loaderCases()),
                         [](const ::testing::TestParamInfo<LoaderCase>& parameter) {
                             std::string name = parameter.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique, so "frame -1" becomes "frame__1". Two
                             // case names that differ only in punctuation would collide. The cast
                             // matters because isalnum is undefined for negative char values.
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(AirBumperData, FileFaultsUseThePackageTexts) {
    const Bytes bytes = tools::airBumperPackageBytes(syntheticAirBumper());
    Bytes trailing = bytes;
    // A single byte past the last block is enough for refusal.
    trailing.push_back(0);
    EXPECT_EQ(loadText(trailing), kInvalid);
    Bytes magic = bytes;
    magic[7] = '4';
    EXPECT_EQ(loadText(magic), kInvalid);
    // Eight bytes pass the size check and fail at the first block after the header; seven are
    // refused for their size before any reading.
    EXPECT_EQ(loadText(Bytes(bytes.begin(), bytes.begin() + 8)), kTruncated);
    EXPECT_EQ(loadText(Bytes(bytes.begin(), bytes.begin() + 7)), "Invalid Air Bumper data size.");
    Bytes huge = bytes;
    // One byte over 2 MiB. The added bytes are zeros behind an intact package, so only the size
    // can be at fault.
    huge.resize(2097153);
    EXPECT_EQ(loadText(huge), "Invalid Air Bumper data size.");
    huge.resize(2097152);
    EXPECT_EQ(loadText(huge), kInvalid) << "the largest size is read, then its trailing bytes refused";
    const ScratchDirectory scratch;
    // The scratch directory is new and holds no such file, which brings up the missing-file text.
    EXPECT_EQ(thrownText<std::runtime_error>([&] { (void)loadAirBumperData(scratch.root / "air.dat"); }),
              "air.dat is missing. Run build.ps1 with the original ROM.");
}

TEST(AirBumperData, TheWrittenPackageLoadsBackAsWritten) {
    const ScratchDirectory scratch;
    tools::writePackages(scratch.root);
    const AirBumperData loaded = loadAirBumperData(scratch.root / "air.dat");
    const AirBumperData& written = syntheticAirBumper();
    EXPECT_EQ(loaded.tiles, written.tiles);
    EXPECT_EQ(loaded.quadrants, written.quadrants);
    EXPECT_EQ(loaded.tileClasses, written.tileClasses);
    // Asserts rather than expects, because the checks below index up to sprite 58 and must not run
    // on a shorter vector.
    ASSERT_EQ(loaded.sprites.size(), 59u);
    EXPECT_EQ(loaded.sprites[1].resource, written.sprites[1].resource);
    EXPECT_EQ(loaded.sprites[1].pieces.back().chunkIndex, written.sprites[1].pieces.back().chunkIndex);
    EXPECT_EQ(loaded.sprites[58].pieces.back().chunkIndex, -1) << "frames past the dynamic ones keep their pixels";
    ASSERT_EQ(loaded.levels.size(), 4u);
    for (std::size_t level = 0; level < 4; ++level) {
        EXPECT_EQ(loaded.levels[level].map, written.levels[level].map);
        EXPECT_EQ(loaded.levels[level].cameraOriginY, written.levels[level].cameraOriginY);
        ASSERT_EQ(loaded.levels[level].placements.size(), written.levels[level].placements.size());
        EXPECT_EQ(loaded.levels[level].placements.back().x, written.levels[level].placements.back().x);
        // Compared with a fixed 0 rather than the written value: a placement has to come out of
        // the loader not yet spawned.
        EXPECT_EQ(loaded.levels[level].placements.back().spawned, 0);
    }
    EXPECT_EQ(loaded.kinds[6].parameters, written.kinds[6].parameters);
    EXPECT_EQ(loaded.scriptRoots, written.scriptRoots);
    ASSERT_EQ(loaded.script.size(), written.script.size());
    EXPECT_EQ(loaded.script[0].type, 0) << "entry 0 is the empty command";
    EXPECT_EQ(loaded.probeSets[0][2].dy, written.probeSets[0][2].dy);
    EXPECT_EQ(loaded.probeSets[4][5].dx, written.probeSets[4][5].dx) << "signed offsets";
    EXPECT_EQ(loaded.speedCurve, written.speedCurve);
    EXPECT_EQ(loaded.tiltTable[0].dx, 2);
    // The negative value shows that the sign survives the trip through the file.
    EXPECT_EQ(loaded.tiltTable[4].dx, -2);
    EXPECT_EQ(loaded.chunkCounts, written.chunkCounts);
    EXPECT_EQ(loaded.hudTiles, written.hudTiles);
    EXPECT_EQ(loaded.hudLine, written.hudLine);
    EXPECT_EQ(loaded.hudColumns, written.hudColumns);
}

}  // namespace
}  // namespace quorvel::air_bumper
