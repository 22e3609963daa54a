/*
 * Reads the Cruise Missile package into one CruiseMissileData in a single forward pass, so the
 * order of the reads is the layout of the file. Records are checked as they are read, while the
 * bulk byte tables wait for checkDeferred. A failed check throws, so the caller never receives
 * partly loaded data.
 */
#include "stunts/cruise_missile/cruise_missile_data.h"

#include <algorithm>

#include "foundation/package_records.h"

namespace quorvel::cruise_missile {

namespace {

// No argument of a spawn command is checked.
constexpr ScriptLimits kCruiseScriptLimits{.rootCount = kCruiseScriptRoots,
                                           .maxCommands = kMaxScriptCommands,
                                           .lastCommandType = kCruiseLastCommandType,
                                           .lastFrame = kCruiseLastFrame,
                                           .lastState = kCruiseLastState,
                                           .spawnKinds = std::nullopt,
                                           .ownCommandRule = nullptr};

// Every range fault of the package's own blocks, and bytes left at its end.
[[noreturn]] void invalidRecord() { throwPackageFault(kCruiseMissilePackage.format); }

// Does not return on a false condition, so the code after it may rely on what it tested.
void require(bool condition) {
    if (!condition) invalidRecord();
}

// Accepts 49, 50 and 57 to 65. Numbers 51 to 56 are refused although the kind table has room for
// them.
bool recordKind(int kind) { return std::ranges::find(kCruiseRecordKinds, kind) != kCruiseRecordKinds.end(); }

CruiseLevel readLevel(PackageCursor& cursor) {
    CruiseLevel level;
    level.spare = cursor.readU8();
    level.seconds = cursor.readU8();
    require(level.seconds <= kMaxLevelSeconds);
    const int placementCount = readCruiseU16(cursor);
    // Checked before the resize, so a count above 512 never allocates. A count of 0 is valid and
    // gives an empty list.
    require(placementCount <= kMaxLevelPlacements);
    level.placements.resize(static_cast<std::size_t>(placementCount));
    for (Placement& placement : level.placements) {
        placement = readPlacement(cursor, {kKindFirstPlaced, kKindLastPlaced});
    }
    return level;
}

// A record names its kind first; a later record of the same kind replaces the earlier.
void readKind(PackageCursor& cursor, CruiseMissileData& data) {
    const int number = cursor.readU8();
    require(recordKind(number));
    // Because a kind may repeat, eleven records need not cover all eleven kinds; one left out
    // keeps its default record.
    checkedAt(data.kinds, number) = readKindValuesCheckedAsRead(cursor, kCruiseLastFrame, kCruiseLastState);
}

void readHeadings(PackageCursor& cursor, CruiseMissileData& data) {
    for (CruiseHeading& heading : data.headings) {
        heading.frame = cursor.readU8();
        require(heading.frame < kHeadingFrames);
        heading.attributes = cursor.readU8();
        // Thrust is signed, unlike the two bytes before it: 0xF0 reads as -16, one pixel per tick
        // to the left.
        heading.dx = cursor.readS8();
        heading.dy = cursor.readS8();
    }
}

// The checks the loader leaves until the fixed blocks are read, in this order.
void checkDeferred(const CruiseMissileData& data) {
    require(std::ranges::all_of(data.tiles, [](const BackgroundTile& tile) { return allShades(tile); }));
    require(std::ranges::all_of(data.hudTiles, [](const HudTile& tile) { return allShades(tile); }));
    // These two limits keep the world lookups in range. The largest quadrant index is 3 x 48 + 47
    // = 191, the last of 192 entries, and a tile number below 82 fits both the tiles and their 128
    // classes.
    require(std::ranges::all_of(data.map, [](std::uint8_t metatile) { return metatile < kMetatileCount; }));
    require(std::ranges::all_of(data.quadrants, [](std::uint8_t tile) { return tile < kCruiseTileCount; }));
    require(std::ranges::all_of(data.hudColumns, [](std::uint8_t column) { return column < kHudColumns; }));
    checkSpriteCanvases(data.sprites, kCruiseMissileSprites.canvasFaultText);
}

}  // namespace

std::uint16_t readCruiseU16(PackageCursor& cursor) { return cursor.readU16(); }

CruiseMissileData loadCruiseMissileData(const std::filesystem::path& path) {
    PackageCursor cursor = openPackage(path, kCruiseMissilePackage);
    CruiseMissileData data;
    for (BackgroundTile& tile : data.tiles) cursor.readBytes(tile);
    cursor.readBytes(data.map);
    cursor.readBytes(data.quadrants);
    cursor.readBytes(data.tileClasses);
    data.sprites = readSpriteBlock(cursor, kCruiseMissileSprites.definitions);
    data.levels.reserve(kCruiseLevelCount);
    for (int index = 0; index < kCruiseLevelCount; ++index) data.levels.push_back(readLevel(cursor));
    for (int index = 0; index < kKindRecordCount; ++index) readKind(cursor, data);
    // Every value of the script is checked as it is read.
    readCheckedScript(cursor, kCruiseScriptLimits, {.rootCountAlone = true, .eachField = true}, data.scriptRoots,
                      data.script);
    cursor.readBytes(data.chunkCounts);
    readHeadings(cursor, data);
    for (ProbePoint& probe : data.probePoints) {
        probe.x = cursor.readS16();
        probe.y = cursor.readS16();
    }
    for (std::int32_t& step : data.bobSteps) step = cursor.readS8();
    readHudSet(cursor, data);
    checkDeferred(data);
    // Placed after checkDeferred, so a bad map or tile byte is reported before any fault in the
    // resources. It also needs the sprite definitions read earlier.
    readSpriteResources(cursor, data.sprites, kCruiseMissileSprites.dynamicDefinitions,
                        kCruiseMissileSprites.chunkMaximum);
    // Data left over after the last block is a fault too, so a package must have exactly the
    // expected length.
    cursor.requireEnd();
    return data;
}

}  // namespace quorvel::cruise_missile
