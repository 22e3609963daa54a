/*
 * Hands the fuzzer's bytes to editAndPlay with the audio package, its loader, the allowed play
 * faults and playAudio.
 */
#include <cstddef>
#include <cstdint>

#include "audio/audio_data.h"
#include "fuzz/edit_and_play.h"
#include "fuzz/play.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvel;
    static const fuzz::AllowedFaults playFaults = fuzz::audioPlayFaults();
    fuzz::editAndPlay({data, size}, kAudioPackage, loadAudioData, playFaults, fuzz::playAudio);
    return 0;
}
