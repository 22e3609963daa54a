/*
 * Runs the roof jump loader on the fuzzer's bytes, taken as a whole package file.
 */
#include <cstddef>
#include <cstdint>

#include "foundation/roof_jump/roof_jump_data.h"
#include "fuzz/loader_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvel;
    fuzz::fuzzLoader({data, size}, kRoofJumpPackage, roof_jump::loadRoofJumpData);
    return 0;
}
