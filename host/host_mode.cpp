/*
 * Decides from the command line what a run does and where its files lie. runPlanFor picks a row of
 * a fixed table, and that row carries the window, sound device, tick limit, script and report
 * names together. executableDirectory and besideExecutable work as a pair to turn the module path
 * into file paths, while selfCheckExitCode reduces the suite results to one code.
 */
#include "host/host_mode.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace quorvel {
namespace {

// The interactive row has to stay first, since runPlanFor takes front() as its fallback and
// searches only the rows after it.
constexpr std::array<RunPlan, 8> kRunPlans{{
    {HostMode::kInteractive, L"", WindowShow::kShown, kWaveMapper, 0, RunScript::kNone, "", ""},
    {HostMode::kSelfCheck, L"--self-test", WindowShow::kNone, std::nullopt, 0, RunScript::kNone, "", ""},
    {HostMode::kCapture, L"--capture", WindowShow::kNone, std::nullopt, 0, RunScript::kNone, "", ""},
    {HostMode::kSmokeTest, L"--smoke-test", WindowShow::kHidden, kWaveMapper, 10, RunScript::kNone, "",
     "audio-output.txt"},
    {HostMode::kAudioSmokeTest, L"--audio-smoke-test", WindowShow::kHidden, kWaveMapper, 300, RunScript::kNone, "",
     "audio-output.txt"},
    {HostMode::kUiSmokeTest, L"--ui-smoke-test", WindowShow::kHidden, kWaveMapper, 1040, RunScript::kKeyboard,
     "ui-window-test.txt", "audio-output.txt"},
    {HostMode::kUiNoAudioTest, L"--ui-no-audio-test", WindowShow::kHidden, kInvalidWaveDevice, 1040,
     RunScript::kKeyboard, "ui-window-no-audio-test.txt", "audio-output-no-device.txt"},
    {HostMode::kControllerSmokeTest, L"--controller-smoke-test", WindowShow::kHidden, kWaveMapper, 1040,
     RunScript::kController, "ui-controller-test.txt", "audio-output.txt"},
}};

}  // namespace

const RunPlan& runPlanFor(std::span<const std::wstring> arguments) {
    const RunPlan& interactive = kRunPlans.front();
    if (arguments.size() < 2) return interactive;
    const std::wstring_view first = arguments[1];
    const auto found = std::find_if(kRunPlans.begin() + 1, kRunPlans.end(),
                                    [&](const RunPlan& plan) { return plan.argument == first; });
    return found == kRunPlans.end() ? interactive : *found;
}

int selfCheckExitCode(std::span<const int> suiteResults) {
    // Results 0, 3, 2 give 3; an empty list counts as success.
    const auto failed = std::find_if(suiteResults.begin(), suiteResults.end(), [](int result) { return result != 0; });
    return failed == suiteResults.end() ? kExitSuccess : *failed;
}

std::wstring executableDirectory(std::wstring_view modulePath) {
    // A path of 32767 characters passes; at 32768 no room was left for the terminator.
    if (modulePath.empty() || modulePath.size() >= kModulePathCapacity) {
        throw std::runtime_error(std::string(HostTexts::pathTooLong));
    }
    const std::size_t separator = modulePath.find_last_of(L"/\\");
    if (separator == std::wstring_view::npos) return {};
    // Keeping the separator lets besideExecutable append a name directly: C:\games\q.exe gives
    // C:\games\.
    return std::wstring(modulePath.substr(0, separator + 1));
}

std::filesystem::path besideExecutable(const std::wstring& directory, std::string_view fileName) {
    // File names are plain ASCII, so widening is a copy of each character.
    return std::filesystem::path(directory + std::wstring(fileName.begin(), fileName.end()));
}

}  // namespace quorvel
