#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace quorvel::tools {

// The exit code of a command line the tool cannot run.
inline constexpr int kUsageError = 64;

// What every tool does before it reads its command line. With -h or --help
// anywhere, the usage goes to `out` and the tool ends with 0. An argument
// that starts with '-' and is none of the tool's `options`, or an option
// where the one before it wants its folder (each of `options` takes one), is
// named on `err`, followed by the usage, and the tool ends with kUsageError
// before it touches a folder. Otherwise nothing: the tool reads on.
[[nodiscard]] std::optional<int> screenOptions(std::span<const std::string> arguments,
                                               std::span<const std::string_view> options, std::string_view usage,
                                               std::ostream& out, std::ostream& err);

// A command line of the wrong shape: the usage on `err`; returns kUsageError.
int refuseCommandLine(std::string_view usage, std::ostream& err);

}  // namespace quorvel::tools
