/*
 * Turns a command line into a folder of pictures, with the cheap checks first. Help and bad
 * options are settled before anything else, then packages are loaded, and only after that is the
 * output folder made and filled.
 */
#include "tools/capture_runner.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

#include "host/capture_mode.h"
#include "host/host_objects.h"
#include "tools/command_line.h"

namespace quorvel::tools {

namespace {

constexpr std::string_view kUsage =
    "usage: capture --data DIR --out DIR\n"
    "Loads the packages from the --data folder and writes capture mode's\n"
    "pictures into the --out folder, creating it.\n";
constexpr std::array<std::string_view, 2> kOptions{"--data", "--out"};

}  // namespace

int runCaptureTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    if (const std::optional<int> result = screenOptions(arguments, kOptions, kUsage, out, err)) return *result;
    // screenOptions lets a swapped order or a stray word pass, so the exact shape is pinned here.
    if (arguments.size() != 4 || arguments[0] != "--data" || arguments[2] != "--out")
        return refuseCommandLine(kUsage, err);
    const std::filesystem::path outputDirectory = arguments[3];
    HostObjects objects = createHostObjects(arguments[1]);
    // Comes after the load, so a package fault throws before any folder is created.
    std::filesystem::create_directories(outputDirectory);
    runCaptureMode(captureSubjectsOf(objects), outputDirectory);
    out << kCapturePictureCount << " pictures written to " << outputDirectory.string() << '\n';
    return 0;
}

}  // namespace quorvel::tools
