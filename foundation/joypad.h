#pragma once

#include <cstdint>

namespace quorvel {

// The handheld's eight buttons; a stunt receives bits 0 to 5 only.
inline constexpr std::int32_t kButtonRight = 0x01;
inline constexpr std::int32_t kButtonLeft = 0x02;
inline constexpr std::int32_t kButtonUp = 0x04;
inline constexpr std::int32_t kButtonDown = 0x08;
inline constexpr std::int32_t kButtonA = 0x10;
inline constexpr std::int32_t kButtonB = 0x20;
inline constexpr std::int32_t kButtonStart = 0x40;
inline constexpr std::int32_t kButtonSelect = 0x80;
inline constexpr std::int32_t kStuntButtons = 0x3F;

}  // namespace quorvel
