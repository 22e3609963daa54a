#include <benchmark/benchmark.h>

#include <vector>

#include "audio/audio_engine.h"
#include "tools/synthetic/audio_package.h"

namespace quorvel {
namespace {

// One host tick of sound: a sequencer update and 803/804 frames at 48 kHz,
// with both pulse voices, the wave voice and the noise voice sounding.
void updateAndRenderOneTick(benchmark::State& state) {
    const AudioData data = tools::syntheticAudioData();
    AudioEngine engine(data);
    engine.startSong(1);
    std::vector<std::int16_t> pcm;
    int sounding = 0;
    for (int warmUp = 0; warmUp < 40; ++warmUp) {
        engine.updateAudio();
        engine.renderAudioPcm(pcm, 48000);
    }
    for (auto _ : state) {
        engine.updateAudio();
        engine.renderAudioPcm(pcm, 48000);
        benchmark::DoNotOptimize(pcm.data());
        if (engine.paused == 0) {
            sounding = 0;
            for (const VoiceRegisters& voice : engine.voices) sounding += voice.enabled;
        }
        // A song that ends would leave voices idle; keep all four busy.
        if (!engine.musicChannelsActive()) engine.startSong(1);
    }
    state.counters["voices"] = sounding;
}
BENCHMARK(updateAndRenderOneTick);

}  // namespace
}  // namespace quorvel
