/*
 * Gathers the generated parts into one data record and writes it out as the package's bytes. The
 * record is built from the maker functions, then written section after section in a fixed order,
 * so moving a write moves everything behind it. Callers can also build the bytes from a record
 * they have edited, while writeCruiseMissilePackage takes the generated one and puts it on disk.
 */
#include "tools/synthetic/cruise_missile_package.h"

#include <utility>

#include "foundation/package_cursor.h"
#include "tools/synthetic/cruise_missile_makers.h"
#include "tools/synthetic/package_writer.h"

namespace quorvel::tools {

using namespace cruise_missile;

CruiseMissileData syntheticCruiseMissileData() {
    CruiseMissileData data;
    data.tiles = cruise_missile_writer::makeTiles();
    // Has to come before makeLevels, which looks up the floor in this world to stand objects on
    // it.
    cruise_missile_writer::makeWorld(data);
    data.sprites = cruise_missile_writer::makeSprites();
    data.levels = cruise_missile_writer::makeLevels(data);
    data.kinds = cruise_missile_writer::makeKinds();
    AssembledScript script = cruise_missile_writer::makeScript();
    data.script = std::move(script.commands);
    data.scriptRoots = std::move(script.roots);
    // Counted from the sprites, so they must be in place by now.
    data.chunkCounts = resourceChunkCounts<kCruiseDynamicFrameCount>(data.sprites);
    data.headings = cruise_missile_writer::makeHeadings();
    data.probePoints = cruise_missile_writer::makeProbePoints();
    data.bobSteps = cruise_missile_writer::makeBobSteps();
    data.hudTiles = cruise_missile_writer::makeHudTiles();
    data.hudLine = cruise_missile_writer::makeHudLine();
    data.hudColumns = cruise_missile_writer::makeHudColumns();
    return data;
}

std::vector<std::uint8_t> cruiseMissilePackageBytes(const CruiseMissileData& data,
                                                    std::span<const std::int32_t> recordKinds) {
    PackageWriter writer;
    // Sets room aside up front; it does not limit how much is written.
    writer.bytes.reserve(kCruiseMissilePackage.maximumSize);
    writer.magic(kCruiseMissilePackage.magic);
    for (const BackgroundTile& tile : data.tiles) writer.append(tile);
    writer.append(data.map);
    writer.append(data.quadrants);
    writer.append(data.tileClasses);
    for (const SpriteDefinition& definition : data.sprites) writeSpriteDefinition(writer, definition);
    // The number of levels is not written, just the number of placements in each. Seconds go out
    // as one byte, so 256 would be written as 0.
    for (const CruiseLevel& level : data.levels) {
        writer.u8(static_cast<std::uint8_t>(level.spare));
        writer.u8(static_cast<std::uint8_t>(level.seconds));
        writer.u16(static_cast<std::uint16_t>(level.placements.size()));
        for (const Placement& placement : level.placements) writePlacement(writer, placement);
    }
    for (const std::int32_t number : recordKinds) {
        // A number outside the table still gets a record, of the defaults.
        const EntityKind entry =
            number >= 0 && number < kCruiseKindTableSize ? data.kinds[static_cast<std::size_t>(number)] : EntityKind{};
        // The number is cut to a byte as well: -1 would be written as 255.
        writer.u8(static_cast<std::uint8_t>(number));
        writeKindValues(writer, entry);
    }
    writeScript(writer, data.scriptRoots, data.script);
    writer.append(data.chunkCounts);
    for (const CruiseHeading& heading : data.headings) {
        writer.u8(static_cast<std::uint8_t>(heading.frame));
        writer.u8(static_cast<std::uint8_t>(heading.attributes));
        // The thrust has negative parts, so it goes out as signed bytes, unlike the frame and
        // attributes.
        writer.s8(static_cast<std::int8_t>(heading.dx));
        writer.s8(static_cast<std::int8_t>(heading.dy));
    }
    for (const ProbePoint& probe : data.probePoints) {
        writer.s16(static_cast<std::int16_t>(probe.x));
        writer.s16(static_cast<std::int16_t>(probe.y));
    }
    for (const std::int32_t step : data.bobSteps) writer.s8(static_cast<std::int8_t>(step));
    writeHudSet(writer, data);
    // The sprites are written in two places: their definitions near the front and their resources
    // here at the end.
    writeSpriteResources(writer, data.sprites, kCruiseMissileSprites.dynamicDefinitions);
    return writer.bytes;
}

// Builds fresh content on each call and hands back the bare file name, without the directory.
std::string_view writeCruiseMissilePackage(const std::filesystem::path& directory) {
    writePackageFile(directory / kCruiseMissilePackage.fileName,
                     cruiseMissilePackageBytes(syntheticCruiseMissileData()));
    return kCruiseMissilePackage.fileName;
}

}  // namespace quorvel::tools
