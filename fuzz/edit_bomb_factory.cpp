/*
 * Hands the fuzzer's bytes to editAndPlayBesideFont with the bomb factory package and its loader,
 * with BombFactoryGame as the game to run.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/edit_and_play.h"
#include "stunts/bomb_factory/bomb_factory_data.h"
#include "stunts/bomb_factory/bomb_factory_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvel;
    fuzz::editAndPlayBesideFont<bomb_factory::BombFactoryGame>({data, size}, kBombFactoryPackage,
                                                               bomb_factory::loadBombFactoryData);
    return 0;
}
