#pragma once

#include <cstdint>

namespace quorvel {

// One tick is the handheld's frame: 70224 clocks of 4194304 Hz.
inline constexpr double kTickSeconds = 70224.0 / 4194304.0;
// Real time counted per loop pass at most, so a stall catches up with a few
// ticks instead of a burst.
inline constexpr double kMaxFrameDelta = 0.1;

// The main loop's clock credit between passes.
struct FixedStep {
    std::int64_t previousNanoseconds = 0;  // the monotonic clock at the previous pass
    double accumulator = 0.0;              // seconds not yet spent on ticks
};

// The clock reading at the start of the loop.
[[nodiscard]] FixedStep startFixedStep(std::int64_t nowNanoseconds);

// A loop pass's clock reading: credits the time since the previous pass, at
// most kMaxFrameDelta.
void creditElapsed(FixedStep& step, std::int64_t nowNanoseconds);

// Spends one tick of credit when there is one; the loop runs a tick for every
// true, so `while (takeTick(step)) runHostTick(...)`.
[[nodiscard]] bool takeTick(FixedStep& step);

}  // namespace quorvel
