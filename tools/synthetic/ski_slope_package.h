#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "stunts/ski_slope/ski_slope_data.h"

namespace quorvel::tools {

// The content of the synthetic ski.dat, generated from a few parameters.
[[nodiscard]] ski_slope::SkiSlopeData syntheticSkiSlopeData();

// The package bytes of `data` in the loader's layout. The script's root and
// command counts and each level's placement count are written from the table
// sizes, so a test can shape faults by editing the content.
[[nodiscard]] std::vector<std::uint8_t> skiSlopePackageBytes(const ski_slope::SkiSlopeData& data);

// Writes ski.dat into `directory` and returns its file name.
std::string_view writeSkiSlopePackage(const std::filesystem::path& directory);

}  // namespace quorvel::tools
