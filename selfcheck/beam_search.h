#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/stunt_frame.h"

// The look-ahead the input-only players share: lines of held inputs tried on
// copies of the game, the best few kept from generation to generation. The
// players only choose buttons; the real game is never touched.
namespace quorvel {

// One line of the beam: its own copy of the game after the line's inputs.
template <class Game>
struct PlannerCandidate {
    Game game;
    std::int32_t firstButtons = 0;  // the line's input of generation 0
    double score = 0.0;
};

struct BeamShape {
    int horizon;      // most ticks one input is held in one generation
    int generations;  // inputs one line can change through
    int width;        // lines kept after each generation
};

// The default of runBeam's `lineKey`: every line is kept on its score alone.
struct KeepEveryLine {};

// The storage of one search, kept from call to call: the children are
// assigned over the last call's, so a search allocates nothing once the beam
// has reached its width (a fresh block for every decision made most of the
// search's time page faults on some systems).
template <class Game>
struct BeamStorage {
    std::vector<PlannerCandidate<Game>> beam;
    std::vector<PlannerCandidate<Game>> children;
    std::vector<std::size_t> order;
    std::vector<std::uint64_t> keys;  // the keys kept in one generation
};

// One storage per game type for the whole process, as the planners' state is;
// the search is not re-entered for a game type.
template <class Game>
BeamStorage<Game>& beamStorage() {
    static BeamStorage<Game> storage;
    return storage;
}

// Runs the search from `game` and leaves the final beam, best line first, in
// the returned storage's `beam`. A line advances by `tick(game, buttons)`:
// the shared stunt tick for a stunt game, or any `tick` found beside the
// game's own type. `finished(game)` says that a game has its result (it is
// then carried as it is, never ticked again); `score(game)` rates a line,
// higher is better. A planner that prunes duplicates gives `lineKey(game)`,
// a 64-bit key of a line's state: of the children with one key only the best
// (on equal scores the earliest) is kept.
template <class Game, class Finished, class Score, class LineKey = KeepEveryLine>
const BeamStorage<Game>& searchLines(const Game& game, std::span<const std::int32_t> inputs, const BeamShape& shape,
                                     Finished&& finished, Score&& score, LineKey&& lineKey = {}) {
    constexpr bool kPrunes = !std::is_same_v<std::remove_cvref_t<LineKey>, KeepEveryLine>;
    BeamStorage<Game>& storage = beamStorage<Game>();
    std::vector<PlannerCandidate<Game>>& beam = storage.beam;
    std::vector<PlannerCandidate<Game>>& children = storage.children;
    std::vector<std::size_t>& order = storage.order;
    std::vector<std::uint64_t>& keys = storage.keys;
    // Both generations' storage is set aside before any copy, so a copy never moves.
    const std::size_t widest = std::max<std::size_t>(1, static_cast<std::size_t>(shape.width)) * inputs.size();
    beam.reserve(std::max<std::size_t>(1, static_cast<std::size_t>(shape.width)));
    children.reserve(widest);
    if (beam.empty()) {
        beam.push_back(PlannerCandidate<Game>{game, 0, 0.0});
    } else {
        beam.erase(beam.begin() + 1, beam.end());
        beam.front() = PlannerCandidate<Game>{game, 0, 0.0};
    }
    for (int generation = 0; generation < shape.generations; ++generation) {
        // Children are assigned over the previous generation's, reusing their storage.
        std::size_t count = 0;
        for (const PlannerCandidate<Game>& parent : beam) {
            for (const std::int32_t input : inputs) {
                if (count == children.size()) {
                    children.push_back(parent);
                } else {
                    children[count].game = parent.game;
                }
                PlannerCandidate<Game>& child = children[count++];
                for (int held = 0; held < shape.horizon && !finished(child.game); ++held) tick(child.game, input);
                child.firstButtons = generation == 0 ? input : parent.firstButtons;
                child.score = score(child.game);
            }
        }
        if (count == 0) break;
        order.resize(count);
        std::iota(order.begin(), order.end(), std::size_t{0});
        // Equal scores keep their order: the earlier line and the earlier input win.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return children[a].score > children[b].score; });
        std::size_t kept = 0;
        keys.clear();
        for (std::size_t rank = 0; rank < count && kept < static_cast<std::size_t>(shape.width); ++rank) {
            PlannerCandidate<Game>& chosen = children[order[rank]];
            if constexpr (kPrunes) {
                const std::uint64_t key = lineKey(chosen.game);
                if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
                keys.push_back(key);
            }
            if (kept < beam.size()) {
                std::swap(beam[kept], chosen);
            } else {
                beam.push_back(std::move(chosen));
            }
            ++kept;
        }
        beam.erase(beam.begin() + static_cast<std::ptrdiff_t>(kept), beam.end());
    }
    return storage;
}

// The final beam of searchLines, best line first, as a copy of its own.
template <class Game, class Finished, class Score, class LineKey = KeepEveryLine>
std::vector<PlannerCandidate<Game>> runBeam(const Game& game, std::span<const std::int32_t> inputs,
                                            const BeamShape& shape, Finished&& finished, Score&& score,
                                            LineKey&& lineKey = {}) {
    return searchLines(game, inputs, shape, finished, score, lineKey).beam;
}

// The first input of the best line: the buttons of the next decision.
template <class Game, class Finished, class Score, class LineKey = KeepEveryLine>
std::int32_t searchBeam(const Game& game, std::span<const std::int32_t> inputs, const BeamShape& shape,
                        Finished&& finished, Score&& score, LineKey&& lineKey = {}) {
    return searchLines(game, inputs, shape, finished, score, lineKey).beam.front().firstButtons;
}

}  // namespace quorvel
