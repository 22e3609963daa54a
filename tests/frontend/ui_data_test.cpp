/*
 * Checks loadUiData against packages that are built in memory from synthetic UI data. The writer's
 * bytes are edited or cut, loadBytes puts them in a scratch file and loads them, and a test then
 * compares either the whole UiData or the text of the thrown error. The five instruction scripts
 * vary in length, so offsets behind the first script are found by walking the stored lengths. An
 * offset helper therefore has to run before the lengths it reads are overwritten or cut away. Two
 * small tests at the end cover copying a UiData and decoding packed savings.
 */
#include "frontend/ui_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <stdexcept>

#include "test_support.h"
#include "tools/synthetic/package_writer.h"
#include "tools/synthetic/ui_package.h"

namespace quorvel {
namespace {

using testing::ScratchDirectory;
using testing::thrownText;
using Bytes = std::vector<std::uint8_t>;

// Offsets of the package layout, counted here independently of the loader.
constexpr std::size_t kFirstScreen = 45624;
constexpr std::size_t kScreenFixedBytes = 16384 + 1024;  // tiles and map before the length
// 8 bytes of magic and 16384 bytes of common tiles stand before the picture, and 8 + 16384 =
// 16392.
constexpr std::size_t kTitlePictureOffset = 16392;

// Reads the two length bytes with the low one first, so 0x01 0x10 gives 1 + 16 * 256 = 4097. Both
// bytes must lie inside the buffer, as nothing here checks the bounds.
std::size_t scriptLength(const Bytes& bytes, std::size_t lengthOffset) {
    return bytes[lengthOffset] | (bytes[lengthOffset + 1] << 8);
}

// Where the length of day `day`'s script stands.
std::size_t lengthOffset(const Bytes& bytes, int day) {
    // Day 0's length follows its tiles and map, at 45624 + 17408 = 63032.
    std::size_t offset = kFirstScreen + kScreenFixedBytes;
    // One step passes the 2 length bytes, the script they measure, and the next day's tiles and
    // map. Only the lengths of earlier days are read, so a test may overwrite day `day`'s own
    // length without moving this result. With one-byte scripts, day 1's length stands at 63032 + 2
    // + 1 + 17408 = 80443.
    for (int d = 0; d < day; ++d) offset += 2 + scriptLength(bytes, offset) + kScreenFixedBytes;
    return offset;
}

// E: where the instruction overlays begin.
std::size_t afterScripts(const Bytes& bytes) {
    // Day 4 is the last of the five screens, so the end of its script is the end of the part whose
    // size varies. From there on the distances are fixed again.
    const std::size_t last = lengthOffset(bytes, 4);
    return last + 2 + scriptLength(bytes, last);
}

// The ten passwords of 8 digits fill 80 bytes from here, which is why the pause strip starts at
// 157758 + 80 = 157838.
std::size_t passwordsOffset(const Bytes& bytes) { return afterScripts(bytes) + 157758; }
std::size_t pauseStripOffset(const Bytes& bytes) { return afterScripts(bytes) + 157838; }
std::size_t nameEntryTilesOffset(const Bytes& bytes) { return afterScripts(bytes) + 133174; }
// Steps back from the length over the map and the tiles, which gives the first byte of that day's
// tiles.
std::size_t instructionTilesOffset(const Bytes& bytes, int day) { return lengthOffset(bytes, day) - kScreenFixedBytes; }

Bytes validBytes() { return tools::uiPackageBytes(tools::syntheticUiData()); }

// Stores the low byte first, the order that scriptLength reads. It overwrites two existing bytes
// and never grows the buffer, so offset + 1 must be inside it.
void setU16(Bytes& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// After a failed load `ui` is still default-built, because the assignment in loadBytes is not
// reached. Tests that compare `ui` therefore assert on `fault` first.
struct Loaded {
    std::string fault;  // "no exception" when it loaded
    UiData ui;
};

Loaded loadBytes(const Bytes& bytes) {
    ScratchDirectory scratch;
    tools::writePackageFile(scratch.root / "ui.dat", bytes);
    Loaded loaded;
    // The lambda stores the result by reference, so one call yields both the loaded data and the
    // text of a std::runtime_error.
    loaded.fault = thrownText<std::runtime_error>([&] { loaded.ui = loadUiData(scratch.root / "ui.dat"); });
    return loaded;
}

TEST(UiDataLoading, ReadsBackEveryBlockOfTheSyntheticPackage) {
    const UiData written = tools::syntheticUiData();
    const Bytes bytes = tools::uiPackageBytes(written);
    std::size_t scripts = 0;
    for (const InstructionScreen& screen : written.instructionScreens) scripts += screen.script.size();
    // 292192 is the size without any script bytes: 45624 up to the first screen, 5 * 17410 for the
    // screens with their length fields, and 159518 behind the last script.
    EXPECT_EQ(bytes.size(), 292192 + scripts);

    const Loaded loaded = loadBytes(bytes);
    ASSERT_EQ(loaded.fault, "no exception");
    EXPECT_EQ(loaded.ui, written);
}

// Every block sits at its own place: each one is filled with a value of its
// own, and the loaded fields must hold exactly those values.
TEST(UiDataLoading, PlacesEveryBlockByTheFixedSequence) {
    UiData marked;
    std::uint8_t mark = 1;
    // Hands out 1, 2, 3 and so on up to 250 and then starts again at 1, because 250 % 250 + 1 = 1.
    // Zero is never handed out, so a block that was left zero-filled cannot pass for a marked one.
    auto next = [&mark] {
        const std::uint8_t value = mark;
        mark = static_cast<std::uint8_t>(mark % 250 + 1);
        return value;
    };
    // Fills the maps that the vector already holds, one mark for each map, and does not change
    // their number.
    auto markMaps = [&](std::vector<UiTileMap>& maps) {
        for (UiTileMap& map : maps) map.cells.fill(next());
    };
    // Tile sets and pictures may hold only the shades 0 to 3, so they cannot draw from next() and
    // have to share a few values. The maps have no such limit.
    const std::uint8_t shade = 3;
    marked.commonTiles.shades.assign(kUiTileSetBytes, 1);
    marked.titlePicture.assign(kTitlePictureBytes, 2);
    markMaps(marked.titlePageMaps);
    for (HighScoreEntry& entry : marked.defaultHighScores) {
        entry.initials.fill(next());
        entry.savingsBcd.fill(next());
    }
    for (std::size_t day = 0; day < marked.instructionScreens.size(); ++day) {
        InstructionScreen& screen = marked.instructionScreens[day];
        screen.tiles.shades.assign(kUiTileSetBytes, static_cast<std::uint8_t>(day % 4));
        screen.map.cells.fill(next());
        // The lengths are 1, 701, 1401, 2101 and 2801, all within the allowed 1 to 4096. As they
        // differ, a loader that took one day's length for another's would lose its place.
        screen.script.assign(day * 700 + 1, next());
    }
    markMaps(marked.instructionOverlays);
    for (UiTileSet& tiles : marked.resultTiles) tiles.shades.assign(kUiTileSetBytes, shade);
    markMaps(marked.resultMaps);
    marked.endingTiles.shades.assign(kUiTileSetBytes, 2);
    markMaps(marked.endingMaps);
    for (auto& name : marked.playerNames) name.fill(next());
    for (auto& glyphs : marked.difficultyGlyphsA) glyphs.fill(next());
    for (auto& glyphs : marked.difficultyGlyphsB) glyphs.fill(next());
    marked.startPrompt.fill(next());
    marked.nameEntryTiles.shades.assign(kUiTileSetBytes, 1);
    markMaps(marked.nameEntryMaps);
    marked.bootMap.cells.fill(next());
    marked.introMap.cells.fill(next());
    std::iota(marked.fadePalettes.begin(), marked.fadePalettes.end(), next());
    markMaps(marked.passwordMaps);
    // Password digits must be 1 to 10, so the ten passwords get k + 1 instead of a mark from
    // next(), which could be refused.
    for (std::size_t k = 0; k < marked.passwords.size(); ++k)
        marked.passwords[k].fill(static_cast<std::uint8_t>(k + 1));
    marked.pauseStrip.assign(kPauseStripBytes, 3);
    // Rising values show the order of bytes within a block, which a constant fill cannot. The
    // table is 256 bytes long and the counter is a byte, so it runs from 7 to 255 and goes on from
    // 0 to 6.
    std::iota(marked.quarterSquares.begin(), marked.quarterSquares.end(), std::uint8_t{7});
    std::iota(marked.sineTable.begin(), marked.sineTable.end(), std::uint8_t{100});
    std::iota(marked.celebrationTiles.begin(), marked.celebrationTiles.end(), next());
    std::iota(marked.mapAlternationBits.begin(), marked.mapAlternationBits.end(), next());

    const Loaded loaded = loadBytes(tools::uiPackageBytes(marked));
    ASSERT_EQ(loaded.fault, "no exception");
    EXPECT_EQ(loaded.ui, marked);
}

// Takes the limits from the accepted side: 4096 is the longest script, and map cells are tile
// numbers that may exceed 3. The values 4 and 255 load here, while the same values in a tile set
// are refused.
TEST(UiDataLoading, AcceptsTheLongestScriptAndShadeFourInMaps) {
    UiData ui = tools::syntheticUiData();
    ui.instructionScreens[2].script.assign(4096, 128);
    ui.titlePageMaps[0].cells.fill(4);
    ui.resultMaps[23].cells.fill(255);
    const Loaded loaded = loadBytes(tools::uiPackageBytes(ui));
    ASSERT_EQ(loaded.fault, "no exception");
    EXPECT_EQ(loaded.ui, ui);
}

// A script needs at least one byte, so this is the smallest valid package: 292192 + 5 = 292197.
TEST(UiDataLoading, APackageOfFiveOneByteScriptsHasItsExactSize) {
    UiData ui = tools::syntheticUiData();
    for (InstructionScreen& screen : ui.instructionScreens) screen.script = {128};
    const Bytes bytes = tools::uiPackageBytes(ui);
    EXPECT_EQ(bytes.size(), 292197u);
    EXPECT_EQ(loadBytes(bytes).fault, "no exception");
}

TEST(UiDataLoading, AMissingFileHasItsOwnText) {
    ScratchDirectory scratch;
    // Nothing was written to the scratch directory. An absent file must be told apart from an
    // empty one, which is reported as an invalid package.
    EXPECT_EQ(thrownText<std::runtime_error>([&] { (void)loadUiData(scratch.root / "ui.dat"); }),
              "ui.dat is missing. Rebuild with the original ROM.");
}

// `apply` edits a copy of the valid package in place, and `expected` is the whole text of the
// error, not a part of it.
struct Mutation {
    const char* name;
    std::function<void(Bytes&)> apply;
    const char* expected;
};

// Every fault and which one wins when a file has several.
TEST(UiDataLoading, ReportsEachFaultWithItsTextAndPrecedence) {
    // The cases pin down this order: size bound and magic come first, then cuts, script lengths
    // and password digits as reading reaches them, then trailing bytes, and the shades last of
    // all. If a check moves in the loader, the cases with two faults show whether the order still
    // holds.
    constexpr const char* kInvalid = "Invalid UI asset package.";
    constexpr const char* kTruncated = "Truncated UI package";
    constexpr const char* kLength = "Invalid instruction text length";
    constexpr const char* kDigit = "Invalid password digit";
    constexpr const char* kTrailing = "Trailing UI package data";
    constexpr const char* kPalette = "Invalid UI palette";
    // Turns a function that computes a size into a mutation. The size is worked out on the uncut
    // bytes, which matters because lengthOffset has to read the script lengths before the resize.
    auto cutTo = [](std::function<std::size_t(const Bytes&)> size) {
        return [size](Bytes& bytes) { bytes.resize(size(bytes)); };
    };
    // Several shade cases hit the last byte of a block to show that the check covers it to its
    // end: 23039 in the 23040-byte title picture, 16383 in a tile set and 1279 in the pause strip.
    // Offset 90111 is the last byte before the result maps at 90112.
    const Mutation mutations[] = {
        {"empty file", [](Bytes& b) { b.clear(); }, kInvalid},
        {"seven bytes of the magic", [](Bytes& b) { b.resize(7); }, kInvalid},
        {"another magic", [](Bytes& b) { b[7] = '8'; }, kInvalid},
        {"one byte over the read bound", [](Bytes& b) { b.resize(kUiPackageReadLimit + 1); }, kInvalid},
        {"over the bound with a wrong magic",
         [](Bytes& b) {
             // Growing the vector pads it with zeros, so this file is both too long and wrong in
             // its first byte. Both faults have the same text.
             b.resize(kUiPackageReadLimit + 5);
             b[0] = 'X';
         },
         kInvalid},
        {"exactly the read bound", [](Bytes& b) { b.resize(kUiPackageReadLimit); }, kTrailing},
        {"magic only", [](Bytes& b) { b.resize(8); }, kTruncated},
        {"cut inside the title picture", [](Bytes& b) { b.resize(kTitlePictureOffset + 100); }, kTruncated},
        {"cut inside a script length", cutTo([](const Bytes& b) { return lengthOffset(b, 3) + 1; }), kTruncated},
        {"cut inside a script", cutTo([](const Bytes& b) { return lengthOffset(b, 0) + 3; }), kTruncated},
        {"one byte short", [](Bytes& b) { b.pop_back(); }, kTruncated},
        {"script length 0", [](Bytes& b) { setU16(b, lengthOffset(b, 1), 0); }, kLength},
        {"script length 4097", [](Bytes& b) { setU16(b, lengthOffset(b, 4), 4097); }, kLength},
        {"length 0 wins over the cut after it",
         [](Bytes& b) {
             const std::size_t at = lengthOffset(b, 2);
             // The file then ends right behind the two length bytes. The length has to be judged
             // before any script byte is asked for, or the cut would be reported instead.
             setU16(b, at, 0);
             b.resize(at + 2);
         },
         kLength},
        {"a script longer than what is left",
         [](Bytes& b) {
             const std::size_t at = lengthOffset(b, 0);
             // 4096 is a permitted length, so the length check passes. The resize leaves 4095
             // script bytes, one too few, and that is a cut.
             setU16(b, at, 4096);
             b.resize(at + 2 + 4095);
         },
         kTruncated},
        {"password digit 0", [](Bytes& b) { b[passwordsOffset(b) + 3] = 0; }, kDigit},
        {"password digit 11 in the last password", [](Bytes& b) { b[passwordsOffset(b) + 79] = 11; }, kDigit},
        {"bad digit wins over a cut after its password",
         [](Bytes& b) {
             // This is the second password. Its last digit becomes 0 and the file ends right
             // behind it, so the digits must be checked before the third password is read.
             const std::size_t at = passwordsOffset(b) + 8;
             b[at + 7] = 0;
             b.resize(at + 8);
         },
         kDigit},
        {"cut inside a password before its bad digit",
         [](Bytes& b) {
             const std::size_t at = passwordsOffset(b) + 8;
             b[at + 7] = 0;
             // Keeps 7 of the password's 8 digits. The 0 goes with the cut, and the incomplete
             // password is reported as truncated.
             b.resize(at + 7);
         },
         kTruncated},
        {"one byte appended", [](Bytes& b) { b.push_back(0); }, kTrailing},
        {"trailing wins over a bad shade",
         [](Bytes& b) {
             // The strip holds a bad shade and one byte too many follows the package, so the
             // trailing check must come before the shades.
             b[pauseStripOffset(b)] = 4;
             b.push_back(0);
         },
         kTrailing},
        {"cut wins over a bad shade",
         [](Bytes& b) {
             // The bad shade stands near the start and the missing byte at the very end. The cut
             // wins only because no shade is checked until the whole file has been read.
             b[kTitlePictureOffset] = 4;
             b.pop_back();
         },
         kTruncated},
        {"shade 4 in the common tiles", [](Bytes& b) { b[8] = 4; }, kPalette},
        {"shade 4 in the title picture", [](Bytes& b) { b[kTitlePictureOffset + 23039] = 4; }, kPalette},
        {"shade 255 in the last instruction tiles", [](Bytes& b) { b[instructionTilesOffset(b, 4) + 9] = 255; },
         kPalette},
        {"shade 4 in the failure result tiles", [](Bytes& b) { b[afterScripts(b) + 40960] = 4; }, kPalette},
        {"shade 4 in the perfect result tiles", [](Bytes& b) { b[afterScripts(b) + 90111] = 4; }, kPalette},
        {"shade 4 in the ending tiles", [](Bytes& b) { b[afterScripts(b) + 114688 + 5] = 4; }, kPalette},
        {"shade 4 in the name-entry tiles", [](Bytes& b) { b[nameEntryTilesOffset(b) + 16383] = 4; }, kPalette},
        {"shade 4 in the pause strip", [](Bytes& b) { b[pauseStripOffset(b) + 1279] = 4; }, kPalette},
    };
    const Bytes valid = validBytes();
    for (const Mutation& mutation : mutations) {
        // Each case starts from its own copy, so the damage of one cannot reach the next.
        Bytes bytes = valid;
        mutation.apply(bytes);
        EXPECT_EQ(loadBytes(bytes).fault, mutation.expected) << mutation.name;
    }
}

struct BlockStart {
    const char* name;
    std::function<std::size_t(const Bytes&)> offset;  // from the file table, not from the writer
    // Returns a reference, so the test can write the expected byte into a copy of the original
    // data.
    std::function<std::uint8_t&(UiData&)> field;
    bool passwordDigit = false;  // must stay 1 to 10
};

// Flips one byte at each offset of the file table and expects exactly the
// field that the table places there to change: the round trip through the
// writer alone cannot see two blocks swapped in both writer and loader.
TEST(UiDataLoading, ReadsEachBlockFromItsOffsetInTheFileTable) {
    // Both helpers give the table entries the same call form. `fixed` ignores the bytes, while
    // `afterE` adds the end of the scripts, which depends on their lengths.
    auto fixed = [](std::size_t offset) { return [offset](const Bytes&) { return offset; }; };
    auto afterE = [](std::size_t offset) { return [offset](const Bytes& b) { return afterScripts(b) + offset; }; };
    // Offsets up to day 0's script are absolute, as nothing before it varies in size. Later ones
    // go through afterE or instructionTilesOffset. Some rows name the last byte of a block, such
    // as 133141 for the 12 bytes of glyphs A from 133130, to fix its size as well as its start.
    const BlockStart blocks[] = {
        {"common tiles", fixed(8), [](UiData& u) -> std::uint8_t& { return u.commonTiles.shades[0]; }},
        {"title picture", fixed(16392), [](UiData& u) -> std::uint8_t& { return u.titlePicture[0]; }},
        {"title page 0", fixed(39432), [](UiData& u) -> std::uint8_t& { return u.titlePageMaps[0].cells[0]; }},
        {"options page", fixed(39432 + 5 * 1024),
         [](UiData& u) -> std::uint8_t& { return u.titlePageMaps[5].cells[0]; }},
        {"first initial", fixed(45576), [](UiData& u) -> std::uint8_t& { return u.defaultHighScores[0].initials[0]; }},
        {"first savings byte", fixed(45579),
         [](UiData& u) -> std::uint8_t& { return u.defaultHighScores[0].savingsBcd[0]; }},
        {"last savings byte", fixed(45623),
         [](UiData& u) -> std::uint8_t& { return u.defaultHighScores[7].savingsBcd[2]; }},
        {"day 0 tiles", fixed(45624),
         [](UiData& u) -> std::uint8_t& { return u.instructionScreens[0].tiles.shades[0]; }},
        {"day 0 map", fixed(45624 + 16384),
         [](UiData& u) -> std::uint8_t& { return u.instructionScreens[0].map.cells[0]; }},
        {"day 0 script", fixed(45624 + 17410),
         [](UiData& u) -> std::uint8_t& { return u.instructionScreens[0].script[0]; }},
        {"day 4 tiles", [](const Bytes& b) { return instructionTilesOffset(b, 4); },
         [](UiData& u) -> std::uint8_t& { return u.instructionScreens[4].tiles.shades[0]; }},
        {"first overlay", afterE(0), [](UiData& u) -> std::uint8_t& { return u.instructionOverlays[0].cells[0]; }},
        {"last overlay", afterE(39 * 1024),
         [](UiData& u) -> std::uint8_t& { return u.instructionOverlays[39].cells[0]; }},
        {"failure tiles", afterE(40960), [](UiData& u) -> std::uint8_t& { return u.resultTiles[0].shades[0]; }},
        {"perfect tiles", afterE(40960 + 2 * 16384),
         [](UiData& u) -> std::uint8_t& { return u.resultTiles[2].shades[0]; }},
        {"result map 0", afterE(90112), [](UiData& u) -> std::uint8_t& { return u.resultMaps[0].cells[0]; }},
        {"game-over line", afterE(90112 + 23 * 1024),
         [](UiData& u) -> std::uint8_t& { return u.resultMaps[23].cells[0]; }},
        {"ending tiles", afterE(114688), [](UiData& u) -> std::uint8_t& { return u.endingTiles.shades[0]; }},
        {"ending map 0", afterE(131072), [](UiData& u) -> std::uint8_t& { return u.endingMaps[0].cells[0]; }},
        {"ending map 1", afterE(132096), [](UiData& u) -> std::uint8_t& { return u.endingMaps[1].cells[0]; }},
        {"player one's name", afterE(133120), [](UiData& u) -> std::uint8_t& { return u.playerNames[0][0]; }},
        {"player two's name", afterE(133125), [](UiData& u) -> std::uint8_t& { return u.playerNames[1][0]; }},
        {"difficulty glyphs A", afterE(133130), [](UiData& u) -> std::uint8_t& { return u.difficultyGlyphsA[0][0]; }},
        {"last byte of glyphs A", afterE(133141), [](UiData& u) -> std::uint8_t& { return u.difficultyGlyphsA[3][2]; }},
        {"difficulty glyphs B", afterE(133142), [](UiData& u) -> std::uint8_t& { return u.difficultyGlyphsB[0][0]; }},
        {"start prompt", afterE(133154), [](UiData& u) -> std::uint8_t& { return u.startPrompt[0]; }},
        {"end of the start prompt", afterE(133173), [](UiData& u) -> std::uint8_t& { return u.startPrompt[19]; }},
        {"name-entry tiles", afterE(133174), [](UiData& u) -> std::uint8_t& { return u.nameEntryTiles.shades[0]; }},
        {"name-entry map 0", afterE(149558), [](UiData& u) -> std::uint8_t& { return u.nameEntryMaps[0].cells[0]; }},
        {"name-entry map 1", afterE(150582), [](UiData& u) -> std::uint8_t& { return u.nameEntryMaps[1].cells[0]; }},
        {"boot map", afterE(151606), [](UiData& u) -> std::uint8_t& { return u.bootMap.cells[0]; }},
        {"intro map", afterE(152630), [](UiData& u) -> std::uint8_t& { return u.introMap.cells[0]; }},
        {"first fade palette", afterE(153654), [](UiData& u) -> std::uint8_t& { return u.fadePalettes[0]; }},
        {"last fade palette", afterE(153661), [](UiData& u) -> std::uint8_t& { return u.fadePalettes[7]; }},
        {"password entry map", afterE(153662), [](UiData& u) -> std::uint8_t& { return u.passwordMaps[0].cells[0]; }},
        {"music-test map", afterE(153662 + 3 * 1024),
         [](UiData& u) -> std::uint8_t& { return u.passwordMaps[3].cells[0]; }},
        {"first password digit", afterE(157758), [](UiData& u) -> std::uint8_t& { return u.passwords[0][0]; }, true},
        {"last password digit", afterE(157837), [](UiData& u) -> std::uint8_t& { return u.passwords[9][7]; }, true},
        {"pause strip", afterE(157838), [](UiData& u) -> std::uint8_t& { return u.pauseStrip[0]; }},
        {"quarter squares", afterE(159118), [](UiData& u) -> std::uint8_t& { return u.quarterSquares[0]; }},
        {"sine table", afterE(159374), [](UiData& u) -> std::uint8_t& { return u.sineTable[0]; }},
        {"celebration tiles", afterE(159502), [](UiData& u) -> std::uint8_t& { return u.celebrationTiles[0]; }},
        {"map alternation bits", afterE(159510), [](UiData& u) -> std::uint8_t& { return u.mapAlternationBits[0]; }},
        {"last byte of the file", afterE(159517), [](UiData& u) -> std::uint8_t& { return u.mapAlternationBits[7]; }},
    };
    const UiData original = tools::syntheticUiData();
    const Bytes valid = tools::uiPackageBytes(original);
    // The new byte always differs from the old one. Flipping the lowest bit keeps 0 to 3 in that
    // range, so 2 becomes 3 and 3 becomes 2. For digits, 4 becomes 5 and 10 becomes 10 % 10 + 1 =
    // 1.
    for (const BlockStart& block : blocks) {
        Bytes bytes = valid;
        const std::size_t at = block.offset(bytes);
        // Stops before the indexing below could run past the end if an offset were wrong.
        ASSERT_LT(at, bytes.size()) << block.name;
        // Another shade stays a shade and another digit stays a digit.
        bytes[at] = static_cast<std::uint8_t>(block.passwordDigit ? valid[at] % 10 + 1 : valid[at] ^ 1);
        UiData expected = original;
        // Only the named field is changed in the expected data. Comparing the whole UiData then
        // proves both that this field moved and that no other did.
        block.field(expected) = bytes[at];
        const Loaded loaded = loadBytes(bytes);
        ASSERT_EQ(loaded.fault, "no exception") << block.name;
        EXPECT_EQ(loaded.ui, expected) << block.name;
    }
}

// Writes to a copy must not show in the original. The checks also need the synthetic data to hold
// values other than 131, 3 and 9 at these places, so keep that in mind when changing the fixture.
TEST(UiDataLoading, CopiesOwnTheirBlocks) {
    const UiData original = tools::syntheticUiData();
    UiData copy = original;
    copy.instructionScreens[0].script[0] = 131;
    copy.commonTiles.shades[0] = 3;
    copy.resultMaps[5].cells[0] = 9;
    EXPECT_NE(copy.instructionScreens[0].script[0], original.instructionScreens[0].script[0]);
    EXPECT_NE(copy.commonTiles.shades[0], original.commonTiles.shades[0]);
    EXPECT_NE(copy.resultMaps[5].cells[0], original.resultMaps[5].cells[0]);
}

// Each byte holds two decimal digits, and the first byte weighs most: 0x12 0x34 0x56 gives 12 *
// 10000 + 34 * 100 + 56 = 123456. The case 0x00 0x05 0x61 gives 5 * 100 + 61 = 561, and 999999 is
// the largest amount that fits.
TEST(HighScoreSavings, ReadsThreePackedBcdBytesMostSignificantFirst) {
    struct Case {
        std::array<std::uint8_t, 3> bcd;
        std::int32_t cents;
    };
    for (const Case& c : {Case{{0x12, 0x34, 0x56}, 123456}, Case{{0x00, 0x00, 0x00}, 0},
                          Case{{0x99, 0x99, 0x99}, 999999}, Case{{0x00, 0x05, 0x61}, 561}}) {
        EXPECT_EQ(highScoreSavings(HighScoreEntry{{}, c.bcd}), c.cents);
    }
}

}  // namespace
}  // namespace quorvel
