/*
 * Screens a tool's command line before the tool acts on it. Help is looked for first, then each
 * argument starting with '-' is checked against the options and its left neighbour; a refusal
 * prints the usage last.
 */
#include "tools/command_line.h"

#include <algorithm>

namespace quorvel::tools {

namespace {

bool isHelp(std::string_view argument) { return argument == "-h" || argument == "--help"; }

}  // namespace

std::optional<int> screenOptions(std::span<const std::string> arguments, std::span<const std::string_view> options,
                                 std::string_view usage, std::ostream& out, std::ostream& err) {
    // Scanned ahead of the errors, so -h wins even beside an unknown option.
    if (std::any_of(arguments.begin(), arguments.end(), isHelp)) {
        out << usage;
        return 0;
    }
    const auto isOption = [&](std::string_view argument) {
        return std::find(options.begin(), options.end(), argument) != options.end();
    };
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // Folder names and other plain words are left to the caller, as is an option at the very
        // end with no folder after it.
        if (!argument.starts_with('-')) continue;
        if (!isOption(argument)) {
            err << "unknown option '" << argument << "'\n";
            return refuseCommandLine(usage, err);
        }
        // An option right after another would be taken as that one's folder,
        // and capture would write its pictures into a folder named like it.
        if (index > 0 && isOption(arguments[index - 1])) {
            err << "missing folder after '" << arguments[index - 1] << "'\n";
            return refuseCommandLine(usage, err);
        }
    }
    return std::nullopt;
}

int refuseCommandLine(std::string_view usage, std::ostream& err) {
    err << usage;
    return kUsageError;
}

}  // namespace quorvel::tools
