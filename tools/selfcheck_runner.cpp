/*
 * Turns suite names from the command line into one package load and one run, printing a line for
 * each result the run hands back. The arguments are checked in full first, so a bad command line
 * returns before anything is loaded. The suite table supplies the accepted names, the usage text
 * and the running order.
 */
#include "tools/selfcheck_runner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/selfcheck_mode.h"
#include "selfcheck/suite_table.h"
#include "tools/command_line.h"

namespace quorvel::tools {

namespace {

// Overwrites last until the stream ends, so an empty or unopenable report yields an empty string.
std::string lastLine(std::string_view reportName) {
    std::ifstream report{std::string(reportName)};
    std::string line;
    std::string last;
    while (std::getline(report, line)) last = line;
    return last;
}

std::string knownSuites() {
    std::string names;
    for (const SuiteEntry& suite : selfCheckSuites()) names += (names.empty() ? "" : ", ") + std::string(suite.name);
    return names;
}

std::string usageText() {
    return "usage: run-selfcheck --data DIR SUITE...\n"
           "Runs the named suites over the packages in DIR, in self-check order,\n"
           "and writes their reports into the current folder.\n"
           "suites: " +
           knownSuites() + "\n";
}

constexpr std::array<std::string_view, 1> kOptions{"--data"};

}  // namespace

int runSelfCheckTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    const std::string usage = usageText();
    if (const std::optional<int> result = screenOptions(arguments, kOptions, usage, out, err)) return *result;
    // Three is the minimum: the option, its directory and one suite name.
    if (arguments.size() < 3 || arguments[0] != "--data") return refuseCommandLine(usage, err);
    const std::filesystem::path dataDirectory = arguments[1];
    const std::span<const SuiteEntry> suites = selfCheckSuites();
    std::vector<bool> chosen(suites.size(), false);
    for (const std::string& name : arguments.subspan(2)) {
        const auto suite =
            std::find_if(suites.begin(), suites.end(), [&](const SuiteEntry& entry) { return entry.name == name; });
        if (suite == suites.end()) {
            err << "unknown suite '" << name << "' (known: " << knownSuites() << ")\n";
            return kUsageError;
        }
        // Marking by table index collapses repeats and drops the typed order: naming the third
        // suite, the first, then the third again sets flags 2 and 0, and the loop below takes 0
        // before 2.
        chosen[static_cast<std::size_t>(suite - suites.begin())] = true;
    }
    std::vector<SuiteEntry> chosenSuites;
    std::uint32_t needs = 0;
    for (std::size_t index = 0; index < suites.size(); ++index) {
        if (!chosen[index]) continue;
        chosenSuites.push_back(suites[index]);
        // Needs combine as bits, so 0b01 and 0b11 give 0b11 and one load serves every chosen
        // suite.
        needs |= suites[index].needs;
    }
    const LoadedPackages packages = loadPackages(dataDirectory, needs);
    return runSuites(chosenSuites, packages.view(), [&](const SuiteEntry& suite, SelfCheckResult result) {
        if (result == SelfCheckResult::ReportNotOpened) {
            out << suite.name << ": report " << suite.texts.reportName << " could not be opened\n";
        } else {
            // The report is read back from disk by name, so it must be fully written before this
            // callback runs.
            out << suite.name << ": " << lastLine(suite.texts.reportName) << '\n';
        }
    });
}

}  // namespace quorvel::tools
