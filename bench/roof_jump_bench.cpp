#include <benchmark/benchmark.h>

#include "foundation/roof_jump/roof_jump_game.h"
#include "selfcheck/roof_jump_planner.h"
#include "tools/synthetic/roof_jump_package.h"

namespace {

const quorvel::roof_jump::RoofJumpData& package() {
    static const quorvel::roof_jump::RoofJumpData data = quorvel::tools::syntheticRoofJumpData();
    return data;
}

// A game in the middle of its fall, where every rule is at work.
quorvel::roof_jump::RoofJumpGame fallingGame() {
    quorvel::roof_jump::RoofJumpGame game(package());
    game.start(3, 0);
    for (int update = 0; update < 1400; ++update) quorvel::tick(game, update % 90 < 30 ? quorvel::kButtonRight : 0);
    return game;
}

void tickOnce(benchmark::State& state) {
    const quorvel::roof_jump::RoofJumpGame start = fallingGame();
    quorvel::roof_jump::RoofJumpGame game = start;
    int ticks = 0;
    for (auto _ : state) {
        quorvel::tick(game, ticks % 90 < 30 ? quorvel::kButtonLeft : 0);
        // Stay inside the fall: restart from the same state now and then.
        if (++ticks == 600) {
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
    const quorvel::roof_jump::RoofJumpGame game = fallingGame();
    for (auto _ : state) {
        quorvel::roof_jump::RoofJumpGame copy = game;
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(copyGame);

// One decision: the whole beam search of the input-only player.
void planOneDecision(benchmark::State& state) {
    const quorvel::roof_jump::RoofJumpGame game = fallingGame();
    for (auto _ : state) benchmark::DoNotOptimize(quorvel::roof_jump::RoofJumpPlanner::nextButtons(game));
}
BENCHMARK(planOneDecision)->Unit(benchmark::kMillisecond);

}  // namespace
