#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "stunts/air_bumper/air_bumper_data.h"

namespace quorvel::tools {

// The content of the synthetic air.dat, generated from a few parameters.
[[nodiscard]] air_bumper::AirBumperData syntheticAirBumperData();

// The package bytes of `data` in the loader's layout. The script's root and
// command counts and each level's placement count are written from the
// table sizes, so a test can shape faults by editing the content.
[[nodiscard]] std::vector<std::uint8_t> airBumperPackageBytes(const air_bumper::AirBumperData& data);

// Writes air.dat into `directory` and returns its file name.
std::string_view writeAirBumperPackage(const std::filesystem::path& directory);

}  // namespace quorvel::tools
