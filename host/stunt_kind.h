#pragma once

#include <cstdint>

namespace quorvel {

// The five stunts in campaign order: a player's day is the stunt of that day.
enum class StuntKind : std::int32_t {
    kRoofJump = 0,
    kAirBumper = 1,
    kSkiSlope = 2,
    kBombFactory = 3,
    kCruiseMissile = 4,
};

inline constexpr int kStuntKindCount = 5;

[[nodiscard]] constexpr std::int32_t stuntNumber(StuntKind kind) { return static_cast<std::int32_t>(kind); }

}  // namespace quorvel
