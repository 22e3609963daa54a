#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/sprite_definition.h"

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

// Writes the bytes as the whole file; throws std::runtime_error when it cannot.
void writePackageFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace quorvel::tools
