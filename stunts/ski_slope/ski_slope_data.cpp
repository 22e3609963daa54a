/*
 * Loads the ski slope package into one SkiSlopeData and looks up tiles and pixels on its course
 * maps. Every block is read through a single cursor, so the order of the reads is the file's
 * layout and none can be moved alone. Levels, kinds and script are checked while they are read,
 * while tiles and lookup tables wait for checkDeferred. The lookups then work on plain indices:
 * coursePixel turns pixels into 1/16 pixel units and goes through courseTileAt.
 */
#include "stunts/ski_slope/ski_slope_data.h"

#include <algorithm>

#include "foundation/checked_access.h"
#include "foundation/package_cursor.h"

namespace quorvel::ski_slope {

namespace {

constexpr std::uint8_t kLastMetatile = kMetatileCount - 1;

// Every range fault of the package carries the one record text.
[[noreturn]] void invalidRecord() { throwPackageFault(kSkiSlopePackage.format); }

// Does not return when the condition fails, so the code after a call may rely on it.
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
    // A row of 256 units, or 16 pixels: checkFinish compares it with the skier's y shifted right
    // by 8.
    level.finishRow = readSkiU16(cursor);
    require(level.finishRow >= kSkiMinFinishRow && level.finishRow <= kSkiMaxFinishRow);
    // The count stands before the map but the placements follow it, so it is kept until then. Its
    // limit is checked before it sizes the vector.
    const int placementCount = readSkiU16(cursor);
    require(placementCount <= kSkiMaxPlacements);
    level.map.resize(kCourseMapBytes);
    cursor.readBytes(level.map);
    level.placements.resize(static_cast<std::size_t>(placementCount));
    for (Placement& placement : level.placements) {
        placement.kind = cursor.readU8();
        require(placement.kind >= kSkiFirstPlacedKind && placement.kind <= kSkiLastPlacedKind);
        placement.x = readSkiU16(cursor);
        placement.y = readSkiU16(cursor);
    }
    // The map is checked only once the level's placements are read.
    require(std::ranges::all_of(level.map, [](std::uint8_t metatile) { return metatile <= kLastMetatile; }));
    return level;
}

EntityKind readKind(PackageCursor& cursor) {
    EntityKind kind;
    kind.frame = cursor.readU8();
    require(kind.frame <= kSkiLastFrame);
    kind.attributes = cursor.readU8();
    kind.initialState = cursor.readU8();
    require(kind.initialState <= kSkiLastState);
    kind.collisionClass = cursor.readU8();
    // Bytes widened to 32 bits, so a parameter always lies between 0 and 255.
    for (std::int32_t& parameter : kind.parameters) parameter = cursor.readU8();
    return kind;
}

// Commands are numbered from 1, and the roots, jumps and next links refer to them by that number.
// The count is read before the roots because it is the upper bound for each of them.
void readScript(PackageCursor& cursor, SkiSlopeData& data) {
    require(readSkiU16(cursor) == kSkiScriptRoots);
    const int commandCount = readSkiU16(cursor);
    require(commandCount >= 1 && commandCount <= kSkiMaxScriptCommands);
    data.scriptRoots.resize(kSkiScriptRoots);
    for (std::int32_t& root : data.scriptRoots) {
        root = readSkiU16(cursor);
        require(root >= 1 && root <= commandCount);
    }
    // The extra entry at index 0 stays a default command. With 5 commands the vector holds 6
    // entries, and those read from the file fill 1 to 5.
    data.script.assign(static_cast<std::size_t>(commandCount) + 1, AnimationCommand{});
    for (std::size_t index = 1; index < data.script.size(); ++index) {
        AnimationCommand& command = data.script[index];
        command.type = cursor.readU8();
        require(command.type <= kSkiLastCommandType);
        command.a = cursor.readS16();
        // What a means depends on the type, so its range does too. It is read as a signed value,
        // which is why the lower bound is tested as well.
        if (command.type == kCommandFrame) require(command.a >= 0 && command.a <= kSkiLastFrame);
        if (command.type == kCommandJump) require(command.a >= 1 && command.a <= commandCount);
        if (command.type == kCommandState) require(command.a >= 0 && command.a <= kSkiLastState);
        command.b = cursor.readS16();
        command.c = cursor.readS16();
        if (command.type == kCommandSpawn) require(command.c >= kSkiFirstKind && command.c <= kSkiLastKind);
        command.next = readSkiU16(cursor);
        // Zero is allowed here, unlike for roots and jump targets, and refers to the default
        // entry.
        require(command.next <= commandCount);
    }
}

// The checks that wait until block 16 is read, in their fixed order.
void checkDeferred(const SkiSlopeData& data) {
    require(std::ranges::all_of(data.tiles, [](const SkiTile& tile) { return allShades(tile); }));
    require(std::ranges::all_of(data.hudTiles, [](const HudTile& tile) { return allShades(tile); }));
    // coursePixel uses these values as indices into the tiles.
    require(std::ranges::all_of(data.quadrants, [](std::uint8_t tile) { return tile <= kLastQuadrantTile; }));
    require(std::ranges::all_of(data.hudColumns, [](std::uint8_t column) { return column < kHudColumns; }));
    require(std::ranges::all_of(data.jumpFrames, [](std::uint8_t frame) { return frame <= kSkiLastFrame; }));
    // Carries its own fault text, so a package that also has a bad shade or index reports the
    // record text instead.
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
    // Only the definitions are read here; their resources are the last block and are added to the
    // same sprites further down.
    data.sprites = readSpriteBlock(cursor, kSkiSlopeSprites.definitions);
    data.levels.reserve(kSkiLevelCount);
    for (int index = 0; index < kSkiLevelCount; ++index) data.levels.push_back(readLevel(cursor));
    data.kinds.reserve(kSkiKindCount);
    for (int index = 0; index < kSkiKindCount; ++index) data.kinds.push_back(readKind(cursor));
    readScript(cursor, data);
    for (VelocityTarget& target : data.velocityTargets) {
        target.x = cursor.readS8();
        target.y = cursor.readS8();
    }
    cursor.readBytes(data.jumpFrames);
    data.tileProbeOffset.x = cursor.readS16();
    data.tileProbeOffset.y = cursor.readS16();
    cursor.readBytes(data.chunkCounts);
    data.hudTiles.resize(kHudTileCount);
    for (HudTile& tile : data.hudTiles) cursor.readBytes(tile);
    cursor.readBytes(data.hudLine);
    cursor.readBytes(data.hudColumns);
    // Runs ahead of the sprite resources, so a range fault found here is reported before any fault
    // in that block.
    checkDeferred(data);
    readSpriteResources(cursor, data.sprites, kSkiSlopeSprites.dynamicDefinitions, kSkiSlopeSprites.chunkMaximum);
    cursor.requireEnd();
    return data;
}

// Takes x and y in 1/16 pixel. Bits 8 and up choose the metatile and bit 7 its half on each axis,
// with quadrants laid out in steps of 0x40 for right and 0x80 for lower. For x 0x1A0 and y 0x290
// that is column 1, row 2 and quarter 0xC0, the lower right. The masks wrap x after 16 columns and
// y after 256 rows.
int courseTileAt(const SkiSlopeData& data, const SkiLevel& level, std::int32_t x, std::int32_t y) {
    const int metatile = checkedAt(level.map, ((y >> 8) & 0xFF) * kCourseColumns + ((x >> 8) & 0x0F));
    const int quarter = ((x & 0x80) != 0 ? 0x40 : 0) + ((y & 0x80) != 0 ? 0x80 : 0);
    return checkedAt(data.quadrants, quarter + metatile);
}

std::uint8_t coursePixel(const SkiSlopeData& data, const SkiLevel& level, int px, int py) {
    // The course repeats every 256 pixels across, so px 260 reads column 4 and px -1 reads column
    // 255.
    const int column = px & 0xFF;
    const SkiTile& tile = checkedAt(data.tiles, courseTileAt(data, level, column * 16, py * 16));
    // The low three bits give the place inside the tile: px 26 and py 41 read column 2 of row 1.
    return tile[static_cast<std::size_t>((py & 7) * kTileSide + (column & 7))];
}

}  // namespace quorvel::ski_slope
