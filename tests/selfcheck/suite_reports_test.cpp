#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/roof_jump_fixture.h"
#include "selfcheck/campaign_selfcheck.h"
#include "selfcheck/cruise_missile_selfcheck.h"
#include "selfcheck/frontend_selfcheck.h"
#include "selfcheck/roof_jump_selfcheck.h"
#include "selfcheck/sprite_selfcheck.h"
#include "stunts/cruise_missile/cruise_missile_fixture.h"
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
    const char* report;
    const char* passLine;
};

const PackagelessSuite kPackagelessSuites[] = {
    {"campaign", runCampaignSelfCheck, "campaign-test.txt",
     "PASS: 59 campaign rule assertions. UI integration is tested separately."},
    {"sprite", runSpriteCompositionSelfCheck, "sprite-test.txt",
     "PASS: 34 native sprite composition assertions. Global allocation phase and reference images remain "
     "unverified."},
};

class PackagelessSuiteTest : public ::testing::TestWithParam<PackagelessSuite> {};

TEST_P(PackagelessSuiteTest, PassesAndWritesOnlyItsPassLine) {
    ScratchDirectory scratch;
    WorkingDirectoryScope inScratch(scratch.root);
    EXPECT_EQ(GetParam().run(), SelfCheckResult::Passed);
    EXPECT_EQ(testing::readFileText(scratch.root / GetParam().report),
              std::string(GetParam().passLine) + testing::kStoredNewline);
}

INSTANTIATE_TEST_SUITE_P(Suites, PackagelessSuiteTest, ::testing::ValuesIn(kPackagelessSuites),
                         [](const ::testing::TestParamInfo<PackagelessSuite>& suite) { return suite.param.name; });

// Every suite that follows the report convention, with its report's name.
// The audio suite has its own case: it must not write its preview either.
struct ReportingSuite {
    const char* name;
    const char* report;
    SelfCheckResult (*run)();
};

const ReportingSuite kReportingSuites[] = {
    {"roof", "self-test.txt", [] { return roof_jump::runRoofJumpSelfCheck(testing::syntheticRoofJump()); }},
    {"cruise", "cruise-test.txt",
     [] {
         return cruise_missile::runCruiseMissileSelfCheck(testing::syntheticCruise(), testing::syntheticRoofJump());
     }},
    {"campaign", "campaign-test.txt", runCampaignSelfCheck},
    {"ui", "ui-test.txt", [] { return runFrontEndSelfCheck(tools::syntheticUiData()); }},
    {"sprite", "sprite-test.txt", runSpriteCompositionSelfCheck},
};

class ReportingSuiteTest : public ::testing::TestWithParam<ReportingSuite> {};

TEST_P(ReportingSuiteTest, ReturnsTwoWhenItsReportCannotBeOpened) {
    ScratchDirectory scratch;
    WorkingDirectoryScope inScratch(scratch.root);
    std::filesystem::create_directory(scratch.root / GetParam().report);
    EXPECT_EQ(GetParam().run(), SelfCheckResult::ReportNotOpened);
}

INSTANTIATE_TEST_SUITE_P(Suites, ReportingSuiteTest, ::testing::ValuesIn(kReportingSuites),
                         [](const ::testing::TestParamInfo<ReportingSuite>& suite) { return suite.param.name; });

}  // namespace
}  // namespace quorvel
