#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "audio/audio_data.h"
#include "selfcheck/selfcheck_report.h"

namespace quorvel {

inline constexpr const char* kAudioPreviewName = "audio-title-preview.wav";
inline constexpr int kAudioPreviewUpdates = 480;
inline constexpr std::uint32_t kDeviceSampleRate = 48000;

inline constexpr SuiteTexts kAudioSuiteTexts{
    .reportName = "audio-test.txt",
    .failureFormat = "FAIL after %d audio assertions: %s\n",
    .passFormat =
        "PASS: %d native audio assertions. All 14 songs and 26 effects traverse identified data; "
        "waveform/reference equivalence remains unverified.\n",
};

// Pins the sequencer, envelope, pause, cost and PCM rules over small
// synthetic packages and runs every song and effect of `loaded`; writes its
// report and the title-song preview into the current directory.
SelfCheckResult runAudioSelfCheck(const AudioData& loaded);

// A package whose four music channels end at once: every song root is 1.
[[nodiscard]] AudioData buildSyntheticAudioData();

// Puts a node under `address` on `channel` (no default length), replacing one already there.
void insertMusicNode(AudioData& data, int channel, int address, int opcode, int next,
                     std::vector<std::uint8_t> payload);

// A 48 kHz 16-bit stereo PCM WAVE file of interleaved samples; throws
// "Cannot save local audio preview." when the file cannot be written.
void saveAudioPreview(const std::filesystem::path& path, std::span<const std::int16_t> samples);

}  // namespace quorvel
