#pragma once

#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace quorvel::testing {

// A command-line tool's in-process entry: the arguments after its name,
// standard output and standard error; returns the exit code.
using ToolEntry = int (*)(std::span<const std::string>, std::ostream&, std::ostream&);

struct ToolRun {
    int result;
    std::string out;
    std::string err;
};

inline ToolRun runTool(ToolEntry tool, const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int result = tool(arguments, out, err);
    return {result, out.str(), err.str()};
}

}  // namespace quorvel::testing
