/*
 * Gathers generated tiles, levels, scripts and tables into one AirBumperData, flattens that record
 * into a byte stream and saves the stream as a file. The fields written here carry no tags, so the
 * order of the write calls is the format: moving one shifts everything after it. Building and
 * encoding are separate steps, so a caller can alter the record between them.
 */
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
    // The counts are derived from data.sprites, so this step has to come after the sprites are in
    // place.
    data.chunkCounts = resourceChunkCounts<kAirDynamicFrameCount>(data.sprites);
    data.hudTiles = air_bumper_writer::makeHudTiles();
    data.hudLine = air_bumper_writer::makeHudLine();
    data.hudColumns = air_bumper_writer::makeHudColumns();
    return data;
}

std::vector<std::uint8_t> airBumperPackageBytes(const AirBumperData& data) {
    PackageWriter writer;
    // Reserving the format's maximum up front keeps the buffer from reallocating as long as the
    // package stays within that size.
    writer.bytes.reserve(kAirBumperPackage.maximumSize);
    writer.magic(kAirBumperPackage.magic);
    for (const AirTile& tile : data.tiles) writer.append(tile);
    writer.append(data.quadrants);
    writer.append(data.tileClasses);
    for (const SpriteDefinition& definition : data.sprites) writeSpriteDefinition(writer, definition);
    for (const AirLevel& level : data.levels) {
        // The casts keep only the low bits: an origin of -8 goes out as 0xFFF8, and seconds or a
        // quota above 255 would wrap.
        writer.u16(static_cast<std::uint16_t>(level.cameraOriginX));
        writer.u16(static_cast<std::uint16_t>(level.cameraOriginY));
        writer.u8(static_cast<std::uint8_t>(level.seconds));
        writer.u8(static_cast<std::uint8_t>(level.quota));
        writer.u16(static_cast<std::uint16_t>(level.rows));
        // The count goes ahead of the map, while the placements it counts follow the map.
        writer.u16(static_cast<std::uint16_t>(level.placements.size()));
        writer.append(level.map);
        for (const Placement& placement : level.placements) writePlacement(writer, placement);
    }
    for (const EntityKind& entry : data.kinds) writeKindValues(writer, entry);
    writeScript(writer, data.scriptRoots, data.script);
    // makeProbeSets returns a fixed kTiltCount sets, so no count precedes them.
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
    writeHudSet(writer, data);
    writeSpriteResources(writer, data.sprites, kAirBumperSprites.dynamicDefinitions);
    return writer.bytes;
}

std::string_view writeAirBumperPackage(const std::filesystem::path& directory) {
    writePackageFile(directory / kAirBumperPackage.fileName, airBumperPackageBytes(syntheticAirBumperData()));
    return kAirBumperPackage.fileName;
}

}  // namespace quorvel::tools
