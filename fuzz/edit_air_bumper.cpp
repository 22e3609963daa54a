#include <cstddef>
#include <cstdint>

#include "foundation/roof_jump/roof_jump_data.h"
#include "fuzz/edit_and_play.h"
#include "fuzz/play.h"
#include "stunts/air_bumper/air_bumper_data.h"
#include "stunts/air_bumper/air_bumper_game.h"

// The edited package plays with the valid main package for its font.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvel;
    static const fuzz::AllowedFaults playFaults = fuzz::stuntPlayFaults();
    const auto& font = fuzz::validPackage(kRoofJumpPackage, roof_jump::loadRoofJumpData).data;
    fuzz::editAndPlay({data, size}, kAirBumperPackage, air_bumper::loadAirBumperData, playFaults,
                      [&](const auto& edited, fuzz::FuzzInput& input) {
                          air_bumper::AirBumperGame game(edited, font);
                          fuzz::playStunt(game, input);
                      });
    return 0;
}
