#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

// What the report of a passing run over the synthetic packages holds, line
// by line, for each stunt suite. The suite table's test runs every suite
// once, as self-check mode does, and hands its report's lines to these; each
// lives beside the suite's other tests.
namespace quorvel::roof_jump {
void expectPassingReport(const std::vector<std::string>& lines);
}
namespace quorvel::air_bumper {
void expectPassingReport(const std::vector<std::string>& lines);
}
namespace quorvel::ski_slope {
void expectPassingReport(const std::vector<std::string>& lines);
}
namespace quorvel::bomb_factory {
void expectPassingReport(const std::vector<std::string>& lines);
}
namespace quorvel::cruise_missile {
void expectPassingReport(const std::vector<std::string>& lines);
}

namespace quorvel::testing {

// The report shape the replaying stunts share: three replayed patterns per
// difficulty, each line ending in `replayTail`, then one input-only success
// per difficulty ending in `plannedTail`, then `passLine`.
inline void expectReplaysThenPlannedRuns(const std::vector<std::string>& lines, const std::string& replayTail,
                                         const std::string& plannedTail, const std::string& passLine) {
    ASSERT_EQ(lines.size(), 4u * 3 + 4 + 1);
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        const std::string d = std::to_string(difficulty);
        for (int pattern = 0; pattern < 3; ++pattern) {
            const std::string& replay = lines[static_cast<std::size_t>(3 * difficulty + pattern)];
            EXPECT_TRUE(std::regex_match(replay, std::regex("difficulty=" + d + " pattern=" + std::to_string(pattern) +
                                                            " ticks=[0-9]+ " + replayTail)))
                << replay;
        }
        const std::string& planned = lines[static_cast<std::size_t>(12 + difficulty)];
        EXPECT_TRUE(std::regex_match(planned,
                                     std::regex("input-only success difficulty=" + d + " ticks=[0-9]+ " + plannedTail)))
            << planned;
    }
    EXPECT_EQ(lines.back(), passLine);
}

}  // namespace quorvel::testing
