#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/roof_jump_fixture.h"
#include "selfcheck/air_bumper_selfcheck.h"
#include "selfcheck/bomb_factory_selfcheck.h"
#include "selfcheck/campaign_selfcheck.h"
#include "selfcheck/cruise_missile_selfcheck.h"
#include "selfcheck/frontend_selfcheck.h"
#include "selfcheck/roof_jump_selfcheck.h"
#include "selfcheck/ski_slope_selfcheck.h"
#include "selfcheck/sprite_selfcheck.h"
#include "stunts/air_bumper/air_bumper_fixture.h"
#include "stunts/bomb_factory/bomb_factory_fixture.h"
#include "stunts/cruise_missile/cruise_missile_fixture.h"
#include "stunts/ski_slope/ski_slope_fixture.h"
#include "suite_lines.h"
#include "test_support.h"
#include "tools/synthetic/ui_package.h"

namespace quorvel {
namespace {

using testing::ScratchDirectory;
using testing::WorkingDirectoryScope;

// The suites that build everything they check in memory and need no package.
struct PackagelessSuite {
    const char* name;
    SelfCheckResult (*run)();
    SuiteTexts texts;
    int checks;  // in a clean run
};

const PackagelessSuite kPackagelessSuites[] = {
    {"campaign", runCampaignSelfCheck, kCampaignSuiteTexts, 59},
    {"sprite", runSpriteCompositionSelfCheck, kSpriteSuiteTexts, 34},
};

class PackagelessSuiteTest : public ::testing::TestWithParam<PackagelessSuite> {};

TEST_P(PackagelessSuiteTest, PassesAndWritesOnlyItsPassLine) {
    ScratchDirectory scratch;
    WorkingDirectoryScope inScratch(scratch.root);
    EXPECT_EQ(GetParam().run(), SelfCheckResult::Passed);
    EXPECT_EQ(testing::readFileText(scratch.root / GetParam().texts.reportName),
              testing::passLine(GetParam().texts, GetParam().checks) + testing::kStoredNewline);
}

INSTANTIATE_TEST_SUITE_P(Suites, PackagelessSuiteTest, ::testing::ValuesIn(kPackagelessSuites),
                         [](const ::testing::TestParamInfo<PackagelessSuite>& suite) { return suite.param.name; });

// Every suite that follows the report convention, with its texts.
// The audio suite has its own case: it must not write its preview either.
struct ReportingSuite {
    const char* name;
    SuiteTexts texts;
    SelfCheckResult (*run)();
};

const ReportingSuite kReportingSuites[] = {
    {"roof", roof_jump::kRoofJumpSuiteTexts,
     [] { return roof_jump::runRoofJumpSelfCheck(testing::syntheticRoofJump()); }},
    {"air", air_bumper::kAirBumperSuiteTexts,
     [] { return air_bumper::runAirBumperSelfCheck(testing::syntheticAirBumper(), testing::syntheticFont()); }},
    {"ski", ski_slope::kSkiSlopeSuiteTexts,
     [] { return ski_slope::runSkiSlopeSelfCheck(testing::syntheticSkiSlope(), testing::syntheticRoofJump()); }},
    {"bomb", bomb_factory::kBombFactorySuiteTexts,
     [] {
         return bomb_factory::runBombFactorySelfCheck(testing::syntheticBombFactory(), testing::syntheticRoofJump());
     }},
    {"cruise", cruise_missile::kCruiseMissileSuiteTexts,
     [] {
         return cruise_missile::runCruiseMissileSelfCheck(testing::syntheticCruise(), testing::syntheticRoofJump());
     }},
    {"campaign", kCampaignSuiteTexts, runCampaignSelfCheck},
    {"ui", kFrontEndSuiteTexts, [] { return runFrontEndSelfCheck(tools::syntheticUiData()); }},
    {"sprite", kSpriteSuiteTexts, runSpriteCompositionSelfCheck},
};

class ReportingSuiteTest : public ::testing::TestWithParam<ReportingSuite> {};

TEST_P(ReportingSuiteTest, ReturnsTwoWhenItsReportCannotBeOpened) {
    ScratchDirectory scratch;
    WorkingDirectoryScope inScratch(scratch.root);
    std::filesystem::create_directory(scratch.root / GetParam().texts.reportName);
    EXPECT_EQ(GetParam().run(), SelfCheckResult::ReportNotOpened);
}

INSTANTIATE_TEST_SUITE_P(Suites, ReportingSuiteTest, ::testing::ValuesIn(kReportingSuites),
                         [](const ::testing::TestParamInfo<ReportingSuite>& suite) { return suite.param.name; });

}  // namespace
}  // namespace quorvel
