/*
 * Turns sprite definitions, placements, kind values and animation scripts into bytes at the end of
 * a PackageWriter's vector, then saves finished bytes to disk. The write functions only append,
 * without padding or offsets, so the order of calls fixes the layout. Counts and values are cast
 * down to their field's width, so the caller must keep them in range: 256 pieces would be stored
 * as a count of 0.
 */
#include "tools/synthetic/package_writer.h"

#include <stdexcept>
#include <string>

#include "foundation/file_io.h"

namespace quorvel::tools {

void writeSpriteDefinition(PackageWriter& writer, const SpriteDefinition& definition) {
    writer.s8(definition.originX);
    writer.s8(definition.originY);
    writer.u8(definition.hitX);
    writer.u8(definition.hitY);
    writer.u8(definition.hitWidth);
    writer.u8(definition.hitHeight);
    writer.u8(definition.halfWidth);
    writer.u8(definition.halfHeight);
    writer.append(definition.canvas);
    writer.u8(static_cast<std::uint8_t>(definition.pieces.size()));
    for (const SpritePiece& piece : definition.pieces) {
        writer.s8(static_cast<std::int8_t>(piece.x));
        writer.s8(static_cast<std::int8_t>(piece.y));
        writer.u8(static_cast<std::uint8_t>(piece.attributes));
        writer.append(piece.pixels);
    }
}

void writeSpriteResources(PackageWriter& writer, std::span<const SpriteDefinition> definitions, int dynamicCount) {
    // dynamicCount must lie between 0 and the number of definitions, because first() does not
    // check it.
    for (const SpriteDefinition& definition : definitions.first(static_cast<std::size_t>(dynamicCount))) {
        writer.u8(static_cast<std::uint8_t>(definition.resource.size()));
        for (const SpriteChunk& chunk : definition.resource) writer.append(chunk);
        // No count precedes these indexes: there is one per piece, the number
        // writeSpriteDefinition stores.
        for (const SpritePiece& piece : definition.pieces) writer.u8(static_cast<std::uint8_t>(piece.chunkIndex));
    }
}

void writePlacement(PackageWriter& writer, const Placement& placement) {
    writer.u8(static_cast<std::uint8_t>(placement.kind));
    // A negative coordinate keeps its two's complement bits, so -2 becomes the bytes FE FF.
    writer.u16(static_cast<std::uint16_t>(placement.x));
    writer.u16(static_cast<std::uint16_t>(placement.y));
}

void writeKindValues(PackageWriter& writer, const EntityKind& kind) {
    for (const std::int32_t value : {kind.frame, kind.attributes, kind.initialState, kind.collisionClass}) {
        writer.u8(static_cast<std::uint8_t>(value));
    }
    for (const std::int32_t value : kind.parameters) writer.u8(static_cast<std::uint8_t>(value));
}

void writeScript(PackageWriter& writer, std::span<const std::int32_t> roots, std::span<const AnimationCommand> script) {
    writer.u16(static_cast<std::uint16_t>(roots.size()));
    // The script must hold at least its empty first command: with none, the count would wrap to
    // 65535 and subspan(1) would be out of range. Five commands give a count of 4.
    writer.u16(static_cast<std::uint16_t>(script.size() - 1));
    for (const std::int32_t root : roots) writer.u16(static_cast<std::uint16_t>(root));
    for (const AnimationCommand& command : script.subspan(1)) {
        writer.u8(static_cast<std::uint8_t>(command.type));
        writer.s16(static_cast<std::int16_t>(command.a));
        writer.s16(static_cast<std::int16_t>(command.b));
        writer.s16(static_cast<std::int16_t>(command.c));
        // Written unchanged, not lowered by one for the skipped command.
        writer.u16(static_cast<std::uint16_t>(command.next));
    }
}

void writePackageFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::FILE* file = openFile(path, "wb");
    const bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered bytes, so a full disk may show up only here. The file is closed
    // even after a short write.
    const bool closed = file != nullptr && std::fclose(file) == 0;
    if (!written || !closed) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace quorvel::tools
