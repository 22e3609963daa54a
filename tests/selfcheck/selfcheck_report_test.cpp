/*
 * Checks the runner that counts a suite's checks and writes its report. Each test passes a small
 * lambda to runSelfCheckSuite inside a scratch directory, then compares the returned result and,
 * where a report could be opened, the whole file.
 */
#include "selfcheck/selfcheck_report.h"

#include <gtest/gtest.h>

#include "foundation/checked_access.h"
#include "test_support.h"

namespace quorvel {
namespace {

using testing::kStoredNewline;
using testing::readFileText;
using testing::ScratchDirectory;
using testing::WorkingDirectoryScope;

constexpr SuiteTexts kTexts{
    .reportName = "report.txt",
    .failureFormat = "FAIL after %d assertions: %s\n",
    .passFormat = "PASS: %d checks.\n",
};

// Lets expectations be written with plain line feeds although the file may hold another line
// ending.
std::string stored(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '\n' ? std::string(kStoredNewline) : std::string(1, c);
    return out;
}

class SelfCheckSuite : public ::testing::Test {
protected:
    // Declared before inScratch, which needs its root; destruction runs in reverse, so the
    // working-directory scope ends first.
    ScratchDirectory scratch;
    WorkingDirectoryScope inScratch{scratch.root};

    std::string report() const { return readFileText(scratch.root / kTexts.reportName); }
};

TEST_F(SelfCheckSuite, AFailedCheckEndsTheSuiteWithItsOwnNumber) {
    for (const int failing : {1, 10}) {
        int evaluated = 0;
        const SelfCheckResult result = runSelfCheckSuite(kTexts, [&](auto& r) {
            for (int i = 1; i <= 12; ++i) {
                ++evaluated;
                r.check(i != failing, i == 1 ? "first" : "tenth");
            }
        });
        // The second round also expects a single line, so each run has to start its report afresh.
        EXPECT_EQ(result, SelfCheckResult::Failed);
        EXPECT_EQ(evaluated, failing) << "no check after the failure runs";
        EXPECT_EQ(report(), stored("FAIL after " + std::to_string(failing) +
                                   " assertions: " + (failing == 1 ? "first" : "tenth") + "\n"));
    }
}

TEST_F(SelfCheckSuite, AnExceptionFromTheCodeUnderTestCarriesTheCountSoFar) {
    const SelfCheckResult result = runSelfCheckSuite(kTexts, [](auto& r) {
        for (int i = 0; i < 4; ++i) r.check(true, "fine");
        std::array<int, 2> values{};
        // Index 2 is past the end of two elements. The throw is no check of its own, so the count
        // stays 4, whereas a failed check counts itself.
        static_cast<void>(checkedAt(values, 2));
    });
    EXPECT_EQ(result, SelfCheckResult::Failed);
    EXPECT_EQ(report(), stored("FAIL after 4 assertions: array::at\n"));
}

TEST_F(SelfCheckSuite, APassingSuiteWritesItsLinesThenOnePassLine) {
    const SelfCheckResult result = runSelfCheckSuite(kTexts, [](auto& r) {
        r.check(true, "one");
        r.line("replay %d: %s\n", 1, "ok");
        r.check(true, "two");
    });
    EXPECT_EQ(result, SelfCheckResult::Passed);
    EXPECT_EQ(report(), stored("replay 1: ok\nPASS: 2 checks.\n"));
}

TEST_F(SelfCheckSuite, AnUnopenableReportRunsNothing) {
    // A directory of the same name keeps the report from being opened as a file.
    std::filesystem::create_directory(scratch.root / kTexts.reportName);
    bool ran = false;
    EXPECT_EQ(runSelfCheckSuite(kTexts, [&](auto&) { ran = true; }), SelfCheckResult::ReportNotOpened);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace quorvel
