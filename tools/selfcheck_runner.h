#pragma once

#include <ostream>
#include <span>
#include <string>

namespace quorvel::tools {

inline constexpr int kUsageError = 64;

// run-selfcheck --data DIR SUITE...: runs the named suites in self-check
// order over the packages in DIR, writes their reports into the current
// directory, prints each report's last line and returns the first non-zero
// suite result (kUsageError for a bad command line).
int runSelfCheckTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

}  // namespace quorvel::tools
