#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "foundation/package_cursor.h"

namespace quorvel {

inline constexpr int kSongCount = 14;
inline constexpr int kEffectCount = 26;
inline constexpr int kSequencerChannelCount = 6;
inline constexpr int kMusicChannelCount = 4;  // channels 0 to 3; 4 and 5 play effects
inline constexpr int kFrequencyTableSize = 256;
inline constexpr int kDefaultWaveBytes = 16;
inline constexpr int kMusicOpcodeCount = 29;
inline constexpr int kMaxMusicNodes = 15999;
inline constexpr int kMaxMusicPayload = 128;
inline constexpr int kMaxAudioTables = 127;  // instruments, and waves
inline constexpr int kMaxAudioTableBytes = 256;

// A decoded command is found by the driver address it lived at, the channel
// that runs it and whether a default note length was in force: the same bytes
// decode differently with and without one.
using MusicNodeKey = std::uint32_t;

[[nodiscard]] constexpr MusicNodeKey musicNodeKey(std::uint32_t address, bool defaultLengthFlag,
                                                  std::uint32_t channel) {
    return (address & 0xFFFF) | (static_cast<std::uint32_t>(defaultLengthFlag) << 16) | (channel << 17);
}

struct MusicNode {
    std::int32_t opcode = 0;  // 0 to 28
    std::int32_t next = 0;    // address of the following command, same channel
    std::vector<std::uint8_t> payload;
};

struct AudioData {
    std::array<std::int32_t, kFrequencyTableSize> frequencyTable{};  // 11-bit pitch register per note index
    std::array<std::uint8_t, kDefaultWaveBytes> defaultWave{};       // 32 samples, high nibble first
    std::array<std::array<std::int32_t, kMusicChannelCount>, kSongCount> songRoots{};
    std::array<std::array<std::int32_t, 2>, kEffectCount> effectRoots{};  // channel 4, channel 5; 0 = none
    std::unordered_map<MusicNodeKey, MusicNode> musicNodes;
    std::unordered_map<std::uint16_t, std::vector<std::uint8_t>> instruments;  // level tables
    std::unordered_map<std::uint16_t, std::vector<std::uint8_t>> waves;
};

// Exactly `count` bytes at the cursor; the truncation text when fewer remain.
[[nodiscard]] std::vector<std::uint8_t> readAudioBytes(PackageCursor& cursor, std::size_t count);
[[nodiscard]] std::uint16_t readAudioU16(PackageCursor& cursor);

// Reads audio.dat whole; commands, roots and table keys are only looked at
// when the sequencer reaches them.
[[nodiscard]] AudioData loadAudioData(const std::filesystem::path& path);

}  // namespace quorvel
