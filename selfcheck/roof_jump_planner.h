#pragma once

#include <array>
#include <cstdint>

#include "foundation/roof_jump/roof_jump_game.h"
#include "selfcheck/beam_search.h"

namespace quorvel::roof_jump {

// None, Left, Right, Down, Down+Left, Down+Right, Up, Up+Left, Up+Right, A.
inline constexpr std::array<std::int32_t, 10> kRoofJumpPlannerPatterns{0, 2, 1, 8, 10, 9, 4, 6, 5, 16};
inline constexpr BeamShape kRoofJumpPlannerShape{24, 4, 12};
// The score of a decided line: a success above everything, a failure below.
inline constexpr double kPlannerTerminalScore = 1e9;

// The input-only player of Roof Jump: it reads the game and answers with the
// buttons to hold next, found by searching on copies.
struct RoofJumpPlanner {
    [[nodiscard]] static std::int32_t nextButtons(const RoofJumpGame& game);
    // How the search rates a line's game.
    [[nodiscard]] static double score(const RoofJumpGame& game);
};

}  // namespace quorvel::roof_jump
