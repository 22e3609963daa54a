/*
 * Checks how a command line turns into a run plan, and the small helpers for the exit code and the
 * executable's directory. One table of command lines pins the mode runPlanFor picks; a second pins
 * what the plan for each argument opens, how long it runs and which reports it names. The helpers
 * are called directly with literal results and paths.
 */
#include "host/host_mode.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_support.h"

namespace quorvel {
namespace {

using testing::thrownText;

// The name becomes part of the test's own name, so it must be unique in the table and, by
// GoogleTest's rule, hold only letters, digits and underscores.
struct ArgumentCase {
    const char* name;
    std::vector<std::wstring> arguments;  // the program first
    HostMode expected;
};

// Matching is exact: another letter case, a trailing space, a missing letter or a single dash
// falls back to the interactive run instead of failing. An empty list must be accepted too, so
// even the program's own name cannot be taken for granted.
const ArgumentCase kArgumentCases[] = {
    {"NoArgument", {L"quorvel.exe"}, HostMode::kInteractive},
    {"NothingAtAll", {}, HostMode::kInteractive},
    {"SelfTest", {L"quorvel.exe", L"--self-test"}, HostMode::kSelfCheck},
    {"Capture", {L"quorvel.exe", L"--capture"}, HostMode::kCapture},
    {"SmokeTest", {L"quorvel.exe", L"--smoke-test"}, HostMode::kSmokeTest},
    {"AudioSmokeTest", {L"quorvel.exe", L"--audio-smoke-test"}, HostMode::kAudioSmokeTest},
    {"UiSmokeTest", {L"quorvel.exe", L"--ui-smoke-test"}, HostMode::kUiSmokeTest},
    {"UiNoAudioTest", {L"quorvel.exe", L"--ui-no-audio-test"}, HostMode::kUiNoAudioTest},
    {"ControllerSmokeTest", {L"quorvel.exe", L"--controller-smoke-test"}, HostMode::kControllerSmokeTest},
    {"OtherLetterCase", {L"quorvel.exe", L"--Self-Test"}, HostMode::kInteractive},
    {"ExtraCharacter", {L"quorvel.exe", L"--capture "}, HostMode::kInteractive},
    {"MissingCharacter", {L"quorvel.exe", L"--captur"}, HostMode::kInteractive},
    {"SingleDash", {L"quorvel.exe", L"-capture"}, HostMode::kInteractive},
    {"EmptyArgument", {L"quorvel.exe", L""}, HostMode::kInteractive},
    {"SecondArgumentIgnored", {L"quorvel.exe", L"--capture", L"--self-test"}, HostMode::kCapture},
    {"OnlyTheFirstCounts", {L"quorvel.exe", L"play", L"--self-test"}, HostMode::kInteractive},
};

// Test names come from the table; print the case by its name too.
void PrintTo(const ArgumentCase& c, std::ostream* out) { *out << c.name; }

class ArgumentTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(ArgumentTest, ChoosesTheRunByTheFirstArgumentAlone) {
    EXPECT_EQ(runPlanFor(GetParam().arguments).mode, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(HostMode, ArgumentTest, ::testing::ValuesIn(kArgumentCases),
                         [](const ::testing::TestParamInfo<ArgumentCase>& c) { return c.param.name; });

// What each run opens, how long it runs and what it reports.
struct PlanCase {
    // The empty text of the first row is passed as a real second argument that matches no switch,
    // so it yields the interactive plan.
    const wchar_t* argument;
    WindowShow window;
    // Empty where the plan names no sound device; an empty optional equals no identifier, so such
    // a row fails if the plan carries one.
    std::optional<std::uint32_t> soundDevice;
    std::int32_t tickLimit;
    RunScript script;
    std::string scriptReport;
    std::string soundReport;
};

TEST(RunPlan, EachModeOpensRunsAndReportsWhatItsRowSays) {
    const PlanCase cases[] = {
        {L"", WindowShow::kShown, 0xFFFFFFFFu, 0, RunScript::kNone, "", ""},
        {L"--self-test", WindowShow::kNone, std::nullopt, 0, RunScript::kNone, "", ""},
        {L"--capture", WindowShow::kNone, std::nullopt, 0, RunScript::kNone, "", ""},
        {L"--smoke-test", WindowShow::kHidden, 0xFFFFFFFFu, 10, RunScript::kNone, "", "audio-output.txt"},
        {L"--audio-smoke-test", WindowShow::kHidden, 0xFFFFFFFFu, 300, RunScript::kNone, "", "audio-output.txt"},
        {L"--ui-smoke-test", WindowShow::kHidden, 0xFFFFFFFFu, 1040, RunScript::kKeyboard, "ui-window-test.txt",
         "audio-output.txt"},
        {L"--ui-no-audio-test", WindowShow::kHidden, 0xFFFFFFFEu, 1040, RunScript::kKeyboard,
         "ui-window-no-audio-test.txt", "audio-output-no-device.txt"},
        {L"--controller-smoke-test", WindowShow::kHidden, 0xFFFFFFFFu, 1040, RunScript::kController,
         "ui-controller-test.txt", "audio-output.txt"},
    };
    for (const PlanCase& expected : cases) {
        const std::vector<std::wstring> arguments{L"quorvel.exe", expected.argument};
        const RunPlan& plan = runPlanFor(arguments);
        SCOPED_TRACE(std::string(plan.scriptReport) + "/" + std::string(plan.soundReport));
        EXPECT_EQ(plan.window, expected.window);
        EXPECT_EQ(plan.soundDevice, expected.soundDevice);
        EXPECT_EQ(plan.tickLimit, expected.tickLimit);
        EXPECT_EQ(plan.script, expected.script);
        EXPECT_EQ(plan.scriptReport, expected.scriptReport);
        EXPECT_EQ(plan.soundReport, expected.soundReport);
    }
}

TEST(SelfCheckExitCode, IsTheFirstNonZeroResultInRunningOrder) {
    struct Case {
        std::vector<int> results;
        int expected;
    };
    // Order decides, not size: {0, 2, 1} gives 2 because the 2 comes first, and {1, 1, 2, 1} gives
    // 1 although a 2 follows. No results at all count as success.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {{}, 0},
        {{0, 0, 0, 0, 0, 0, 1, 2, 0, 0}, 1},  // a failed check before a report that could not be opened
        {{0, 2, 1}, 2},
        {{1, 1, 2, 1}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(selfCheckExitCode(c.results), c.expected);
}

TEST(ExecutableDirectory, KeepsThePathUpToAndIncludingItsLastSeparator) {
    struct Case {
        std::wstring modulePath;
        std::wstring expected;
    };
    // Either slash counts, and the later one wins in a mixed path. A drive colon is no separator,
    // so C:quorvel.exe has an empty directory, while a lone leading backslash is kept as the
    // directory.
    const Case cases[] = {
        {L"C:\\Games\\Quorvel\\quorvel.exe", L"C:\\Games\\Quorvel\\"},
        {L"C:/Games/Quorvel/quorvel.exe", L"C:/Games/Quorvel/"},
        {L"C:\\Games/Quorvel\\quorvel.exe", L"C:\\Games/Quorvel\\"},
        {L"C:\\Games\\Quorvel/quorvel.exe", L"C:\\Games\\Quorvel/"},
        {L"\\\\server\\share\\quorvel.exe", L"\\\\server\\share\\"},
        {L"quorvel.exe", L""},
        {L"C:quorvel.exe", L""},
        {L"\\quorvel.exe", L"\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(executableDirectory(c.modulePath), c.expected);
}

TEST(ExecutableDirectory, RefusesAnEmptyPathAndOneThatFillsTheBuffer) {
    // Three characters of drive prefix and two of ending make the 5, so the whole is one short of
    // kModulePathCapacity: the longest path still accepted.
    const std::wstring longest = L"C:\\" + std::wstring(kModulePathCapacity - 1 - 5, L'q') + L"\\x";
    ASSERT_EQ(longest.size(), kModulePathCapacity - 1);
    EXPECT_EQ(executableDirectory(longest), longest.substr(0, longest.size() - 1));

    // One more character makes the length equal the capacity, which must already be refused; an
    // empty path gets the same message.
    const std::wstring full = longest + L"y";
    for (const std::wstring& path : {std::wstring(), full, full + L"z"}) {
        EXPECT_EQ(thrownText<std::runtime_error>([&] { (void)executableDirectory(path); }),
                  "Executable path is too long.");
    }
}

TEST(ExecutableDirectory, FilesBesideItAreTheDirectoryFollowedByTheName) {
    // The directory brings its own trailing separator, as executableDirectory returns it; an empty
    // directory leaves the bare name.
    EXPECT_EQ(besideExecutable(L"run/", "ui.dat"), std::filesystem::path(L"run/ui.dat"));
    EXPECT_EQ(besideExecutable(L"", "audio-output.txt"), std::filesystem::path("audio-output.txt"));
}

}  // namespace
}  // namespace quorvel
