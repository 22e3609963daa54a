#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "selfcheck/selfcheck_report.h"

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

}  // namespace quorvel::testing
