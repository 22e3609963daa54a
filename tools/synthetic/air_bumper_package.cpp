#include "tools/synthetic/air_bumper_package.h"

#include <utility>

#include "foundation/package_cursor.h"
#include "tools/synthetic/air_bumper_makers.h"
#include "tools/synthetic/package_writer.h"

namespace quorvel::tools {

using namespace air_bumper;

AirBumperData syntheticAirBumperData() {
    AirBumperData data;
    data.tiles = air_bumper_writer::makeTiles();
    data.quadrants = air_bumper_writer::makeQuadrants();
    data.tileClasses = air_bumper_writer::makeTileClasses();
    data.sprites = air_bumper_writer::makeSprites();
    data.levels = air_bumper_writer::makeLevels();
    data.kinds = air_bumper_writer::makeKinds();
    AssembledScript script = air_bumper_writer::makeScript();
    data.script = std::move(script.commands);
    data.scriptRoots = std::move(script.roots);
    data.probeSets = air_bumper_writer::makeProbeSets();
    data.speedCurve = air_bumper_writer::makeSpeedCurve();
    data.tiltTable = air_bumper_writer::makeTiltTable();
    for (int frame = 0; frame < kAirDynamicFrameCount; ++frame) {
        data.chunkCounts[static_cast<std::size_t>(frame)] =
            static_cast<std::uint8_t>(data.sprites[static_cast<std::size_t>(frame)].resource.size());
    }
    data.hudTiles = air_bumper_writer::makeHudTiles();
    data.hudLine = air_bumper_writer::makeHudLine();
    data.hudColumns = air_bumper_writer::makeHudColumns();
    return data;
}

std::vector<std::uint8_t> airBumperPackageBytes(const AirBumperData& data) {
    PackageWriter writer;
    writer.bytes.reserve(kAirBumperPackage.maximumSize);
    writer.magic(kAirBumperPackage.magic);
    for (const AirTile& tile : data.tiles) writer.append(tile);
    writer.append(data.quadrants);
    writer.append(data.tileClasses);
    for (const SpriteDefinition& definition : data.sprites) writeSpriteDefinition(writer, definition);
    for (const AirLevel& level : data.levels) {
        writer.u16(static_cast<std::uint16_t>(level.cameraOriginX));
        writer.u16(static_cast<std::uint16_t>(level.cameraOriginY));
        writer.u8(static_cast<std::uint8_t>(level.seconds));
        writer.u8(static_cast<std::uint8_t>(level.quota));
        writer.u16(static_cast<std::uint16_t>(level.rows));
        writer.u16(static_cast<std::uint16_t>(level.placements.size()));
        writer.append(level.map);
        for (const Placement& placement : level.placements) {
            writer.u8(static_cast<std::uint8_t>(placement.kind));
            writer.u16(static_cast<std::uint16_t>(placement.x));
            writer.u16(static_cast<std::uint16_t>(placement.y));
        }
    }
    for (const EntityKind& entry : data.kinds) {
        for (const std::int32_t value : {entry.frame, entry.attributes, entry.initialState, entry.collisionClass}) {
            writer.u8(static_cast<std::uint8_t>(value));
        }
        for (const std::int32_t value : entry.parameters) writer.u8(static_cast<std::uint8_t>(value));
    }
    writer.u16(static_cast<std::uint16_t>(data.scriptRoots.size()));
    writer.u16(static_cast<std::uint16_t>(data.script.size() - 1));
    for (const std::int32_t root : data.scriptRoots) writer.u16(static_cast<std::uint16_t>(root));
    for (std::size_t index = 1; index < data.script.size(); ++index) {
        const AnimationCommand& command = data.script[index];
        writer.u8(static_cast<std::uint8_t>(command.type));
        writer.s16(static_cast<std::int16_t>(command.a));
        writer.s16(static_cast<std::int16_t>(command.b));
        writer.s16(static_cast<std::int16_t>(command.c));
        writer.u16(static_cast<std::uint16_t>(command.next));
    }
    for (const ProbeSet& set : data.probeSets) {
        for (const ProbeOffset& probe : set) {
            writer.s16(static_cast<std::int16_t>(probe.dx));
            writer.s16(static_cast<std::int16_t>(probe.dy));
        }
    }
    for (const std::int8_t speed : data.speedCurve) writer.s8(speed);
    for (const TiltEntry& entry : data.tiltTable) {
        writer.u8(static_cast<std::uint8_t>(entry.frame));
        writer.u8(static_cast<std::uint8_t>(entry.attributes));
        writer.s8(static_cast<std::int8_t>(entry.dx));
        writer.s8(static_cast<std::int8_t>(entry.dy));
    }
    writer.append(data.chunkCounts);
    for (const HudTile& tile : data.hudTiles) writer.append(tile);
    writer.append(data.hudLine);
    writer.append(data.hudColumns);
    writeSpriteResources(writer, data.sprites, kAirBumperSprites.dynamicDefinitions);
    return writer.bytes;
}

std::string_view writeAirBumperPackage(const std::filesystem::path& directory) {
    writePackageFile(directory / kAirBumperPackage.fileName, airBumperPackageBytes(syntheticAirBumperData()));
    return kAirBumperPackage.fileName;
}

}  // namespace quorvel::tools
