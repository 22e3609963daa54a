/*
 * Runs the ski slope loader on the fuzzer's bytes, taken as a whole package file.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/loader_harness.h"
#include "stunts/ski_slope/ski_slope_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvel;
    fuzz::fuzzLoader({data, size}, kSkiSlopePackage, ski_slope::loadSkiSlopeData);
    return 0;
}
