#pragma once

#include "foundation/roof_jump_fixture.h"
#include "frontend/front_end_fixture.h"
#include "selfcheck/playthrough_stages.h"
#include "stunts/air_bumper/air_bumper_fixture.h"
#include "stunts/bomb_factory/bomb_factory_fixture.h"
#include "stunts/cruise_missile/cruise_missile_fixture.h"
#include "stunts/ski_slope/ski_slope_fixture.h"

namespace quorvel::testing {

// The six synthetic packages the whole-game checks are handed.
inline playthrough::PlaythroughPackages syntheticPlaythroughPackages() {
    return {syntheticRoofJump(),    syntheticAirBumper(), syntheticSkiSlope(),
            syntheticBombFactory(), syntheticCruise(),    syntheticUi()};
}

}  // namespace quorvel::testing
