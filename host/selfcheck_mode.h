#pragma once

#include <functional>
#include <span>

#include "host/host_objects.h"
#include "selfcheck/suite_table.h"

namespace quorvel {

// Told of each suite as it ends, with its result.
using SuiteFinished = std::function<void(const SuiteEntry& suite, SelfCheckResult result)>;

// Runs `suites` in their order over `packages`, each to its end whatever the
// earlier ones returned, and tells `finished` of each. Returns the first
// non-zero result, else 0. An exception escaping a suite passes through, and
// the suites after it do not run.
int runSuites(std::span<const SuiteEntry> suites, const SuitePackages& packages, const SuiteFinished& finished = {});

// The process's seven loaded packages, for the suites to read.
[[nodiscard]] SuitePackages suitePackagesOf(const HostObjects& objects);

// Self-check mode: every suite of the table over the seven loaded packages.
// The suites build their own games, front ends and audio engines.
int runSelfCheckMode(const SuitePackages& packages);

}  // namespace quorvel
