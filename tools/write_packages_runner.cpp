/*
 * Runs the tool as a chain of early returns: option screening, then the argument count, then
 * writing and listing.
 */
#include "tools/write_packages_runner.h"

#include <optional>
#include <string_view>
#include <vector>

#include "tools/command_line.h"
#include "tools/synthetic/synthetic_packages.h"

namespace quorvel::tools {

namespace {

constexpr std::string_view kUsage =
    "usage: write-packages DIR\n"
    "Writes the synthetic packages into DIR, creating it, and lists them.\n";

}  // namespace

int runWritePackagesTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    // Tests presence, not value, so a held 0 also ends the run here.
    if (const std::optional<int> result = screenOptions(arguments, {}, kUsage, out, err)) return *result;
    if (arguments.size() != 1) return refuseCommandLine(kUsage, err);
    const std::vector<std::string_view> written = writePackages(arguments[0]);
    // Listing starts only after writePackages returns, so if it throws, no names reach out.
    for (const std::string_view name : written) out << name << '\n';
    out << written.size() << " packages written to " << arguments[0] << '\n';
    return 0;
}

}  // namespace quorvel::tools
