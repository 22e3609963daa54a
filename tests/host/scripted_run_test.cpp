/*
 * Plays the automated window runs tick by tick against a fake window and a logging sound device,
 * then compares the report files they leave. AutomatedRun ties the parts together: it begins the
 * windowed run on the device, begins the script with the news whether that device opened, and lets
 * runAutomatedTicks drive FakeWindow to the end. Reports go to a scratch folder and are read back
 * line by line. Some tests build parts of that chain by hand, to block a report file, to claim
 * that a device opened, or to watch single check lines and ticks.
 */
#include "host/scripted_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "host/host_test_support.h"
#include "host/window_layout.h"
#include "host/window_paint.h"

namespace quorvel {
namespace {

using testing::kStoredNewline;

// The window without a platform: messages go straight to the host's key and
// focus handling, as the window procedure hands them on, and the client area
// is the outer size, kept at the minimum, less the frame.
struct FakeWindow {
    // Held by reference, so the host has to outlive the window.
    Host& host;
    int frameWidth = 16;   // borders left and right
    int frameHeight = 39;  // caption and borders
    bool destroyed = false;
    int paints = 0;
    WindowPaint paint;

    explicit FakeWindow(Host& target) : host(target) {}

    void sendKeyDown(std::uint32_t key) { handleKeyDown(host, key, false); }
    void sendKeyUp(std::uint32_t key) { handleKeyUp(host.state, key); }
    void sendFocusLost() { handleFocusLost(host); }
    void sendFocusGained() { handleFocusGained(host.state); }
    // The minimum applies before the frame is taken off, and a frame larger than the outer size
    // gives 0 instead of a negative length. With frameHeight equal to kMinimumWindowHeight, a
    // height at or below the minimum leaves max(0, minimum - minimum) = 0 rows.
    ClientArea resize(int width, int height) {
        return {std::max(0, std::max(width, kMinimumWindowWidth) - frameWidth),
                std::max(0, std::max(height, kMinimumWindowHeight) - frameHeight)};
    }
    void paintNow() {
        paintWindowPicture(host, paint);
        ++paints;
    }
    // Only records the request. The object stays usable, so a test can still read its flag and
    // paint count after the run.
    void destroy() { destroyed = true; }
};
// Stops the build here, with a short message, when the fake no longer offers what the scripted run
// requires of a window.
static_assert(ScriptWindow<FakeWindow>);

// The order matters, since the tests compare whole lists. The last line is the verdict on the run
// and turns to FAIL when a check above it failed.
const std::vector<std::string> kKeyboardReport{
    "PASS: Windows loop completes boot and title opening",
    "PASS: Enter starts campaign instructions",
    "PASS: Enter reaches native Roof gameplay",
    "PASS: Enter pauses gameplay",
    "PASS: Pause freezes player and audio sequencer",
    "PASS: Enter resumes gameplay and audio",
    "PASS: F6 abandons campaign and returns to title",
    "PASS: Development selection starts native Air through Windows keys",
    "PASS: Escape pauses development gameplay",
    "PASS: Escape resumes development gameplay",
    "PASS: Focus loss pauses and releases held keys",
    "PASS: Small window retains a usable drawing area",
    "PASS: Return from development mode restores campaign title",
    "PASS: Windows input starts native Ski",
    "PASS: Windows input starts native Bomb",
    "PASS: Windows input starts native Cruise",
    "PASS: automated Windows messages; not a human visual acceptance test",
};

// Keeps the order of the keyboard report with controller checks in between. It is not simply a
// longer version of that list: the first pause comes from controller Start, so the line about
// Enter pausing gameplay is absent.
const std::vector<std::string> kControllerReport{
    "PASS: Windows loop completes boot and title opening",
    "PASS: Controller Start leaves title",
    "PASS: Enter starts campaign instructions",
    "PASS: Enter reaches native Roof gameplay",
    "PASS: Controller Start pauses once",
    "PASS: Pause freezes player and audio sequencer",
    "PASS: Enter resumes gameplay and audio",
    "PASS: Controller action and movement reach Windows input",
    "PASS: F6 abandons campaign and returns to title",
    "PASS: Development selection starts native Air through Windows keys",
    "PASS: Disconnect pauses gameplay and releases input",
    "PASS: Held Start on reconnect cannot resume",
    "PASS: Fresh Start after reconnect resumes",
    "PASS: Held Start does not toggle repeatedly",
    "PASS: Escape pauses development gameplay",
    "PASS: Escape resumes development gameplay",
    "PASS: Focus loss pauses and releases held keys",
    "PASS: Focus regain ignores held controller Start",
    "PASS: Small window retains a usable drawing area",
    "PASS: Return from development mode restores campaign title",
    "PASS: Controller Back opens options",
    "PASS: Windows input starts native Ski",
    "PASS: Windows input starts native Bomb",
    "PASS: Windows input starts native Cruise",
    "PASS: automated Windows messages; not a human visual acceptance test",
};

// Splits a report at its stored newline and returns the lines without it. An empty file gives an
// empty list and passes the check at the end.
std::vector<std::string> reportLines(const std::filesystem::path& path) {
    const std::string text = testing::readFileText(path);
    std::vector<std::string> lines;
    const std::string newline = kStoredNewline;
    std::size_t from = 0;
    // With a one-character newline, "ab", newline, "cd", newline has size 6: the ends are found at
    // 2 and 5, and from moves to 3 and then to 6. Stepping by newline.size() keeps this right for
    // a longer newline too.
    for (std::size_t end = text.find(newline); end != std::string::npos; end = text.find(newline, from)) {
        lines.push_back(text.substr(from, end - from));
        from = end + newline.size();
    }
    // Text after the last newline is not added to the list; it shows up only here, as from
    // stopping short of the size. The check is not fatal, so the lines found are still returned.
    EXPECT_EQ(from, text.size()) << "every line ends with a line feed";
    return lines;
}

// The arguments live in a static vector, so they still exist after the return, but the next call
// replaces them. Callers should not count on the arguments of an earlier call.
const RunPlan& planFor(const wchar_t* option) {
    static std::vector<std::wstring> arguments;
    arguments = {L"quorvel.exe", option};
    return runPlanFor(arguments);
}

// One automated run over the synthetic packages, tick by tick, as the
// windowed run begins and ends it.
struct AutomatedRun {
    testing::ScratchDirectory scratch;
    // Members are built from top to bottom: host is made from objects and window from host, so
    // these declarations have to keep their order.
    HostObjects objects = createHostObjects(testing::syntheticPackages());
    Host host{objects};
    testing::LoggingWaveDevice device;
    FakeWindow window{host};
    int exitCode = -1;
    std::int32_t ticks = 0;

    // Plays the complete run inside the constructor. The frame height is set first because the
    // script's resize depends on it.
    explicit AutomatedRun(const RunPlan& plan, int frameHeight = 39) {
        window.frameHeight = frameHeight;
        beginWindowedRun(host, device, plan.soundDevice.value());
        // Comes after beginWindowedRun, since whether the device opened is known only then. The
        // no-audio run needs false here to pass its first check.
        ScriptedRun run = beginAutomatedRun(plan, scratch.root, host.output.deviceOpen != 0);
        exitCode = runAutomatedTicks(host, run, window, device, scratch.root);
        // The ScriptedRun is local and gone when the constructor ends, so its tick count is copied
        // out. Reports are read through report() only after that point.
        ticks = run.tickNumber;
    }
    std::vector<std::string> report(std::string_view name) const { return reportLines(scratch.root / name); }
};

struct ScriptedCase {
    std::string name;
    const wchar_t* option;
    std::vector<std::string> report;
    std::string soundReport;
    std::string soundLine;

    // GoogleTest finds this through the argument's type and prints the case name instead of the
    // object's bytes.
    friend void PrintTo(const ScriptedCase& c, std::ostream* out) { *out << c.name; }
};

class ScriptedRuns : public ::testing::TestWithParam<ScriptedCase> {};

// Puts one line in front of a copy of the list. For the no-audio case this makes 18 expected lines
// from the 17 of the keyboard report.
std::vector<std::string> withFirst(std::string first, const std::vector<std::string>& rest) {
    std::vector<std::string> lines{std::move(first)};
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

// The keyboard and controller cases expect the same sound report name. They do not collide,
// because every AutomatedRun has a scratch folder of its own.
INSTANTIATE_TEST_SUITE_P(
    AllThree, ScriptedRuns,
    ::testing::Values(ScriptedCase{"keyboard", L"--ui-smoke-test", kKeyboardReport, "audio-output.txt",
                                   "Windows output device: available; dropped buffers: 0"},
                      ScriptedCase{"no_audio", L"--ui-no-audio-test",
                                   withFirst("PASS: Invalid device identifier exercises the audio-open failure path",
                                             kKeyboardReport),
                                   "audio-output-no-device.txt",
                                   "Windows output device: unavailable; dropped buffers: 0"},
                      ScriptedCase{"controller", L"--controller-smoke-test", kControllerReport, "audio-output.txt",
                                   "Windows output device: available; dropped buffers: 0"}),
    testing::caseName);

TEST_P(ScriptedRuns, PassEveryCheckOnTheSyntheticPackages) {
    const ScriptedCase& c = GetParam();
    const RunPlan& plan = planFor(c.option);
    AutomatedRun run(plan);
    EXPECT_EQ(run.report(plan.scriptReport), c.report);
    EXPECT_EQ(run.report(c.soundReport), std::vector<std::string>{c.soundLine});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.ticks, 1040);
    EXPECT_TRUE(run.window.destroyed);
    EXPECT_EQ(run.window.paints, 2);
    const bool silent = plan.mode == HostMode::kUiNoAudioTest;
    // A run with sound writes one buffer per tick, while the no-audio run must not write at all.
    EXPECT_EQ(run.device.writes, silent ? 0u : 1040u);
    // all_of is true for an empty list, so the silent run passes here too; the count of writes
    // above is what proves its silence.
    EXPECT_TRUE(std::all_of(run.device.lengths.begin(), run.device.lengths.end(),
                            [](std::uint32_t bytes) { return bytes == 3212 || bytes == 3216; }));
}

TEST(ScriptedRun, AFailedCheckIsReportedAndTheRunGoesOnToFail) {
    const RunPlan& plan = planFor(L"--ui-smoke-test");
    // A frame taller than the smallest window leaves it no drawing area.
    const AutomatedRun run(plan, kMinimumWindowHeight);
    std::vector<std::string> expected = kKeyboardReport;
    const auto small = std::find(expected.begin(), expected.end(), "PASS: Small window retains a usable drawing area");
    // Guards the write through the iterator below, should the check's text ever change in the
    // list.
    ASSERT_NE(small, expected.end());
    *small = "FAIL: Small window retains a usable drawing area";
    // One failed check also turns the closing verdict and the exit code, yet every later check
    // still runs and passes.
    expected.back() = "FAIL: automated Windows messages; not a human visual acceptance test";
    EXPECT_EQ(run.report(plan.scriptReport), expected);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.ticks, 1040);
}

TEST(ScriptedRun, WithoutItsReportARunPlaysOnAndFails) {
    const RunPlan& plan = planFor(L"--ui-smoke-test");
    testing::ScratchDirectory scratch;
    // A directory of the same name keeps the report from being opened for writing.
    std::filesystem::create_directory(scratch.root / plan.scriptReport);  // a folder where the file would go
    HostObjects objects = createHostObjects(testing::syntheticPackages());
    Host host{objects};
    testing::LoggingWaveDevice device;
    FakeWindow window{host};
    beginWindowedRun(host, device, plan.soundDevice.value());
    ScriptedRun run = beginAutomatedRun(plan, scratch.root, true);
    EXPECT_EQ(runAutomatedTicks(host, run, window, device, scratch.root), 1);
    EXPECT_EQ(run.tickNumber, 1040);
    // The sound report is a separate file and is still written when the script report could not be
    // opened.
    EXPECT_EQ(reportLines(scratch.root / plan.soundReport),
              std::vector<std::string>{"Windows output device: available; dropped buffers: 0"});
}

TEST(ScriptedRun, TheNoAudioRunFailsWhenItsDeviceOpens) {
    const RunPlan& plan = planFor(L"--ui-no-audio-test");
    testing::ScratchDirectory scratch;
    // Claims that the device opened, which this plan counts as a failure. The check is written
    // while the run begins, so neither a window nor a tick is needed.
    ScriptedRun run = beginAutomatedRun(plan, scratch.root, true);
    EXPECT_EQ(run.failed, 1);
    run.report.reset();
    EXPECT_EQ(reportLines(scratch.root / plan.scriptReport),
              std::vector<std::string>{"FAIL: Invalid device identifier exercises the audio-open failure path"});
}

// Each check line is in the file as soon as it is written, so the lines of
// a run that an error ends later stay readable.
TEST(ScriptedRun, EachCheckLineReachesTheFileAtOnce) {
    const RunPlan& plan = planFor(L"--ui-smoke-test");
    testing::ScratchDirectory scratch;
    // The run stays alive while the file is read below, so a line still waiting in a buffer would
    // be missed and fail the comparison.
    ScriptedRun run = beginAutomatedRun(plan, scratch.root, true);
    writeCheck(run, true, "first");
    EXPECT_EQ(reportLines(scratch.root / plan.scriptReport), std::vector<std::string>{"PASS: first"});
    writeCheck(run, false, "second");
    EXPECT_EQ(reportLines(scratch.root / plan.scriptReport), (std::vector<std::string>{"PASS: first", "FAIL: second"}));
    EXPECT_EQ(run.failed, 1);
}

// The limit-th tick, and no earlier one, closes the window at its end.
TEST(AutomatedRun, TheLastTickDestroysTheWindow) {
    HostObjects objects = createHostObjects(testing::syntheticPackages());
    Host host{objects};
    FakeWindow window{host};
    ScriptedRun run;
    // The plan is set by hand and beginAutomatedRun is not called, so only the tick counting is at
    // work here.
    run.plan = &planFor(L"--smoke-test");
    for (int tick = 0; tick < 10; ++tick) {
        // Checked before each count, for ticks 0 to 9, so the window has to survive nine calls and
        // be closed by the tenth.
        EXPECT_FALSE(window.destroyed) << "before tick " << tick;
        countAutomatedTick(run, window);
    }
    EXPECT_TRUE(window.destroyed);
    EXPECT_EQ(run.tickNumber, 10);
}

TEST(UnscriptedRuns, RunTheirTicksAndReportOnlyTheSoundDevice) {
    for (const auto& [option, ticks] : {std::pair{L"--smoke-test", 10}, {L"--audio-smoke-test", 300}}) {
        const RunPlan& plan = planFor(option);
        const AutomatedRun run(plan);
        EXPECT_EQ(run.ticks, ticks);
        EXPECT_EQ(run.device.writes, static_cast<std::size_t>(ticks));
        EXPECT_TRUE(run.window.destroyed);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.report("audio-output.txt"),
                  std::vector<std::string>{"Windows output device: available; dropped buffers: 0"});
        // Counts the entries of the scratch folder. Exactly one, the sound report read above,
        // means that no script report was created.
        EXPECT_EQ(
            std::distance(std::filesystem::directory_iterator(run.scratch.root), std::filesystem::directory_iterator()),
            1)
            << "no script report";
    }
}

}  // namespace
}  // namespace quorvel
