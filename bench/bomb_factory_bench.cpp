#include <benchmark/benchmark.h>

#include "selfcheck/bomb_factory_planner.h"
#include "stunt_bench.h"
#include "stunts/bomb_factory/bomb_factory_game.h"
#include "tools/synthetic/bomb_factory_package.h"

namespace {

using quorvel::bomb_factory::BombFactoryGame;
using quorvel::bomb_factory::BombFactoryPlanner;

// A game on its hardest level well into play: belts full, the planner at work.
BombFactoryGame busyGame() {
    BombFactoryGame game(quorvel::bench::syntheticPackage<quorvel::tools::syntheticBombFactoryData>(),
                         quorvel::bench::syntheticFont());
    game.start(3, 0);
    for (int update = 0; update < 700; ++update) quorvel::tick(game, BombFactoryPlanner::nextButtons(game));
    return game;
}

void tickOnce(benchmark::State& state) {
    // Stay in play: restart from the same state now and then.
    quorvel::bench::measureTicks(state, busyGame(), 300, false, [](const BombFactoryGame&, int ticks) {
        return ticks % 40 < 20 ? quorvel::kButtonA : quorvel::kButtonUp;
    });
}
BENCHMARK(tickOnce);

void copyGame(benchmark::State& state) { quorvel::bench::measureCopies(state, busyGame()); }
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
