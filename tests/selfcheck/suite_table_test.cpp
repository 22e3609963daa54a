#include "selfcheck/suite_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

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

// The pass line the table gives for `count` checks, without its newline.
std::string tablePassLine(const SuiteEntry& suite, int count) {
    std::array<char, 512> line{};
    std::snprintf(line.data(), line.size(), std::string(suite.passFormat).c_str(), count);
    std::string text = line.data();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

class SuiteTableEntry : public ::testing::TestWithParam<SuiteEntry> {};

// The table is what run-selfcheck and self-check mode know of a suite: its
// report must be the file the suite writes, its pass line the one it ends in.
TEST_P(SuiteTableEntry, RunsOverTheWrittenPackagesAndEndsItsReportInTheTablePassLine) {
    const SuiteEntry& suite = GetParam();
    ScratchDirectory scratch;
    tools::writePackages(scratch.root / "data");
    WorkingDirectoryScope inScratch(scratch.root);
    ASSERT_EQ(suite.run(scratch.root / "data"), SelfCheckResult::Passed);
    ASSERT_TRUE(std::filesystem::exists(scratch.root / suite.report)) << "no report named " << suite.report;
    const std::string report = testing::readFileText(scratch.root / suite.report);
    const std::string last = lastLine(report);
    int count = -1;
    ASSERT_EQ(std::sscanf(last.c_str(), "PASS: %d", &count), 1) << last;
    EXPECT_EQ(last, tablePassLine(suite, count));
    EXPECT_TRUE(report.ends_with(last + testing::kStoredNewline)) << "the pass line ends the report";
}

INSTANTIATE_TEST_SUITE_P(Suites, SuiteTableEntry,
                         ::testing::ValuesIn(selfCheckSuites().begin(), selfCheckSuites().end()),
                         [](const ::testing::TestParamInfo<SuiteEntry>& suite) {
                             return std::string(suite.param.name);
                         });

TEST(SuiteTable, NamesEverySuiteAndReportOnce) {
    std::set<std::string_view> names;
    std::set<std::string_view> reports;
    for (const SuiteEntry& suite : selfCheckSuites()) {
        EXPECT_TRUE(names.insert(suite.name).second) << suite.name << " would hide a later suite of that name";
        EXPECT_TRUE(reports.insert(suite.report).second) << suite.report << " would be written by two suites";
    }
}

}  // namespace
}  // namespace quorvel
