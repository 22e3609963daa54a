/*
 * Lets libFuzzer edit the valid air bumper package, load the result and, if it loads, play the
 * stunt with the main package's font.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/edit_and_play.h"
#include "stunts/air_bumper/air_bumper_data.h"
#include "stunts/air_bumper/air_bumper_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvel;
    fuzz::editAndPlayBesideFont<air_bumper::AirBumperGame>({data, size}, kAirBumperPackage,
                                                           air_bumper::loadAirBumperData);
    return 0;
}
