/*
 * Hands the fuzzer's bytes to editAndPlayBesideFont with the ski slope package, its loader and
 * SkiSlopeGame.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/edit_and_play.h"
#include "stunts/ski_slope/ski_slope_data.h"
#include "stunts/ski_slope/ski_slope_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvel;
    fuzz::editAndPlayBesideFont<ski_slope::SkiSlopeGame>({data, size}, kSkiSlopePackage, ski_slope::loadSkiSlopeData);
    return 0;
}
