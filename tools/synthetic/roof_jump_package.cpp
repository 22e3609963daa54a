/*
 * Gathers the synthetic game content into one RoofJumpData and turns such data into the bytes of a
 * package file. syntheticRoofJumpData calls the makers, roofJumpPackageBytes serialises the result
 * field by field, and writeRoofJumpPackage joins the two and stores the file. Because the middle
 * step takes any data, content can be edited before it is written.
 */
#include "tools/synthetic/roof_jump_package.h"

#include <utility>

#include "foundation/package_cursor.h"
#include "tools/synthetic/package_writer.h"
#include "tools/synthetic/roof_jump_makers.h"

namespace quorvel::tools {

using namespace roof_jump;

RoofJumpData syntheticRoofJumpData() {
    RoofJumpData data;
    data.image.resize(kTitleImageBytes);
    for (std::size_t index = 0; index < data.image.size(); ++index) {
        const std::size_t x = index % 160;
        const std::size_t y = index / 160;
        // Diagonal bands in four shades, from blocks 20 pixels wide and 18 high: the pixel at x
        // 45, y 20 gets (2 + 1) % 4 = 3.
        data.image[index] = static_cast<std::uint8_t>((x / 20 + y / 18) % 4);
    }
    data.font = roof_jump_writer::makeFont();
    data.sprites = roof_jump_writer::makeSprites();
    data.levels = roof_jump_writer::makeLevels();
    data.kinds = roof_jump_writer::makeKinds();
    AssembledScript script = roof_jump_writer::makeScript();
    data.script = std::move(script.commands);
    data.scriptRoots = std::move(script.roots);
    data.hudTiles = roof_jump_writer::makeHudTiles(data.font);
    data.hudLine = roof_jump_writer::makeHudLine();
    data.hudColumns = {0, 3, 4, 6, 7, 10, 11, 14, 15, 16, 17, 18, 19};
    data.cloudSteps = {-32, -16, -20, -25, -40, -32, -16, -20};
    // Counted from the finished sprites, so they have to be made first, just as the HUD tiles
    // above need the font.
    data.chunkCounts = resourceChunkCounts<kRoofDynamicFrameCount>(data.sprites);
    return data;
}

// The sequence of writes is the file layout, so moving one shifts everything behind it.
std::vector<std::uint8_t> roofJumpPackageBytes(const RoofJumpData& data) {
    PackageWriter writer;
    writer.bytes.reserve(kRoofJumpPackage.maximumSize);
    writer.magic(kRoofJumpPackage.magic);
    writer.append(data.image);
    for (const Glyph& glyph : data.font) writer.append(glyph);
    for (const SpriteDefinition& definition : data.sprites) writeSpriteDefinition(writer, definition);
    for (const RoofLevel& level : data.levels) {
        writer.u16(static_cast<std::uint16_t>(level.height));
        writer.u16(static_cast<std::uint16_t>(level.objects));
        writer.u16(static_cast<std::uint16_t>(level.seconds));
        writer.u16(static_cast<std::uint16_t>(level.obstacleHits));
        // The number of placements varies by level, so it goes out ahead of them. Like the other
        // four values it has to fit in 16 bits.
        writer.u16(static_cast<std::uint16_t>(level.placements.size()));
        writer.append(level.background);
        for (const Placement& placement : level.placements) writePlacement(writer, placement);
    }
    for (const EntityKind& entry : data.kinds) writeKindValues(writer, entry);
    writeScript(writer, data.scriptRoots, data.script);
    writeHudSet(writer, data);
    for (const std::int8_t step : data.cloudSteps) writer.s8(step);
    writer.append(data.chunkCounts);
    writeSpriteResources(writer, data.sprites, kRoofJumpSprites.dynamicDefinitions);
    return writer.bytes;
}

std::string_view writeRoofJumpPackage(const std::filesystem::path& directory) {
    writePackageFile(directory / kRoofJumpPackage.fileName, roofJumpPackageBytes(syntheticRoofJumpData()));
    return kRoofJumpPackage.fileName;
}

}  // namespace quorvel::tools
