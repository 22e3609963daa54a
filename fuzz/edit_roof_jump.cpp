/*
 * Hands the fuzzer's bytes to editAndPlay with the roof jump package, its loader and the stunt
 * play faults.
 */
#include <cstddef>
#include <cstdint>

#include "foundation/roof_jump/roof_jump_data.h"
#include "foundation/roof_jump/roof_jump_game.h"
#include "fuzz/edit_and_play.h"
#include "fuzz/play.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvel;
    static const fuzz::AllowedFaults playFaults = fuzz::stuntPlayFaults();
    fuzz::editAndPlay({data, size}, kRoofJumpPackage, roof_jump::loadRoofJumpData, playFaults,
                      [](const roof_jump::RoofJumpData& edited, fuzz::FuzzInput& input) {
                          // A new game is built from the edited data on each call, so no game
                          // object carries over.
                          roof_jump::RoofJumpGame game(edited);
                          fuzz::playStunt(game, input);
                      });
    return 0;
}
