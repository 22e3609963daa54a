/*
 * Turns monotonic clock readings into whole ticks and carries any remainder over to the next pass.
 */
#include "host/fixed_step.h"

#include <algorithm>

namespace quorvel {

FixedStep startFixedStep(std::int64_t nowNanoseconds) { return FixedStep{nowNanoseconds, 0.0}; }

void creditElapsed(FixedStep& step, std::int64_t nowNanoseconds) {
    const double elapsed = static_cast<double>(nowNanoseconds - step.previousNanoseconds) / 1e9;
    // A two-second stall credits 0.1 s, about 5.97 ticks.
    step.accumulator += std::min(elapsed, kMaxFrameDelta);
    step.previousNanoseconds = nowNanoseconds;
}

bool takeTick(FixedStep& step) {
    if (step.accumulator < kTickSeconds) return false;
    step.accumulator -= kTickSeconds;
    return true;
}

}  // namespace quorvel
