#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "audio/audio_data.h"

namespace quorvel::tools {

// The synthetic audio.dat content: fourteen short songs and twenty-six
// effects composed from small note plans, as the loader returns it.
[[nodiscard]] AudioData syntheticAudioData();

// The file bytes of `data` in audio.dat's layout, nodes and tables in key order.
[[nodiscard]] std::vector<std::uint8_t> audioPackageBytes(const AudioData& data);

// Writes audio.dat into `directory` and returns its file name.
std::string_view writeAudioPackage(const std::filesystem::path& directory);

}  // namespace quorvel::tools
