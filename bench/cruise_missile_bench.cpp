#include <benchmark/benchmark.h>

#include "foundation/joypad.h"
#include "selfcheck/cruise_missile_planner.h"
#include "stunt_bench.h"
#include "tools/synthetic/cruise_missile_package.h"

namespace {

using quorvel::cruise_missile::CruiseMissileGame;

// Holds the missile near the cave's middle: a little up below row 120, a little down above it.
std::int32_t cruiseButtons(const CruiseMissileGame& game) {
    const int wanted = game.missile().y / 16 > 120 ? 6 : 10;
    const int heading = game.heading();
    return quorvel::kButtonA | (heading < wanted ? quorvel::kButtonRight : heading > wanted ? quorvel::kButtonLeft : 0);
}

// A game in mid-flight on a difficulty, with objects of the level about.
CruiseMissileGame flyingGame(int difficulty) {
    CruiseMissileGame game(quorvel::bench::syntheticPackage<quorvel::tools::syntheticCruiseMissileData>(),
                           quorvel::bench::syntheticFont());
    game.start(difficulty, 0);
    for (int update = 0; update < 500; ++update) quorvel::tick(game, cruiseButtons(game));
    return game;
}

void tickOnce(benchmark::State& state) {
    // Stay in flight: restart from the same state now and then.
    quorvel::bench::measureTicks(state, flyingGame(3), 200, false,
                                 [](const CruiseMissileGame& game, int) { return cruiseButtons(game); });
}
BENCHMARK(tickOnce);

void copyGame(benchmark::State& state) { quorvel::bench::measureCopies(state, flyingGame(3)); }
BENCHMARK(copyGame);

// One decision: the whole beam search, 8 generations of 32 lines on
// difficulty 0 and 10 of 64 on difficulty 1.
void planOneDecision(benchmark::State& state) {
    const CruiseMissileGame game = flyingGame(static_cast<int>(state.range(0)));
    quorvel::cruise_missile::CruiseMissilePlanner::buildDistanceMap(game);
    for (auto _ : state) benchmark::DoNotOptimize(quorvel::cruise_missile::CruiseMissilePlanner::nextButtons(game));
}
BENCHMARK(planOneDecision)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
