#pragma once

#include <array>
#include <cstdint>

#include "host/pad.h"
#include "host/stunt_kind.h"

namespace quorvel {

inline constexpr int kVirtualKeyCount = 256;

// The host's process-wide record, shared by every tick and by the window's
// key and focus handling.
struct HostState {
    std::uint8_t developmentMode = 0;  // 1 while a stunt runs outside the campaign
    StuntKind currentStunt = StuntKind::kRoofJump;
    std::array<std::uint8_t, kVirtualKeyCount> keyDown{};  // by virtual-key code, 1 while down
    std::uint8_t focusLost = 0;
    std::int32_t stuntStartCount = 0;  // grows with every start of the current stunt
    PadInput padInput;                 // the mapped pad of this tick
};

}  // namespace quorvel
