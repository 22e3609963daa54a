/*
 * Runs a table of writer functions that share one signature. A new package needs one entry there,
 * and its position sets its place in the returned list.
 */
#include "tools/synthetic/synthetic_packages.h"

#include <array>

#include "tools/synthetic/air_bumper_package.h"
#include "tools/synthetic/audio_package.h"
#include "tools/synthetic/bomb_factory_package.h"
#include "tools/synthetic/cruise_missile_package.h"
#include "tools/synthetic/roof_jump_package.h"
#include "tools/synthetic/ski_slope_package.h"
#include "tools/synthetic/ui_package.h"

namespace quorvel::tools {

namespace {

// One writer per package; each writes its file and returns the file's name.
constexpr std::array kPackageWriters{writeUiPackage,       writeRoofJumpPackage,    writeAirBumperPackage,
                                     writeSkiSlopePackage, writeBombFactoryPackage, writeCruiseMissilePackage,
                                     writeAudioPackage};

}  // namespace

std::vector<std::string_view> writePackages(const std::filesystem::path& directory) {
    // Has to come before the writers, which put files here; a directory that already exists is no
    // error.
    std::filesystem::create_directories(directory);
    std::vector<std::string_view> written;
    // The views own no text, so a writer's returned name has to outlive its call.
    for (const auto write : kPackageWriters) written.push_back(write(directory));
    return written;
}

}  // namespace quorvel::tools
