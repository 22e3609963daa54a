/*
 * Gathers the parts from the makers into one data set, turns it into the package's bytes and
 * writes the file. The byte layout is purely a matter of order: after the magic, each section
 * follows the last, so moving a write or changing its width shifts everything behind it. Kind
 * records are passed separately from the rest, so a caller can write a package with a different
 * selection of them.
 */
#include "tools/synthetic/bomb_factory_package.h"

#include <utility>

#include "foundation/package_cursor.h"
#include "tools/synthetic/bomb_factory_makers.h"
#include "tools/synthetic/package_writer.h"

namespace quorvel::tools {

using namespace bomb_factory;

BombFactoryData syntheticBombFactoryData() {
    BombFactoryData data;
    data.tiles = bomb_factory_writer::makeTiles();
    data.screenMap = bomb_factory_writer::makeScreenMap();
    data.sprites = bomb_factory_writer::makeSprites();
    data.levels = bomb_factory_writer::makeLevels();
    data.kinds = bomb_factory_writer::makeKinds();
    AssembledScript script = bomb_factory_writer::makeScript();
    // The script's two parts are moved out, so `script` must not be used after this.
    data.script = std::move(script.commands);
    data.scriptRoots = std::move(script.roots);
    // Derived from the sprites, which therefore have to be set first.
    data.chunkCounts = resourceChunkCounts<kBombDynamicFrameCount>(data.sprites);
    data.armUpPictures = bomb_factory_writer::makeArmPictures(false);
    data.armDownPictures = bomb_factory_writer::makeArmPictures(true);
    data.stanceX = bomb_factory_writer::kSyntheticStanceX;
    data.stancePictures = bomb_factory_writer::makeStancePictures();
    data.hudTiles = bomb_factory_writer::makeHudTiles();
    data.hudLine = bomb_factory_writer::makeHudLine();
    data.hudColumns = bomb_factory_writer::makeHudColumns();
    return data;
}

std::vector<BombKindRecord> bombKindRecords(const BombFactoryData& data) {
    std::vector<BombKindRecord> records;
    for (int kind = kFirstBombKind; kind <= kLastBombKind; ++kind) {
        // Kinds in this range, both ends included, get no record. Each record carries its own kind
        // number, so the gap does not renumber the ones after it.
        if (kind >= kKindNoRecordFirst && kind <= kKindNoRecordLast) continue;
        records.push_back(BombKindRecord{kind, data.kinds[static_cast<std::size_t>(kind - kFirstBombKind)]});
    }
    return records;
}

std::vector<std::uint8_t> bombFactoryPackageBytes(const BombFactoryData& data,
                                                  const std::vector<BombKindRecord>& records) {
    PackageWriter writer;
    // Reserving the maximum size avoids regrowing the buffer. It sets no limit: longer output
    // would still be appended.
    writer.bytes.reserve(kBombFactoryPackage.maximumSize);
    writer.magic(kBombFactoryPackage.magic);
    for (const Tile& tile : data.tiles) writer.append(tile);
    writer.append(data.screenMap);
    for (const SpriteDefinition& definition : data.sprites) writeSpriteDefinition(writer, definition);
    for (const BombLevel& level : data.levels) {
        // Values are narrowed without a check: a speed must fit -128 to 127, and the quota and
        // kind numbers 0 to 255, or the stored byte differs from the table.
        for (const std::int32_t speed : level.speeds) writer.s8(static_cast<std::int8_t>(speed));
        writer.u8(static_cast<std::uint8_t>(level.quota));
        for (const std::int32_t kind : level.pattern) writer.u8(static_cast<std::uint8_t>(kind));
    }
    for (const BombKindRecord& record : records) {
        writer.u8(static_cast<std::uint8_t>(record.kind));
        writeKindValues(writer, record.values);
    }
    writeScript(writer, data.scriptRoots, data.script);
    writer.append(data.chunkCounts);
    // Up comes before down, and each entry is the frame followed by its attributes.
    for (const auto* pictures : {&data.armUpPictures, &data.armDownPictures}) {
        for (const FramePicture& picture : *pictures) {
            writer.u8(static_cast<std::uint8_t>(picture.frame));
            writer.u8(static_cast<std::uint8_t>(picture.attributes));
        }
    }
    // Positions are in 1/16 pixel and reach 1728, too large for one byte, so they take 16 bits.
    for (const std::int32_t x : data.stanceX) writer.u16(static_cast<std::uint16_t>(x));
    for (const FramePicture& picture : data.stancePictures) {
        // Here the attributes come first, the reverse of the arm tables above, so the two loops
        // cannot be merged as they stand.
        writer.u8(static_cast<std::uint8_t>(picture.attributes));
        writer.u8(static_cast<std::uint8_t>(picture.frame));
    }
    writeHudSet(writer, data);
    // The sprite resources form the last section, apart from the definitions written near the
    // start.
    writeSpriteResources(writer, data.sprites, kBombFactorySprites.dynamicDefinitions);
    return writer.bytes;
}

// The usual case: the records are taken from the data's own kinds.
std::vector<std::uint8_t> bombFactoryPackageBytes(const BombFactoryData& data) {
    return bombFactoryPackageBytes(data, bombKindRecords(data));
}

// Builds the data afresh, writes it into the given directory and returns the bare file name,
// without the directory.
std::string_view writeBombFactoryPackage(const std::filesystem::path& directory) {
    writePackageFile(directory / kBombFactoryPackage.fileName, bombFactoryPackageBytes(syntheticBombFactoryData()));
    return kBombFactoryPackage.fileName;
}

}  // namespace quorvel::tools
