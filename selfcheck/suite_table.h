#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "selfcheck/selfcheck_report.h"

namespace quorvel {

// One check suite as self-check mode and the run-selfcheck tool know it.
struct SuiteEntry {
    std::string_view name;  // the name run-selfcheck takes
    SuiteTexts texts;       // the suite's own: its report and the lines that end it
    // Loads from `dataDirectory` the packages the suite needs, then runs it.
    SelfCheckResult (*run)(const std::filesystem::path& dataDirectory);
};

// Every suite, in the order self-check mode runs them.
[[nodiscard]] std::span<const SuiteEntry> selfCheckSuites();

}  // namespace quorvel
