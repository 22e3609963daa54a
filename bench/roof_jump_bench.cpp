#include <benchmark/benchmark.h>

#include "foundation/roof_jump/roof_jump_game.h"
#include "selfcheck/roof_jump_planner.h"
#include "stunt_bench.h"

namespace {

using quorvel::roof_jump::RoofJumpGame;

// A game in the middle of its fall, where every rule is at work.
RoofJumpGame fallingGame() {
    RoofJumpGame game(quorvel::bench::syntheticPackage<quorvel::tools::syntheticRoofJumpData>());
    game.start(3, 0);
    for (int update = 0; update < 1400; ++update) quorvel::tick(game, update % 90 < 30 ? quorvel::kButtonRight : 0);
    return game;
}

void tickOnce(benchmark::State& state) {
    // Stay inside the fall: restart from the same state now and then.
    quorvel::bench::measureTicks(state, fallingGame(), 600, false, [](const RoofJumpGame&, int ticks) {
        return ticks % 90 < 30 ? quorvel::kButtonLeft : 0;
    });
}
BENCHMARK(tickOnce);

void copyGame(benchmark::State& state) { quorvel::bench::measureCopies(state, fallingGame()); }
BENCHMARK(copyGame);

// One decision: the whole beam search of the input-only player.
void planOneDecision(benchmark::State& state) {
    const RoofJumpGame game = fallingGame();
    for (auto _ : state) benchmark::DoNotOptimize(quorvel::roof_jump::RoofJumpPlanner::nextButtons(game));
}
BENCHMARK(planOneDecision)->Unit(benchmark::kMillisecond);

}  // namespace
