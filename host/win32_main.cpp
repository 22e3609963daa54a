// The program's entry. Not built yet: it links once the host's objects,
// tick and modes are in the tree; every call into them is marked "wiring".

#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "host/host_mode.h"
#include "host/keyboard.h"
#include "host/sound_report.h"
#include "host/win32_loop.h"
#include "host/win32_run.h"
#include "host/win32_startup.h"

namespace quorvel {
namespace {

// One windowed run: the interactive game or an automated run.
template <class Objects>
int runWindowed(HINSTANCE instance, int showCommand, const RunPlan& plan, const std::wstring& directory,
                Objects& objects) {
    // wiring: the FrontEnd on kBoot with updatesInState and buttons 0, and
    // previousScreen taken from it; `host` is the WindowHost over the
    // process-wide objects (pressStart, startCurrentStunt, withCurrentStunt,
    // windowView).
    auto& host = prepareWindowedHost(objects);
    Win32Run run;
    beginWin32Run(run, instance, plan, windowHooksFor(host));
    showWin32Run(run, plan, showCommand);
    const std::int64_t start = monotonicNanoseconds();
    if (plan.mode == HostMode::kInteractive) {
        runMainLoop(run.window, start, [&] {
            const RawPadState reading = pollPad(run.pad);
            // wiring: runHostTick(reading, focused) with the sound ring of `run`.
            runHostTick(objects, reading, padFocused(host.state, windowInForeground(run.window)), run.sound,
                        run.soundDevice);
        });
        return kExitSuccess;
    }
    // wiring: the scripted-run engine over `WindowRunActions{run.window}`;
    // it creates its report (and the no-audio run's first line) now, steps
    // its script inside each tick before the pad is sampled, and destroys the
    // window after the plan's last tick.
    auto automated = startAutomatedRun(objects, plan, directory, run.sound, WindowRunActions{run.window});
    runMainLoop(run.window, start, [&] { automated.tick(run.sound, run.soundDevice); });
    writeSoundReport(besideExecutable(directory, plan.soundReport), run.sound);
    return automated.finish();
}

int runProgram(HINSTANCE instance, int showCommand) {
    const std::wstring directory = executableDirectoryOfProcess();
    // wiring: the fourteen objects, created in order from `directory`.
    auto objects = createHostObjects(directory);
    const std::vector<std::wstring> arguments = commandLineArguments();
    const RunPlan& plan = runPlanFor(arguments);
    switch (plan.mode) {
        case HostMode::kSelfCheck:
            return runSelfCheckMode(objects);  // wiring
        case HostMode::kCapture:
            runCaptureMode(objects, directory);  // wiring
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
