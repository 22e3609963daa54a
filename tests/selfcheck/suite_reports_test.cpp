#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "selfcheck/campaign_selfcheck.h"
#include "selfcheck/sprite_selfcheck.h"
#include "test_support.h"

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

TEST_P(PackagelessSuiteTest, ReturnsTwoWhenItsReportCannotBeOpened) {
    ScratchDirectory scratch;
    WorkingDirectoryScope inScratch(scratch.root);
    std::filesystem::create_directory(scratch.root / GetParam().report);
    EXPECT_EQ(GetParam().run(), SelfCheckResult::ReportNotOpened);
}

INSTANTIATE_TEST_SUITE_P(Suites, PackagelessSuiteTest, ::testing::ValuesIn(kPackagelessSuites),
                         [](const ::testing::TestParamInfo<PackagelessSuite>& suite) { return suite.param.name; });

}  // namespace
}  // namespace quorvel
