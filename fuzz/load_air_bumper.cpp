/*
 * Runs the air bumper loader on the fuzzer's bytes, taken as a whole package file.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/loader_harness.h"
#include "stunts/air_bumper/air_bumper_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvel;
    fuzz::fuzzLoader({data, size}, kAirBumperPackage, air_bumper::loadAirBumperData);
    return 0;
}
