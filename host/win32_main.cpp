// The program's entry. Not built yet: it links once the host's objects, its
// tick, the automated runs and the capture and self-check modes are in the
// tree; the calls into them are marked "wiring".

#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "host/host_mode.h"
#include "host/keyboard.h"
#include "host/win32_loop.h"
#include "host/win32_run.h"
#include "host/win32_startup.h"

namespace quorvel {
namespace {

// One windowed run: the interactive game or an automated run.
int runWindowed(HINSTANCE instance, int showCommand, const RunPlan& plan, const std::wstring& directory,
                HostObjects& objects) {
    Host host(objects);  // wiring
    WindowPaint paint;   // wiring: the frames a paint renders into
    Win32Run run(host.output);
    beginWin32Run(run);
    beginWindowedRun(host, run.soundDevice, *plan.soundDevice);  // wiring
    openRunWindow(run, instance, windowHooksFor(host, [&] {
                      paintWindowPicture(host, paint);  // wiring
                      return WindowView{paint.pixels, hostCaption(host), host.state.currentStunt};
                  }));
    showWin32Run(run, plan, showCommand);
    const std::int64_t start = monotonicNanoseconds();
    if (plan.mode == HostMode::kInteractive) {
        runMainLoop(run.window, start, [&] {
            runHostTick(  // wiring
                host, run.soundDevice, [] {},
                [&] {
                    return TickInput{pollPad(run.pad), padFocused(host.state, windowInForeground(run.window))};
                });
        });
        return kExitSuccess;
    }
    WindowRunActions actions{run.window};
    ScriptedRun automated = beginAutomatedRun(plan, directory, host.output.deviceOpen != 0);  // wiring
    runMainLoop(run.window, start, [&] {
        runHostTick(  // wiring
            host, run.soundDevice, [&] { runScriptStep(automated, host, actions); },
            [&] { return automatedInput(automated, host.state); });
        countAutomatedTick(automated, actions);
    });
    return finishAutomatedRun(automated, directory, host.output);  // wiring
}

int runProgram(HINSTANCE instance, int showCommand) {
    const std::wstring directory = executableDirectoryOfProcess();
    HostObjects objects = createHostObjects(directory);  // wiring
    const std::vector<std::wstring> arguments = commandLineArguments();
    const RunPlan& plan = runPlanFor(arguments);
    switch (plan.mode) {
        case HostMode::kSelfCheck:
            return runSelfCheckMode(suitePackagesOf(objects));  // wiring
        case HostMode::kCapture:
            runCaptureMode(captureSubjectsOf(objects), directory);  // wiring
            return kExitSuccess;
        default:
            return runWindowed(instance, showCommand, plan, directory, objects);
    }
}

}  // namespace
}  // namespace quorvel

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    try {
        return quorvel::runProgram(instance, showCommand);
    } catch (const std::exception& error) {
        quorvel::showErrorBox(error.what());
        return quorvel::kExitFailure;
    }
}
