#pragma once

#include <cstdint>

namespace quorvel {

// ResultFlags of a finished stunt; 0 while it still runs. The last three name
// the kind of a failure, which picks the failure picture.
inline constexpr std::int32_t kResultValid = 0x01;
inline constexpr std::int32_t kResultSuccess = 0x02;
inline constexpr std::int32_t kResultPerfect = 0x04;
inline constexpr std::int32_t kResultNoTimeBonus = 0x40;
inline constexpr std::int32_t kResultTimeUp = 0x10;
inline constexpr std::int32_t kResultImpact = 0x20;
inline constexpr std::int32_t kResultFewBreaks = 0x80;

}  // namespace quorvel
