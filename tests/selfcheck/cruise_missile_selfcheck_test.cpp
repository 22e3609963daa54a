#include "selfcheck/cruise_missile_selfcheck.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "stunts/cruise_missile/cruise_missile_fixture.h"
#include "test_support.h"

namespace quorvel::cruise_missile {
namespace {

using testing::readFileText;
using testing::ScratchDirectory;
using testing::syntheticCruise;
using testing::syntheticRoofJump;
using testing::WorkingDirectoryScope;

std::vector<std::string> reportLines(const std::filesystem::path& path) {
    std::istringstream text(readFileText(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TEST(CruiseMissileSelfCheck, PassesOverTheSyntheticPackageWithOneLinePerRun) {
    const ScratchDirectory scratch;
    const WorkingDirectoryScope inside(scratch.root);
    ASSERT_EQ(runCruiseMissileSelfCheck(syntheticCruise(), syntheticRoofJump()), SelfCheckResult::Passed);
    const std::vector<std::string> lines = reportLines(scratch.root / "cruise-test.txt");
    ASSERT_EQ(lines.size(), 17u);
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        const std::string d = std::to_string(difficulty);
        for (int pattern = 0; pattern < 3; ++pattern) {
            // Every replay ends in one of the four results.
            const std::string& replay = lines[static_cast<std::size_t>(3 * difficulty + pattern)];
            EXPECT_TRUE(std::regex_match(replay, std::regex("difficulty=" + d + " pattern=" + std::to_string(pattern) +
                                                            " ticks=[0-9]+ flags=(11|21|23|27) money=[0-9]+")))
                << replay;
        }
        const std::string& planned = lines[static_cast<std::size_t>(12 + difficulty)];
        EXPECT_TRUE(std::regex_match(planned, std::regex("input-only success difficulty=" + d +
                                                         " ticks=[0-9]+ flags=2[37] money=[0-9]+ seconds=[0-9]+")))
            << planned;
    }
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex("PASS: [0-9]+ assertions. Native rule/replay checks; "
                                                          "original equivalence remains unverified.")))
        << lines.back();
}

// One thing of the package broken on purpose, and the check that meets it.
struct BrokenPackageCase {
    const char* name;
    void (*breakIt)(CruiseMissileData&);
    const char* lastLine;
};

void PrintTo(const BrokenPackageCase& broken, std::ostream* out) { *out << broken.name; }

// The target animation's hand-over to state 18 turned into a plain end, so it loops.
void loopTargetAnimation(CruiseMissileData& data) {
    for (auto index = static_cast<std::size_t>(data.scriptRoots[kRootOnTarget]); index < data.script.size(); ++index) {
        AnimationCommand& command = data.script[index];
        if (command.type == kCommandState && command.a == kStateOnTargetDecided) {
            command = AnimationCommand{kCommandEnd, 0, 0, 0, 0};
            return;
        }
    }
    FAIL() << "the target animation never hands over";
}

// The first command of the smoke's script continues at index 0.
void breakSmokeScript(CruiseMissileData& data) {
    data.script[static_cast<std::size_t>(data.scriptRoots[kRootLoopA])].next = 0;
}

void hideTarget(CruiseMissileData& data) {
    for (Placement& placement : data.levels[2].placements) {
        if (placement.kind == kKindTarget) placement.kind = kKindBonusActor;
    }
}

const BrokenPackageCase kBrokenPackages[] = {
    {"missile launched slower", [](CruiseMissileData& data) { data.kinds[kKindMissile].parameters[2] = 0xE9; },
     "FAIL after 2 assertions: Original upward heading and launch velocity"},
    {"easy level of 59 seconds", [](CruiseMissileData& data) { data.levels[0].seconds = 59; },
     "FAIL after 5 assertions: Ignition ends without consuming gameplay timer"},
    {"a weaker upward thrust", [](CruiseMissileData& data) { data.headings[kHeadingUp].dy = -1; },
     "FAIL after 6 assertions: Upward thrust adds the original heading vector"},
    {"kind 63 an obstacle", [](CruiseMissileData& data) { data.kinds[kKindSpring].collisionClass = 28; },
     "FAIL after 10 assertions: Spring awards fifty and changes its collision during compression"},
    {"target animation never ends", loopTargetAnimation,
     "FAIL after 15 assertions: Target animation finishes with original success result"},
    {"kind 65 without a class", [](CruiseMissileData& data) { data.kinds[kKindBonusActor].collisionClass = 255; },
     "FAIL after 16 assertions: Bonus actor awards an extra life"},
    // The first ignition puff appears on update 128 of the first replay and
    // faults on update 129: two checks an update before, three on update 128.
    {"smoke script falling off its table", breakSmokeScript,
     "FAIL after 274 assertions: Cruise replay animation graph valid"},
    // Sixteen rule checks, the replays' 323076 and two input-only runs of three come first.
    {"no target on the hard level", hideTarget,
     "FAIL after 323099 assertions: Input-only Cruise planner reaches target on all difficulties"},
};

class CruiseMissileSelfCheckFault : public ::testing::TestWithParam<BrokenPackageCase> {};

TEST_P(CruiseMissileSelfCheckFault, StopsAtTheCheckThatMeetsIt) {
    const ScratchDirectory scratch;
    const WorkingDirectoryScope inside(scratch.root);
    CruiseMissileData data = syntheticCruise();
    GetParam().breakIt(data);
    EXPECT_EQ(runCruiseMissileSelfCheck(data, syntheticRoofJump()), SelfCheckResult::Failed);
    EXPECT_EQ(reportLines(scratch.root / "cruise-test.txt").back(), GetParam().lastLine);
}

INSTANTIATE_TEST_SUITE_P(Mutations, CruiseMissileSelfCheckFault, ::testing::ValuesIn(kBrokenPackages));

TEST(CruiseMissileSelfCheck, AnExceptionFromTheRulesReportsTheCountSoFar) {
    const ScratchDirectory scratch;
    const WorkingDirectoryScope inside(scratch.root);
    CruiseMissileData data = syntheticCruise();
    // The spring touched for check 10 starts root 7, which is gone.
    data.scriptRoots.resize(kRootSpringSprung);
    EXPECT_EQ(runCruiseMissileSelfCheck(data, syntheticRoofJump()), SelfCheckResult::Failed);
    EXPECT_EQ(reportLines(scratch.root / "cruise-test.txt").back(), "FAIL after 9 assertions: vector");
}

}  // namespace
}  // namespace quorvel::cruise_missile
