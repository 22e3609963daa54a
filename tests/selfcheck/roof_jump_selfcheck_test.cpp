#include "selfcheck/roof_jump_selfcheck.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "foundation/roof_jump_fixture.h"
#include "passing_reports.h"
#include "suite_lines.h"
#include "test_support.h"

namespace quorvel::roof_jump {
namespace {

using testing::runSuiteInScratch;
using testing::SuiteRun;
using testing::syntheticRoofJump;

// One thing of the package broken on purpose, and the check that meets it.
struct BrokenPackageCase {
    const char* name;
    void (*breakIt)(RoofJumpData&);
    int checks;           // counted up to and including the failed one
    const char* failure;  // the failed check's text
};

void PrintTo(const BrokenPackageCase& broken, std::ostream* out) { *out << broken.name; }

RoofLevel& level(RoofJumpData& data, int index) { return data.levels[static_cast<std::size_t>(index)]; }

// The jump script with its jump-phase marker turned into a harmless duration command.
void dropJumpMarker(RoofJumpData& data) {
    for (auto index = static_cast<std::size_t>(data.scriptRoots[kRootJump]); index < data.script.size(); ++index) {
        AnimationCommand& command = data.script[index];
        if (command.type == kCommandStunt) {
            command.type = kCommandDuration;
            return;
        }
    }
    FAIL() << "the jump script has no jump-phase marker";
}

// The target of level 2 becomes an object that is never a target.
void hideTarget(RoofJumpData& data) {
    for (Placement& placement : level(data, 2).placements) {
        if (placement.kind == kKindTarget) placement.kind = testing::kKindTwinkle;
    }
}

const BrokenPackageCase kBrokenPackages[] = {
    {"easy level one row taller",
     [](RoofJumpData& data) {
         level(data, 0).height += 16;
         level(data, 0).background.resize(static_cast<std::size_t>(level(data, 0).height) * kLevelWidth, 0);
     },
     12, "Easy map height"},
    {"very hard level one placement short", [](RoofJumpData& data) { level(data, 3).placements.pop_back(); }, 14,
     "Very hard placement count"},
    {"awnings not re-armed when they leave the screen",
     [](RoofJumpData& data) { data.kinds[kKindAwning].attributes &= ~kAttributeRearmPlacement; }, 37,
     "Offscreen scenery recycles placement"},
    {"landing frame moved in four chunks", [](RoofJumpData& data) { data.chunkCounts[kFrameLanded] = 4; }, 40,
     "Landing resource remains invisible until all five chunks arrive"},
    {"second limb showing the first limb's chunk",
     [](RoofJumpData& data) { data.sprites[kFrameFirstLimb + 1].pieces[0].chunkIndex = 2; }, 45,
     "Detached limb references the shared landing chunk without its own upload"},
    {"plane stunned for 48 ticks", [](RoofJumpData& data) { data.kinds[kKindPlane].parameters[2] = 0x30; }, 65,
     "Plane's definition provides 64-tick stun"},
    {"score digit on another column", [](RoofJumpData& data) { data.hudColumns[1] = 2; }, 75,
     "HUD copies score through original column mapping"},
    {"first cloud drifting slower", [](RoofJumpData& data) { data.cloudSteps[0] = -31; }, 77,
     "Even frame advances first cloud"},
    // The replay of difficulty 0 runs 12000 camera and 200 picture checks from check 79 on.
    {"jump script without its marker", dropJumpMarker, 12280, "Original intro reaches jump"},
    // Four replays of 12203 checks and the five hand-off checks come first;
    // each input-only run counts four.
    {"no target on the hard level", hideTarget, 48904,
     "Roof input-only controller reaches success on every difficulty"},
};

class RoofJumpSelfCheckFault : public ::testing::TestWithParam<BrokenPackageCase> {};

TEST_P(RoofJumpSelfCheckFault, StopsAtTheCheckThatMeetsIt) {
    RoofJumpData data = syntheticRoofJump();
    GetParam().breakIt(data);
    const SuiteRun run = runSuiteInScratch(kRoofJumpSuiteTexts, [&] { return runRoofJumpSelfCheck(data); });
    EXPECT_EQ(run.result, SelfCheckResult::Failed);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), testing::failureLine(kRoofJumpSuiteTexts, GetParam().checks, GetParam().failure));
}

INSTANTIATE_TEST_SUITE_P(Mutations, RoofJumpSelfCheckFault, ::testing::ValuesIn(kBrokenPackages));

TEST(RoofJumpSelfCheck, AnExceptionFromTheRulesReportsTheCountSoFar) {
    RoofJumpData data = syntheticRoofJump();
    // The rope catch prepared for check 17 starts the player's swing root, which is gone.
    data.scriptRoots.resize(kRootPlayerSwing);
    const SuiteRun run = runSuiteInScratch(kRoofJumpSuiteTexts, [&] { return runRoofJumpSelfCheck(data); });
    EXPECT_EQ(run.result, SelfCheckResult::Failed);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), testing::failureLine(kRoofJumpSuiteTexts, 16, "vector"));
}

}  // namespace

void expectPassingReport(const std::vector<std::string>& lines) {
    ASSERT_EQ(lines.size(), 9u);
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        const std::string& replay = lines[static_cast<std::size_t>(difficulty)];
        const std::string& planned = lines[static_cast<std::size_t>(4 + difficulty)];
        // The whole line, field by field: every replay ends in a result with
        // no script fault, every planned run in a success (flags 03 or 07).
        const std::string d = std::to_string(difficulty);
        EXPECT_TRUE(std::regex_match(
            replay, std::regex("difficulty=" + d + " ticks=[0-9]+ result=[1-5] money=[0-9]+ animation_faults=0")))
            << replay;
        EXPECT_TRUE(
            std::regex_match(planned, std::regex("input-only success difficulty=" + d +
                                                 " ticks=[0-9]+ flags=0[37] money=[0-9]+ breaks_needed=-[0-9]+")))
            << planned;
    }
    EXPECT_EQ(lines.back(), testing::passLine(kRoofJumpSuiteTexts, 48912));
}

}  // namespace quorvel::roof_jump
