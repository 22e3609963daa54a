#include "host/selfcheck_mode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/host_test_support.h"
#include "selfcheck/audio_selfcheck.h"
#include "selfcheck/frontend_selfcheck.h"
#include "selfcheck/sprite_selfcheck.h"
#include "selfcheck/suite_lines.h"
#include "test_support.h"

namespace quorvel {
namespace {

using testing::ScratchDirectory;
using testing::syntheticLoadedPackages;
using testing::WorkingDirectoryScope;

std::string lastLine(const std::filesystem::path& report) {
    std::string text = testing::readFileText(report);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text.substr(text.find_last_of('\n') + 1);
}

constexpr SuiteTexts kFakeTexts{"fake-test.txt", "FAIL after %d assertions: %s\n", "PASS: %d\n"};

// Stand-ins that return one result each, without a report.
constexpr SuiteEntry kPasses{"passes", kFakeTexts, 0, [](const SuitePackages&) { return SelfCheckResult::Passed; }};
constexpr SuiteEntry kFails{"fails", kFakeTexts, 0, [](const SuitePackages&) { return SelfCheckResult::Failed; }};
constexpr SuiteEntry kNoReport{"no-report", kFakeTexts, 0,
                               [](const SuitePackages&) { return SelfCheckResult::ReportNotOpened; }};
// Lets an exception escape, as only the whole-game suite may.
constexpr SuiteEntry kThrows{"throws", kFakeTexts, 0,
                             [](const SuitePackages&) -> SelfCheckResult { throw std::runtime_error("escaped"); }};

struct ExitCodeCase {
    const char* name;
    std::vector<SuiteEntry> suites;
    int expected;
};

const ExitCodeCase kExitCodeCases[] = {
    {"NoSuites", {}, 0},
    {"AllPass", {kPasses, kPasses, kPasses}, 0},
    {"AFailureAfterPasses", {kPasses, kPasses, kFails}, 1},
    {"AFailureBeforeAMissingReport", {kPasses, kFails, kNoReport}, 1},
    {"AMissingReportBeforeAFailure", {kNoReport, kFails, kPasses}, 2},
};

void PrintTo(const ExitCodeCase& exitCase, std::ostream* out) { *out << exitCase.name; }

class SuiteRunExitCode : public ::testing::TestWithParam<ExitCodeCase> {};

// Every suite runs to its end whatever the earlier ones returned, and the
// first non-zero result is the exit code.
TEST_P(SuiteRunExitCode, IsTheFirstNonZeroResultAfterEverySuiteRan) {
    std::vector<std::string> finished;
    const int exitCode = runSuites(GetParam().suites, {}, [&](const SuiteEntry& suite, SelfCheckResult result) {
        finished.push_back(std::string(suite.name) + "=" + std::to_string(static_cast<int>(result)));
    });
    EXPECT_EQ(exitCode, GetParam().expected);
    std::vector<std::string> expected;
    for (const SuiteEntry& suite : GetParam().suites) {
        expected.push_back(std::string(suite.name) + "=" + std::to_string(static_cast<int>(suite.run({}))));
    }
    EXPECT_EQ(finished, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SuiteRunExitCode, ::testing::ValuesIn(kExitCodeCases), testing::caseName);

TEST(SelfCheckMode, AnEscapingExceptionPassesThroughAndTheLaterSuitesDoNotRun) {
    const std::vector<SuiteEntry> suites{kFails, kThrows, kPasses};
    std::vector<std::string_view> finished;
    EXPECT_EQ(testing::thrownText<std::runtime_error>([&] {
                  runSuites(suites, {},
                            [&](const SuiteEntry& suite, SelfCheckResult) { finished.push_back(suite.name); });
              }),
              "escaped");
    EXPECT_EQ(finished, std::vector<std::string_view>{"fails"});
}

// The front-end suite runs before the audio suite, so its failure is the
// exit code although the audio report cannot even be opened.
TEST(SelfCheckMode, AFailingFrontEndSuiteWinsOverAnAudioSuiteWithoutReport) {
    const ScratchDirectory scratch;
    const WorkingDirectoryScope inScratch(scratch.root);
    std::filesystem::create_directory(scratch.root / kAudioSuiteTexts.reportName);
    UiData ui = *syntheticLoadedPackages().ui;
    ui.fadePalettes.fill(0xE4);  // no fade reaches white any more
    SuitePackages packages;
    packages.ui = &ui;
    packages.audio = &*syntheticLoadedPackages().audio;

    std::vector<SuiteEntry> frontEndAndAudio;
    for (const SuiteEntry& suite : selfCheckSuites()) {
        if (suite.name == "ui" || suite.name == "audio") frontEndAndAudio.push_back(suite);
    }
    ASSERT_EQ(frontEndAndAudio.size(), 2U);
    ASSERT_EQ(frontEndAndAudio[0].name, "ui") << "the table runs the front-end suite first";

    EXPECT_EQ(runSuites(frontEndAndAudio, packages), 1);
    EXPECT_TRUE(lastLine(scratch.root / kFrontEndSuiteTexts.reportName).starts_with("FAIL after "));
    EXPECT_TRUE(std::filesystem::is_directory(scratch.root / kAudioSuiteTexts.reportName)) << "nothing was written";
}

// With every report but the sprite suite's blocked, the suites before and
// after it return at once: the mode still runs the sprite suite, which
// passes, goes on to the playthrough after it, and answers with the first
// suite's 2. (The passing run over the real suites is the
// selfcheck_mode_all_pass CTest entry.)
TEST(SelfCheckMode, RunsEverySuiteOfTheTableWhateverTheEarlierOnesReturned) {
    const ScratchDirectory scratch;
    const WorkingDirectoryScope inScratch(scratch.root);
    const std::span<const SuiteEntry> suites = selfCheckSuites();
    ASSERT_EQ(suites.back().name, "playthrough");
    ASSERT_EQ(suites[suites.size() - 2].name, "sprite") << "the suite that runs needs no package and runs quickly";
    for (const SuiteEntry& suite : suites) {
        if (suite.name != "sprite") std::filesystem::create_directory(scratch.root / suite.texts.reportName);
    }
    const HostObjects objects = createHostObjects(testing::syntheticPackages());
    EXPECT_EQ(runSelfCheckMode(suitePackagesOf(objects)), 2);
    EXPECT_TRUE(lastLine(scratch.root / kSpriteSuiteTexts.reportName).starts_with("PASS: "));
    EXPECT_TRUE(std::filesystem::is_directory(scratch.root / suites.back().texts.reportName))
        << "the playthrough wrote nothing";
}

}  // namespace
}  // namespace quorvel
