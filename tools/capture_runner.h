#pragma once

#include <ostream>
#include <span>
#include <string>

namespace quorvel::tools {

// capture --data DIR --out DIR: loads the seven packages from the data
// folder, creates the output folder if needed and writes capture mode's
// pictures into it. Returns 0 (also after printing the usage for -h or
// --help), or kUsageError for a bad command line; a package or picture
// fault throws.
int runCaptureTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

}  // namespace quorvel::tools
