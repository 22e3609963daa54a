#include "stunts/ski_slope/ski_slope_data.h"

#include <algorithm>

#include "foundation/checked_access.h"
#include "foundation/package_cursor.h"
#include "foundation/package_records.h"

namespace quorvel::ski_slope {

namespace {

constexpr std::uint8_t kLastMetatile = kMetatileCount - 1;

constexpr ScriptLimits kSkiScriptLimits{.rootCount = kSkiScriptRoots,
                                        .maxCommands = kSkiMaxScriptCommands,
                                        .lastCommandType = kSkiLastCommandType,
                                        .lastFrame = kSkiLastFrame,
                                        .lastState = kSkiLastState,
                                        .spawnKinds = KindRange{kSkiFirstKind, kSkiLastKind},
                                        .ownCommandRule = nullptr};

// Every range fault of the package carries the one record text.
[[noreturn]] void invalidRecord() { throwPackageFault(kSkiSlopePackage.format); }

void require(bool condition) {
    if (!condition) invalidRecord();
}

// Values of the levels, kinds and script are checked as they are read, so a
// record both cut short and out of range reports whichever comes first.
SkiLevel readLevel(PackageCursor& cursor) {
    SkiLevel level;
    level.startCameraX = readSkiU16(cursor);
    level.seconds = cursor.readU8();
    require(level.seconds <= kSkiMaxSeconds);
    level.flagTotal = cursor.readU8();
    level.finishRow = readSkiU16(cursor);
    require(level.finishRow >= kSkiMinFinishRow && level.finishRow <= kSkiMaxFinishRow);
    const int placementCount = readSkiU16(cursor);
    require(placementCount <= kSkiMaxPlacements);
    level.map.resize(kCourseMapBytes);
    cursor.readBytes(level.map);
    level.placements.resize(static_cast<std::size_t>(placementCount));
    for (Placement& placement : level.placements) {
        placement = readPlacement(cursor, {kSkiFirstPlacedKind, kSkiLastPlacedKind});
    }
    // The map is checked only once the level's placements are read.
    require(std::ranges::all_of(level.map, [](std::uint8_t metatile) { return metatile <= kLastMetatile; }));
    return level;
}

// The checks that wait until block 16 is read, in their fixed order.
void checkDeferred(const SkiSlopeData& data) {
    require(std::ranges::all_of(data.tiles, [](const SkiTile& tile) { return allShades(tile); }));
    require(std::ranges::all_of(data.hudTiles, [](const HudTile& tile) { return allShades(tile); }));
    require(std::ranges::all_of(data.quadrants, [](std::uint8_t tile) { return tile <= kLastQuadrantTile; }));
    require(std::ranges::all_of(data.hudColumns, [](std::uint8_t column) { return column < kHudColumns; }));
    require(std::ranges::all_of(data.jumpFrames, [](std::uint8_t frame) { return frame <= kSkiLastFrame; }));
    checkSpriteCanvases(data.sprites, kSkiSlopeSprites.canvasFaultText);
}

}  // namespace

std::uint16_t readSkiU16(PackageCursor& cursor) { return cursor.readU16(); }

SkiSlopeData loadSkiSlopeData(const std::filesystem::path& path) {
    PackageCursor cursor = openPackage(path, kSkiSlopePackage);
    SkiSlopeData data;
    data.tiles.resize(kSkiTileCount);
    for (SkiTile& tile : data.tiles) cursor.readBytes(tile);
    cursor.readBytes(data.quadrants);
    cursor.readBytes(data.tileClasses);
    data.sprites = readSpriteBlock(cursor, kSkiSlopeSprites.definitions);
    data.levels.reserve(kSkiLevelCount);
    for (int index = 0; index < kSkiLevelCount; ++index) data.levels.push_back(readLevel(cursor));
    data.kinds.reserve(kSkiKindCount);
    for (int index = 0; index < kSkiKindCount; ++index)
        data.kinds.push_back(readKindValuesCheckedAsRead(cursor, kSkiLastFrame, kSkiLastState));
    // Every value of the script is checked as it is read.
    readCheckedScript(cursor, kSkiScriptLimits, {.rootCountAlone = true, .eachField = true}, data.scriptRoots,
                      data.script);
    for (VelocityTarget& target : data.velocityTargets) {
        target.x = cursor.readS8();
        target.y = cursor.readS8();
    }
    cursor.readBytes(data.jumpFrames);
    data.tileProbeOffset.x = cursor.readS16();
    data.tileProbeOffset.y = cursor.readS16();
    cursor.readBytes(data.chunkCounts);
    readHudSet(cursor, data);
    checkDeferred(data);
    readSpriteResources(cursor, data.sprites, kSkiSlopeSprites.dynamicDefinitions, kSkiSlopeSprites.chunkMaximum);
    cursor.requireEnd();
    return data;
}

int courseTileAt(const SkiSlopeData& data, const SkiLevel& level, std::int32_t x, std::int32_t y) {
    const int metatile = checkedAt(level.map, ((y >> 8) & 0xFF) * kCourseColumns + ((x >> 8) & 0x0F));
    const int quarter = ((x & 0x80) != 0 ? 0x40 : 0) + ((y & 0x80) != 0 ? 0x80 : 0);
    return checkedAt(data.quadrants, quarter + metatile);
}

std::uint8_t coursePixel(const SkiSlopeData& data, const SkiLevel& level, int px, int py) {
    const int column = px & 0xFF;
    const SkiTile& tile = checkedAt(data.tiles, courseTileAt(data, level, column * 16, py * 16));
    return tile[static_cast<std::size_t>((py & 7) * kTileSide + (column & 7))];
}

}  // namespace quorvel::ski_slope
