#include <benchmark/benchmark.h>

#include "foundation/joypad.h"
#include "foundation/roof_jump/roof_jump_data.h"
#include "selfcheck/cruise_missile_planner.h"
#include "tools/synthetic/cruise_missile_package.h"
#include "tools/synthetic/roof_jump_package.h"

namespace {

using quorvel::cruise_missile::CruiseMissileGame;

const quorvel::cruise_missile::CruiseMissileData& package() {
    static const quorvel::cruise_missile::CruiseMissileData data = quorvel::tools::syntheticCruiseMissileData();
    return data;
}

const quorvel::roof_jump::RoofJumpData& font() {
    static const quorvel::roof_jump::RoofJumpData data = quorvel::tools::syntheticRoofJumpData();
    return data;
}

// Holds the missile near the cave's middle: a little up below row 120, a little down above it.
std::int32_t cruiseButtons(const CruiseMissileGame& game) {
    const int wanted = game.missile().y / 16 > 120 ? 6 : 10;
    const int heading = game.heading();
    return quorvel::kButtonA | (heading < wanted ? quorvel::kButtonRight : heading > wanted ? quorvel::kButtonLeft : 0);
}

// A game in mid-flight on a difficulty, with objects of the level about.
CruiseMissileGame flyingGame(int difficulty) {
    CruiseMissileGame game(package(), font());
    game.start(difficulty, 0);
    for (int update = 0; update < 500; ++update) quorvel::tick(game, cruiseButtons(game));
    return game;
}

void tickOnce(benchmark::State& state) {
    const CruiseMissileGame start = flyingGame(3);
    CruiseMissileGame game = start;
    int ticks = 0;
    for (auto _ : state) {
        quorvel::tick(game, cruiseButtons(game));
        // Stay in flight: restart from the same state now and then.
        if (++ticks == 200) {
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
    const CruiseMissileGame game = flyingGame(3);
    for (auto _ : state) {
        CruiseMissileGame copy = game;
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
    }
}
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
