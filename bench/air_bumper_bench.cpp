#include <benchmark/benchmark.h>

#include "foundation/joypad.h"
#include "selfcheck/air_bumper_planner.h"
#include "stunt_bench.h"
#include "stunts/air_bumper/air_bumper_game.h"
#include "tools/synthetic/air_bumper_package.h"

namespace {

using quorvel::air_bumper::AirBumperGame;
using quorvel::air_bumper::AirBumperPlanner;

const quorvel::air_bumper::AirBumperData& package() {
    return quorvel::bench::syntheticPackage<quorvel::tools::syntheticAirBumperData>();
}

const quorvel::roof_jump::RoofJumpData& font() { return quorvel::bench::syntheticFont(); }

std::int32_t zigZag(int update) { return 17 + ((update / 60) & 1); }

// A game of the long course in full flight, past the intro, among its
// entities.
AirBumperGame flyingGame() {
    AirBumperGame game(package(), font());
    game.start(2, 0);
    for (int update = 0; update < 700; ++update) quorvel::tick(game, zigZag(update));
    return game;
}

void tickOnce(benchmark::State& state) {
    // Stay in flight: restart from the same state now and then.
    quorvel::bench::measureTicks(state, flyingGame(), 400, false,
                                 [](const AirBumperGame&, int ticks) { return zigZag(ticks); });
}
BENCHMARK(tickOnce);

void copyGame(benchmark::State& state) { quorvel::bench::measureCopies(state, flyingGame()); }
BENCHMARK(copyGame);

// One decision of the beam search, on the course of each difficulty above 0.
void planOneDecision(benchmark::State& state) {
    AirBumperGame game(package(), font());
    game.start(static_cast<int>(state.range(0)), 0);
    for (int update = 0; update < 400; ++update) quorvel::tick(game, quorvel::kButtonA);
    for (auto _ : state) benchmark::DoNotOptimize(AirBumperPlanner::searchBeam(game));
}
BENCHMARK(planOneDecision)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

// The square-wave search that starts an easy attempt.
void searchSquareWave(benchmark::State& state) {
    AirBumperGame game(package(), font());
    game.start(0, 0);
    for (auto _ : state) {
        AirBumperPlanner::searchSquareWave(game);
        benchmark::DoNotOptimize(AirBumperPlanner::state);
    }
}
BENCHMARK(searchSquareWave)->Unit(benchmark::kMillisecond);

}  // namespace
