#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "foundation/roof_jump/roof_jump_data.h"

namespace quorvel::tools {

// Where an idle player falls after the walk-in, and the target beside it.
inline constexpr std::int32_t kFallLineX = 5008;
inline constexpr std::int32_t kTargetOffsetX = 17 * 16;

// The content of the synthetic quorvel.dat, generated from a few parameters.
[[nodiscard]] roof_jump::RoofJumpData syntheticRoofJumpData();

// The package bytes of `data` in the loader's layout. The script's root and
// command counts are written from the table sizes, so a test can shape faults
// by editing the content.
[[nodiscard]] std::vector<std::uint8_t> roofJumpPackageBytes(const roof_jump::RoofJumpData& data);

// Writes quorvel.dat into `directory` and returns its file name.
std::string_view writeRoofJumpPackage(const std::filesystem::path& directory);

}  // namespace quorvel::tools
