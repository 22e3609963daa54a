#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "selfcheck/selfcheck_report.h"
#include "test_support.h"

namespace quorvel::testing {

// The lines a suite's report can end in, from the suite's own texts and
// without the line end.
template <class... Arguments>
std::string formattedLine(const char* format, Arguments... arguments) {
    std::array<char, 512> line{};
    std::snprintf(line.data(), line.size(), format, arguments...);
    std::string text = line.data();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

inline std::string passLine(const SuiteTexts& texts, int count) { return formattedLine(texts.passFormat, count); }

inline std::string failureLine(const SuiteTexts& texts, int count, const char* failure) {
    return formattedLine(texts.failureFormat, count, failure);
}

// What a suite returned and the lines of the report it wrote.
struct SuiteRun {
    SelfCheckResult result;
    std::vector<std::string> lines;
};

// Runs `suite` (returning the suite's result) with a fresh scratch folder as
// the working directory, where it writes the report named in `texts`.
template <class Suite>
SuiteRun runSuiteInScratch(const SuiteTexts& texts, Suite&& suite) {
    const ScratchDirectory scratch;
    const WorkingDirectoryScope inside(scratch.root);
    const SelfCheckResult result = std::forward<Suite>(suite)();
    return SuiteRun{result, reportLines(scratch.root / texts.reportName)};
}

}  // namespace quorvel::testing
