/*
 * Checks how the planner picks buttons for Air Bumper: the square wave it flies on difficulty 0,
 * the score it gives a line of play, and whether its choices win whole stunts. searchSquareWave
 * writes an origin, a period and a phase into state shared by the whole process, and nextButtons
 * reads them on difficulty 0, so the search has to run before the buttons are asked for. Tests
 * that need certain values set that state themselves, and it is reset after each test so that none
 * inherits another's wave.
 */
#include "selfcheck/air_bumper_planner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "foundation/result_flags.h"
#include "stunts/air_bumper/air_bumper_fixture.h"

namespace quorvel::air_bumper {
namespace {

using testing::startedAirGame;
using testing::syntheticAirBumper;

// Every test leaves the process-wide state as it found it.
class AirBumperPlannerTest : public ::testing::Test {
protected:
    void TearDown() override { AirBumperPlanner::state = AirBumperPlannerState{}; }
};

TEST_F(AirBumperPlannerTest, TheEasySearchFliesAFixedSquareWaveOfFortyFourTicks) {
    AirBumperGame game = startedAirGame();
    // Period 43 and phase 6 would move the switches away from multiples of 44, so the results
    // below show that searchBeam ignores the stored wave on difficulty 0.
    AirBumperPlanner::state = AirBumperPlannerState{500, 43, 6};
    struct Case {
        std::int32_t counter;
        std::int32_t buttons;
    };
    // The buttons follow from whether counter / 44 is even (17) or odd (18): 43 / 44 = 0 gives 17,
    // 87 / 44 = 1 gives 18, and 65535 / 44 = 1489 gives 18.
    for (const Case& c : {Case{0, 17}, Case{43, 17}, Case{44, 18}, Case{87, 18}, Case{88, 17}, Case{65535, 18}}) {
        game.frameCounter = c.counter;
        EXPECT_EQ(AirBumperPlanner::searchBeam(game), c.buttons) << "frame counter " << c.counter;
    }
}

TEST_F(AirBumperPlannerTest, TheEasyNextButtonsFollowTheSearchedWaveFromItsOriginModulo65536) {
    AirBumperGame game = startedAirGame();
    struct Case {
        AirBumperPlannerState state;
        std::int32_t counter;
        std::int32_t buttons;
    };
    // The wave's position is (counter - origin) modulo 65536 plus the phase, and an odd number of
    // whole periods gives 18. For origin 100, counter 137 makes 37 + 6 = 43, one period, while 136
    // falls one short. For origin 65530, counter 5 is 11 ticks on, past the period of 10, while
    // counter 3 is at 9 and still gives 17.
    for (const Case& c : {Case{{100, 43, 6}, 137, 18}, Case{{100, 43, 6}, 136, 17}, Case{{65530, 10, 0}, 5, 18},
                          Case{{65530, 10, 0}, 3, 17}, Case{{0, 44, 0}, 44, 18}}) {
        AirBumperPlanner::state = c.state;
        game.frameCounter = c.counter;
        EXPECT_EQ(AirBumperPlanner::nextButtons(game), c.buttons)
            << "origin " << c.state.origin << " period " << c.state.period << " counter " << c.counter;
    }
}

TEST_F(AirBumperPlannerTest, TheSquareWaveSearchOnlyResetsTheStateAboveDifficultyZero) {
    AirBumperGame game = startedAirGame(1);
    game.frameCounter = 321;
    // Stale values in all three fields, so a field the search failed to reset would be noticed.
    AirBumperPlanner::state = AirBumperPlannerState{7, 52, 10};
    AirBumperPlanner::searchSquareWave(game);
    EXPECT_EQ(AirBumperPlanner::state.origin, 321);
    EXPECT_EQ(AirBumperPlanner::state.period, 44);
    EXPECT_EQ(AirBumperPlanner::state.phase, 0);
}

// On the easy course the first period tried already wins; a course that a
// steady wave cannot fly leaves the defaults.
TEST_F(AirBumperPlannerTest, TheSquareWaveSearchKeepsTheFirstWinningPeriodAndPhase) {
    AirBumperGame game = startedAirGame();
    game.frameCounter = 77;
    AirBumperPlanner::searchSquareWave(game);
    EXPECT_EQ(AirBumperPlanner::state.origin, 77);
    EXPECT_EQ(AirBumperPlanner::state.period, 44);
    EXPECT_EQ(AirBumperPlanner::state.phase, 0);

    AirBumperData hopeless = syntheticAirBumper();
    // One second is too short for any wave to win, which forces the search through to its
    // defaults.
    hopeless.levels[0].seconds = 1;
    AirBumperGame lost(hopeless, testing::syntheticFont());
    lost.start(0, 0);
    // Period 60 and phase 8 differ from the defaults, so finding 44 and 0 afterwards proves that a
    // failed search still overwrites the old wave.
    AirBumperPlanner::state = AirBumperPlannerState{1, 60, 8};
    AirBumperPlanner::searchSquareWave(lost);
    EXPECT_EQ(AirBumperPlanner::state.period, 44);
    EXPECT_EQ(AirBumperPlanner::state.phase, 0);
}

TEST_F(AirBumperPlannerTest, ScoresDecidedLinesByTheirPendingResult) {
    AirBumperGame game = startedAirGame(1);
    for (const auto& [pending, score] :
         {std::pair{kResultDamage, -1e9}, std::pair{kResultTimeOut, -1e9}, std::pair{kResultGateFailed, -1e9},
          std::pair{kResultGateSuccess, 1e9}, std::pair{kResultGatePerfect, 1e9}}) {
        // The pending result settles the score by itself. With a pickup worth 20000 in an open
        // line, 1e9 outweighs fifty thousand of them.
        game.pendingResult = pending;
        EXPECT_EQ(AirBumperPlanner::score(game), score) << pending;
    }
}

// Height, pickups up to one more than half the quota, damage, and on
// difficulties 1 and 2 the distance to the nearest gem not far below.
TEST_F(AirBumperPlannerTest, ScoresOpenLinesByHeightPickupsDamageAndTheNearestGem) {
    for (const int difficulty : {1, 2, 3}) {
        AirBumperGame game = startedAirGame(difficulty);
        // Clears the course so that the gems spawned below are the only ones in reach; the craft
        // is switched on again afterwards.
        for (AirBumperEntity& slot : game.entities) slot.active = 0;
        AirBumperEntity& craft = game.playerSlot();
        craft.active = 1;
        // Close to the course's sideways wrap of 0x1000, so the first gem's plain distance is
        // 0xE00 but its distance across the wrap is 0x200.
        craft.x = 0x0F00;
        craft.y = 0x2000;
        craft.parameters.p5 = 10;
        const std::int32_t half = game.level().quota / 2;
        craft.parameters.p1 = static_cast<std::uint8_t>(half);
        // A smaller y is higher up and scores better: 0x2000 costs 4915.2. Ten points of damage
        // cost 20, two for each.
        const double base = -0.6 * 0x2000 + 20000.0 * half - 20.0;
        EXPECT_DOUBLE_EQ(AirBumperPlanner::score(game), base);
        // A gem 0x200 to the left across the course's sideways wrap and 0x100
        // up, one far below that does not count, and one that is no gem.
        spawnEntity(game, kKindPickup, 0x0F00 + 0x1000 - 0x200, 0x2000 - 0x100, -1);
        // If this gem counted it would cost just 0.3 * 0x201, about 154, and replace the first one
        // as the nearest; the healing item, right at the craft, would cost nothing. Either mistake
        // changes the score.
        spawnEntity(game, kKindPickup, 0x0F00, 0x2000 + 0x201, -1);
        spawnEntity(game, kKindHealing, 0x0F00, 0x2000, -1);
        // The guiding gem costs 1.8 * 512 + 0.3 * 256 = 998.4, with sideways distance weighing six
        // times as much as height. Difficulty 3 leaves this term out.
        const double guided = difficulty == 3 ? base : base - (1.8 * 0x200 + 0.3 * 0x100);
        EXPECT_DOUBLE_EQ(AirBumperPlanner::score(game), guided) << "difficulty " << difficulty;
        craft.parameters.p1 = static_cast<std::uint8_t>(half + 3);
        // Three pickups over half the quota earn just one more reward, and the gem's distance no
        // longer counts, so the expected value builds on base and not on guided.
        EXPECT_DOUBLE_EQ(AirBumperPlanner::score(game), base + 20000.0) << "pickups count up to half the quota + 1";
    }
}

struct PlayStart {
    int difficulty;
    std::int32_t secondPhase;  // frames into the carried second
    std::int32_t counter;      // the front end's frame counter at the start
};

void PrintTo(const PlayStart& start, std::ostream* out) {
    *out << "difficulty " << start.difficulty << ", phase " << start.secondPhase << ", counter " << start.counter;
}

class AirBumperPlannerWins : public ::testing::TestWithParam<PlayStart> {};

// As the whole-game check starts a stunt: the carried second phase, the
// random seed from the front end's counter, the counter itself, then the
// search; decisions held one tick on difficulty 0 and eight above.
TEST_P(AirBumperPlannerWins, EveryDifficultyFromAnyStartingPhaseAndSeed) {
    const PlayStart& start = GetParam();
    AirBumperGame game = startedAirGame(start.difficulty);
    game.framesIntoSecond = start.secondPhase;
    // Only the counter's low byte survives, moved up by eight bits: 4097 is 0x1001 and gives
    // 0x0100, 65535 gives 0xFF00.
    game.randomState = (start.counter * 256) & 0xFFFF;
    game.frameCounter = start.counter & 0xFFFF;
    // Must come after the counter is set, because the search stores it as the wave's origin.
    AirBumperPlanner::searchSquareWave(game);
    const int held = start.difficulty == 0 ? 1 : 8;
    int updates = 0;
    // The limit turns a stunt that never ends into a failed check instead of a hang.
    while (!game.hasResult() && updates < 10000) {
        const std::int32_t buttons = AirBumperPlanner::nextButtons(game);
        // A result can arrive in the middle of a held decision; the inner check stops there, so a
        // finished stunt is not ticked again and updates counts real ticks.
        for (int step = 0; step < held && !game.hasResult(); ++step, ++updates) tick(game, buttons);
    }
    // Both bits are needed: a stunt that ran into the limit has no result yet, and a lost one
    // lacks the success bit.
    EXPECT_EQ(game.result & (kResultValid | kResultSuccess), kResultValid | kResultSuccess)
        << "result " << game.result << " after " << updates << " updates";
    EXPECT_EQ(game.scriptFaults, 0);
    // This fixture derives straight from TestWithParam and has no TearDown of its own, so the
    // shared state is reset here.
    AirBumperPlanner::state = AirBumperPlannerState{};
}

INSTANTIATE_TEST_SUITE_P(Starts, AirBumperPlannerWins,
                         ::testing::Values(PlayStart{0, 0, 0}, PlayStart{0, 31, 4097}, PlayStart{0, 59, 60001},
                                           PlayStart{1, 0, 0}, PlayStart{1, 17, 1234}, PlayStart{1, 59, 65535},
                                           PlayStart{2, 0, 0}, PlayStart{2, 44, 777}, PlayStart{2, 5, 40003},
                                           PlayStart{3, 0, 0}, PlayStart{3, 29, 2021}, PlayStart{3, 58, 51234}),
                         [](const ::testing::TestParamInfo<PlayStart>& start) {
                             // PrintTo's text has spaces and commas, which test names may not
                             // contain, so the name is built separately, such as
                             // d0_phase31_counter4097.
                             std::ostringstream name;
                             name << 'd' << start.param.difficulty << "_phase" << start.param.secondPhase << "_counter"
                                  << start.param.counter;
                             return name.str();
                         });

}  // namespace
}  // namespace quorvel::air_bumper
