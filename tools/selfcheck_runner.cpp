#include "tools/selfcheck_runner.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "audio/audio_data.h"
#include "frontend/ui_data.h"
#include "selfcheck/audio_selfcheck.h"
#include "selfcheck/campaign_selfcheck.h"
#include "selfcheck/frontend_selfcheck.h"
#include "selfcheck/roof_jump_selfcheck.h"
#include "selfcheck/sprite_selfcheck.h"

namespace quorvel::tools {

namespace {

struct SuiteEntry {
    std::string_view name;
    std::string_view report;
    // Loads from the data folder only what the suite needs.
    SelfCheckResult (*run)(const std::filesystem::path& dataDirectory);
};

// In the order self-check mode runs them.
constexpr std::array kSuites{
    SuiteEntry{"roof", "self-test.txt",
               [](const std::filesystem::path& dataDirectory) {
                   return roof_jump::runRoofJumpSelfCheck(roof_jump::loadRoofJumpData(dataDirectory / "quorvel.dat"));
               }},
    SuiteEntry{"campaign", "campaign-test.txt", [](const std::filesystem::path&) { return runCampaignSelfCheck(); }},
    SuiteEntry{"ui", "ui-test.txt",
               [](const std::filesystem::path& dataDirectory) {
                   return runFrontEndSelfCheck(loadUiData(dataDirectory / "ui.dat"));
               }},
    SuiteEntry{"audio", "audio-test.txt",
               [](const std::filesystem::path& dataDirectory) {
                   return runAudioSelfCheck(loadAudioData(dataDirectory / "audio.dat"));
               }},
    SuiteEntry{"sprite", "sprite-test.txt",
               [](const std::filesystem::path&) { return runSpriteCompositionSelfCheck(); }},
};

std::string lastLine(std::string_view reportName) {
    std::ifstream report{std::string(reportName)};
    std::string line;
    std::string last;
    while (std::getline(report, line)) last = line;
    return last;
}

std::string knownSuites() {
    std::string names;
    for (const SuiteEntry& suite : kSuites) names += (names.empty() ? "" : ", ") + std::string(suite.name);
    return names;
}

}  // namespace

int runSelfCheckTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    if (arguments.size() < 3 || arguments[0] != "--data") {
        err << "usage: run-selfcheck --data DIR SUITE...\n";
        return kUsageError;
    }
    const std::filesystem::path dataDirectory = arguments[1];
    std::array<bool, kSuites.size()> chosen{};
    for (const std::string& name : arguments.subspan(2)) {
        const auto* suite =
            std::find_if(kSuites.begin(), kSuites.end(), [&](const SuiteEntry& entry) { return entry.name == name; });
        if (suite == kSuites.end()) {
            err << "unknown suite '" << name << "' (known: " << knownSuites() << ")\n";
            return kUsageError;
        }
        chosen[static_cast<std::size_t>(suite - kSuites.begin())] = true;
    }
    int firstFailure = 0;
    for (std::size_t index = 0; index < kSuites.size(); ++index) {
        if (!chosen[index]) continue;
        const SuiteEntry& suite = kSuites[index];
        const int result = static_cast<int>(suite.run(dataDirectory));
        if (result == static_cast<int>(SelfCheckResult::ReportNotOpened)) {
            out << suite.name << ": report " << suite.report << " could not be opened\n";
        } else {
            out << suite.name << ": " << lastLine(suite.report) << '\n';
        }
        if (firstFailure == 0) firstFailure = result;
    }
    return firstFailure;
}

}  // namespace quorvel::tools
