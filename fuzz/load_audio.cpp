/*
 * Runs the audio loader on the fuzzer's bytes, taken as a whole package file.
 */
#include <cstddef>
#include <cstdint>

#include "audio/audio_data.h"
#include "fuzz/loader_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvel;
    fuzz::fuzzLoader({data, size}, kAudioPackage, loadAudioData);
    return 0;
}
