#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "foundation/file_io.h"
#include "host/host_mode.h"
#include "host/host_tick.h"
#include "host/keyboard.h"
#include "host/pad.h"
#include "host/wave_output.h"

namespace quorvel {

// A window's client area in pixels.
struct ClientArea {
    int width = 0;
    int height = 0;

    bool operator==(const ClientArea&) const = default;
};

// What a script does to the window, all synchronously inside the script
// step: key and focus messages go through the window procedure at once, a
// resize neither moves nor activates the window and keeps its z-order, a
// paint happens at once, and destroying the window posts the quit message.
template <class Window>
concept ScriptWindow = requires(Window& window, std::uint32_t key, int width, int height) {
    window.sendKeyDown(key);
    window.sendKeyUp(key);
    window.sendFocusLost();
    window.sendFocusGained();
    { window.resize(width, height) } -> std::same_as<ClientArea>;
    window.paintNow();
    window.destroy();
};

enum class ScriptAction : std::int32_t {
    kCheck,            // writes a check line; PASS when `check` holds
    kPressKey,         // `value` is the key; Enter is the pad's Start in the controller run
    kReleaseKey,       //
    kFocusLost,        //
    kFocusGained,      //
    kResize,           // to `value` x `height`, then reads the client area
    kPaint,            // invalidates and paints at once
    kPadIndex,         // the synthetic pad's index := `value` (-1 none)
    kPadButtons,       // the synthetic pad's button word := `value`
    kSaveRoofPlayerY,  // remembers the Roof Jump player's y
};

// Which of the scripted runs take a step.
enum class ScriptRuns : std::int32_t { kAll, kKeyboardOnly, kControllerOnly };

struct ScriptedRun;
using ScriptCheck = bool (*)(Host& host, const ScriptedRun& run);

// One step of the script; steps of the same tick run in table order.
struct ScriptEntry {
    std::int32_t tick;
    ScriptRuns runs;
    ScriptAction action;
    std::int32_t value = 0;
    std::int32_t height = 0;
    std::string_view checkText = {};
    ScriptCheck check = nullptr;
};

// The script of the three scripted runs, in tick order.
[[nodiscard]] std::span<const ScriptEntry> scriptEntries();

// The state of one automated run.
struct ScriptedRun {
    const RunPlan* plan = nullptr;
    std::int32_t tickNumber = 0;  // of the tick about to run; 0 first
    std::uint8_t failed = 0;      // the exit code of a scripted run
    FileHandle report;            // the script report; none in the unscripted runs or when it cannot be created
    RawPadState pad;              // the synthetic reading: no pad, no buttons, sticks at rest
    std::int32_t savedPlayerY = 0;
    ClientArea clientArea;  // as read after the last resize
};

// The texts of the automated runs' reports.
struct ScriptedRunTexts {
    static constexpr const char* checkLine = "%s: %s\n";
    static constexpr std::string_view noAudioCheck = "Invalid device identifier exercises the audio-open failure path";
    static constexpr const char* trailer = "%s: automated Windows messages; not a human visual acceptance test\n";
    static constexpr const char* soundLine = "Windows output device: %s; dropped buffers: %u\n";
};

// After the hidden window exists: a scripted run creates its report next
// to the executable, and the no-audio run checks at once that its device
// did not open. A run that could not create its report has failed.
[[nodiscard]] ScriptedRun beginAutomatedRun(const RunPlan& plan, const std::filesystem::path& directory,
                                            bool deviceOpen);

// A check line, flushed at once; a failure marks the run failed and the run
// goes on.
void writeCheck(ScriptedRun& run, bool passed, std::string_view text);

// The tick's synthetic reading, asked after the script step: the real pad
// is never polled, and the hidden window counts as focused unless a focus
// loss was sent.
[[nodiscard]] TickInput automatedInput(const ScriptedRun& run, const HostState& state);

// At the quit message: the sound report, then the script report's trailer.
// Returns the run's exit code.
int finishAutomatedRun(ScriptedRun& run, const std::filesystem::path& directory, const WaveOutput& output);

namespace scripted_run_detail {
void saveRoofPlayerY(ScriptedRun& run, Host& host);
}

// The script step of this tick: the first step of the tick, so a synthetic
// pad change is seen by the same tick's pad step.
template <ScriptWindow Window>
void runScriptStep(ScriptedRun& run, Host& host, Window& window) {
    const RunScript script = run.plan->script;
    if (script == RunScript::kNone) return;
    const bool controller = script == RunScript::kController;
    for (const ScriptEntry& entry : scriptEntries()) {
        if (entry.tick != run.tickNumber) continue;
        if (entry.runs == (controller ? ScriptRuns::kKeyboardOnly : ScriptRuns::kControllerOnly)) continue;
        const auto key = static_cast<std::uint32_t>(entry.value);
        // The controller run presses Start on the pad where the others press Enter.
        const bool padStart = controller && key == kKeyEnter;
        switch (entry.action) {
            case ScriptAction::kCheck:
                writeCheck(run, entry.check(host, run), entry.checkText);
                break;
            case ScriptAction::kPressKey:
                if (padStart) {
                    run.pad.buttons |= kPadStart;
                } else {
                    window.sendKeyDown(key);
                }
                break;
            case ScriptAction::kReleaseKey:
                if (padStart) {
                    run.pad.buttons &= ~kPadStart;
                } else {
                    window.sendKeyUp(key);
                }
                break;
            case ScriptAction::kFocusLost:
                window.sendFocusLost();
                break;
            case ScriptAction::kFocusGained:
                window.sendFocusGained();
                break;
            case ScriptAction::kResize:
                run.clientArea = window.resize(entry.value, entry.height);
                break;
            case ScriptAction::kPaint:
                window.paintNow();
                break;
            case ScriptAction::kPadIndex:
                run.pad.index = entry.value;
                break;
            case ScriptAction::kPadButtons:
                run.pad.buttons = static_cast<std::uint32_t>(entry.value);
                break;
            case ScriptAction::kSaveRoofPlayerY:
                scripted_run_detail::saveRoofPlayerY(run, host);
                break;
        }
    }
}

// Tick step 16: the tick numbered limit - 1 destroys the window at its end.
template <ScriptWindow Window>
void countAutomatedTick(ScriptedRun& run, Window& window) {
    if (run.tickNumber == run.plan->tickLimit - 1) window.destroy();
    ++run.tickNumber;
}

// An automated run without a clock: one tick per loop pass until the
// window is destroyed, then the reports. Returns the exit code.
template <ScriptWindow Window, WaveDevice Device>
int runAutomatedTicks(Host& host, ScriptedRun& run, Window& window, Device& device,
                      const std::filesystem::path& directory) {
    while (run.tickNumber < run.plan->tickLimit) {
        runHostTick(
            host, device, [&] { runScriptStep(run, host, window); }, [&] { return automatedInput(run, host.state); });
        countAutomatedTick(run, window);
    }
    return finishAutomatedRun(run, directory, host.output);
}

}  // namespace quorvel
