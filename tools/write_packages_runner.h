#pragma once

#include <ostream>
#include <span>
#include <string>

namespace quorvel::tools {

// write-packages DIR: writes every synthetic package into DIR, creating it,
// and lists them. Returns 0 (also after printing the usage for -h or
// --help), or kUsageError for a bad command line, before anything is
// written; a write fault throws.
int runWritePackagesTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

}  // namespace quorvel::tools
