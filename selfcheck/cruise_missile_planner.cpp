/*
 * Chooses the missile's buttons with a beam search whose score is led by a distance map.
 * buildDistanceMap marks the cells the missile can occupy and spreads distances outwards from
 * those near the target. nextButtons then tries inputs on copies of the game, rating each with
 * score and dropping near-duplicates through lineKey. The map and the target position sit in one
 * state shared by the whole process, so buildDistanceMap has to run for a game before nextButtons
 * is asked about it.
 */
#include "selfcheck/cruise_missile_planner.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

#include "foundation/checked_access.h"
#include "foundation/result_flags.h"

namespace quorvel::cruise_missile {

namespace {

// The seeds round the target: from 384 units left of it to 383 right, and
// from 384 above it to 127 below.
constexpr std::int32_t kSeedReachX = 384;
constexpr std::int32_t kSeedReachAbove = 384;
constexpr std::int32_t kSeedReachBelow = 128;
constexpr int kScoreReach = 2;  // cells each way the score looks for the nearest mapped cell
constexpr double kSecondsWeight = 0.02;
constexpr double kDistanceWeight = 128.0;
constexpr double kTargetWeight = 0.05;

// The length of (x, y), rounded the same on every platform: the square root is
// correctly rounded everywhere, hypot is not, and a planner that is to replay
// alike natively and under Wine must score alike.
double lengthOf(double x, double y) { return std::sqrt(x * x + y * y); }

// Written by buildDistanceMap and read by score, which has no other way to receive the map because
// the search hands it just a game.
CruisePlannerState& planner() {
    static CruisePlannerState state;
    return state;
}

}  // namespace

// The cell's origin is taken as the missile's position, and one probe point on a solid tile is
// enough to block the cell.
bool cellPassable(const CruiseMissileData& data, int column, int row) {
    return std::ranges::none_of(data.probePoints, [&](const ProbePoint& probe) {
        return (tileClassAt(data, kCellUnits * column + probe.x, kCellUnits * row + probe.y) & kSolidClassBits) != 0;
    });
}

// Dijkstra's algorithm started from all seeds at once, so each cell gets its distance to the
// nearest seed. Cells that no path reaches keep kUnreachable, and with no seeds that is the whole
// map.
std::vector<double> distancesFrom(const PassableCells& passable, std::span<const int> seeds) {
    std::vector<double> distances(kDistanceCells, kUnreachable);
    using Entry = std::pair<double, int>;  // distance, then the smaller cell index first
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    for (const int seed : seeds) {
        checkedAt(distances, seed) = 0.0;
        queue.emplace(0.0, seed);
    }
    while (!queue.empty()) {
        const auto [distance, cell] = queue.top();
        queue.pop();
        // A cell is queued again whenever its distance improves. If it was queued at 5 and later
        // at 4, the 4 comes out first and the 5 no longer matches the stored value. Exact
        // comparison works because both are the same stored double.
        if (distance != distances[static_cast<std::size_t>(cell)]) continue;  // a stale entry
        const int row = cell / kDistanceColumns;
        const int column = cell % kDistanceColumns;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const int r = row + dr;
                const int c = column + dc;
                // Rows and columns are tested before the index is formed; otherwise column -1
                // would land on the last cell of the row above.
                if ((dr == 0 && dc == 0) || r < 0 || r >= kDistanceRows || c < 0 || c >= kDistanceColumns) continue;
                const int neighbour = r * kDistanceColumns + c;
                if (!passable.test(static_cast<std::size_t>(neighbour))) continue;
                const double candidate = distance + kCruiseDistanceSteps[dr != 0 && dc != 0 ? 1 : 0];
                double& known = distances[static_cast<std::size_t>(neighbour)];
                if (known > candidate) {
                    known = candidate;
                    queue.emplace(candidate, neighbour);
                }
            }
        }
    }
    return distances;
}

void CruiseMissilePlanner::buildDistanceMap(const CruiseMissileGame& game) {
    CruisePlannerState& state = planner();
    // With several targets the last one counts; with none, the position from the previous build
    // stays.
    for (const Placement& placement : game.placements) {
        if (placement.kind != kKindTarget) continue;
        state.targetX = placement.x;
        state.targetY = placement.y;
    }
    PassableCells passable;
    std::vector<int> seeds;
    for (int row = 0; row < kDistanceRows; ++row) {
        for (int column = 0; column < kDistanceColumns; ++column) {
            if (!cellPassable(*game.data, column, row)) continue;
            const int cell = row * kDistanceColumns + column;
            passable.set(static_cast<std::size_t>(cell));
            const std::int32_t x = kCellUnits * column;
            const std::int32_t y = kCellUnits * row;
            // The left and upper edges are included, the right and lower ones are not. Blocked
            // cells were skipped above, so a seed is passable.
            if (state.targetX - kSeedReachX <= x && x < state.targetX + kSeedReachX &&
                state.targetY - kSeedReachAbove <= y && y < state.targetY + kSeedReachBelow) {
                seeds.push_back(cell);
            }
        }
    }
    state.distanceMap = distancesFrom(passable, seeds);
}

double CruiseMissilePlanner::score(const CruiseMissileGame& game) {
    const CruiseMissileEntity& missile = game.missile();
    const std::int32_t state = missile.behaviourState;
    if (state == kStateOnTarget || state == kStateOnTargetDecided) return kPlannerTerminalScore;
    // The pending result counts too, so a line is rated as decided before its result is final.
    const std::int32_t decided = (game.result | game.pendingResult) & 0xFF;
    // Success is tested first because a successful result carries the valid bit as well and would
    // otherwise be rated as a failure.
    if (decided & kResultSuccess) return kPlannerTerminalScore;
    if ((decided & kResultValid) || state == kStateWrecked || state == kStateWreckDecided) {
        return -kPlannerTerminalScore;
    }
    if (missile.x > kWorldLastX || missile.y > kWorldLastY) return kOutsideWorldScore;
    const CruisePlannerState& map = planner();
    const double cellX = missile.x / static_cast<double>(kCellUnits);
    const double cellY = missile.y / static_cast<double>(kCellUnits);
    const int column = missile.x / kCellUnits;
    const int row = missile.y / kCellUnits;
    double nearest = kUnreachable;
    // Blocked cells hold kUnreachable, so looking two cells each way still finds a route for a
    // missile beside a wall. Adding the straight distance to the cell makes movement within a cell
    // count: at column 10.25, level with a cell at column 10 mapped as 7, the sum is 7.25.
    for (int r = std::max(row - kScoreReach, 0); r <= std::min(row + kScoreReach, kDistanceRows - 1); ++r) {
        for (int k = std::max(column - kScoreReach, 0); k <= std::min(column + kScoreReach, kDistanceColumns - 1);
             ++k) {
            const double mapped = checkedAt(map.distanceMap, r * kDistanceColumns + k);
            nearest = std::min(nearest, mapped + lengthOf(cellX - k, cellY - r));
        }
    }
    const double toTarget = lengthOf(missile.x - map.targetX, missile.y - map.targetY);
    return kSecondsWeight * game.seconds - kDistanceWeight * nearest - kTargetWeight * toTarget;
}

std::uint64_t CruiseMissilePlanner::lineKey(const CruiseMissileGame& game) {
    const CruiseMissileEntity& missile = game.missile();
    const auto& bytes = missile.parameters;
    // Positions are grouped in blocks of 64 units: x 130 and x 190 both give 2. The shifts leave
    // 10 bits for x, 7 for y, 4 for the heading and 6 for the horizontal velocity; a wider value
    // would run into the next field. Seconds are not part of the key, so lines differing only
    // there compete and the better score stays.
    return static_cast<std::uint64_t>(missile.x >> 6) | static_cast<std::uint64_t>(missile.y >> 6) << 10 |
           static_cast<std::uint64_t>(bytes[kByteHeading]) << 17 |
           static_cast<std::uint64_t>(bytes[kByteVelocityX] >> 2) << 21 |
           static_cast<std::uint64_t>(bytes[kByteVelocityY] >> 2) << 27;
}

std::int32_t CruiseMissilePlanner::nextButtons(const CruiseMissileGame& game) {
    // Difficulties 1 and 3 search with the long shape, the others with the short one.
    const bool longer = game.difficulty == 1 || game.difficulty == 3;
    return searchBeam(
        game, kCruiseMissilePlannerPatterns, longer ? kCruisePlannerLongShape : kCruisePlannerShortShape,
        [](const CruiseMissileGame& line) { return line.hasResult(); }, score, lineKey);
}

// The reference stays valid, but the next buildDistanceMap changes what it shows.
const CruisePlannerState& CruiseMissilePlanner::state() { return planner(); }

}  // namespace quorvel::cruise_missile
