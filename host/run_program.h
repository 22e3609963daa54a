#pragma once

#include <concepts>
#include <exception>
#include <filesystem>
#include <span>
#include <string>
#include <utility>

#include "host/capture_mode.h"
#include "host/host_mode.h"
#include "host/host_objects.h"
#include "host/selfcheck_mode.h"

namespace quorvel {

// A run of the program after the executable's directory is known: the
// fourteen objects from the packages beside it, then the mode the command
// line chose. Self-check and capture mode need no window; the windowed runs
// are the platform's, handed the plan and the objects.
template <std::invocable<const RunPlan&, HostObjects&> WindowedRun>
int runProgram(const std::filesystem::path& directory, std::span<const std::wstring> arguments,
               WindowedRun&& windowed) {
    HostObjects objects = createHostObjects(directory);
    const RunPlan& plan = runPlanFor(arguments);
    switch (plan.mode) {
        case HostMode::kSelfCheck:
            return runSelfCheckMode(suitePackagesOf(objects));
        case HostMode::kCapture:
            runCaptureMode(captureSubjectsOf(objects), directory);
            return kExitSuccess;
        default:
            return std::forward<WindowedRun>(windowed)(plan, objects);
    }
}

// The entry's guard: an exception from anywhere in the run, start-up, a
// loader, the loop or a suite, ends it with its text shown and exit code 1.
template <std::invocable Run, std::invocable<const char*> ShowError>
int runGuarded(Run&& run, ShowError&& showError) {
    try {
        return std::forward<Run>(run)();
    } catch (const std::exception& error) {
        std::forward<ShowError>(showError)(error.what());
        return kExitFailure;
    }
}

}  // namespace quorvel
