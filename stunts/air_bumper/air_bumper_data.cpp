#include "stunts/air_bumper/air_bumper_data.h"

#include <algorithm>

#include "foundation/package_cursor.h"

namespace quorvel::air_bumper {

namespace {

constexpr int kKindRecordBytes = 11;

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
    require(level.seconds <= kMaxAirSeconds && level.quota >= 1 && level.rows >= kMinCourseRows &&
            level.rows <= kCourseRows && placementCount <= kMaxAirPlacements);
    cursor.readBytes(level.map);
    level.placements.resize(static_cast<std::size_t>(placementCount));
    for (Placement& placement : level.placements) {
        placement.kind = cursor.readU8();
        require(placement.kind >= kKindFirstPlaced && placement.kind <= kKindLastPlaced);
        placement.x = cursor.readU16();
        placement.y = cursor.readU16();
    }
    // The map is checked only once the level's placements are read.
    require(std::all_of(level.map.begin(), level.map.end(), [](std::uint8_t m) { return m < kAirTileCount; }));
    return level;
}

EntityKind readKind(PackageCursor& cursor) {
    std::array<std::uint8_t, kKindRecordBytes> bytes{};
    cursor.readBytes(bytes);
    EntityKind kind;
    kind.frame = bytes[0];
    kind.attributes = bytes[1];
    kind.initialState = bytes[2];
    kind.collisionClass = bytes[3];
    std::copy(bytes.begin() + 4, bytes.end(), kind.parameters.begin());
    require(kind.frame <= kAirLastFrame && kind.initialState <= kAirLastState);
    return kind;
}

bool validCommand(const AnimationCommand& command, int commandCount) {
    if (command.type > kAirLastCommandType || command.next > commandCount) return false;
    switch (command.type) {
        case kCommandFrame:
            return command.a >= 0 && command.a <= kAirLastFrame;
        case kCommandJump:
            return command.a >= 1 && command.a <= commandCount;
        case kCommandState:
            return command.a >= 0 && command.a <= kAirLastState;
        case kCommandSpawn:
            return command.c >= kKindPlayer && command.c <= kKindLast;
        default:
            return true;
    }
}

void readScript(PackageCursor& cursor, AirBumperData& data) {
    require(cursor.readU16() == kAirScriptRoots);
    const int commandCount = cursor.readU16();
    require(commandCount >= 1 && commandCount <= kMaxAirScriptCommands);
    data.scriptRoots.resize(kAirScriptRoots);
    for (std::int32_t& root : data.scriptRoots) {
        root = cursor.readU16();
        require(root >= 1 && root <= commandCount);
    }
    data.script.assign(static_cast<std::size_t>(commandCount) + 1, AnimationCommand{});
    for (std::size_t index = 1; index < data.script.size(); ++index) {
        AnimationCommand& command = data.script[index];
        command.type = cursor.readU8();
        command.a = cursor.readS16();
        command.b = cursor.readS16();
        command.c = cursor.readS16();
        command.next = cursor.readU16();
        require(validCommand(command, commandCount));
    }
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
    for (int index = 0; index < kAirKindCount; ++index) data.kinds.push_back(readKind(cursor));
    readScript(cursor, data);
    for (ProbeSet& set : data.probeSets) {
        for (ProbeOffset& probe : set) {
            probe.dx = cursor.readS16();
            probe.dy = cursor.readS16();
        }
    }
    for (std::int8_t& speed : data.speedCurve) speed = cursor.readS8();
    for (TiltEntry& entry : data.tiltTable) {
        entry.frame = cursor.readU8();
        entry.attributes = cursor.readU8();
        entry.dx = cursor.readS8();
        entry.dy = cursor.readS8();
    }
    cursor.readBytes(data.chunkCounts);
    data.hudTiles.resize(kHudTileCount);
    for (HudTile& tile : data.hudTiles) cursor.readBytes(tile);
    cursor.readBytes(data.hudLine);
    cursor.readBytes(data.hudColumns);
    checkDeferred(data);
    readSpriteResources(cursor, data.sprites, kAirBumperSprites.dynamicDefinitions, kAirBumperSprites.chunkMaximum);
    cursor.requireEnd();
    return data;
}

}  // namespace quorvel::air_bumper
