#include <benchmark/benchmark.h>

#include "selfcheck/ski_slope_planner.h"
#include "stunt_bench.h"
#include "stunts/ski_slope/ski_slope_game.h"
#include "tools/synthetic/ski_slope_package.h"

namespace {

using quorvel::ski_slope::SkiSlopeGame;

// A game halfway down the hardest course, played there by the planner, with
// flags, obstacles and sprays about.
SkiSlopeGame runningGame() {
    SkiSlopeGame game(quorvel::bench::syntheticPackage<quorvel::tools::syntheticSkiSlopeData>(),
                      quorvel::bench::syntheticFont());
    game.start(3, 0);
    while (game.frameCounter < 800) {
        const std::int32_t buttons = quorvel::ski_slope::SkiSlopePlanner::nextButtons(game);
        for (int held = 0; held < 8; ++held) quorvel::tick(game, buttons);
    }
    return game;
}

void tickOnce(benchmark::State& state) {
    // Stay on the course: restart from the same state now and then, and
    // whenever a result would make the ticks idle.
    quorvel::bench::measureTicks(state, runningGame(), 300, true, [](const SkiSlopeGame&, int ticks) {
        return ticks % 60 < 20 ? quorvel::kButtonLeft : ticks % 60 < 40 ? quorvel::kButtonRight : 0;
    });
}
BENCHMARK(tickOnce);

void copyGame(benchmark::State& state) { quorvel::bench::measureCopies(state, runningGame()); }
BENCHMARK(copyGame);

// One decision: the whole beam search of the input-only player.
void planOneDecision(benchmark::State& state) {
    const SkiSlopeGame game = runningGame();
    for (auto _ : state) benchmark::DoNotOptimize(quorvel::ski_slope::SkiSlopePlanner::nextButtons(game));
}
BENCHMARK(planOneDecision)->Unit(benchmark::kMillisecond);

}  // namespace
