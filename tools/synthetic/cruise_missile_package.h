#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "stunts/cruise_missile/cruise_missile_data.h"

namespace quorvel::tools {

// The content of the synthetic cruise.dat, generated from a few parameters.
[[nodiscard]] cruise_missile::CruiseMissileData syntheticCruiseMissileData();

// The package bytes of `data` in the loader's layout, with one kind record for
// each of `recordKinds` in that order. The script's root and command counts
// are written from the table sizes, so a test can shape faults by editing the
// content.
[[nodiscard]] std::vector<std::uint8_t> cruiseMissilePackageBytes(
    const cruise_missile::CruiseMissileData& data,
    std::span<const std::int32_t> recordKinds = cruise_missile::kCruiseRecordKinds);

// Writes cruise.dat into `directory` and returns its file name.
std::string_view writeCruiseMissilePackage(const std::filesystem::path& directory);

}  // namespace quorvel::tools
