#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvel {

// Every kind of run the one executable offers, chosen by its first argument.
enum class HostMode : std::int32_t {
    kInteractive,
    kSelfCheck,
    kCapture,
    kSmokeTest,
    kAudioSmokeTest,
    kUiSmokeTest,
    kUiNoAudioTest,
    kControllerSmokeTest,
};

enum class WindowShow : std::int32_t {
    kNone,    // no window at all
    kShown,   // with the show command the platform's start-up passed
    kHidden,  // the automated runs: the real window, never shown
};

enum class RunScript : std::int32_t {
    kNone,
    kKeyboard,    // synthetic key, focus and resize messages
    kController,  // the same, with the pad's Start in place of Enter, plus pad steps
};

// Sound device identifiers of the platform's wave output.
inline constexpr std::uint32_t kWaveMapper = 0xFFFFFFFF;         // the default device
inline constexpr std::uint32_t kInvalidWaveDevice = 0xFFFFFFFE;  // never opens: the silent path on purpose

// One row of the mode table: what a run opens, how long it lasts and what it
// writes next to the executable.
struct RunPlan {
    HostMode mode;
    std::wstring_view argument;  // compared whole and case-sensitively; empty for the interactive row
    WindowShow window;
    std::optional<std::uint32_t> soundDevice;  // none: no sound device is opened
    std::int32_t tickLimit;                    // ticks until the run closes its window; 0: until the user does
    RunScript script;
    std::string_view scriptReport;  // empty: none
    std::string_view soundReport;   // empty: none
};

// `arguments` as the platform's splitter returns them, the program first.
// Only the argument after the program counts; anything unknown, or none, is
// the interactive run.
[[nodiscard]] const RunPlan& runPlanFor(std::span<const std::wstring> arguments);

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // after the error box, or a failed scripted run

// Self-check mode's exit code: the first non-zero suite result in running
// order, else 0.
[[nodiscard]] int selfCheckExitCode(std::span<const int> suiteResults);

inline constexpr std::size_t kModulePathCapacity = 32768;  // wide characters, terminator included

// The texts the host itself shows or throws.
struct HostTexts {
    static constexpr std::string_view errorCaption = "Quorvel Native - Startup error";
    static constexpr std::string_view pathTooLong = "Executable path is too long.";
    static constexpr std::string_view classNotRegistered = "Could not register the application window class.";
    static constexpr std::string_view windowNotCreated = "Could not create the application window.";
};

// The executable's directory from its module path, `modulePath` being the
// characters the platform wrote into a buffer of kModulePathCapacity. An
// empty path, or one that filled the buffer (and so may be cut short),
// throws std::runtime_error "Executable path is too long.". The result keeps
// the last '/' or '\' and is empty when the path has neither.
[[nodiscard]] std::wstring executableDirectory(std::wstring_view modulePath);

// Packages, capture images and run reports are opened as directory + name.
[[nodiscard]] std::filesystem::path besideExecutable(const std::wstring& directory, std::string_view fileName);

}  // namespace quorvel
