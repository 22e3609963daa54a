#pragma once

#include <cstdint>

// The handheld's arithmetic the stunts' rules copy: bytes and 16-bit values
// wrap, and many values creep toward a target one unit an update.
namespace quorvel {

constexpr std::int32_t signedByte(std::int32_t value) { return static_cast<std::int8_t>(value & 0xFF); }
constexpr std::int32_t signed16(std::int32_t value) { return static_cast<std::int16_t>(value & 0xFFFF); }
constexpr std::int32_t wrap16(std::int32_t value) { return value & 0xFFFF; }

constexpr std::int32_t stepToward(std::int32_t value, std::int32_t target) {
    return value < target ? value + 1 : value > target ? value - 1 : value;
}

}  // namespace quorvel
