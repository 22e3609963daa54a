/*
 * Checks the loader of the Roof Jump data by sending synthetic data through the package writer and
 * back. A valid copy must load as written and hold the values other tests count on; a copy with a
 * spoilt field is written out again, and the text of the loader's exception shows which check
 * stopped it. One ordered table of such faults serves both the single-fault tests and the pairs
 * that pin the order of the checks. Damage to the file itself is made on the written bytes, while
 * accepted limits and the character-to-glyph mapping get their own tests.
 */
#include "foundation/roof_jump/roof_jump_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

#include "roof_jump_fixture.h"
#include "test_support.h"
#include "tools/synthetic/package_writer.h"
#include "tools/synthetic/roof_jump_package.h"
#include "tools/synthetic/synthetic_packages.h"

namespace quorvel::roof_jump {
namespace {

using testing::firstCommandOfType;
using testing::ScratchDirectory;
using testing::syntheticRoofJump;
using testing::thrownText;

// Gives the text of the exception the loader throws for these bytes, or "no exception" when they
// load.
std::string loadText(const std::vector<std::uint8_t>& bytes) {
    return testing::packageFaultText(bytes, "quorvel.dat", loadRoofJumpData);
}

// Goes through the package writer, which has to pass spoilt values on as they are; if it refused
// or corrected them, the fault would not reach the loader.
std::string loadText(const RoofJumpData& data) { return loadText(tools::roofJumpPackageBytes(data)); }

TEST(RoofJumpData, TheSyntheticPackageLoadsBackAsWritten) {
    const ScratchDirectory scratch;
    tools::writePackages(scratch.root);
    const RoofJumpData loaded = loadRoofJumpData(scratch.root / "quorvel.dat");
    const RoofJumpData& written = syntheticRoofJump();
    EXPECT_EQ(loaded.image, written.image);
    EXPECT_EQ(loaded.font, written.font);
    ASSERT_EQ(loaded.sprites.size(), 69u);
    EXPECT_EQ(loaded.sprites[kFrameLanded].resource, written.sprites[kFrameLanded].resource);
    EXPECT_EQ(loaded.sprites[40].pieces.size(), written.sprites[40].pieces.size());
    ASSERT_EQ(loaded.levels.size(), 4u);
    for (std::size_t level = 0; level < 4; ++level) {
        EXPECT_EQ(loaded.levels[level].background, written.levels[level].background);
        ASSERT_EQ(loaded.levels[level].placements.size(), written.levels[level].placements.size());
        // The last record is compared because a wrong record size or count earlier on would shift
        // it. collected and spawned are run-time state and must start at 0.
        const Placement& last = loaded.levels[level].placements.back();
        EXPECT_EQ(last.x, written.levels[level].placements.back().x);
        EXPECT_EQ(last.y, written.levels[level].placements.back().y);
        EXPECT_EQ(last.collected, 0);
        EXPECT_EQ(last.spawned, 0);
    }
    ASSERT_EQ(loaded.script.size(), written.script.size());
    // Index 0 is a blank entry: links use 0 for no next command, and the fault table below shows
    // that jumps and roots may not point at it.
    EXPECT_EQ(loaded.script[0].type, 0);
    EXPECT_EQ(loaded.script[0].next, 0);
    EXPECT_EQ(loaded.scriptRoots, written.scriptRoots);
    EXPECT_EQ(loaded.hudTiles, written.hudTiles);
    EXPECT_EQ(loaded.hudLine, written.hudLine);
    EXPECT_EQ(loaded.cloudSteps, written.cloudSteps);
    EXPECT_EQ(loaded.chunkCounts, written.chunkCounts);
}

// Values the Roof Jump checks and the automatic player rely on.
TEST(RoofJumpData, TheSyntheticPackageHoldsThePinnedValues) {
    const RoofJumpData& data = syntheticRoofJump();
    const std::array heights{1888, 2048, 2208, 2400};
    const std::array placements{36u, 40u, 44u, 46u};
    for (std::size_t level = 0; level < 4; ++level) {
        EXPECT_EQ(data.levels[level].height, heights[level]);
        EXPECT_EQ(data.levels[level].placements.size(), placements[level]);
        EXPECT_EQ(data.levels[level].seconds, 99);
    }
    EXPECT_EQ(data.kinds[kKindAwning].collisionClass, kClassAwning);
    EXPECT_EQ(data.kinds[kKindAwning].attributes, 0x14);
    EXPECT_EQ(data.kinds[kKindBalcony].collisionClass, kClassBalcony);
    EXPECT_EQ(data.kinds[kKindTarget].collisionClass, kClassTarget);
    EXPECT_EQ(data.kinds[kKindPlane].collisionClass, kClassPlane);
    EXPECT_EQ(data.kinds[kKindPlane].parameters[2], 0x40);
    const EntityKind& player = data.kinds[kKindPlayer];
    EXPECT_EQ(player.initialState, kStateIntroWait);
    EXPECT_EQ(player.parameters[0], 0xF0);
    EXPECT_EQ(player.parameters[1], kPostureNeutral);
    EXPECT_EQ(player.attributes & 0x18, 0);
    EXPECT_NE(player.frame, kFrameLanded);
    EXPECT_EQ(player.collisionClass, kNoCollision);
    EXPECT_EQ(data.sprites[kFrameFallNeutral].originY, 0);
    EXPECT_EQ(data.chunkCounts[kFrameLanded], 5);
    EXPECT_EQ(data.sprites[kFrameLanded].resource.size(), 5u);
    for (int frame = kFrameFirstLimb; frame <= kFrameLastLimb; ++frame) {
        const SpriteDefinition& piece = data.sprites[static_cast<std::size_t>(frame)];
        // A limb frame carries no chunks of its own; its single piece points at chunk 2 for the
        // first limb frame, 3 for the next and so on.
        EXPECT_TRUE(piece.resource.empty());
        ASSERT_EQ(piece.pieces.size(), 1u);
        EXPECT_EQ(piece.pieces[0].chunkIndex, 2 + frame - kFrameFirstLimb);
    }
    EXPECT_EQ(data.hudColumns[1], 3);
    EXPECT_EQ(data.hudColumns[4], 7);
    const EntityKind& clouds = data.kinds[kKindClouds];
    EXPECT_EQ(clouds.initialState, kStateClouds);
    EXPECT_EQ(clouds.parameters[0], 0x00);
    EXPECT_EQ(clouds.parameters[1], 0x1A);
    EXPECT_EQ(clouds.parameters[2] & 7, 0);
    EXPECT_EQ(clouds.collisionClass, kNoCollision);
    EXPECT_EQ(data.cloudSteps[0], -32);
    // Parameters 4 and 5 are the low and high byte of a position, and the low three bits of
    // parameter 6 pick the step added to it. Read the same way, parameters 0 to 2 give 0x1A00 -
    // 32, or 6624.
    const int secondCloud = clouds.parameters[4] + 256 * clouds.parameters[5];
    EXPECT_EQ(secondCloud + data.cloudSteps[static_cast<std::size_t>(clouds.parameters[6] & 7)], 6640);
    // chunkCounts repeats the size of each sprite's resource, so the two must be changed together.
    for (std::size_t frame = 0; frame < data.chunkCounts.size(); ++frame) {
        EXPECT_EQ(data.chunkCounts[frame], data.sprites[frame].resource.size()) << "frame " << frame;
    }
}

struct LoaderFault {
    const char* name;
    std::function<void(RoofJumpData&)> mutate;
    std::string expected;
};

// Changes level 1 and resizes its background to 160 bytes for each line of pixels, so that the
// height itself is what the loader rejects and not a background of the wrong length. The max keeps
// a negative height from turning into a huge size.
void setLevel(RoofJumpData& data, int height, int seconds, int hits) {
    RoofLevel& level = data.levels[1];
    level.height = height;
    level.seconds = seconds;
    level.obstacleHits = hits;
    level.background.assign(static_cast<std::size_t>(std::max(height, 0)) * 160, 0);
}

// In the order the loader meets them.
const std::vector<LoaderFault>& loaderFaults() {
    // Many rows step just past a limit, such as 100 seconds where 99 is accepted. Command 0 is the
    // blank entry and is not counted, so resize(1) leaves no commands and resize(4098) leaves
    // 4097. TheEarlierFaultWins relies on the order of the rows, so a new row belongs where the
    // loader makes its check.
    static const std::vector<LoaderFault> faults{
        {"sprite piece count", [](RoofJumpData& d) { d.sprites[40].pieces.resize(41); }, "Invalid sprite piece count."},
        {"sprite piece colour", [](RoofJumpData& d) { d.sprites[50].pieces[0].pixels[5] = 4; },
         "Invalid sprite color index."},
        {"level too low", [](RoofJumpData& d) { setLevel(d, 160, 50, 3); }, "Ungueltige Leveldaten."},
        {"level too high", [](RoofJumpData& d) { setLevel(d, 4112, 50, 3); }, "Ungueltige Leveldaten."},
        {"level not in rows", [](RoofJumpData& d) { setLevel(d, 200, 50, 3); }, "Ungueltige Leveldaten."},
        {"seconds 100", [](RoofJumpData& d) { setLevel(d, 176, 100, 3); }, "Ungueltige Leveldaten."},
        {"obstacle hits 21", [](RoofJumpData& d) { setLevel(d, 176, 50, 21); }, "Ungueltige Leveldaten."},
        {"513 placements", [](RoofJumpData& d) { d.levels[2].placements.resize(513); }, "Ungueltige Leveldaten."},
        {"placement kind 16", [](RoofJumpData& d) { d.levels[3].placements[7].kind = 16; }, "Ungueltiger Objekttyp."},
        {"24 roots", [](RoofJumpData& d) { d.scriptRoots.pop_back(); }, "Ungueltige Animationstabelle."},
        {"no commands", [](RoofJumpData& d) { d.script.resize(1); }, "Ungueltige Animationstabelle."},
        {"4097 commands", [](RoofJumpData& d) { d.script.resize(4098); }, "Ungueltige Animationstabelle."},
        {"hud column 20", [](RoofJumpData& d) { d.hudColumns[12] = 20; }, "Ungueltige Statuszeile."},
        {"command type 20", [](RoofJumpData& d) { d.script.back().type = 20; }, "Ungueltiger Animationsbefehl."},
        {"next beyond the table",
         [](RoofJumpData& d) { d.script[3].next = static_cast<std::int32_t>(d.script.size()); },
         "Ungueltiger Animationsbefehl."},
        {"frame 69", [](RoofJumpData& d) { firstCommandOfType(d, kCommandFrame).a = 69; },
         "Ungueltiger Animationsbefehl."},
        {"frame -1 compared unsigned", [](RoofJumpData& d) { firstCommandOfType(d, kCommandFrame).a = -1; },
         "Ungueltiger Animationsbefehl."},
        {"state 30", [](RoofJumpData& d) { firstCommandOfType(d, kCommandState).a = 30; },
         "Ungueltiger Animationsbefehl."},
        {"jump to 0", [](RoofJumpData& d) { firstCommandOfType(d, kCommandJump).a = 0; },
         "Ungueltiger Animationsbefehl."},
        {"jump beyond the table",
         [](RoofJumpData& d) { firstCommandOfType(d, kCommandJump).a = static_cast<std::int32_t>(d.script.size()); },
         "Ungueltiger Animationsbefehl."},
        {"root 0", [](RoofJumpData& d) { d.scriptRoots[24] = 0; }, "Ungueltiger Animationseinstieg."},
        {"root beyond the table",
         [](RoofJumpData& d) { d.scriptRoots[3] = static_cast<std::int32_t>(d.script.size()); },
         "Ungueltiger Animationseinstieg."},
        {"kind frame 69", [](RoofJumpData& d) { d.kinds[15].frame = 69; }, "Ungueltige Objektdefinition."},
        {"kind state 30", [](RoofJumpData& d) { d.kinds[2].initialState = 30; }, "Ungueltige Objektdefinition."},
        {"image byte 4", [](RoofJumpData& d) { d.image[23039] = 4; }, "Ungueltige Bilddaten."},
        {"font byte 4", [](RoofJumpData& d) { d.font[51][63] = 4; }, "Ungueltige Bilddaten."},
        {"hud tile byte 4", [](RoofJumpData& d) { d.hudTiles[255][0] = 4; }, "Ungueltige Bilddaten."},
        {"canvas byte 4", [](RoofJumpData& d) { d.sprites[68].canvas[9215] = 4; }, "Ungueltige Spritedaten."},
        {"background byte 4", [](RoofJumpData& d) { d.levels[3].background.back() = 4; },
         "Ungueltige Hintergrunddaten."},
        {"nine chunks", [](RoofJumpData& d) { d.sprites[5].resource.resize(9); },
         "Sprite resource exceeds its buffer."},
        {"chunk colour", [](RoofJumpData& d) { d.sprites[5].resource[0][127] = 4; }, "Invalid resource color index."},
        {"piece names a missing chunk", [](RoofJumpData& d) { d.sprites[5].pieces[0].chunkIndex = 4; },
         "Invalid resource piece index."},
    };
    return faults;
}

// GoogleTest finds this by argument-dependent lookup and prints the name in failure output instead
// of the raw bytes.
void PrintTo(const LoaderFault& fault, std::ostream* out) { *out << fault.name; }

class RoofJumpLoaderFault : public ::testing::TestWithParam<LoaderFault> {};

TEST_P(RoofJumpLoaderFault, ThrowsItsText) {
    // A copy, because the synthetic package is shared by the whole test run.
    RoofJumpData data = syntheticRoofJump();
    GetParam().mutate(data);
    EXPECT_EQ(loadText(data), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Mutations, RoofJumpLoaderFault, ::testing::ValuesIn(loaderFaults()), testing::caseName);

// Every fault paired with each later one: the earlier fault's text wins, so
// the checks run in the loader's order.
TEST(RoofJumpData, TheEarlierFaultWins) {
    const auto& faults = loaderFaults();
    // From the hud columns on, the faults are independent deferred checks.
    const auto deferred = std::find_if(faults.begin(), faults.end(), [](const LoaderFault& fault) {
        return fault.expected == "Ungueltige Statuszeile.";
    });
    // Rows before the hud column are left out of the pairing. The search goes by that row's text,
    // so the two must be kept the same; with no match the loops would have no pairs to run.
    const auto firstDeferred = static_cast<std::size_t>(deferred - faults.begin());
    for (std::size_t first = firstDeferred; first < faults.size(); ++first) {
        for (std::size_t later = first + 1; later < faults.size(); ++later) {
            // Two rows with the same text cannot show which check fired first.
            if (faults[later].expected == faults[first].expected) continue;
            RoofJumpData data = syntheticRoofJump();
            // The earlier fault is applied last, so nothing the later one changes can undo it.
            faults[later].mutate(data);
            faults[first].mutate(data);
            EXPECT_EQ(loadText(data), faults[first].expected) << faults[first].name << " before " << faults[later].name;
        }
    }
}

TEST(RoofJumpData, FileFaultsUseThePackageTexts) {
    const auto bytes = tools::roofJumpPackageBytes(syntheticRoofJump());
    auto trailing = bytes;
    // One byte too many here and one too few below: the records must end exactly where the file
    // does.
    trailing.push_back(0);
    EXPECT_EQ(loadText(trailing), "Unerwartete Daten am Dateiende.");
    auto cut = bytes;
    cut.pop_back();
    EXPECT_EQ(loadText(cut), "Datendatei abgeschnitten.");
    auto magic = bytes;
    // Byte 7 belongs to the format mark. Changing it gives the wrong-format text, while a file of
    // just 7 bytes, too short to hold the mark, gets a different one.
    magic[7] = '5';
    EXPECT_EQ(loadText(magic), "Falsches Datenformat. Bitte Daten mit build.ps1 neu extrahieren.");
    EXPECT_EQ(loadText(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 7)), "Ungueltige Datendatei.");
    const ScratchDirectory scratch;
    // Nothing has been written to this scratch directory, so the file is missing, which has its
    // own text and must arrive as a std::runtime_error.
    EXPECT_EQ(thrownText<std::runtime_error>([&] { (void)loadRoofJumpData(scratch.root / "quorvel.dat"); }),
              "quorvel.dat fehlt. Bitte zuerst build.ps1 mit der Original-ROM ausfuehren.");
}

TEST(RoofJumpData, AcceptsTheLimitsOfEachRecord) {
    RoofJumpData data = syntheticRoofJump();
    // 176 pixels is 11 rows, one more than the 160 that the fault table rejects; 99 seconds and 20
    // hits are each one below a rejected value.
    setLevel(data, 176, 99, 20);
    data.levels[1].placements.clear();
    firstCommandOfType(data, kCommandFrame).a = kRoofLastFrame;
    firstCommandOfType(data, kCommandState).a = kRoofLastState;
    data.kinds[testing::kKindTwinkle].initialState = kRoofLastState;
    data.kinds[testing::kKindTwinkle].frame = kRoofLastFrame;
    data.hudColumns[0] = 19;
    EXPECT_EQ(loadText(data), "no exception");
}

TEST(RoofJumpGlyphs, MapCharactersToTheFont) {
    struct Case {
        char character;
        int roofJump;
        int otherStunts;
    };
    // Digits map from 1 and letters from 11, so 'R', 17 after 'A', gives 28. ':' and '!' have a
    // glyph in the first mapping but not in the second, and the lower-case letter, full stop and
    // null character give 0, the same as a space.
    for (const Case& c :
         {Case{' ', 0, 0}, Case{'0', 1, 1}, Case{'9', 10, 10}, Case{'A', 11, 11}, Case{'R', 28, 28}, Case{'Z', 36, 36},
          Case{'-', 39, 39}, Case{':', 40, 0}, Case{'!', 46, 0}, Case{'o', 0, 0}, Case{'.', 0, 0}, Case{'\0', 0, 0}}) {
        EXPECT_EQ(roofJumpGlyph(c.character), c.roofJump) << c.character;
        EXPECT_EQ(stuntGlyph(c.character), c.otherStunts) << c.character;
    }
}

}  // namespace
}  // namespace quorvel::roof_jump
