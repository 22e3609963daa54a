/*
 * Runs the bomb factory loader on the fuzzer's bytes, taken as a whole package file.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/loader_harness.h"
#include "stunts/bomb_factory/bomb_factory_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvel;
    fuzz::fuzzLoader({data, size}, kBombFactoryPackage, bomb_factory::loadBombFactoryData);
    return 0;
}
