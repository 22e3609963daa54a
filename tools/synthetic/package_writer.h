#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/package_records.h"
#include "foundation/sprite_definition.h"
#include "foundation/stunt_entities.h"

namespace quorvel::tools {

// Builds package bytes field by field, little-endian, in the loaders' layout.
struct PackageWriter {
    std::vector<std::uint8_t> bytes;

    void u8(std::uint8_t value) { bytes.push_back(value); }
    void s8(std::int8_t value) { u8(static_cast<std::uint8_t>(value)); }
    void u16(std::uint16_t value) {
        u8(static_cast<std::uint8_t>(value));
        u8(static_cast<std::uint8_t>(value >> 8));
    }
    void s16(std::int16_t value) { u16(static_cast<std::uint16_t>(value)); }
    void append(std::span<const std::uint8_t> values) { bytes.insert(bytes.end(), values.begin(), values.end()); }
    void magic(std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }
};

// One record of the sprite block: header, canvas, piece count and pieces.
void writeSpriteDefinition(PackageWriter& writer, const SpriteDefinition& definition);

// The resource section for definitions 0 .. dynamicCount-1: chunk count,
// chunks, and each piece's chunk index as the piece holds it.
void writeSpriteResources(PackageWriter& writer, std::span<const SpriteDefinition> definitions, int dynamicCount);

// A placement record: kind byte, 16-bit x, 16-bit y.
void writePlacement(PackageWriter& writer, const Placement& placement);

// The eleven kind values: frame, attributes, initial state, collision class
// and the seven parameter bytes.
void writeKindValues(PackageWriter& writer, const EntityKind& kind);

// The script header (root count, command count), the roots, and the commands
// after the empty command at index 0.
void writeScript(PackageWriter& writer, std::span<const std::int32_t> roots, std::span<const AnimationCommand> script);

// The HUD set as the loaders read it.
template <HudSetPackage Package>
void writeHudSet(PackageWriter& writer, const Package& package) {
    for (const HudTile& tile : package.hudTiles) writer.append(tile);
    writer.append(package.hudLine);
    writer.append(package.hudColumns);
}

// The chunk count of each dynamic frame, as its resource holds it.
template <std::size_t DynamicFrames>
std::array<std::uint8_t, DynamicFrames> resourceChunkCounts(std::span<const SpriteDefinition> sprites) {
    std::array<std::uint8_t, DynamicFrames> counts{};
    for (std::size_t frame = 0; frame < DynamicFrames; ++frame) {
        counts[frame] = static_cast<std::uint8_t>(sprites[frame].resource.size());
    }
    return counts;
}

// Writes the bytes as the whole file; throws std::runtime_error when it cannot.
void writePackageFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace quorvel::tools
