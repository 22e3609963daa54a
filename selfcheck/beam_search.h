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

// The storage of one search, kept from call to call. Every line lives in
// `lines` and a generation moves only indices: a parent's last child takes
// the parent's own line, and the lines a generation drops become the next
// one's children. So a search copies a game once for each other child and
// allocates almost nothing once its storage has grown to the widest shape's
// lines (a fresh block for every decision made most of the search's time
// page faults on some systems).
template <class Game>
struct BeamStorage {
    std::vector<PlannerCandidate<Game>> lines;
    std::vector<std::size_t> beam;      // the lines kept, best first
    std::vector<std::size_t> children;  // the lines of one generation, in the order made
    std::vector<std::size_t> spare;     // the lines free for new children
    std::vector<std::size_t> order;     // the children, best first
    std::vector<std::uint64_t> keys;    // the keys kept in one generation
};

// One storage per game type for the whole process, as the planners' state is;
// the search is not re-entered for a game type.
template <class Game>
BeamStorage<Game>& beamStorage() {
    static BeamStorage<Game> storage;
    return storage;
}

// A line copied from its parent and held on an input. A stunt game copies only
// what its rules read and ticks unseen, since a line is scored, never shown;
// any other game is copied whole and ticked by the `tick` beside its type.
template <class Game>
void copyFromParent(Game& line, const Game& parent) {
    if constexpr (StuntGame<Game>) {
        copyLine(line, parent);
    } else {
        line = parent;
    }
}

template <class Game>
void tickLine(Game& line, std::int32_t input) {
    if constexpr (StuntGame<Game>) {
        tick<Display::kUnseen>(line, input);
    } else {
        tick(line, input);
    }
}

// A spare line, or a new one, made a copy of `parent`'s game.
template <class Game>
std::size_t takeLine(BeamStorage<Game>& storage, const Game& parent) {
    if (storage.spare.empty()) {
        storage.lines.push_back(PlannerCandidate<Game>{parent, 0, 0.0});
        return storage.lines.size() - 1;
    }
    const std::size_t line = storage.spare.back();
    storage.spare.pop_back();
    copyFromParent(storage.lines[line].game, parent);
    return line;
}

// Runs the search from `game` and leaves the final beam, best line first, in
// the returned storage's `beam`. A line advances by `tick(game, buttons)`:
// the shared stunt tick, unseen, for a stunt game, or any `tick` found beside
// the game's own type. `finished(game)` says that a game has its result (it is
// then carried as it is, never ticked again); `score(game)` rates a line,
// higher is better. A planner that prunes duplicates gives `lineKey(game)`,
// a 64-bit key of a line's state: of the children with one key only the best
// (on equal scores the earliest) is kept.
template <class Game, class Finished, class Score, class LineKey = KeepEveryLine>
const BeamStorage<Game>& searchLines(const Game& game, std::span<const std::int32_t> inputs, const BeamShape& shape,
                                     Finished&& finished, Score&& score, LineKey&& lineKey = {}) {
    constexpr bool kPrunes = !std::is_same_v<std::remove_cvref_t<LineKey>, KeepEveryLine>;
    BeamStorage<Game>& storage = beamStorage<Game>();
    std::vector<PlannerCandidate<Game>>& lines = storage.lines;
    std::vector<std::size_t>& beam = storage.beam;
    std::vector<std::size_t>& children = storage.children;
    const auto width = static_cast<std::size_t>(std::max(shape.width, 0));
    // Every line the search can hold at once is set aside before any copy,
    // so a line never moves.
    lines.reserve(std::max<std::size_t>(1, width) * std::max<std::size_t>(1, inputs.size()));
    storage.spare.resize(lines.size());
    std::iota(storage.spare.rbegin(), storage.spare.rend(), std::size_t{0});
    beam.assign(1, takeLine(storage, game));
    lines[beam.front()].firstButtons = 0;
    lines[beam.front()].score = 0.0;
    for (int generation = 0; generation < shape.generations; ++generation) {
        children.clear();
        for (const std::size_t parent : beam) {
            const std::int32_t parentFirstButtons = lines[parent].firstButtons;
            for (std::size_t index = 0; index < inputs.size(); ++index) {
                const std::int32_t input = inputs[index];
                // Nothing reads the parent after its last child, so that child is the parent's own line.
                const std::size_t child = index + 1 == inputs.size() ? parent : takeLine(storage, lines[parent].game);
                PlannerCandidate<Game>& line = lines[child];
                for (int held = 0; held < shape.horizon && !finished(line.game); ++held) tickLine(line.game, input);
                line.firstButtons = generation == 0 ? input : parentFirstButtons;
                line.score = score(line.game);
                children.push_back(child);
            }
        }
        if (children.empty()) break;
        std::vector<std::size_t>& order = storage.order;
        order.resize(children.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        // Equal scores keep their order: the earlier line and the earlier input win.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return lines[children[a]].score > lines[children[b]].score;
        });
        beam.clear();
        storage.keys.clear();
        for (const std::size_t rank : order) {
            const std::size_t line = children[rank];
            bool kept = beam.size() < width;
            if constexpr (kPrunes) {
                if (kept) {
                    const std::uint64_t key = lineKey(lines[line].game);
                    kept = std::find(storage.keys.begin(), storage.keys.end(), key) == storage.keys.end();
                    if (kept) storage.keys.push_back(key);
                }
            }
            (kept ? beam : storage.spare).push_back(line);
        }
    }
    return storage;
}

// The final beam of searchLines, best line first, as a copy of its own. A
// stunt game's lines carry a stale picture: only their rules' state is theirs.
template <class Game, class Finished, class Score, class LineKey = KeepEveryLine>
std::vector<PlannerCandidate<Game>> runBeam(const Game& game, std::span<const std::int32_t> inputs,
                                            const BeamShape& shape, Finished&& finished, Score&& score,
                                            LineKey&& lineKey = {}) {
    const BeamStorage<Game>& storage = searchLines(game, inputs, shape, finished, score, lineKey);
    std::vector<PlannerCandidate<Game>> beam;
    beam.reserve(storage.beam.size());
    for (const std::size_t line : storage.beam) beam.push_back(storage.lines[line]);
    return beam;
}

// The first input of the best line: the buttons of the next decision.
template <class Game, class Finished, class Score, class LineKey = KeepEveryLine>
std::int32_t searchBeam(const Game& game, std::span<const std::int32_t> inputs, const BeamShape& shape,
                        Finished&& finished, Score&& score, LineKey&& lineKey = {}) {
    const BeamStorage<Game>& storage = searchLines(game, inputs, shape, finished, score, lineKey);
    return storage.lines[storage.beam.front()].firstButtons;
}

}  // namespace quorvel
