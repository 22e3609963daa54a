#pragma once

#include <cstdint>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/package_layout.h"

namespace quorvel::fuzz {

inline constexpr int kMostEdits = 4;

// Applies one to four edits, each at an offset drawn from the layout: a group
// of fields, one of its stretches, a byte in it, and what to do there. Input
// per edit: group, stretch (16 bits), byte (24 bits), operation, value (16 bits).
[[nodiscard]] std::vector<std::uint8_t> applyEdits(const std::vector<std::uint8_t>& valid, const PackageLayout& layout,
                                                   FuzzInput& input);

}  // namespace quorvel::fuzz
