/*
 * Collects one integer result per suite and derives the exit code only once the list is complete,
 * so an early failure does not hide the later ones.
 */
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
        // An empty std::function tests false, which is how runSelfCheckMode, passing no callback,
        // gets past this call.
        if (finished) finished(suite, result);
    }
    return selfCheckExitCode(results);
}

SuitePackages suitePackagesOf(const HostObjects& objects) {
    return {objects.uiData.get(),       objects.roofJumpData.get(),    objects.airBumperData.get(),
            objects.skiSlopeData.get(), objects.bombFactoryData.get(), objects.cruiseMissileData.get(),
            objects.audioData.get()};
}

int runSelfCheckMode(const SuitePackages& packages) { return runSuites(selfCheckSuites(), packages); }

}  // namespace quorvel
