/*
 * Runs the cruise missile loader on the fuzzer's bytes, taken as a whole package file.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/loader_harness.h"
#include "stunts/cruise_missile/cruise_missile_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvel;
    fuzz::fuzzLoader({data, size}, kCruiseMissilePackage, cruise_missile::loadCruiseMissileData);
    return 0;
}
