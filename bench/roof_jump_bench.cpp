#include <benchmark/benchmark.h>

#include "foundation/roof_jump_game.h"
#include "selfcheck/roof_jump_planner.h"
#include "tools/synthetic/roof_jump_package.h"

namespace {

const quorvel::RoofJumpData& package() {
    static const quorvel::RoofJumpData data = quorvel::tools::syntheticRoofJumpData();
    return data;
}

// A game in the middle of its fall, where every rule is at work.
quorvel::RoofJumpGame fallingGame() {
    quorvel::RoofJumpGame game(package());
    game.start(3, 0);
    for (int tick = 0; tick < 1400; ++tick) game.tick(tick % 90 < 30 ? quorvel::kButtonRight : 0);
    return game;
}

void tickOnce(benchmark::State& state) {
    const quorvel::RoofJumpGame start = fallingGame();
    quorvel::RoofJumpGame game = start;
    int ticks = 0;
    for (auto _ : state) {
        game.tick(ticks % 90 < 30 ? quorvel::kButtonLeft : 0);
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
    const quorvel::RoofJumpGame game = fallingGame();
    for (auto _ : state) {
        quorvel::RoofJumpGame copy = game;
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(copyGame);

// One decision: the whole beam search of the input-only player.
void planOneDecision(benchmark::State& state) {
    const quorvel::RoofJumpGame game = fallingGame();
    for (auto _ : state) benchmark::DoNotOptimize(quorvel::RoofJumpPlanner::nextButtons(game));
}
BENCHMARK(planOneDecision)->Unit(benchmark::kMillisecond);

}  // namespace
