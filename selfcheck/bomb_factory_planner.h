#pragma once

#include <cstdint>

#include "stunts/bomb_factory/bomb_factory_game.h"

namespace quorvel::bomb_factory {

// How far the planner looks ahead holding A, in ticks.
inline constexpr int kPlannerLookAhead = 28;
// How close the arm must be to the target's height before it rests, 1/16 pixel.
inline constexpr std::int32_t kPlannerArmSlack = 8;

// The input-only player of Bomb Factory. It follows fixed rules rather than
// a search: it aims at the lowest armed bomb on a moving belt, walks to the
// stance that serves its belt with fresh presses, disarms with A when a short
// look-ahead on a copy shows A earns the disarm, and otherwise brings the arm
// to the bomb's height. It keeps no state.
struct BombFactoryPlanner {
    [[nodiscard]] static std::int32_t nextButtons(const BombFactoryGame& game);
};

}  // namespace quorvel::bomb_factory
