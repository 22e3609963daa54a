#include "tools/command_line.h"

#include <algorithm>

namespace quorvel::tools {

namespace {

bool isHelp(std::string_view argument) { return argument == "-h" || argument == "--help"; }

}  // namespace

std::optional<int> screenOptions(std::span<const std::string> arguments, std::span<const std::string_view> options,
                                 std::string_view usage, std::ostream& out, std::ostream& err) {
    if (std::any_of(arguments.begin(), arguments.end(), isHelp)) {
        out << usage;
        return 0;
    }
    for (const std::string& argument : arguments) {
        if (!argument.starts_with('-') || std::find(options.begin(), options.end(), argument) != options.end())
            continue;
        err << "unknown option '" << argument << "'\n";
        return refuseCommandLine(usage, err);
    }
    return std::nullopt;
}

int refuseCommandLine(std::string_view usage, std::ostream& err) {
    err << usage;
    return kUsageError;
}

}  // namespace quorvel::tools
