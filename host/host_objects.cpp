/*
 * Builds the process's packages, games and engines in start-up order, each package before the
 * object that is handed it. Heap placement keeps the packages' addresses fixed when the finished
 * set is returned, so pointers into them stay good.
 */
#include "host/host_objects.h"

#include "foundation/package_cursor.h"

namespace quorvel {

HostObjects createHostObjects(const std::filesystem::path& directory) {
    // Every loader reads into a local value that then moves onto the heap.
    const auto load = [&](auto loader, const PackageTexts& package) {
        // decltype does not run the loader, it only names the package type, so the file is read
        // once.
        return std::make_unique<decltype(loader(directory))>(loader(directory / package.fileName));
    };
    // If a later step throws, this local releases what was already created, in reverse member
    // order rather than reverse creation order.
    HostObjects objects;
    objects.uiData = load(loadUiData, kUiPackage);
    objects.frontEnd = std::make_unique<FrontEnd>(*objects.uiData);
    objects.roofJumpData = load(roof_jump::loadRoofJumpData, kRoofJumpPackage);
    objects.roofJumpGame = std::make_unique<roof_jump::RoofJumpGame>(*objects.roofJumpData);
    objects.airBumperData = load(air_bumper::loadAirBumperData, kAirBumperPackage);
    // Needs Roof Jump's package loaded above, as do the later stunts.
    objects.airBumperGame = std::make_unique<air_bumper::AirBumperGame>(*objects.airBumperData, *objects.roofJumpData);
    objects.skiSlopeData = load(ski_slope::loadSkiSlopeData, kSkiSlopePackage);
    objects.skiSlopeGame = std::make_unique<ski_slope::SkiSlopeGame>(*objects.skiSlopeData, *objects.roofJumpData);
    objects.bombFactoryData = load(bomb_factory::loadBombFactoryData, kBombFactoryPackage);
    objects.bombFactoryGame =
        std::make_unique<bomb_factory::BombFactoryGame>(*objects.bombFactoryData, *objects.roofJumpData);
    objects.cruiseMissileData = load(cruise_missile::loadCruiseMissileData, kCruiseMissilePackage);
    objects.cruiseMissileGame =
        std::make_unique<cruise_missile::CruiseMissileGame>(*objects.cruiseMissileData, *objects.roofJumpData);
    objects.audioData = load(loadAudioData, kAudioPackage);
    objects.audioEngine = std::make_unique<AudioEngine>(*objects.audioData);
    return objects;
}

}  // namespace quorvel
