/*
 * Reads an Air Bumper package from front to back through one cursor and returns it as a single
 * AirBumperData. The order of the reads is the package's layout, so moving one read shifts all
 * that follow. Counts and level headers are checked as they are read, while tile shades,
 * quadrants, sprite canvases and tilts wait until the HUD is in. A check made through require()
 * ends the load by throwing, so no partly filled data reaches the caller.
 */
#include "stunts/air_bumper/air_bumper_data.h"

#include <algorithm>

#include "foundation/package_cursor.h"
#include "foundation/package_records.h"

namespace quorvel::air_bumper {

namespace {

// Frames run to 58 and states to 26. Scripts may spawn kinds 17 to 34, a wider range than the 18
// to 30 a level may place.
constexpr ScriptLimits kAirScriptLimits{.rootCount = kAirScriptRoots,
                                        .maxCommands = kMaxAirScriptCommands,
                                        .lastCommandType = kAirLastCommandType,
                                        .lastFrame = kAirLastFrame,
                                        .lastState = kAirLastState,
                                        .spawnKinds = KindRange{kKindPlayer, kKindLast},
                                        .ownCommandRule = nullptr};

[[noreturn]] void invalidRecord() { throwPackageFault(kAirBumperPackage.format); }

void require(bool valid) {
    if (!valid) invalidRecord();
}

AirLevel readLevel(PackageCursor& cursor) {
    AirLevel level;
    level.cameraOriginX = cursor.readU16();
    level.cameraOriginY = cursor.readU16();
    level.seconds = cursor.readU8();
    level.quota = cursor.readU8();
    level.rows = cursor.readU16();
    const int placementCount = cursor.readU16();
    // These bounds come before the resize, so a bad count is refused before it sizes the vector. A
    // row count of 9 to 256 keeps the stopping row, rows - 2, inside the map.
    require(level.seconds <= kMaxAirSeconds && level.quota >= 1 && level.rows >= kMinCourseRows &&
            level.rows <= kCourseRows && placementCount <= kMaxAirPlacements);
    // The map takes 16 * 256 = 4096 bytes whatever rows says, so the placements start at the same
    // distance in each level.
    cursor.readBytes(level.map);
    level.placements.resize(static_cast<std::size_t>(placementCount));
    for (Placement& placement : level.placements) {
        placement = readPlacement(cursor, {kKindFirstPlaced, kKindLastPlaced});
    }
    // The map is checked only once the level's placements are read.
    require(std::all_of(level.map.begin(), level.map.end(), [](std::uint8_t m) { return m < kAirTileCount; }));
    return level;
}

// Each kind record is checked once it is whole.
EntityKind readKind(PackageCursor& cursor) {
    const EntityKind kind = readKindValues(cursor);
    require(kindWithinLimits(kind, kAirLastFrame, kAirLastState));
    return kind;
}

bool allTileShades(const std::vector<AirTile>& tiles) {
    return std::all_of(tiles.begin(), tiles.end(), [](const AirTile& tile) { return allShades(tile); });
}

// The checks the loader leaves until the HUD columns are read, in this order.
void checkDeferred(const AirBumperData& data) {
    require(std::all_of(data.hudColumns.begin(), data.hudColumns.end(),
                        [](std::uint8_t column) { return column < kHudColumns; }));
    require(allTileShades(data.tiles));
    require(
        std::all_of(data.hudTiles.begin(), data.hudTiles.end(), [](const HudTile& tile) { return allShades(tile); }));
    // The game uses a quadrant entry unchecked as an index into the 128 tile classes; this check
    // keeps that lookup in range.
    require(std::all_of(data.quadrants.begin(), data.quadrants.end(),
                        [](std::uint8_t tile) { return tile < kAirTileCount; }));
    checkSpriteCanvases(data.sprites, kAirBumperSprites.canvasFaultText);
    require(std::all_of(data.tiltTable.begin(), data.tiltTable.end(), [](const TiltEntry& entry) {
        return entry.frame <= kAirLastFrame && entry.dx >= kMinTilt && entry.dx <= kMaxTilt && entry.dy == kTiltSpeedDy;
    }));
}

}  // namespace

AirBumperData loadAirBumperData(const std::filesystem::path& path) {
    PackageCursor cursor = openPackage(path, kAirBumperPackage);
    AirBumperData data;
    data.tiles.resize(kAirTileCount);
    for (AirTile& tile : data.tiles) cursor.readBytes(tile);
    cursor.readBytes(data.quadrants);
    cursor.readBytes(data.tileClasses);
    data.sprites = readSpriteBlock(cursor, kAirBumperSprites.definitions);
    data.levels.reserve(kAirLevelCount);
    for (int index = 0; index < kAirLevelCount; ++index) data.levels.push_back(readLevel(cursor));
    data.kinds.reserve(kAirKindCount);
    // Records are stored from kind 17 up, so kind 34 lands at index 17.
    for (int index = 0; index < kAirKindCount; ++index) data.kinds.push_back(readKind(cursor));
    // The root count is checked as read, each command once it is whole.
    readCheckedScript(cursor, kAirScriptLimits, {.rootCountAlone = true, .eachField = false}, data.scriptRoots,
                      data.script);
    // One set per tilt, leftmost first: tilt -2 reads set 0 and tilt 2 reads set 4.
    for (ProbeSet& set : data.probeSets) {
        for (ProbeOffset& probe : set) {
            probe.dx = cursor.readS16();
            probe.dy = cursor.readS16();
        }
    }
    // Entry 0 belongs to speed index -20 and entry 31 to index 11, hence the subtraction of
    // kMinSpeedIndex in lookUpSpeed().
    for (std::int8_t& speed : data.speedCurve) speed = cursor.readS8();
    for (TiltEntry& entry : data.tiltTable) {
        entry.frame = cursor.readU8();
        entry.attributes = cursor.readU8();
        entry.dx = cursor.readS8();
        entry.dy = cursor.readS8();
    }
    cursor.readBytes(data.chunkCounts);
    readHudSet(cursor, data);
    // Must stay after readHudSet(), which supplies the HUD tiles and columns checked here.
    checkDeferred(data);
    readSpriteResources(cursor, data.sprites, kAirBumperSprites.dynamicDefinitions, kAirBumperSprites.chunkMaximum);
    cursor.requireEnd();
    return data;
}

}  // namespace quorvel::air_bumper
