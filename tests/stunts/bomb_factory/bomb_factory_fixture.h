#pragma once

#include "foundation/roof_jump_fixture.h"
#include "stunts/bomb_factory/bomb_factory_game.h"
#include "tools/synthetic/bomb_factory_makers.h"
#include "tools/synthetic/bomb_factory_package.h"

namespace quorvel::testing {

using bomb_factory::BombFactoryData;
using bomb_factory::BombFactoryGame;

// The frames and stance positions of the synthetic package that no rule
// names, as its writer names them.
using enum tools::bomb_factory_writer::SyntheticFrame;
using tools::bomb_factory_writer::kSyntheticStanceX;

// The first slot a spawn takes after start: the player and the six belt
// markers hold slots 0 to 6.
inline constexpr int kFirstFreeSlot = 7;

inline bomb_factory::BombEntity& slotOf(BombFactoryGame& game, int slot) {
    return game.entities[static_cast<std::size_t>(slot)];
}

// The synthetic package, generated once per test run.
inline const BombFactoryData& syntheticBombFactory() {
    static const BombFactoryData data = tools::syntheticBombFactoryData();
    return data;
}

// A game on `data` (the synthetic package unless given), started.
inline BombFactoryGame startedBombGame(int difficulty = 0, int player = 0,
                                       const BombFactoryData& data = syntheticBombFactory()) {
    BombFactoryGame game(data, syntheticRoofJump());
    game.start(difficulty, player);
    return game;
}
// The game keeps a pointer to its package, so the package must outlive it.
BombFactoryGame startedBombGame(int difficulty, int player, const BombFactoryData&& data) = delete;

}  // namespace quorvel::testing
