#pragma once

#include <array>
#include <cstdint>

#include "selfcheck/beam_search.h"
#include "stunts/ski_slope/ski_slope_game.h"

namespace quorvel::ski_slope {

// None, Left, Right, Down, A, A+Left, A+Right.
inline constexpr std::array<std::int32_t, 7> kSkiSlopePlannerInputs{0, 2, 1, 8, 16, 18, 17};
inline constexpr BeamShape kSkiSlopePlannerShape{24, 3, 8};
// The score of a decided line: a success above everything, a failure below.
inline constexpr double kSkiPlannerTerminalScore = 1e9;

// The input-only player of Ski Slope: it reads the game and answers with the
// buttons to hold next, found by searching on copies.
struct SkiSlopePlanner {
    [[nodiscard]] static std::int32_t nextButtons(const SkiSlopeGame& game);
    // How the search rates a line's game.
    [[nodiscard]] static double score(const SkiSlopeGame& game);
};

}  // namespace quorvel::ski_slope
