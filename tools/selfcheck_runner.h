#pragma once

#include <ostream>
#include <span>
#include <string>

#include "tools/command_line.h"

namespace quorvel::tools {

// run-selfcheck --data DIR SUITE...: loads from DIR the packages the named
// suites need, runs the suites in self-check order as self-check mode runs
// them, writes their reports into the current directory, prints each
// report's last line and returns the first non-zero suite result (0 after
// printing the usage for -h or --help, kUsageError for a bad command line).
int runSelfCheckTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

}  // namespace quorvel::tools
