/*
 * Hands the fuzzer's bytes to editAndPlayBesideFont with the cruise missile package and its
 * loader, with CruiseMissileGame as the game to run.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/edit_and_play.h"
#include "stunts/cruise_missile/cruise_missile_data.h"
#include "stunts/cruise_missile/cruise_missile_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvel;
    fuzz::editAndPlayBesideFont<cruise_missile::CruiseMissileGame>({data, size}, kCruiseMissilePackage,
                                                                   cruise_missile::loadCruiseMissileData);
    return 0;
}
