/*
 * Gathers the output of the makers into one SkiSlopeData, then flattens that into the bytes of
 * ski.dat. The two stages are separate calls, so content can be changed between them. The order of
 * the writer calls is the file layout: moving one shifts everything after it, and the loader has
 * to follow.
 */
#include "tools/synthetic/ski_slope_package.h"

#include <utility>

#include "foundation/package_cursor.h"
#include "tools/synthetic/package_writer.h"
#include "tools/synthetic/ski_slope_makers.h"

namespace quorvel::tools {

using namespace ski_slope;

SkiSlopeData syntheticSkiSlopeData() {
    SkiSlopeData data;
    ski_slope_writer::CourseArt art = ski_slope_writer::makeCourseArt();
    data.tiles = std::move(art.tiles);
    data.quadrants = art.quadrants;
    data.tileClasses = art.tileClasses;
    data.sprites = ski_slope_writer::makeSprites();
    data.levels = ski_slope_writer::makeLevels();
    data.kinds = ski_slope_writer::makeKinds();
    AssembledScript script = ski_slope_writer::makeScript();
    data.script = std::move(script.commands);
    data.scriptRoots = std::move(script.roots);
    data.velocityTargets = ski_slope_writer::makeVelocityTargets();
    data.jumpFrames = ski_slope_writer::makeJumpFrames();
    data.tileProbeOffset = ski_slope_writer::makeTileProbeOffset();
    // Counted from the finished sprites, so this has to come after data.sprites is filled.
    data.chunkCounts = resourceChunkCounts<kSkiDynamicFrameCount>(data.sprites);
    data.hudTiles = ski_slope_writer::makeHudTiles();
    data.hudLine = ski_slope_writer::makeHudLine();
    data.hudColumns = ski_slope_writer::makeHudColumns();
    return data;
}

std::vector<std::uint8_t> skiSlopePackageBytes(const SkiSlopeData& data) {
    PackageWriter writer;
    // Reserves capacity only; the vector still grows if edited content runs longer.
    writer.bytes.reserve(kSkiSlopePackage.maximumSize);
    writer.magic(kSkiSlopePackage.magic);
    for (const SkiTile& tile : data.tiles) writer.append(tile);
    writer.append(data.quadrants);
    writer.append(data.tileClasses);
    for (const SpriteDefinition& definition : data.sprites) writeSpriteDefinition(writer, definition);
    for (const SkiLevel& level : data.levels) {
        // makeLevel has already wrapped this to 16 bits, so the cast keeps it whole: the second
        // level starts at 25600 + 2 * 4096 = 33792, which needs the unsigned form.
        writer.u16(static_cast<std::uint16_t>(level.startCameraX));
        // One byte each: the built levels use at most 90 seconds and 42 flags, while a value above
        // 255 would keep only its low eight bits.
        writer.u8(static_cast<std::uint8_t>(level.seconds));
        writer.u8(static_cast<std::uint8_t>(level.flagTotal));
        writer.u16(static_cast<std::uint16_t>(level.finishRow));
        // The count goes ahead of the map although the placements follow it, so a reader knows the
        // level's full length before reading either.
        writer.u16(static_cast<std::uint16_t>(level.placements.size()));
        writer.append(level.map);
        for (const Placement& placement : level.placements) writePlacement(writer, placement);
    }
    for (const EntityKind& entry : data.kinds) writeKindValues(writer, entry);
    writeScript(writer, data.scriptRoots, data.script);
    // Signed bytes, because the targets run from -26 to 26 across.
    for (const VelocityTarget& target : data.velocityTargets) {
        writer.s8(static_cast<std::int8_t>(target.x));
        writer.s8(static_cast<std::int8_t>(target.y));
    }
    writer.append(data.jumpFrames);
    writer.s16(static_cast<std::int16_t>(data.tileProbeOffset.x));
    writer.s16(static_cast<std::int16_t>(data.tileProbeOffset.y));
    writer.append(data.chunkCounts);
    writeHudSet(writer, data);
    writeSpriteResources(writer, data.sprites, kSkiSlopeSprites.dynamicDefinitions);
    return writer.bytes;
}

std::string_view writeSkiSlopePackage(const std::filesystem::path& directory) {
    writePackageFile(directory / kSkiSlopePackage.fileName, skiSlopePackageBytes(syntheticSkiSlopeData()));
    return kSkiSlopePackage.fileName;
}

}  // namespace quorvel::tools
