// Writes the seed corpus of every harness from the synthetic packages, plus a
// few small seeds made here, into one folder per harness.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/roof_jump/roof_jump_data.h"
#include "foundation/sprite_definition.h"
#include "fuzz/edit_and_play.h"
#include "stunts/air_bumper/air_bumper_data.h"
#include "stunts/bomb_factory/bomb_factory_data.h"
#include "stunts/cruise_missile/cruise_missile_data.h"
#include "stunts/ski_slope/ski_slope_data.h"
#include "tools/synthetic/package_writer.h"

namespace {

using namespace quorvel;
using Bytes = std::vector<std::uint8_t>;

constexpr int kGroupSeeds = 24;  // one edit aimed at each of the first groups
constexpr int kSeedButtonBytes = 96;

struct LoaderSeed {
    const char* harness;
    const PackageTexts* package;
};

constexpr LoaderSeed kLoaders[] = {{"load_roof_jump", &kRoofJumpPackage},
                                   {"load_ui", &kUiPackage},
                                   {"load_audio", &kAudioPackage},
                                   {"load_air_bumper", &kAirBumperPackage},
                                   {"load_ski_slope", &kSkiSlopePackage},
                                   {"load_bomb_factory", &kBombFactoryPackage},
                                   {"load_cruise_missile", &kCruiseMissilePackage}};

constexpr const char* kEditHarnesses[] = {"edit_roof_jump",     "edit_ui",        "edit_audio",
                                          "edit_air_bumper",    "edit_ski_slope", "edit_bomb_factory",
                                          "edit_cruise_missile"};

void writeSeed(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes) {
    std::filesystem::create_directories(folder);
    fuzz::writeBytes(folder / name, bytes);
}

// One sprite record and its resource entry as the file lays them out, after
// the byte that chooses the package.
Bytes spriteRecordSeed(std::uint8_t format, const SpriteDefinition& definition) {
    tools::PackageWriter writer;
    writer.u8(format);
    tools::writeSpriteDefinition(writer, definition);
    tools::writeSpriteResources(writer, {&definition, 1}, 1);
    return writer.bytes;
}

// One edit of a small nudge aimed at group `group`, then buttons that hold
// A and steer, so the edited package is played for a while.
Bytes editSeed(int group) {
    Bytes bytes{0, static_cast<std::uint8_t>(group), 0, 0, 0, 0, 0, 1, 9, 0, 0, 0, 0, 0, 0};
    for (int index = 0; index < kSeedButtonBytes; ++index) {
        bytes.push_back(static_cast<std::uint8_t>(index % 3 == 0 ? 0x11 : 0x12));
    }
    return bytes;
}

void writeSeeds(const std::filesystem::path& root) {
    const std::filesystem::path& packages = fuzz::syntheticFolder();
    for (const LoaderSeed& loader : kLoaders) {
        const std::filesystem::path folder = root / loader.harness;
        writeSeed(folder, "synthetic", readPackageFile(packages / loader.package->fileName, *loader.package));
        writeSeed(folder, "magic-only", Bytes(loader.package->magic.begin(), loader.package->magic.end()));
    }
    const auto roof = roof_jump::loadRoofJumpData(packages / kRoofJumpPackage.fileName);
    const auto air = air_bumper::loadAirBumperData(packages / kAirBumperPackage.fileName);
    const auto ski = ski_slope::loadSkiSlopeData(packages / kSkiSlopePackage.fileName);
    const auto bomb = bomb_factory::loadBombFactoryData(packages / kBombFactoryPackage.fileName);
    const auto cruise = cruise_missile::loadCruiseMissileData(packages / kCruiseMissilePackage.fileName);
    const std::vector<const std::vector<SpriteDefinition>*> sprites{&roof.sprites, &air.sprites, &ski.sprites,
                                                                    &bomb.sprites, &cruise.sprites};
    for (std::size_t format = 0; format < sprites.size(); ++format) {
        // The first definition is a dynamic frame; a piece count of 0 is the smallest record.
        writeSeed(root / "load_sprite_record", "package-" + std::to_string(format),
                  spriteRecordSeed(static_cast<std::uint8_t>(format), sprites[format]->front()));
    }
    for (const char* harness : kEditHarnesses) {
        for (int group = 0; group < kGroupSeeds; ++group) {
            writeSeed(root / harness, "group-" + std::to_string(group), editSeed(group));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz-seeds FOLDER\n");
        return 64;
    }
    try {
        writeSeeds(argv[1]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "fuzz-seeds: %s\n", failure.what());
        return 1;
    }
    return 0;
}
