#include "host/selfcheck_mode.h"

#include <vector>

#include "host/host_mode.h"

namespace quorvel {

int runSuites(std::span<const SuiteEntry> suites, const SuitePackages& packages, const SuiteFinished& finished) {
    std::vector<int> results;
    results.reserve(suites.size());
    for (const SuiteEntry& suite : suites) {
        const SelfCheckResult result = suite.run(packages);
        results.push_back(static_cast<int>(result));
        if (finished) finished(suite, result);
    }
    return selfCheckExitCode(results);
}

int runSelfCheckMode(const SuitePackages& packages) { return runSuites(selfCheckSuites(), packages); }

}  // namespace quorvel
