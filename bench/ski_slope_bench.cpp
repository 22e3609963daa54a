#include <benchmark/benchmark.h>

#include "selfcheck/ski_slope_planner.h"
#include "stunts/ski_slope/ski_slope_game.h"
#include "tools/synthetic/roof_jump_package.h"
#include "tools/synthetic/ski_slope_package.h"

namespace {

const quorvel::ski_slope::SkiSlopeData& package() {
    static const quorvel::ski_slope::SkiSlopeData data = quorvel::tools::syntheticSkiSlopeData();
    return data;
}

const quorvel::roof_jump::RoofJumpData& font() {
    static const quorvel::roof_jump::RoofJumpData data = quorvel::tools::syntheticRoofJumpData();
    return data;
}

// A game halfway down the hardest course, played there by the planner, with
// flags, obstacles and sprays about.
quorvel::ski_slope::SkiSlopeGame runningGame() {
    quorvel::ski_slope::SkiSlopeGame game(package(), font());
    game.start(3, 0);
    while (game.frameCounter < 800) {
        const std::int32_t buttons = quorvel::ski_slope::SkiSlopePlanner::nextButtons(game);
        for (int held = 0; held < 8; ++held) quorvel::tick(game, buttons);
    }
    return game;
}

void tickOnce(benchmark::State& state) {
    const quorvel::ski_slope::SkiSlopeGame start = runningGame();
    quorvel::ski_slope::SkiSlopeGame game = start;
    int ticks = 0;
    for (auto _ : state) {
        quorvel::tick(game, ticks % 60 < 20 ? quorvel::kButtonLeft : ticks % 60 < 40 ? quorvel::kButtonRight : 0);
        // Stay on the course: restart from the same state now and then, and
        // whenever a result would make the ticks idle.
        if (++ticks == 300 || game.hasResult()) {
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
    const quorvel::ski_slope::SkiSlopeGame game = runningGame();
    for (auto _ : state) {
        quorvel::ski_slope::SkiSlopeGame copy = game;
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(copyGame);

// One decision: the whole beam search of the input-only player.
void planOneDecision(benchmark::State& state) {
    const quorvel::ski_slope::SkiSlopeGame game = runningGame();
    for (auto _ : state) benchmark::DoNotOptimize(quorvel::ski_slope::SkiSlopePlanner::nextButtons(game));
}
BENCHMARK(planOneDecision)->Unit(benchmark::kMillisecond);

}  // namespace
