/*
 * Runs the sprite composition self-check in a scratch working directory, once with a writable
 * report whose whole text is compared, and once with a report that cannot be opened.
 */
#include "selfcheck/sprite_selfcheck.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace quorvel {
namespace {

using testing::ScratchDirectory;
using testing::WorkingDirectoryScope;

TEST(SpriteCompositionSelfCheck, PassesAllThirtyFourChecks) {
    ScratchDirectory scratch;
    WorkingDirectoryScope inScratch(scratch.root);
    EXPECT_EQ(runSpriteCompositionSelfCheck(), SelfCheckResult::Passed);
    EXPECT_EQ(testing::readFileText(scratch.root / "sprite-test.txt"),
              std::string("PASS: 34 native sprite composition assertions. Global allocation phase and reference "
                          "images remain unverified.") +
                  testing::kStoredNewline);
}

TEST(SpriteCompositionSelfCheck, ReturnsTwoWhenItsReportCannotBeOpened) {
    ScratchDirectory scratch;
    WorkingDirectoryScope inScratch(scratch.root);
    // A directory already holding the report's name makes opening it as a file fail.
    std::filesystem::create_directory(scratch.root / "sprite-test.txt");
    EXPECT_EQ(runSpriteCompositionSelfCheck(), SelfCheckResult::ReportNotOpened);
}

}  // namespace
}  // namespace quorvel
