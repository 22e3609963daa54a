#pragma once

#include <cstdint>
#include <vector>

#include "foundation/package_cursor.h"
#include "foundation/stunt_contract.h"
#include "foundation/stunt_frame.h"
#include "selfcheck/selfcheck_report.h"

// The two played parts of a stunt suite that several stunts run alike: the
// replay sweep over fixed button patterns and the input-only play by a
// planner's decisions. Each suite gives its own limits, buttons and texts.
namespace quorvel {

// A suite's replay sweep: every level with every pattern, one run each.
struct ReplaySweep {
    int levels;
    int patterns;
    int tickLimit;            // a run without a result stops after this many ticks
    const char* faultsText;   // checked after every tick
    const char* boundsText;   // checked after every tick, once per active slot
    const char* resultText;   // checked once after the run
    const char* paletteText;  // checked once per pixel of the final frame
};

// Runs the sweep on `game`: start(level, 0), ticks with buttonsOf(pattern,
// tick) until a result or the limit, with the faults check and the bounds
// check of every active slot (inBounds(slot)) after each tick; then
// writeLine(level, pattern) writes the run's report line, the result is
// checked, and the frame drawn with the overlay is checked pixel by pixel.
template <StuntGame Game, class Buttons, class InBounds, class WriteLine>
void runReplaySweep(SelfCheckReport& report, Game& game, const ReplaySweep& sweep, Buttons&& buttonsOf,
                    InBounds&& inBounds, WriteLine&& writeLine) {
    for (int level = 0; level < sweep.levels; ++level) {
        for (int pattern = 0; pattern < sweep.patterns; ++pattern) {
            game.start(level, 0);
            for (int ticks = 0; ticks < sweep.tickLimit && !game.hasResult(); ++ticks) {
                tick(game, buttonsOf(pattern, ticks));
                report.check(game.scriptFaults == 0, sweep.faultsText);
                for (const EntityOf<Game>& slot : game.entities) {
                    if (slot.active == 1) report.check(inBounds(slot), sweep.boundsText);
                }
            }
            writeLine(level, pattern);
            report.check(game.hasResult(), sweep.resultText);
            game.render(true);
            for (const std::uint8_t shade : game.frame.pixels) report.check(shade <= kLastShade, sweep.paletteText);
        }
    }
}

// How an input-only run is played: each decision is held `decisionTicks`
// ticks (fewer when the result arrives or the limit is reached), until a
// result or `tickLimit` ticks.
struct DecisionPlay {
    int tickLimit;
    int decisionTicks;
};

// Plays `game` on from its state with decide(game), recording every tick's
// buttons into `recording` (emptied first) before the tick runs.
template <StuntGame Game, class Decide>
void playByDecisions(Game& game, const DecisionPlay& play, std::vector<std::int32_t>& recording, Decide&& decide) {
    recording.clear();
    int ticks = 0;
    while (ticks < play.tickLimit && !game.hasResult()) {
        const std::int32_t buttons = decide(game);
        for (int held = 0; held < play.decisionTicks && ticks < play.tickLimit && !game.hasResult(); ++held) {
            recording.push_back(buttons);
            tick(game, buttons);
            ++ticks;
        }
    }
}

}  // namespace quorvel
