#include "selfcheck/suite_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "passing_reports.h"
#include "selfcheck/air_bumper_selfcheck.h"
#include "selfcheck/audio_selfcheck.h"
#include "selfcheck/bomb_factory_selfcheck.h"
#include "selfcheck/campaign_selfcheck.h"
#include "selfcheck/cruise_missile_selfcheck.h"
#include "selfcheck/frontend_selfcheck.h"
#include "selfcheck/playthrough_selfcheck.h"
#include "selfcheck/roof_jump_selfcheck.h"
#include "selfcheck/ski_slope_selfcheck.h"
#include "selfcheck/sprite_selfcheck.h"
#include "suite_lines.h"
#include "test_support.h"
#include "tools/synthetic/synthetic_packages.h"

namespace quorvel {

// Names a table entry in test output by its suite.
void PrintTo(const SuiteEntry& suite, std::ostream* out) { *out << suite.name; }

namespace {

using testing::ScratchDirectory;
using testing::WorkingDirectoryScope;

std::string lastLine(const std::string& text) {
    std::istringstream lines(text);
    std::string last;
    for (std::string line; std::getline(lines, line);) last = line;
    if (!last.empty() && last.back() == '\r') last.pop_back();
    return last;
}

// The suites whose report says more than its pass line, and what it says.
struct PassingReport {
    std::string_view suite;
    void (*expect)(const std::vector<std::string>& lines);
};

const PassingReport kPassingReports[] = {
    {"roof", roof_jump::expectPassingReport},        {"air", air_bumper::expectPassingReport},
    {"ski", ski_slope::expectPassingReport},         {"bomb", bomb_factory::expectPassingReport},
    {"cruise", cruise_missile::expectPassingReport},
};

class SuiteTableEntry : public ::testing::TestWithParam<SuiteEntry> {};

// The table is what run-selfcheck and self-check mode know of a suite: its
// texts must be the ones the suite writes its report with. This is the one
// run of each suite over the synthetic packages in the unit tests, so it
// also holds the report's lines to what the suite's own tests expect.
TEST_P(SuiteTableEntry, RunsOverTheWrittenPackagesAndEndsItsReportInTheTablePassLine) {
    const SuiteEntry& suite = GetParam();
    ScratchDirectory scratch;
    tools::writePackages(scratch.root / "data");
    WorkingDirectoryScope inScratch(scratch.root);
    // Only the packages it names as needed: a package it reads without naming it throws.
    const LoadedPackages packages = loadPackages(scratch.root / "data", suite.needs);
    ASSERT_EQ(suite.run(packages.view()), SelfCheckResult::Passed);
    ASSERT_TRUE(std::filesystem::exists(scratch.root / suite.texts.reportName))
        << "no report named " << suite.texts.reportName;
    const std::string report = testing::readFileText(scratch.root / suite.texts.reportName);
    const std::string last = lastLine(report);
    int count = -1;
    ASSERT_EQ(std::sscanf(last.c_str(), "PASS: %d", &count), 1) << last;
    EXPECT_EQ(last, testing::passLine(suite.texts, count));
    EXPECT_TRUE(report.ends_with(last + testing::kStoredNewline)) << "the pass line ends the report";
    for (const PassingReport& passing : kPassingReports) {
        if (passing.suite == suite.name) passing.expect(testing::reportLines(scratch.root / suite.texts.reportName));
    }
}

// The playthrough keeps no count and ends in a campaign's result line; its
// whole run has an entry of its own in the test list.
std::vector<SuiteEntry> countingSuites() {
    std::vector<SuiteEntry> suites;
    for (const SuiteEntry& suite : selfCheckSuites()) {
        if (suite.name != "playthrough") suites.push_back(suite);
    }
    return suites;
}

INSTANTIATE_TEST_SUITE_P(Suites, SuiteTableEntry, ::testing::ValuesIn(countingSuites()),
                         [](const ::testing::TestParamInfo<SuiteEntry>& suite) {
                             return std::string(suite.param.name);
                         });

TEST(SuiteTable, NamesEverySuiteAndReportOnce) {
    std::set<std::string_view> names;
    std::set<std::string_view> reports;
    for (const SuiteEntry& suite : selfCheckSuites()) {
        EXPECT_TRUE(names.insert(suite.name).second) << suite.name << " would hide a later suite of that name";
        EXPECT_TRUE(reports.insert(suite.texts.reportName).second)
            << suite.texts.reportName << " would be written by two suites";
    }
}

// The report texts are the system's own and stay as they are, byte for
// byte; every other test takes them from the suites' constants.
TEST(SuiteTexts, AreTheSystemsOwn) {
    struct Case {
        SuiteTexts texts;
        SuiteTexts expected;
    };
    for (const Case& c : {
             Case{roof_jump::kRoofJumpSuiteTexts,
                  {"self-test.txt", "FAIL after %d assertions: %s\n",
                   "PASS: %d assertions. These validate the native implementation, not complete equivalence to the "
                   "original.\n"}},
             Case{air_bumper::kAirBumperSuiteTexts,
                  {"air-test.txt", "FAIL after %d assertions: %s\n",
                   "PASS: %d assertions. Static rule checks and native replays; full original equivalence remains "
                   "unverified.\n"}},
             Case{ski_slope::kSkiSlopeSuiteTexts,
                  {"ski-test.txt", "FAIL after %d assertions: %s\n",
                   "PASS: %d assertions. Native rule/replay checks; original equivalence remains unverified.\n"}},
             Case{bomb_factory::kBombFactorySuiteTexts,
                  {"bomb-test.txt", "FAIL after %d assertions: %s\n",
                   "PASS: %d assertions. Native rule/replay checks; original equivalence remains unverified.\n"}},
             Case{cruise_missile::kCruiseMissileSuiteTexts,
                  {"cruise-test.txt", "FAIL after %d assertions: %s\n",
                   "PASS: %d assertions. Native rule/replay checks; original equivalence remains unverified.\n"}},
             Case{kCampaignSuiteTexts,
                  {"campaign-test.txt", "FAIL after %d assertions: %s\n",
                   "PASS: %d campaign rule assertions. UI integration is tested separately.\n"}},
             Case{kFrontEndSuiteTexts,
                  {"ui-test.txt", "FAIL after %d assertions: %s\n",
                   "PASS: %d UI flow/text assertions. Full original presentation timing remains pending.\n"}},
             Case{kAudioSuiteTexts,
                  {"audio-test.txt", "FAIL after %d audio assertions: %s\n",
                   "PASS: %d native audio assertions. All 14 songs and 26 effects traverse identified data; "
                   "waveform/reference equivalence remains unverified.\n"}},
             Case{kPlaythroughSuiteTexts,
                  {"playthrough-test.txt",
                   "FAIL scenario=%d wins=%d/%d failures=%d/%d endings=%d/%d savings=%d/%d phase=%d\n",
                   "PASS scenario=%d wins=%d/%d failures=%d/%d endings=%d/%d savings=%d/%d phase=%d\n"}},
             Case{kSpriteSuiteTexts,
                  {"sprite-test.txt", "FAIL after %d sprite assertions: %s\n",
                   "PASS: %d native sprite composition assertions. Global allocation phase and reference images "
                   "remain unverified.\n"}},
         }) {
        EXPECT_STREQ(c.texts.reportName, c.expected.reportName);
        EXPECT_STREQ(c.texts.failureFormat, c.expected.failureFormat) << c.expected.reportName;
        EXPECT_STREQ(c.texts.passFormat, c.expected.passFormat) << c.expected.reportName;
    }
}

}  // namespace
}  // namespace quorvel
