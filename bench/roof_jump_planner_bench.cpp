#include <benchmark/benchmark.h>

#include "selfcheck/roof_jump_planner.h"
#include "tools/roof_jump_package.h"

namespace {

const quorvel::RoofJumpData& package() {
    static const quorvel::RoofJumpData data = quorvel::tools::syntheticRoofJumpData();
    return data;
}

// A game on the hardest level, falling, after the planner's own first decisions.
quorvel::RoofJumpGame fallingGame() {
    quorvel::RoofJumpGame game(package());
    game.start(3, 0);
    while (game.jumpPhase == 0 || game.frameCounter < 800) {
        const std::int32_t buttons = quorvel::RoofJumpPlanner::nextButtons(game);
        for (int held = 0; held < 8; ++held) game.tick(buttons);
    }
    return game;
}

// One decision: the whole beam search of the input-only player.
void planOneDecision(benchmark::State& state) {
    const quorvel::RoofJumpGame game = fallingGame();
    for (auto _ : state) benchmark::DoNotOptimize(quorvel::RoofJumpPlanner::nextButtons(game));
}
BENCHMARK(planOneDecision)->Unit(benchmark::kMillisecond);

}  // namespace
