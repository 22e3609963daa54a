#pragma once

#include <cstdint>

namespace quorvel {

// ResultFlags of a finished stunt, as the stunts report them and the
// campaign settles them. 0x10, 0x20 and 0x80 only name the kind of ending.
inline constexpr std::int32_t kResultValid = 0x01;
inline constexpr std::int32_t kResultSuccess = 0x02;
inline constexpr std::int32_t kResultPerfect = 0x04;
inline constexpr std::int32_t kResultTimeUp = 0x10;
inline constexpr std::int32_t kResultImpact = 0x20;
inline constexpr std::int32_t kResultNoTimeBonus = 0x40;
inline constexpr std::int32_t kResultFewBreaks = 0x80;

}  // namespace quorvel
