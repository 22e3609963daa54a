// The program's entry: start-up, then the mode the command line chose.

#include <windows.h>

#include <string>
#include <vector>

#include "host/host_mode.h"
#include "host/host_objects.h"
#include "host/host_tick.h"
#include "host/keyboard.h"
#include "host/run_program.h"
#include "host/scripted_run.h"
#include "host/win32_loop.h"
#include "host/win32_run.h"
#include "host/win32_startup.h"
#include "host/window_paint.h"

namespace quorvel {
namespace {

// One windowed run: the interactive game or an automated run.
int runWindowed(HINSTANCE instance, int showCommand, const RunPlan& plan, const std::wstring& directory,
                HostObjects& objects) {
    // The order of these locals matters. They are destroyed in reverse, so run, which owns the
    // window, goes before the host and paint that the window's hooks hold by reference.
    Host host(objects);
    WindowPaint paint;  // the frames a paint renders into, kept between paints
    Win32Run run(host.output);
    beginWin32Run(run);
    // The plan must carry a sound device for every run that gets here, as it is dereferenced
    // without a test.
    beginWindowedRun(host, run.soundDevice, *plan.soundDevice);
    openRunWindow(run, instance, windowHooksFor(host, [&] {
                      paintWindowPicture(host, paint);
                      return WindowView{paint.pixels, hostCaption(host), host.state.currentStunt};
                  }));
    showWin32Run(run, plan, showCommand);
    // Read after the window is shown, so that the time spent on start-up is not credited to the
    // first pass as ticks.
    const std::int64_t start = monotonicNanoseconds();
    if (plan.mode == HostMode::kInteractive) {
        // The script step is empty here, and the input comes from the real pad and the window's
        // foreground state.
        runMainLoop(run.window, start, [&] {
            runHostTick(
                host, run.soundDevice, [] {},
                [&] {
                    return TickInput{pollPad(run.pad), padFocused(host.state, windowInForeground(run.window))};
                });
        });
        return kExitSuccess;
    }
    WindowRunActions actions{run.window};
    ScriptedRun automated = beginAutomatedRun(plan, directory, host.output.deviceOpen != 0);
    runMainLoop(run.window, start, [&] {
        runHostTick(
            host, run.soundDevice, [&] { runScriptStep(automated, host, actions); },
            [&] { return automatedInput(automated, host.state); });
        // Counted after the tick, so the script step and the input both see this tick's own
        // number. With a tickLimit of 100, the tick numbered 99 destroys the window, and its quit
        // message ends the loop.
        countAutomatedTick(automated, actions);
    });
    return finishAutomatedRun(automated, directory, host.output);
}

}  // namespace
}  // namespace quorvel

// Start-up and the whole run happen inside runGuarded, so the directory lookup is covered as well.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    return quorvel::runGuarded(
        [&] {
            const std::wstring directory = quorvel::executableDirectoryOfProcess();
            return quorvel::runProgram(directory, quorvel::commandLineArguments(),
                                       [&](const quorvel::RunPlan& plan, quorvel::HostObjects& objects) {
                                           return quorvel::runWindowed(instance, showCommand, plan, directory, objects);
                                       });
        },
        quorvel::showErrorBox);
}
