/*
 * Checks the package loader and the world's tile lookup against synthetic data. The content is
 * changed in memory, turned into bytes by the package writer and loaded again, so a test compares
 * either the loaded values or the text of the error. The faults form one named table, which is run
 * row by row and also in pairs, where the text that comes out shows which check ran first. Some
 * tests edit or cut the bytes directly, and the offsets computed for them must follow the writer's
 * layout. The last test asks for tiles at and beyond the world's edges.
 */
#include "stunts/cruise_missile/cruise_missile_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cruise_missile_fixture.h"
#include "test_support.h"
#include "tools/synthetic/package_writer.h"
#include "tools/synthetic/synthetic_packages.h"

namespace quorvel::cruise_missile {
namespace {

using testing::firstCommandOfType;
using testing::ScratchDirectory;
using testing::syntheticCruise;
using testing::thrownText;

// Many different faults share this text, among them bad records, a wrong magic and trailing bytes,
// so a test expecting it cannot tell them apart. Sprite pieces and resources have texts of their
// own, which is what makes the pairs below readable.
constexpr const char* kInvalid = "Invalid Cruise Missile asset record. Rebuild the local data.";
constexpr const char* kTruncated = "Truncated Cruise Missile data.";

// The content of a package and the kind numbers its records are written under.
struct Package {
    // A copy of its own, so changing one Package leaves the shared synthetic data and other tests
    // alone.
    CruiseMissileData data = syntheticCruise();
    // Kept apart from the data because data.kinds is indexed by kind number. A record under a
    // number such as 51 can only be written by changing this list.
    std::vector<std::int32_t> recordKinds{kCruiseRecordKinds.begin(), kCruiseRecordKinds.end()};

    [[nodiscard]] std::vector<std::uint8_t> bytes() const {
        return tools::cruiseMissilePackageBytes(data, recordKinds);
    }
};

std::string loadText(const std::vector<std::uint8_t>& bytes) {
    return testing::packageFaultText(bytes, "cruise.dat", loadCruiseMissileData);
}

// The file offset of the first kind record: magic, tiles, map, quadrants and
// classes, the sprite records and the levels come before it.
std::size_t kindBlockOffset(const CruiseMissileData& data) {
    // The sizes are taken from the content, so this must be the same data the bytes were written
    // from. A level takes 4 bytes and 5 more for each placement, so one with three placements
    // takes 19.
    std::size_t offset = 8 + kCruiseTileCount * kTileBytes + data.map.size() + data.quadrants.size() +
                         data.tileClasses.size() + testing::spriteBlockBytes(data.sprites);
    for (const CruiseLevel& level : data.levels) offset += 4 + 5 * level.placements.size();
    return offset;
}

// The bytes cut just before `offset` from the end: a file truncated in the resources.
std::vector<std::uint8_t> withoutLast(std::vector<std::uint8_t> bytes, std::size_t count) {
    // The vector is taken by value, so the caller's bytes stay whole for further cuts. The count
    // must not exceed the size, or the unsigned subtraction wraps to a huge length.
    bytes.resize(bytes.size() - count);
    return bytes;
}

TEST(CruiseMissileData, TheSyntheticPackageLoadsBackAsWritten) {
    const ScratchDirectory scratch;
    tools::writePackages(scratch.root);
    const CruiseMissileData loaded = loadCruiseMissileData(scratch.root / "cruise.dat");
    const CruiseMissileData& written = syntheticCruise();
    EXPECT_EQ(loaded.tiles, written.tiles);
    EXPECT_EQ(loaded.map, written.map);
    EXPECT_EQ(loaded.quadrants, written.quadrants);
    EXPECT_EQ(loaded.tileClasses, written.tileClasses);
    // The sizes are asserted rather than expected, since the loop below indexes both lists and
    // must not run past a shorter one.
    ASSERT_EQ(loaded.sprites.size(), 42u);
    for (std::size_t frame = 0; frame < loaded.sprites.size(); ++frame) {
        EXPECT_EQ(loaded.sprites[frame].pieces.size(), written.sprites[frame].pieces.size()) << frame;
        EXPECT_EQ(loaded.sprites[frame].resource, written.sprites[frame].resource) << frame;
    }
    ASSERT_EQ(loaded.levels.size(), 4u);
    for (std::size_t level = 0; level < 4; ++level) {
        EXPECT_EQ(loaded.levels[level].seconds, written.levels[level].seconds);
        ASSERT_EQ(loaded.levels[level].placements.size(), written.levels[level].placements.size());
        const Placement& last = loaded.levels[level].placements.back();
        EXPECT_EQ(last.kind, written.levels[level].placements.back().kind);
        EXPECT_EQ(last.x, written.levels[level].placements.back().x);
        EXPECT_EQ(last.y, written.levels[level].placements.back().y);
        // Whether a placement has spawned belongs to play, so a loaded one starts at 0.
        EXPECT_EQ(last.spawned, 0);
    }
    for (std::size_t number = 0; number < loaded.kinds.size(); ++number) {
        EXPECT_EQ(loaded.kinds[number].frame, written.kinds[number].frame) << number;
        EXPECT_EQ(loaded.kinds[number].collisionClass, written.kinds[number].collisionClass) << number;
        EXPECT_EQ(loaded.kinds[number].initialState, written.kinds[number].initialState) << number;
        EXPECT_EQ(loaded.kinds[number].parameters, written.kinds[number].parameters) << number;
    }
    ASSERT_EQ(loaded.script.size(), written.script.size());
    // Entry 0 is no command. Commands begin at 1, and the loader refuses a root or a jump that
    // names 0.
    EXPECT_EQ(loaded.script[0].type, 0);
    EXPECT_EQ(loaded.script.back().type, written.script.back().type);
    EXPECT_EQ(loaded.script.back().a, written.script.back().a);
    EXPECT_EQ(loaded.scriptRoots, written.scriptRoots);
    EXPECT_EQ(loaded.chunkCounts, written.chunkCounts);
    for (std::size_t h = 0; h < loaded.headings.size(); ++h) {
        EXPECT_EQ(loaded.headings[h].dx, written.headings[h].dx) << h;
        EXPECT_EQ(loaded.headings[h].dy, written.headings[h].dy) << h;
        EXPECT_EQ(loaded.headings[h].attributes, written.headings[h].attributes) << h;
    }
    EXPECT_EQ(loaded.probePoints[3].x, written.probePoints[3].x);
    EXPECT_EQ(loaded.bobSteps, written.bobSteps);
    EXPECT_EQ(loaded.hudTiles, written.hudTiles);
    EXPECT_EQ(loaded.hudLine, written.hudLine);
    EXPECT_EQ(loaded.hudColumns, written.hudColumns);
}

TEST(CruiseMissileData, KindsWithoutARecordKeepTheDefaultsAndALaterRecordReplacesAnEarlier) {
    Package package;
    std::vector<std::uint8_t> bytes = package.bytes();
    // The last record (kind 65) rewritten as a second record of kind 60 with frame 41.
    const std::size_t last = kindBlockOffset(package.data) + (kKindRecordCount - 1) * kKindRecordBytes;
    // Confirms that the computed offset really lands on the last record before it is edited. A
    // record begins with its kind number, followed by the frame.
    ASSERT_EQ(bytes[last], kKindBonusActor);
    bytes[last] = kKindTarget;
    bytes[last + 1] = 41;
    const ScratchDirectory scratch;
    tools::writePackageFile(scratch.root / "cruise.dat", bytes);
    const CruiseMissileData loaded = loadCruiseMissileData(scratch.root / "cruise.dat");
    EXPECT_EQ(loaded.kinds[kKindTarget].frame, 41);
    // Only the first two bytes were edited, so the class still comes from the bonus actor's
    // record. Finding it under the target's number shows that the later record replaced the
    // earlier one as a whole.
    EXPECT_EQ(loaded.kinds[kKindTarget].collisionClass, package.data.kinds[kKindBonusActor].collisionClass);
    // Kind 65 now has no record; neither have kinds 0 to 48.
    for (const int number : {0, 48, 51, 56, static_cast<int>(kKindBonusActor)}) {
        const EntityKind& kind = loaded.kinds[static_cast<std::size_t>(number)];
        EXPECT_EQ(kind.frame, 0) << number;
        EXPECT_EQ(kind.collisionClass, kNoCollision) << number;
        EXPECT_EQ(kind.initialState, 0) << number;
        EXPECT_EQ(kind.parameters, (std::array<std::int32_t, kKindParameterCount>{})) << number;
    }
}

struct LoaderFault {
    // The name labels the test case and is also the key faultNamed searches for, so it has to be
    // unique, and renaming a row means changing the pairs that use it.
    const char* name;
    std::function<void(Package&)> mutate;
    std::string expected;
};

// In the order the loader meets them.
const std::vector<LoaderFault>& loaderFaults() {
    // Rows mostly sit just past a limit while the rest of the package stays valid: with 42 sprites
    // the last frame is 41, so 42 is refused. Script counts leave out entry 0, so 4097 commands
    // take 4098 entries, and a table of one entry has none.
    static const std::vector<LoaderFault> faults{
        {"sprite piece count 41", [](Package& p) { p.data.sprites[30].pieces.resize(41); },
         "Invalid sprite piece count."},
        {"sprite piece colour 4", [](Package& p) { p.data.sprites[20].pieces[0].pixels[9] = 4; },
         "Invalid sprite color index."},
        {"seconds 100", [](Package& p) { p.data.levels[1].seconds = 100; }, kInvalid},
        {"513 placements", [](Package& p) { p.data.levels[2].placements.resize(513, Placement{kKindTarget}); },
         kInvalid},
        {"placement kind 57", [](Package& p) { p.data.levels[0].placements[0].kind = 57; }, kInvalid},
        {"placement kind 66", [](Package& p) { p.data.levels[3].placements.back().kind = 66; }, kInvalid},
        {"kind record 48", [](Package& p) { p.recordKinds[0] = 48; }, kInvalid},
        {"kind record 51", [](Package& p) { p.recordKinds[5] = 51; }, kInvalid},
        {"kind record 56", [](Package& p) { p.recordKinds[10] = 56; }, kInvalid},
        {"kind frame 42", [](Package& p) { p.data.kinds[kKindTarget].frame = 42; }, kInvalid},
        {"kind state 21", [](Package& p) { p.data.kinds[kKindSpring].initialState = 21; }, kInvalid},
        {"9 roots", [](Package& p) { p.data.scriptRoots.pop_back(); }, kInvalid},
        {"11 roots", [](Package& p) { p.data.scriptRoots.push_back(1); }, kInvalid},
        {"no commands", [](Package& p) { p.data.script.resize(1); }, kInvalid},
        {"4097 commands", [](Package& p) { p.data.script.resize(4098); }, kInvalid},
        {"root 0", [](Package& p) { p.data.scriptRoots[9] = 0; }, kInvalid},
        {"root beyond the table",
         [](Package& p) { p.data.scriptRoots[2] = static_cast<std::int32_t>(p.data.script.size()); }, kInvalid},
        {"command type 20", [](Package& p) { p.data.script.back().type = 20; }, kInvalid},
        {"frame -1", [](Package& p) { firstCommandOfType(p.data, kCommandFrame).a = -1; }, kInvalid},
        {"frame 42", [](Package& p) { firstCommandOfType(p.data, kCommandFrame).a = 42; }, kInvalid},
        {"state 21", [](Package& p) { firstCommandOfType(p.data, kCommandState).a = 21; }, kInvalid},
        {"jump to 0",
         [](Package& p) {
             // The following entry, 2, is in range, so the jump target 0 is the only thing wrong
             // with this command.
             p.data.script[1] = AnimationCommand{kCommandJump, 0, 0, 0, 2};
         },
         kInvalid},
        {"jump beyond the table",
         [](Package& p) {
             // The size is the first index outside the table: with 100 entries the last valid
             // target is 99.
             p.data.script[1] =
                 AnimationCommand{kCommandJump, static_cast<std::int32_t>(p.data.script.size()), 0, 0, 2};
         },
         kInvalid},
        {"next beyond the table",
         [](Package& p) { p.data.script[3].next = static_cast<std::int32_t>(p.data.script.size()); }, kInvalid},
        {"heading frame 5", [](Package& p) { p.data.headings[7].frame = 5; }, kInvalid},
        {"tile pixel 4", [](Package& p) { p.data.tiles[81][63] = 4; }, kInvalid},
        {"hud tile pixel 4", [](Package& p) { p.data.hudTiles[255][0] = 4; }, kInvalid},
        {"map metatile 48", [](Package& p) { p.data.map[2047] = 48; }, kInvalid},
        {"quadrant tile 82", [](Package& p) { p.data.quadrants[191] = 82; }, kInvalid},
        {"hud column 20", [](Package& p) { p.data.hudColumns[6] = 20; }, kInvalid},
        {"canvas byte 4", [](Package& p) { p.data.sprites[41].canvas[9215] = 4; }, kInvalid},
        {"ten chunks", [](Package& p) { p.data.sprites[5].resource.resize(10); },
         "Sprite resource exceeds its buffer."},
        {"chunk colour 4", [](Package& p) { p.data.sprites[3].resource[1][127] = 4; }, "Invalid resource color index."},
        {"piece names a missing chunk",
         [](Package& p) {
             // Three chunks have the indexes 0 to 2, so 3 is the first that is missing. The check
             // applies only to a sprite with chunks, as one without them may carry an index of 8.
             SpriteDefinition& sprite = p.data.sprites[8];
             sprite.resource.resize(3);
             sprite.pieces[0].chunkIndex = 3;
         },
         "Invalid resource piece index."},
    };
    return faults;
}

// GoogleTest finds this function through the parameter's namespace when it prints a case. Without
// it the struct would appear as raw bytes.
void PrintTo(const LoaderFault& fault, std::ostream* out) { *out << fault.name; }

class CruiseMissileLoaderFault : public ::testing::TestWithParam<LoaderFault> {};

TEST_P(CruiseMissileLoaderFault, ThrowsItsText) {
    // Built anew for each case, so one mutation cannot leak into the next.
    Package package;
    GetParam().mutate(package);
    EXPECT_EQ(loadText(package.bytes()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Mutations, CruiseMissileLoaderFault, ::testing::ValuesIn(loaderFaults()), testing::caseName);

const LoaderFault& faultNamed(std::string_view name) {
    for (const LoaderFault& fault : loaderFaults()) {
        // Compares the text and not the pointers, since the name is a string_view. The reference
        // returned points into the static table and stays valid, and an unknown name throws
        // instead of quietly testing nothing.
        if (fault.name == name) return fault;
    }
    throw std::logic_error("no such fault");
}

// Pairs of faults in one file: the pixel, map and column checks of the fixed
// blocks wait until the HUD columns are read, so a fault read later in the
// file but checked as it is read still wins over them, while the resources,
// read after them, lose.
TEST(CruiseMissileData, TheDeferredChecksRunAfterTheFixedBlocksAndBeforeTheResources) {
    struct Pair {
        const char* first;
        const char* second;
        std::string expected;
    };
    // The two faults of a pair give different texts, so the expected one tells which check came
    // first. A bad tile pixel lies earlier in the file than a sprite piece colour, yet the colour
    // wins because the pixel check waits. Against ten chunks the pixel wins. The last pair
    // involves no waiting check: sprites are read before levels, so the piece count is met first.
    const std::vector<Pair> pairs{
        {"tile pixel 4", "sprite piece colour 4", "Invalid sprite color index."},
        {"map metatile 48", "sprite piece count 41", "Invalid sprite piece count."},
        {"canvas byte 4", "sprite piece colour 4", "Invalid sprite color index."},
        {"tile pixel 4", "ten chunks", kInvalid},
        {"hud column 20", "chunk colour 4", kInvalid},
        {"canvas byte 4", "piece names a missing chunk", kInvalid},
        {"seconds 100", "sprite piece count 41", "Invalid sprite piece count."},
    };
    for (const Pair& pair : pairs) {
        Package package;
        faultNamed(pair.first).mutate(package);
        faultNamed(pair.second).mutate(package);
        EXPECT_EQ(loadText(package.bytes()), pair.expected) << pair.first << " with " << pair.second;
    }
    // A file that ends inside the HUD tiles never reaches the deferred checks;
    // one that ends inside the resources has passed them.
    Package broken;
    faultNamed("map metatile 48").mutate(broken);
    const std::vector<std::uint8_t> bytes = broken.bytes();
    // The missing byte belongs to the resources, and still the map fault is reported and not the
    // short file, so the map check had already run.
    EXPECT_EQ(loadText(withoutLast(bytes, 1)), kInvalid);
    std::size_t resources = 0;
    for (int frame = 0; frame < kCruiseDynamicFrameCount; ++frame) {
        const SpriteDefinition& sprite = broken.data.sprites[static_cast<std::size_t>(frame)];
        // Each of these sprites adds one count byte, its chunks and one index byte per piece.
        // Three chunks and four pieces make 1 + 3 * kSpriteChunkBytes + 4.
        resources += 1 + kSpriteChunkBytes * sprite.resource.size() + sprite.pieces.size();
    }
    const std::size_t hudEnd = kHudColumns + kHudStagedValues;
    // Cutting the resources, the HUD line and columns and one byte more ends the file inside the
    // HUD tiles. The map fault is in the bytes but its check is never reached, so the file counts
    // as truncated.
    EXPECT_EQ(loadText(withoutLast(bytes, resources + hudEnd + 1)), kTruncated);
    Package intact;
    EXPECT_EQ(loadText(withoutLast(intact.bytes(), resources)), kTruncated) << "the cut lies right after the columns";
}

TEST(CruiseMissileData, FileFaultsUseThePackageTexts) {
    const auto bytes = Package{}.bytes();
    auto trailing = bytes;
    trailing.push_back(0);
    EXPECT_EQ(loadText(trailing), kInvalid);
    auto magic = bytes;
    magic[7] = '2';
    EXPECT_EQ(loadText(magic), kInvalid);
    // Eight bytes hold the magic and nothing else, which passes the size check and then runs out
    // of data. With seven the size itself is refused.
    EXPECT_EQ(loadText(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8)), kTruncated);
    EXPECT_EQ(loadText(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 7)),
              "Invalid Cruise Missile data size.");
    // This is 2 MiB and one byte. All zeros would fail the magic as well, so the text shows that
    // the size is checked first.
    EXPECT_EQ(loadText(std::vector<std::uint8_t>(2097153, 0)), "Invalid Cruise Missile data size.");
    const ScratchDirectory scratch;
    // The scratch directory is new and nothing has been written to it, so the file does not exist.
    EXPECT_EQ(thrownText<std::runtime_error>([&] { (void)loadCruiseMissileData(scratch.root / "cruise.dat"); }),
              "cruise.dat is missing. Run build.ps1 with the original ROM.");
}

// The counterpart of the fault table: these values sit on the limits and must load together in one
// file.
TEST(CruiseMissileData, AcceptsTheLimitsOfEachRecord) {
    Package package;
    CruiseMissileData& data = package.data;
    data.levels[1].seconds = 99;
    // resize fills only the entries it adds, and those already in the level keep their values. The
    // position 0xFFFF lies outside the world in both directions and is still accepted, so the
    // loader puts no such limit on placements.
    data.levels[2].placements.resize(512, Placement{kKindFirstPlaced, 0xFFFF, 0xFFFF});
    data.levels[2].placements[0].kind = kKindLastPlaced;
    data.kinds[kKindTarget].frame = kCruiseLastFrame;
    data.kinds[kKindTarget].initialState = kCruiseLastState;
    firstCommandOfType(data, kCommandFrame).a = kCruiseLastFrame;
    firstCommandOfType(data, kCommandState).a = kCruiseLastState;
    // A spawn command's kind is the game's concern, not the loader's.
    data.script[1].type = kCommandSpawn;
    data.script[1].c = -7;
    data.headings[0].frame = kHeadingFrames - 1;
    data.hudColumns[0] = kHudColumns - 1;
    // Nine chunks and indices up to 8; no chunks and an index of 8.
    SpriteDefinition& full = data.sprites[5];
    full.resource.resize(9);
    full.pieces.back().chunkIndex = 8;
    // Without chunks there is nothing to compare an index with, so 8 loads here, whereas index 3
    // in a sprite with three chunks is refused.
    SpriteDefinition& empty = data.sprites[6];
    empty.resource.clear();
    empty.pieces[0].chunkIndex = 8;
    const ScratchDirectory scratch;
    tools::writePackageFile(scratch.root / "cruise.dat", package.bytes());
    const CruiseMissileData loaded = loadCruiseMissileData(scratch.root / "cruise.dat");
    EXPECT_EQ(loaded.levels[2].placements.size(), 512u);
    EXPECT_EQ(loaded.sprites[5].resource.size(), 9u);
    EXPECT_EQ(loaded.sprites[6].pieces[0].chunkIndex, 8);
    EXPECT_EQ(loaded.script[1].c, -7);
}

// A world whose corners are told apart: the metatile in column 127, row 15
// has four tiles of four classes, and tile 0 has a class of its own, which a
// position outside the world must not read.
CruiseMissileData cornerWorld() {
    CruiseMissileData data = syntheticCruise();
    constexpr int kCorner = 47;
    data.map.fill(0);
    // The map is stored column by column: 127 * 16 + 15 = 2047, its last entry. The other entries
    // are metatile 0.
    data.map[127 * kWorldRows + 15] = kCorner;
    for (int quarter = 0; quarter < kMetatileQuarters; ++quarter) {
        // Tiles are grouped by quarter first and metatile second, so with 48 metatiles quarter 2
        // of metatile 47 is entry 2 * 48 + 47 = 143. The quarters run top left, top right, bottom
        // left, bottom right.
        data.quadrants[static_cast<std::size_t>(quarter * kMetatileCount + kCorner)] =
            static_cast<std::uint8_t>(70 + quarter);
        data.quadrants[static_cast<std::size_t>(quarter * kMetatileCount)] = static_cast<std::uint8_t>(60 + quarter);
        data.tileClasses[static_cast<std::size_t>(70 + quarter)] = static_cast<std::uint8_t>(0x10 + quarter);
        data.tileClasses[static_cast<std::size_t>(60 + quarter)] = static_cast<std::uint8_t>(0x20 + quarter);
    }
    // Outside the world the tile is 0 and the class must be 0 too. A lookup that passed tile 0 on
    // to the class table would return 0x7F and be noticed.
    data.tileClasses[0] = 0x7F;
    return data;
}

TEST(CruiseMissileWorld, LooksUpTilesAndClassesAtAndBeyondTheEdges) {
    const CruiseMissileData data = cornerWorld();
    struct Case {
        const char* where;
        std::int32_t x;
        std::int32_t y;
        int tile;
        int tileClass;
    };
    // The high bits of a position pick the metatile and bit 7 picks the half: x 0x7F7F, y 0x0F80
    // is column 127, row 15, left and lower, so tile 72. The world ends below x 0x8000 and y
    // 0x1000. Cut to 16 bits, 0x10005 would become 5 and find tile 60, so the full value has to be
    // compared.
    const Case cases[] = {
        {"top left of the world", 0, 0, 60, 0x20},
        {"right half of a metatile", 0x80, 0, 61, 0x21},
        {"lower half of a metatile", 0, 0x80, 62, 0x22},
        {"last unit of the first metatile", 0xFF, 0xFF, 63, 0x23},
        {"corner metatile, top left", 0x7F00, 0x0F00, 70, 0x10},
        {"corner metatile, top right", 0x7F80, 0x0F7F, 71, 0x11},
        {"corner metatile, bottom left", 0x7F7F, 0x0F80, 72, 0x12},
        {"last position of the world", 0x7FFF, 0x0FFF, 73, 0x13},
        {"x with bit 15 set", 0x8000, 0, 0, 0},
        {"y past the bottom", 0, 0x1000, 0, 0},
        {"both past", 0xFFFF, 0xFFFF, 0, 0},
        {"x beyond 16 bits", 0x10005, 5, 0, 0},
        {"y beyond 16 bits", 5, 0x10005, 0, 0},
        {"negative x", -1, 5, 0, 0},
        {"negative y", 5, -16, 0, 0},
    };
    const testing::CruiseMissileGame game(data, testing::syntheticRoofJump());
    for (const Case& c : cases) {
        // The free functions and the game's own lookup are asked for the same position and have to
        // agree, also outside the world.
        EXPECT_EQ(backgroundTileAt(data, c.x, c.y), c.tile) << c.where;
        EXPECT_EQ(tileClassAt(data, c.x, c.y), c.tileClass) << c.where;
        EXPECT_EQ(game.tileClassAt(c.x, c.y), c.tileClass) << c.where;
    }
}

}  // namespace
}  // namespace quorvel::cruise_missile
