#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "foundation/roof_jump/roof_jump_data.h"
#include "foundation/stunt_frame.h"
#include "tools/synthetic/roof_jump_package.h"

// What the stunt benchmarks share: the synthetic packages, made once a run,
// and the tick and copy measurements over a game that each stunt brings to
// its own mid-play state.
namespace quorvel::bench {

// The package `make` writes, made on first use and kept for the run.
template <auto make>
const auto& syntheticPackage() {
    static const auto data = make();
    return data;
}

// The Roof Jump package, whose font every other stunt draws its texts with.
inline const roof_jump::RoofJumpData& syntheticFont() { return syntheticPackage<tools::syntheticRoofJumpData>(); }

// One tick a measurement: a copy of `start` ticked with buttonsOf(game, t),
// t counting from 0 since the last restart. So that the ticks stay in play,
// the game goes back to `start`, untimed, after `restartEvery` ticks and,
// where `restartOnResult`, as soon as it has a result.
template <class Game, class Buttons>
void measureTicks(benchmark::State& state, const Game& start, int restartEvery, bool restartOnResult,
                  Buttons&& buttonsOf) {
    Game game = start;
    int ticks = 0;
    for (auto _ : state) {
        const std::int32_t buttons = buttonsOf(game, ticks);
        tick(game, buttons);
        if (++ticks == restartEvery || (restartOnResult && game.hasResult())) {
            state.PauseTiming();
            game = start;
            ticks = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(game.entities);
    }
}

// One copy of the whole game a measurement.
template <class Game>
void measureCopies(benchmark::State& state, const Game& game) {
    for (auto _ : state) {
        Game copy = game;
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
    }
}

}  // namespace quorvel::bench
