#include "selfcheck/bomb_factory_selfcheck.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "foundation/stunt_text.h"
#include "passing_reports.h"
#include "selfcheck/suite_lines.h"
#include "stunts/bomb_factory/bomb_factory_fixture.h"
#include "test_support.h"

namespace quorvel::bomb_factory {
namespace {

using testing::runSuiteInScratch;
using testing::SuiteRun;
using testing::syntheticBombFactory;
using testing::syntheticRoofJump;

// The replays' result overlay is the only text the suite draws: a letter of
// it in shade 4 must reach the palette check.
TEST(BombFactorySelfCheck, ChecksThePaletteWithTheResultOverlayDrawn) {
    roof_jump::RoofJumpData font = syntheticRoofJump();
    font.font[static_cast<std::size_t>(stuntGlyph('T'))][0] = 4;
    const SuiteRun run = runSuiteInScratch(kBombFactorySuiteTexts,
                                           [&] { return runBombFactorySelfCheck(syntheticBombFactory(), font); });
    EXPECT_EQ(run.result, SelfCheckResult::Failed);
    const std::vector<std::string>& lines = run.lines;
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex("FAIL after [0-9]+ assertions: Bomb palette bounds")))
        << lines.back();
}

// One thing of the package broken on purpose, and the report's last line.
struct BrokenPackageCase {
    const char* name;
    void (*breakIt)(BombFactoryData&);
    const char* lastLine;  // a pattern
};

void PrintTo(const BrokenPackageCase& broken, std::ostream* out) { *out << broken.name; }

EntityKind& kindOf(BombFactoryData& data, int kind) {
    return data.kinds[static_cast<std::size_t>(kind - kFirstBombKind)];
}

// Every action script's arm action becomes a harmless duration command.
void dropArmActions(BombFactoryData& data) {
    for (AnimationCommand& command : data.script) {
        if (command.type == kCommandArmAction) command.type = kCommandDuration;
    }
}

// No level spawns items, so nothing the planner leaves is ever missed.
void dropItems(BombFactoryData& data) {
    for (BombLevel& level : data.levels) {
        for (std::int32_t& kind : level.pattern) {
            if (kind != kKindArmedBomb && kind != kKindPatternFirst) kind = kPatternNothing;
        }
    }
}

// No level spawns anything.
void dropPattern(BombFactoryData& data) {
    for (BombLevel& level : data.levels) level.pattern.fill(kPatternNothing);
}

// The armed bombs' script jumps to itself without a wait.
void loopArmedBombScript(BombFactoryData& data) {
    const std::int32_t root = data.scriptRoots[kRootArmedBomb];
    data.script[static_cast<std::size_t>(root)] = AnimationCommand{kCommandJump, root, 0, 0, 0};
}

const BrokenPackageCase kBrokenPackages[] = {
    {"easy belt 0 one faster", [](BombFactoryData& data) { data.levels[0].speeds[0] = 4; },
     "FAIL after 1 assertions: Original Bomb start and perfect flag"},
    {"player starting without the perfect flag",
     [](BombFactoryData& data) { kindOf(data, kKindPlayer).parameters[2] = 0; },
     "FAIL after 1 assertions: Original Bomb start and perfect flag"},
    {"player starting in no behaviour",
     [](BombFactoryData& data) { kindOf(data, kKindPlayer).initialState = kStateIdle; },
     "FAIL after 3 assertions: Lane changes use press edges and arm movement delay"},
    {"stance 0 showing stance 1's picture", [](BombFactoryData& data) { data.stancePictures[0].frame = 7; },
     "FAIL after 5 assertions: Stance requests frame before repositioning"},
    {"stance 0 a pixel further right", [](BombFactoryData& data) { data.stanceX[0] += 16; },
     "FAIL after 6 assertions: Only completed sprite transfer repositions player"},
    // The arm step names no picture pair: the first arm movement, made while
    // check 7 is being prepared, throws with six checks counted.
    {"player starting at arm step 24",
     [](BombFactoryData& data) { kindOf(data, kKindPlayer).parameters[kParameterArmStep] = 24; },
     "FAIL after 6 assertions: array::at"},
    {"kind 48 already disarmed",
     [](BombFactoryData& data) { kindOf(data, kKindArmedBomb).collisionClass = kClassDisarmedBomb; },
     "FAIL after 10 assertions: A removes fuse and awards ten"},
    // Its first fall step is -1: the missed bomb rises instead of arriving.
    {"kind 48 falling upward",
     [](BombFactoryData& data) { kindOf(data, kKindArmedBomb).parameters[kParameterFallSpeed] = 0xFD; },
     "FAIL after 14 assertions: First missed bomb stops its belt and accelerates both others"},
    {"easy quota above forty", [](BombFactoryData& data) { data.levels[0].quota = 41; },
     "FAIL after 20 assertions: Quota distinguishes perfect and ordinary success"},
    // 21 rule checks; 171 ticks of eight (the graph, the player, six markers)
    // until the markers first trigger; tick 172 spawns a bomb and an item and
    // counts ten; the bomb's script first runs, and faults, in tick 173.
    {"armed bombs looping without a wait", loopArmedBombScript,
     "FAIL after 1400 assertions: Bomb replay animation graph valid"},
    // 21 rule checks, then 40000 ticks of eight (the graph, the player, six
    // markers) with nothing on the belts, and the missing result.
    {"nothing on the belts", dropPattern, "FAIL after 320022 assertions: Bomb replay reaches terminal result"},
    {"a factory tile of shade 4", [](BombFactoryData& data) { data.tiles[data.screenMap[0]][0] = 4; },
     "FAIL after [0-9]+ assertions: Bomb palette bounds"},
    {"actions without their arm action", dropArmActions,
     "FAIL after [0-9]+ assertions: Input-only Bomb planner completes every difficulty without injected outcomes"},
    {"no items to miss", dropItems,
     "FAIL after [0-9]+ assertions: Input-only Bomb planner completes every difficulty without injected outcomes"},
    // The stance picture table has no entry 7: the rule throws inside check 3's tick.
    {"player starting in stance 7", [](BombFactoryData& data) { kindOf(data, kKindPlayer).parameters[0] = 7; },
     "FAIL after 2 assertions: array::at"},
};

class BombFactorySelfCheckFault : public ::testing::TestWithParam<BrokenPackageCase> {};

TEST_P(BombFactorySelfCheckFault, StopsAtTheCheckThatMeetsIt) {
    BombFactoryData data = syntheticBombFactory();
    GetParam().breakIt(data);
    const SuiteRun run =
        runSuiteInScratch(kBombFactorySuiteTexts, [&] { return runBombFactorySelfCheck(data, syntheticRoofJump()); });
    EXPECT_EQ(run.result, SelfCheckResult::Failed);
    const std::vector<std::string>& lines = run.lines;
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex(GetParam().lastLine))) << lines.back();
}

INSTANTIATE_TEST_SUITE_P(Mutations, BombFactorySelfCheckFault, ::testing::ValuesIn(kBrokenPackages));

}  // namespace

void expectPassingReport(const std::vector<std::string>& lines) {
    testing::expectReplaysThenPlannedRuns(lines, "flags=[0-9a-f]{2} money=[0-9]+ counts=[0-9]+/[0-9]+/[0-9]+",
                                          "flags=43 money=[0-9]+ counts=[0-9]+/[0-9]+/[0-9]+",
                                          testing::passLine(kBombFactorySuiteTexts, 346185));
}

}  // namespace quorvel::bomb_factory
