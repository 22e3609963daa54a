/*
 * Runs the campaign self-check with a scratch directory as working directory, because the report
 * is written there under a relative name. One test pins the result and the report's exact text,
 * the other the result when the report cannot be opened.
 */
#include "selfcheck/campaign_selfcheck.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace quorvel {
namespace {

using testing::ScratchDirectory;
using testing::WorkingDirectoryScope;

TEST(CampaignSelfCheck, PassesAllFiftyNineChecks) {
    ScratchDirectory scratch;
    WorkingDirectoryScope inScratch(scratch.root);
    EXPECT_EQ(runCampaignSelfCheck(), SelfCheckResult::Passed);
    EXPECT_EQ(testing::readFileText(scratch.root / "campaign-test.txt"),
              std::string("PASS: 59 campaign rule assertions. UI integration is tested separately.") +
                  testing::kStoredNewline);
}

TEST(CampaignSelfCheck, ReturnsTwoWhenItsReportCannotBeOpened) {
    ScratchDirectory scratch;
    WorkingDirectoryScope inScratch(scratch.root);
    // A directory that already bears the report's name keeps it from being opened as a file.
    std::filesystem::create_directory(scratch.root / "campaign-test.txt");
    EXPECT_EQ(runCampaignSelfCheck(), SelfCheckResult::ReportNotOpened);
}

}  // namespace
}  // namespace quorvel
