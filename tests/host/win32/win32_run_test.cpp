/*
 * Runs the Windows host's parts against the real system: the main loop with a real window, command
 * line splitting, the pad service, a sound device and finally a whole windowed run. The loop tests
 * steer from inside the tick callback, which counts ticks and destroys the window to end the loop.
 * The sound tests send ticks through the shared ring code into a Win32WaveDevice. The last two
 * tests join all parts through Win32Run, once to a normal end and once with an exception.
 */
#include "host/win32_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/host_mode.h"
#include "host/win32_loop.h"
#include "host/win32_pad.h"
#include "host/win32_startup.h"
#include "host/win32_wave.h"
#include "test_support.h"
#include "win32_test_support.h"

namespace quorvel {
namespace {

using testing::WindowFixture;

TEST(MainLoop, RunsTicksAtTheFixedRateUntilTheWindowIsDestroyed) {
    WindowFixture f;
    int ticks = 0;
    const std::int64_t start = monotonicNanoseconds();
    runMainLoop(f.window, start, [&] {
        // Compares for equality so that ticks running after the twelfth do not destroy the window
        // again.
        if (++ticks == 12) WindowRunActions{f.window}.destroy();
    });
    const double seconds = static_cast<double>(monotonicNanoseconds() - start) / 1e9;
    // The ticks still due in the destroying pass run before the quit is seen.
    EXPECT_GE(ticks, 12);
    EXPECT_LE(ticks, 12 + 7);
    // Twelve ticks span eleven intervals, because the first may run as soon as the loop starts.
    EXPECT_GE(seconds, 11 * kTickSeconds) << "ticks never run ahead of the clock";
    EXPECT_EQ(f.window.handle, nullptr);
}

TEST(MainLoop, AnExceptionFromATickOrTheWindowLeavesTheLoop) {
    WindowFixture f;
    // The window must survive this first exception, since the second half of the test runs the
    // loop on it again.
    EXPECT_EQ(testing::thrownText<std::invalid_argument>([&] {
                  runMainLoop(f.window, monotonicNanoseconds(), [] { throw std::invalid_argument("effect"); });
              }),
              "effect");
    f.host.onPressStart = [] { throw std::logic_error("Stunt result outside gameplay"); };
    int ticks = 0;
    EXPECT_EQ(testing::thrownText<std::logic_error>([&] {
                  runMainLoop(f.window, monotonicNanoseconds(), [&] {
                      // Posted, not sent, so the key is handled when the loop dispatches messages
                      // and not inside this callback. The exception therefore has to find its way
                      // out through the window procedure.
                      if (++ticks == 3) PostMessageW(f.window.handle, WM_KEYDOWN, VK_RETURN, 1);
                      // Ends the loop should the exception be lost, so the test fails instead of hanging.
                      if (ticks == 30) WindowRunActions{f.window}.destroy();
                  });
              }),
              "Stunt result outside gameplay");
    EXPECT_LT(ticks, 30);
}

TEST(Startup, TheExecutableDirectoryHoldsThisProgram) {
    const std::wstring directory = executableDirectoryOfProcess();
    ASSERT_FALSE(directory.empty());
    // The trailing backslash matters to callers that append a file name directly, as the next
    // check does.
    EXPECT_EQ(directory.back(), L'\\');
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(directory + L"quorvel_win32_tests.exe")));
}

TEST(Startup, TheCommandLineIsSplitAsThePlatformDoesAndOnlyTheFirstArgumentChoosesTheRun) {
    struct Case {
        const wchar_t* line;
        std::vector<std::wstring> arguments;
        HostMode mode;
    };
    // Quotes are removed before the match, so a quoted --self-test still counts, and it wins over
    // the --capture behind it. A quoted option with extra text stays one argument and matches no
    // mode; neither does an option in capitals.
    const Case cases[] = {
        {L"quorvel.exe", {L"quorvel.exe"}, HostMode::kInteractive},
        {L"\"C:\\Games\\My Quorvel\\quorvel.exe\" --capture",
         {L"C:\\Games\\My Quorvel\\quorvel.exe", L"--capture"},
         HostMode::kCapture},
        {L"quorvel.exe \"--self-test\" --capture",
         {L"quorvel.exe", L"--self-test", L"--capture"},
         HostMode::kSelfCheck},
        {L"quorvel.exe \"--smoke-test extra\"", {L"quorvel.exe", L"--smoke-test extra"}, HostMode::kInteractive},
        {L"quorvel.exe --UI-SMOKE-TEST", {L"quorvel.exe", L"--UI-SMOKE-TEST"}, HostMode::kInteractive},
    };
    for (const Case& c : cases) {
        const std::vector<std::wstring> arguments = splitCommandLine(c.line);
        EXPECT_EQ(arguments, c.arguments);
        EXPECT_EQ(runPlanFor(arguments).mode, c.mode);
    }
    EXPECT_FALSE(commandLineArguments().empty()) << "the program itself comes first";
}

TEST(PadReader, LoadsTheSystemsPadServiceAndSearchesOnlyWhenDue) {
    Win32PadReader reader;
    // A leftover value that loading must set back to 0, so that the first poll searches at once.
    reader.search.nextSearchMs = 77;
    loadPadReader(reader);
    ASSERT_TRUE(reader.service.available()) << "the system folder has the pad service";
    EXPECT_EQ(reader.search.padInUse, -1);
    EXPECT_EQ(reader.search.nextSearchMs, 0u);

    // No pad is attached here: a search finds none and sets the next one a
    // second ahead; a poll before then does not search again.
    const std::uint64_t before = GetTickCount64();
    EXPECT_EQ(pollPad(reader), RawPadState{});
    const std::uint64_t nextSearch = reader.search.nextSearchMs;
    // The poll reads the clock somewhere between the two GetTickCount64 calls, so the next search
    // must lie between those readings plus the interval.
    EXPECT_GE(nextSearch, before + kPadSearchIntervalMs);
    EXPECT_LE(nextSearch, GetTickCount64() + kPadSearchIntervalMs);
    EXPECT_EQ(pollPad(reader), RawPadState{});
    EXPECT_EQ(reader.search.nextSearchMs, nextSearch);

    releasePadReader(reader);
    EXPECT_FALSE(reader.service.available());
    EXPECT_EQ(reader.service.module, nullptr);
    // Polling stays allowed after the release and gives an empty state.
    EXPECT_EQ(pollPad(reader), RawPadState{});
}

// Interleaved stereo at a constant level; these tests depend on the length alone. 804 frames make
// 1608 samples, or 3216 bytes, which fit a 4096-byte buffer.
std::vector<std::int16_t> tickSamples(std::size_t frames) { return std::vector<std::int16_t>(frames * 2, 1200); }

TEST(WaveDevice, TheInvalidDeviceGivesASilentRunThatCountsNothing) {
    Win32WaveDevice device;
    WaveOutput output;
    openWaveOutput(output, device, kInvalidWaveDevice);
    EXPECT_EQ(output.deviceOpen, 0);
    // Twenty ticks are far more than the eight buffers hold, so a ring that ignored the closed
    // state would count drops.
    for (int tick = 0; tick < 20; ++tick) submitTickSamples(output, device, tickSamples(804));
    resetWaveOutput(output, device);
    closeWaveOutput(output, device);
    EXPECT_EQ(output.droppedBuffers, 0u);
    EXPECT_EQ(output.nextBuffer, 0u);
}

TEST(WaveDevice, TheDefaultDeviceQueuesEightTicksAndDropsTheNinth) {
    Win32WaveDevice device;
    WaveOutput output;
    openWaveOutput(output, device, kWaveMapper);
    ASSERT_EQ(output.deviceOpen, 1) << "the test's environment provides a sound device";
    for (const WaveBuffer& buffer : output.buffers) EXPECT_EQ(buffer.prepared, 1);
    // Nine ticks at once, far faster than the device plays them.
    for (int tick = 0; tick < 9; ++tick) submitTickSamples(output, device, tickSamples(tick % 2 == 0 ? 803 : 804));
    EXPECT_EQ(output.droppedBuffers, 1u);
    EXPECT_EQ(output.nextBuffer, 0u);
    EXPECT_TRUE(device.queued(0));
    resetWaveOutput(output, device);
    // The reset has to give back all buffers before it returns; otherwise the tick below could be
    // dropped.
    for (std::size_t index = 0; index < kWaveBufferCount; ++index) EXPECT_FALSE(device.queued(index)) << index;
    submitTickSamples(output, device, tickSamples(804));
    EXPECT_EQ(output.nextBuffer, 1u) << "the ring starts again at buffer 0";
    EXPECT_EQ(output.droppedBuffers, 1u) << "the count carries on over the reset";
    closeWaveOutput(output, device);
    EXPECT_EQ(output.deviceOpen, 0);
}

TEST(WindowedRun, SetsUpPlaysAndReleasesEverythingInItsOrder) {
    testing::FakeWindowHost host;
    WaveOutput ring;
    // The run works on this ring through run.sound, so what is opened through `ring` shows up
    // there.
    Win32Run run(ring);
    const RunPlan& plan = runPlanFor(std::vector<std::wstring>{L"quorvel.exe", L"--smoke-test"});
    beginWin32Run(run);
    // The plan's device is dereferenced without a check, so the chosen argument must belong to a
    // mode that names one.
    openWaveOutput(ring, run.soundDevice, *plan.soundDevice);
    openRunWindow(run, GetModuleHandleW(nullptr), host.hooks());
    EXPECT_TRUE(run.pad.service.available());
    EXPECT_EQ(run.sound.deviceOpen, 1);
    ASSERT_NE(run.window.handle, nullptr);
    // Asks for a normal visible window on purpose: the plan's hidden window must win over the show
    // command.
    showWin32Run(run, plan, SW_SHOWNORMAL);
    EXPECT_FALSE(IsWindowVisible(run.window.handle)) << "the automated runs keep the window hidden";

    int ticks = 0;
    runMainLoop(run.window, monotonicNanoseconds(), [&] {
        submitTickSamples(run.sound, run.soundDevice, tickSamples(804));
        if (++ticks == plan.tickLimit) WindowRunActions{run.window}.destroy();
    });
    // Not an exact count, because ticks still due in the pass that destroys the window run as
    // well.
    EXPECT_GE(ticks, plan.tickLimit);
    EXPECT_EQ(run.sound.droppedBuffers, 0u) << "ten ticks at the game's pace fit the ring";

    endWin32Run(run);
    EXPECT_EQ(run.sound.deviceOpen, 0);
    EXPECT_FALSE(run.pad.service.available());
    // The window handle is gone with the loop already, but its fonts are kept until the run ends.
    EXPECT_EQ(run.window.fonts.heading, nullptr);
}

TEST(WindowedRun, AnExceptionLeavingTheRunTakesTheWindowAlongWithoutAQuitMessage) {
    testing::FakeWindowHost host;
    const RunPlan& plan = runPlanFor(std::vector<std::wstring>{L"quorvel.exe", L"--ui-no-audio-test"});
    // Kept outside the lambda so that the window can be checked after the run object is gone.
    HWND handle = nullptr;
    EXPECT_EQ(testing::thrownText<std::runtime_error>([&] {
                  WaveOutput ring;
                  // Declared after the ring and so destroyed before it, which keeps run.sound
                  // valid while the run cleans up.
                  Win32Run run(ring);
                  beginWin32Run(run);
                  openWaveOutput(ring, run.soundDevice, *plan.soundDevice);
                  openRunWindow(run, GetModuleHandleW(nullptr), host.hooks());
                  EXPECT_EQ(run.sound.deviceOpen, 0) << "the invalid device never opens";
                  handle = run.window.handle;
                  // The throw skips endWin32Run, so releasing the window is left to the unwinding
                  // of `run`.
                  runMainLoop(run.window, monotonicNanoseconds(),
                              [] { throw std::runtime_error("Unknown music command."); });
              }),
              "Unknown music command.");
    EXPECT_FALSE(IsWindow(handle));
    MSG message{};
    // PM_REMOVE also takes a stray quit message out of the queue, so it could not end the loop of
    // a later test on this thread.
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the error box would close at once";
}

}  // namespace
}  // namespace quorvel
