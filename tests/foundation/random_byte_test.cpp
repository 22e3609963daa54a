#include "foundation/random_byte.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvel {
namespace {

struct RandomRun {
    std::uint16_t seed;
    std::vector<std::uint8_t> results;
    std::vector<std::uint16_t> states;
};

TEST(NextRandomByte, ReproducesTheKnownSequences) {
    const RandomRun runs[] = {
        {0x0000, {253, 8, 229, 80, 13}, {0xFD00, 0x0800, 0xE500, 0x5000, 0x0D00}},
        {0x1200, {199, 170, 0}, {0xC700, 0xAA00, 0x0000}},
        // A non-zero low byte feeds the step and survives it.
        {0x00AB, {253, 8}, {0xFDAB, 0x08AB}},
    };
    for (const RandomRun& run : runs) {
        std::uint16_t state = run.seed;
        for (std::size_t step = 0; step < run.results.size(); ++step) {
            EXPECT_EQ(nextRandomByte(state), run.results[step]) << "seed " << run.seed << " step " << step;
            EXPECT_EQ(state, run.states[step]) << "seed " << run.seed << " step " << step;
        }
    }
}

// The result is the new high byte, and the low byte is never touched, for
// every state (both borrow branches are taken somewhere in this range).
TEST(NextRandomByte, StoresItsResultInTheHighByteAndKeepsTheLowByte) {
    for (unsigned seed = 0; seed <= 0xFFFF; seed += 0x0101 / 3) {
        std::uint16_t state = static_cast<std::uint16_t>(seed);
        const std::uint8_t result = nextRandomByte(state);
        ASSERT_EQ(state >> 8, result) << seed;
        ASSERT_EQ(state & 0xFF, seed & 0xFF) << seed;
    }
}

}  // namespace
}  // namespace quorvel
