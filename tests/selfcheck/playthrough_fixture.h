#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/roof_jump_fixture.h"
#include "frontend/front_end_fixture.h"
#include "selfcheck/playthrough_stages.h"
#include "stunts/air_bumper/air_bumper_fixture.h"
#include "stunts/bomb_factory/bomb_factory_fixture.h"
#include "stunts/cruise_missile/cruise_missile_fixture.h"
#include "stunts/ski_slope/ski_slope_fixture.h"
#include "test_support.h"

namespace quorvel::testing {

// The six synthetic packages the whole-game checks are handed.
inline playthrough::PlaythroughPackages syntheticPlaythroughPackages() {
    return {syntheticRoofJump(),    syntheticAirBumper(), syntheticSkiSlope(),
            syntheticBombFactory(), syntheticCruise(),    syntheticUi()};
}

// Runs `write(file)` into a report in a scratch folder and returns its lines.
template <class Write>
std::vector<std::string> writtenLines(Write&& write) {
    const ScratchDirectory scratch;
    const std::filesystem::path path = scratch.root / "report.txt";
    {
        const FileHandle file(std::fopen(path.string().c_str(), "w"));
        write(file.get());
    }
    return reportLines(path);
}

}  // namespace quorvel::testing
