#include "tools/capture_runner.h"

#include <filesystem>

#include "host/capture_mode.h"
#include "selfcheck/suite_table.h"
#include "tools/selfcheck_runner.h"

namespace quorvel::tools {

int runCaptureTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    if (arguments.size() != 4 || arguments[0] != "--data" || arguments[2] != "--out") {
        err << "usage: capture --data DIR --out DIR\n";
        return kUsageError;
    }
    const std::filesystem::path outputDirectory = arguments[3];
    const LoadedPackages packages = loadPackages(arguments[1], kNeedsEveryPackage);
    roof_jump::RoofJumpGame roofJump(*packages.roofJump);
    air_bumper::AirBumperGame airBumper(*packages.airBumper, *packages.roofJump);
    ski_slope::SkiSlopeGame skiSlope(*packages.skiSlope, *packages.roofJump);
    bomb_factory::BombFactoryGame bombFactory(*packages.bombFactory, *packages.roofJump);
    cruise_missile::CruiseMissileGame cruiseMissile(*packages.cruiseMissile, *packages.roofJump);
    std::filesystem::create_directories(outputDirectory);
    runCaptureMode({*packages.ui, roofJump, airBumper, skiSlope, bombFactory, cruiseMissile}, outputDirectory);
    out << kCapturePictureCount << " pictures written to " << outputDirectory.string() << '\n';
    return 0;
}

}  // namespace quorvel::tools
