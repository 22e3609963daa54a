#include <benchmark/benchmark.h>

#include "selfcheck/bomb_factory_planner.h"
#include "stunts/bomb_factory/bomb_factory_game.h"
#include "tools/synthetic/bomb_factory_package.h"
#include "tools/synthetic/roof_jump_package.h"

namespace {

using quorvel::bomb_factory::BombFactoryGame;
using quorvel::bomb_factory::BombFactoryPlanner;

const quorvel::bomb_factory::BombFactoryData& package() {
    static const quorvel::bomb_factory::BombFactoryData data = quorvel::tools::syntheticBombFactoryData();
    return data;
}

const quorvel::roof_jump::RoofJumpData& font() {
    static const quorvel::roof_jump::RoofJumpData data = quorvel::tools::syntheticRoofJumpData();
    return data;
}

// A game on its hardest level well into play: belts full, the planner at work.
BombFactoryGame busyGame() {
    BombFactoryGame game(package(), font());
    game.start(3, 0);
    for (int update = 0; update < 700; ++update) quorvel::tick(game, BombFactoryPlanner::nextButtons(game));
    return game;
}

void tickOnce(benchmark::State& state) {
    const BombFactoryGame start = busyGame();
    BombFactoryGame game = start;
    int ticks = 0;
    for (auto _ : state) {
        quorvel::tick(game, ticks % 40 < 20 ? quorvel::kButtonA : quorvel::kButtonUp);
        // Stay in play: restart from the same state now and then.
        if (++ticks == 300) {
            state.PauseTiming();
            game = start;
            ticks = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(game.entities);
    }
}
BENCHMARK(tickOnce);

void copyGame(benchmark::State& state) {
    const BombFactoryGame game = busyGame();
    for (auto _ : state) {
        BombFactoryGame copy = game;
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(copyGame);

// One decision with the look-ahead of 28 ticks: the figure at its stance
// with a target, at the moment the planner answers A.
void planOneDecision(benchmark::State& state) {
    BombFactoryGame game = busyGame();
    while (BombFactoryPlanner::nextButtons(game) != quorvel::kButtonA)
        quorvel::tick(game, BombFactoryPlanner::nextButtons(game));
    for (auto _ : state) benchmark::DoNotOptimize(BombFactoryPlanner::nextButtons(game));
}
BENCHMARK(planOneDecision)->Unit(benchmark::kMicrosecond);

}  // namespace
