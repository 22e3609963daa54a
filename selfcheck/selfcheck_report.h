#pragma once

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>

#include "foundation/file_io.h"

namespace quorvel {

enum class SelfCheckResult : int {
    Passed = 0,
    Failed = 1,  // a check failed or a standard exception escaped
    ReportNotOpened = 2,
};

// The fixed texts of one suite: the report it writes and the two lines that
// can end it. Each suite declares its own once, next to its entry point.
struct SuiteTexts {
    const char* reportName;     // opened by plain name in the current directory
    const char* failureFormat;  // takes the count so far and the failure text
    const char* passFormat;     // takes the final count
};

// The report file of one suite and its running check count.
struct SelfCheckReport {
    FileHandle file;
    int count = 0;

    // Counted before it is evaluated, so a failure reports its own number.
    void check(bool condition, const char* text) {
        ++count;
        if (!condition) throw std::runtime_error(text);
    }

    // An informational line of the suite's own format, before the final line.
    template <class... Arguments>
    void line(const char* format, Arguments... arguments) {
        std::fprintf(file.get(), format, arguments...);
    }
};

// Opens the report named in `texts` as text, runs body(report) and writes
// exactly one final line: the pass line, or the failure line for the first
// failed check or escaped standard exception.
template <class Body>
SelfCheckResult runSelfCheckSuite(const SuiteTexts& texts, Body&& body) {
    SelfCheckReport report{FileHandle(std::fopen(texts.reportName, "w")), 0};
    if (!report.file) return SelfCheckResult::ReportNotOpened;
    try {
        std::forward<Body>(body)(report);
    } catch (const std::exception& failure) {
        std::fprintf(report.file.get(), texts.failureFormat, report.count, failure.what());
        return SelfCheckResult::Failed;
    }
    std::fprintf(report.file.get(), texts.passFormat, report.count);
    return SelfCheckResult::Passed;
}

}  // namespace quorvel
