#pragma once

#include <cstdint>

namespace quorvel::testing {

// The common stunt fields the keys touch, for hosts that stand in for the
// real one in the key tests.
struct FakeStunt {
    std::uint8_t started = 0;
    std::uint8_t paused = 0;
    std::int32_t difficulty = 0;
};

}  // namespace quorvel::testing
