#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

#include "selfcheck/beam_search.h"
#include "stunts/cruise_missile/cruise_missile_game.h"

namespace quorvel::cruise_missile {

// None, A, Left, Right, A+Left, A+Right.
inline constexpr std::array<std::int32_t, 6> kCruiseMissilePlannerPatterns{0, 16, 2, 1, 18, 17};
inline constexpr BeamShape kCruisePlannerShortShape{12, 8, 32};  // difficulties 0 and 2
inline constexpr BeamShape kCruisePlannerLongShape{12, 10, 64};  // difficulties 1 and 3
// The score of a decided line: a success above everything, a failure below.
inline constexpr double kPlannerTerminalScore = 1e9;
inline constexpr double kOutsideWorldScore = -1e8;

// The distance map: cells of 8 x 8 pixels (128 x 128 units), 256 columns by
// 32 rows, entry row x 256 + column, each the path length to the nearest
// target cell in cell steps.
inline constexpr int kDistanceColumns = 256;
inline constexpr int kDistanceRows = 32;
inline constexpr int kDistanceCells = kDistanceColumns * kDistanceRows;
inline constexpr std::int32_t kCellUnits = 128;
inline constexpr double kUnreachable = 1e7;  // solid, or cut off from every target cell
// A step to a neighbour in the same row or column, and a diagonal one.
inline constexpr std::array<double, 2> kCruiseDistanceSteps{1.0, 1.414};

using PassableCells = std::bitset<kDistanceCells>;

// The planner's state, one per process: the map and the target it was built for.
struct CruisePlannerState {
    std::vector<double> distanceMap;  // empty until the first buildDistanceMap
    std::int32_t targetX = 0;         // 1/16 pixel
    std::int32_t targetY = 0;
};

// Whether the missile standing at the cell's top-left corner has none of its
// probes on a solid tile.
[[nodiscard]] bool cellPassable(const CruiseMissileData& data, int column, int row);

// Dijkstra over the passable cells from the seed cells (distance 0). Of equal
// distances the smaller cell index is taken first.
[[nodiscard]] std::vector<double> distancesFrom(const PassableCells& passable, std::span<const int> seeds);

// The input-only player of Cruise Missile: it reads the game and answers
// with the buttons to hold next, found by searching on copies.
struct CruiseMissilePlanner {
    // Finds the attempt's target (its last kind-60 placement) and maps the
    // distances to it; after every start, before the first decision.
    static void buildDistanceMap(const CruiseMissileGame& game);
    [[nodiscard]] static std::int32_t nextButtons(const CruiseMissileGame& game);
    // How the search rates a line's game.
    [[nodiscard]] static double score(const CruiseMissileGame& game);
    // Lines whose missiles share a 4 x 4 pixel square, a heading and their
    // velocities divided by 4 are duplicates.
    [[nodiscard]] static std::uint64_t lineKey(const CruiseMissileGame& game);
    [[nodiscard]] static const CruisePlannerState& state();
};

}  // namespace quorvel::cruise_missile
