/*
 * Tests the planner that plays the cruise stunt by buttons alone, from its parts up to whole runs:
 * the distance map over cells, the score of a line, the key that marks lines as duplicates, and
 * flights that must end in success. The map and the target position live in state shared through
 * CruiseMissilePlanner::state(), not in the game. buildDistanceMap therefore has to run for a game
 * before its lines are scored or its buttons chosen; MappedWorld does this in its constructor, the
 * run test once its start is set up.
 */
#include "selfcheck/cruise_missile_planner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/result_flags.h"
#include "stunts/cruise_missile/cruise_missile_fixture.h"

namespace quorvel::cruise_missile {
namespace {

using testing::kRockMetatile;
using testing::setMetatile;
using testing::syntheticCruise;
using testing::syntheticRoofJump;

// Cells are numbered row by row, 256 to a row, so the last cell of one row and the first of the
// next have adjacent indexes: (255, 0) is 255 and (0, 1) is 256.
int cellAt(int column, int row) { return row * kDistanceColumns + column; }

// A few passable cells drawn as text, '#' solid; the rest of the map is solid.
PassableCells cellsOf(const std::vector<std::string>& rows) {
    PassableCells passable;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            if (rows[row][column] != '#')
                passable.set(static_cast<std::size_t>(cellAt(static_cast<int>(column), static_cast<int>(row))));
        }
    }
    return passable;
}

// A step across costs exactly 1.414, not the square root of 2; a fuller value would miss these
// expectations, which allow only rounding in the last places.
TEST(CruiseDistanceMap, StepsCostOneAlongAndAboutTheRootOfTwoAcross) {
    const PassableCells passable = cellsOf({
        ".....",
        ".###.",
        "..#..",
        "###..",
    });
    PassableCells withEdge = passable;
    // Were neighbours found by index alone, the step down and left from (0, 0) would land on 0 +
    // 256 - 1 = 255 and give this cell 1.414 instead of leaving it unreachable.
    withEdge.set(static_cast<std::size_t>(cellAt(255, 0)));  // the index before (0, 1), but no neighbour of it
    const std::vector<double> distances = distancesFrom(withEdge, std::vector<int>{cellAt(0, 0)});
    struct Case {
        int column;
        int row;
        double distance;
    };
    // A diagonal step may brush the corner of a solid cell: (1, 2) is entered from (0, 1) at 1.0 +
    // 1.414 although (1, 1) is solid. Cells (5, 0) and (0, 4) lie outside the drawn text and so
    // are solid too.
    const Case cases[] = {
        {0, 0, 0.0},
        {1, 0, 1.0},
        {4, 0, 4.0},
        {0, 1, 1.0},
        {0, 2, 2.0},
        {1, 2, 1.0 + 1.414},
        {4, 1, 3.0 + 1.414},
        {3, 2, 3.0 + 2 * 1.414},
        {4, 2, 3.0 + 1.414 + 1.0},
        {3, 3, 3.0 + 2 * 1.414 + 1.0},  // as far round (4, 2) as down from (3, 2)
        {4, 3, 3.0 + 1.414 + 2.0},
        {1, 1, kUnreachable},
        {2, 2, kUnreachable},
        {0, 3, kUnreachable},
        {5, 0, kUnreachable},
        {0, 4, kUnreachable},
        {255, 0, kUnreachable},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(distances[static_cast<std::size_t>(cellAt(c.column, c.row))], c.distance)
            << c.column << "," << c.row;
    }
}

TEST(CruiseDistanceMap, EqualRoutesAndSeveralSeedsGiveTheShortestDistance) {
    // Two routes of equal length round a block, and a second seed on the right.
    const PassableCells passable = cellsOf({
        "......",
        ".##...",
        "......",
    });
    const std::vector<double> one = distancesFrom(passable, std::vector<int>{cellAt(0, 1)});
    EXPECT_DOUBLE_EQ(one[static_cast<std::size_t>(cellAt(3, 1))], 1.414 + 1.0 + 1.414);
    EXPECT_DOUBLE_EQ(one[static_cast<std::size_t>(cellAt(2, 0))], 1.414 + 1.0);
    EXPECT_DOUBLE_EQ(one[static_cast<std::size_t>(cellAt(2, 2))], 1.414 + 1.0);
    // Both seeds start at 0 and a cell keeps the nearer one. Cell (3, 1) drops from 3.828 to 2.0,
    // reached through (4, 1), while (0, 0) still takes its 1.0 from the first seed.
    const std::vector<double> two = distancesFrom(passable, std::vector<int>{cellAt(0, 1), cellAt(5, 1)});
    EXPECT_DOUBLE_EQ(two[static_cast<std::size_t>(cellAt(3, 1))], 2.0);
    EXPECT_DOUBLE_EQ(two[static_cast<std::size_t>(cellAt(4, 0))], 1.414);
    EXPECT_DOUBLE_EQ(two[static_cast<std::size_t>(cellAt(0, 0))], 1.0);
}

// An open world with one kind-60 placement at (tx, ty) = (0x4000, 0x0800),
// and a pocket of open cells sealed off by rock.
struct MappedWorld {
    // Has to stand before game: members are built in the order of declaration, and game's
    // constructor takes data.
    CruiseMissileData data = testing::makeOpenWorld();
    CruiseMissileGame game{data, syntheticRoofJump()};
    static constexpr std::int32_t kTargetX = 0x4000;
    static constexpr std::int32_t kTargetY = 0x0800;

    MappedWorld() {
        // A block of five by five metatiles whose middle one stays open, so the pocket has two
        // rings of rock around it.
        for (int column = 0x60; column <= 0x64; ++column) {
            for (int row = 2; row <= 6; ++row) {
                if (column == 0x62 && row == 4) continue;  // the pocket
                setMetatile(data, column, row, kRockMetatile);
            }
        }
        game.start(0, 0);
        // Two placements are of kKindTarget, which lets the seed test see that the later one in
        // the list becomes the target. The list has to be in place before the map is built, as the
        // target is taken from it.
        game.placements = {Placement{kKindSpring, 0x1000, 0x400, 0, 0}, Placement{kKindTarget, 0x100, 0x100, 0, 0},
                           Placement{kKindTarget, kTargetX, kTargetY, 0, 0}};
        // This replaces the shared map, so of two worlds alive at once both would read the map of
        // the one built last.
        CruiseMissilePlanner::buildDistanceMap(game);
    }
    [[nodiscard]] double at(int column, int row) const {
        return CruiseMissilePlanner::state().distanceMap[static_cast<std::size_t>(cellAt(column, row))];
    }
};

TEST(CruiseDistanceMap, SeedsTheCellsRoundTheLastTargetPlacement) {
    const MappedWorld world;
    EXPECT_EQ(CruiseMissilePlanner::state().targetX, MappedWorld::kTargetX);
    EXPECT_EQ(CruiseMissilePlanner::state().targetY, MappedWorld::kTargetY);
    // Corners from 384 units left of the target to 383 right, 384 above to 127 below.
    const int left = (MappedWorld::kTargetX - 384) / kCellUnits;
    // At 128 units a cell the seeds are columns 125 to 130 and rows 13 to 16. Column 131 has its
    // corner 384 units right of the target, one unit too far, and the integer division leaves it
    // out.
    const int right = (MappedWorld::kTargetX + 383) / kCellUnits;
    const int top = (MappedWorld::kTargetY - 384) / kCellUnits;
    const int bottom = (MappedWorld::kTargetY + 127) / kCellUnits;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column)
            EXPECT_EQ(world.at(column, row), 0.0) << column << "," << row;
    }
    // Outside the block, distance counts from the nearest seed: one step along, one across, then
    // two and three along.
    EXPECT_EQ(world.at(right + 1, top), 1.0);
    EXPECT_EQ(world.at(left - 1, bottom + 1), 1.414);
    EXPECT_EQ(world.at(left - 2, top), 2.0);
    EXPECT_EQ(world.at(left, top - 3), 3.0);
}

TEST(CruiseDistanceMap, SolidAndSealedCellsStayUnreachable) {
    // A metatile is two cells wide and high, so metatile (0x62, 4) covers columns 0xC4 to 0xC5 and
    // rows 8 to 9. Cells (0xC0, 4) and (0xC9, 0x0D) are the first and last of the rock block.
    const MappedWorld world;
    // Metatile (0x62, 4) is open but sealed off: its cells stay unreached,
    // and so does every cell whose probes touch the rock round it.
    for (const auto [column, row] :
         {std::array{0xC4, 0x08}, std::array{0xC5, 0x09}, std::array{0xC0, 0x04}, std::array{0xC9, 0x0D}}) {
        EXPECT_EQ(world.at(column, row), kUnreachable) << column << "," << row;
    }
    // A cell whose corner lies 8 pixels left of the rock is free; the next one's probes touch it.
    EXPECT_TRUE(cellPassable(world.data, 0xBF, 0x08));
    EXPECT_LT(world.at(0xBF, 0x08), kUnreachable);
    EXPECT_FALSE(cellPassable(world.data, 0xC0, 0x08));
    EXPECT_EQ(world.at(0xC0, 0x08), kUnreachable);
}

// A row changes a flight that is already set up, and expected is worked out from the game after
// that change, so its formula sees the moved missile.
struct ScoreCase {
    const char* name;
    std::function<void(CruiseMissileGame&)> arrange;
    std::function<double(const CruiseMissileGame&)> expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name
// instead of as raw bytes.
void PrintTo(const ScoreCase& c, std::ostream* out) { *out << c.name; }

class CruiseMissilePlannerScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(CruiseMissilePlannerScore, RatesTheLine) {
    MappedWorld world;
    CruiseMissileGame& game = world.game;
    // Starts in column 128, row 24, straight below the target. The seeds' lowest row is 16, which
    // makes the 8 steps of the unchanged case.
    testing::fly(game, MappedWorld::kTargetX, MappedWorld::kTargetY + 0x400);
    game.seconds = 40;
    GetParam().arrange(game);
    EXPECT_DOUBLE_EQ(CruiseMissilePlanner::score(game), GetParam().expected(game));
}

// 0.02 per second left, 128 per cell step of the path, 0.05 per unit to the target.
double pathScore(const CruiseMissileGame& game, double cells) {
    const auto& missile = game.missile();
    const double dx = missile.x - MappedWorld::kTargetX;
    const double dy = missile.y - MappedWorld::kTargetY;
    // For the unchanged case this is 0.02 * 40 - 128 * 8 - 0.05 * 1024 = 0.8 - 1024 - 51.2 =
    // -1074.4.
    return 0.02 * game.seconds - 128.0 * cells - 0.05 * std::sqrt(dx * dx + dy * dy);
}

// Decided lines score the same wherever the missile is and whatever time is left, so these two
// ignore the game.
const auto kTerminal = [](const CruiseMissileGame&) { return kPlannerTerminalScore; };
const auto kFailed = [](const CruiseMissileGame&) { return -kPlannerTerminalScore; };

INSTANTIATE_TEST_SUITE_P(
    Cases, CruiseMissilePlannerScore,
    ::testing::Values(
        // 8 cell steps straight up to the seeds' lowest row.
        ScoreCase{"below the target", [](CruiseMissileGame&) {},
                  [](const CruiseMissileGame& game) { return pathScore(game, 8.0); }},
        ScoreCase{"between cell corners",
                  [](CruiseMissileGame& game) {
                      // Puts the missile at (128.5, 24.25) in cells. Through row 22 the path is 6
                      // + 2.305 = 8.305, against 8.346 through row 23 and 8.559 through row 24.
                      // Row 21 would give 8.288, so the expected value also pins that the search
                      // looks no further up than two rows.
                      game.missile().x += 64;
                      game.missile().y += 32;
                  },
                  // Nearest through the cell two rows up: 6 steps and the way there.
                  [](const CruiseMissileGame& game) { return pathScore(game, 6.0 + std::sqrt(0.25 + 2.25 * 2.25)); }},
        ScoreCase{"at a seed", [](CruiseMissileGame& game) { game.missile().y = MappedWorld::kTargetY; },
                  [](const CruiseMissileGame& game) { return pathScore(game, 0.0); }},
        ScoreCase{"sealed in, with nothing mapped near",
                  [](CruiseMissileGame& game) {
                      // 0x6280 / 128 is 0xC5 and 0x0480 / 128 is 9, a cell of the sealed pocket.
                      // With no mapped cell near, kUnreachable itself goes into the formula as the
                      // path length.
                      game.missile().x = 0x6280;
                      game.missile().y = 0x0480;
                  },
                  [](const CruiseMissileGame& game) { return pathScore(game, kUnreachable); }},
        ScoreCase{"outside the world", [](CruiseMissileGame& game) { game.missile().y = 0x1000; },
                  [](const CruiseMissileGame&) { return kOutsideWorldScore; }},
        ScoreCase{"perfect hit running",
                  [](CruiseMissileGame& game) { game.missile().behaviourState = kStateOnTarget; }, kTerminal},
        ScoreCase{"perfect hit decided",
                  [](CruiseMissileGame& game) { game.missile().behaviourState = kStateOnTargetDecided; }, kTerminal},
        ScoreCase{"target hit pending", [](CruiseMissileGame& game) { game.pendingResult = kResultTargetHit; },
                  kTerminal},
        ScoreCase{"success final",
                  [](CruiseMissileGame& game) {
                      // The wrecked state alone would score as a failure; a final success has to
                      // win over it.
                      game.result = kResultTargetHit;
                      game.missile().behaviourState = kStateWrecked;
                  },
                  kTerminal},
        ScoreCase{"obstacle touched", [](CruiseMissileGame& game) { game.missile().behaviourState = kStateWrecked; },
                  kFailed},
        ScoreCase{"wreck decided", [](CruiseMissileGame& game) { game.missile().behaviourState = kStateWreckDecided; },
                  kFailed},
        ScoreCase{"crash pending", [](CruiseMissileGame& game) { game.pendingResult = kResultCrashed; }, kFailed},
        ScoreCase{"time up pending", [](CruiseMissileGame& game) { game.pendingResult = kResultTimedOut; }, kFailed},
        ScoreCase{"failure outranks leaving the world",
                  [](CruiseMissileGame& game) {
                      game.pendingResult = kResultCrashed;
                      // Column 0x9000 / 128 = 288 is past the map's 256 columns, so the position
                      // alone would call for kOutsideWorldScore.
                      game.missile().x = 0x9000;
                  },
                  kFailed}),
    testing::caseName);

TEST(CruiseMissilePlannerKey, LinesInOneSquareWithOneHeadingAndVelocityQuarterAreDuplicates) {
    const CruiseMissileGame base = testing::startedCruise();
    const auto keyOf = [&](std::int32_t x, std::int32_t y, int heading, int vx, int vy) {
        // Each key starts from a fresh copy of the same started game, so keys can differ only
        // through what fly is given.
        CruiseMissileGame game = base;
        testing::fly(game, x, y, heading, vx, vy);
        return CruiseMissilePlanner::lineKey(game);
    };
    const std::uint64_t key = keyOf(0x1240, 0x0480, 6, 8, -5);
    // Squares are 64 units wide: 0x1240 and 0x127F both give 0x49, and 0x1280 gives 0x4A.
    // Velocities drop the low two bits of their byte: 8 and 11 give 2, 12 gives 3; 0xFB and 0xF8
    // give 0x3E, and -9, byte 0xF7, gives 0x3D.
    EXPECT_EQ(keyOf(0x127F, 0x04BF, 6, 11, -8), key) << "same square, same quarters (-5 and -8 are bytes 0xFB, 0xF8)";
    EXPECT_NE(keyOf(0x1280, 0x0480, 6, 8, -5), key);
    EXPECT_NE(keyOf(0x1240, 0x04C0, 6, 8, -5), key);
    EXPECT_NE(keyOf(0x1240, 0x0480, 7, 8, -5), key);
    EXPECT_NE(keyOf(0x1240, 0x0480, 6, 12, -5), key);
    EXPECT_NE(keyOf(0x1240, 0x0480, 6, 8, -9), key);
    // Pins the layout: x square from bit 0, y square from bit 10, heading from bit 17, then the
    // velocity quarters from bits 21 and 27. Byte 0xFF gives 63 and 127 gives 31. The last field
    // is six bits wide and ends at bit 32, so the key needs more than 32 bits.
    EXPECT_EQ(keyOf(0x0040, 0x0040, 15, -1, 127),
              1u | 1u << 10 | 15u << 17 | std::uint64_t{63} << 21 | std::uint64_t{31} << 27);
}

// The input-only player wins every difficulty, whatever second phase and
// random state the campaign hands in, within the suite's tick limit.
struct PlannedStart {
    const char* name;
    int difficulty;
    std::uint16_t seed;
    std::int32_t phase;
};

void PrintTo(const PlannedStart& start, std::ostream* out) { *out << start.name; }

class CruiseMissilePlannerRun : public ::testing::TestWithParam<PlannedStart> {};

TEST_P(CruiseMissilePlannerRun, WinsWithTimeLeft) {
    const PlannedStart& start = GetParam();
    CruiseMissileGame game(syntheticCruise(), syntheticRoofJump());
    game.start(start.difficulty, 0);
    // Seed and phase are set after start, so nothing start leaves in these fields can replace
    // them.
    game.randomState = start.seed;
    game.framesIntoSecond = start.phase;
    CruiseMissilePlanner::buildDistanceMap(game);
    int ticks = 0;
    while (!game.hasResult() && ticks < 5000) {
        // The planner is asked only while the missile is in flight; in other states the game runs
        // on with no button held.
        const std::int32_t buttons =
            game.missile().behaviourState == kStateFlight ? CruiseMissilePlanner::nextButtons(game) : 0;
        // One choice is held for four ticks, or fewer if a result comes first. As 5000 is a
        // multiple of four, checking the limit only between choices still never lets a run pass
        // it.
        for (int held = 0; held < 4 && !game.hasResult(); ++held, ++ticks) tick(game, buttons);
    }
    // Both bits have to be set; a test for any common bit would also accept a valid failure.
    EXPECT_EQ(game.result & (kResultValid | kResultSuccess), kResultValid | kResultSuccess)
        << "ended in " << game.result << " after " << ticks << " ticks";
    EXPECT_GE(game.seconds, 1);
    EXPECT_EQ(game.scriptFaults, 0);
}

// Two starts for each difficulty, with different seeds and with phases that include 0 and 59.
INSTANTIATE_TEST_SUITE_P(
    Starts, CruiseMissilePlannerRun,
    ::testing::Values(PlannedStart{"easy_phase_17", 0, 0x1234, 17}, PlannedStart{"easy_phase_59", 0, 0xFFFF, 59},
                      PlannedStart{"second_phase_59", 1, 0xBEEF, 59}, PlannedStart{"second_phase_1", 1, 0x0100, 1},
                      PlannedStart{"third_phase_0", 2, 0x00FF, 0}, PlannedStart{"third_phase_42", 2, 0x7F00, 42},
                      PlannedStart{"hard_phase_33", 3, 0x8001, 33}, PlannedStart{"hard_phase_8", 3, 0x5A00, 8}),
    testing::caseName);

}  // namespace
}  // namespace quorvel::cruise_missile
