#pragma once

#include <array>
#include <cstdint>

#include "audio/audio_engine.h"

// Clock ticks the handheld's sound driver spent on each part of its frame
// routine. The figures are computed beside the sequencer and never steer it;
// -1 means work without a known price.
namespace quorvel {

inline constexpr std::int32_t kUnpricedWork = -1;
inline constexpr std::int32_t kNoEffectSetupCost = 64;
inline constexpr std::int32_t kIdleUpdateCost = 60;  // paused, or the driver off
inline constexpr std::int32_t kUpdateBaseCost = 216;
inline constexpr std::int32_t kInactiveChannelCost = 36;
inline constexpr std::int32_t kIdleWaveChannelCost = 16;

// Adds `cost` to `figure` unless the figure already stands at -1; an
// unpriced cost makes it -1.
void addCycleCost(std::int32_t& figure, std::int32_t cost);

[[nodiscard]] std::int32_t effectSetupCycleCost(const AudioData& data, std::int32_t pendingEffect);
// The channel's figure before its first command: whether the phase runs, and the effect surcharge.
[[nodiscard]] std::int32_t channelEntryCycleCost(int channel, const SequencerChannel& state);
// One command as looked up, before it runs; the note's own start is added by the caller.
[[nodiscard]] std::int32_t commandCycleCost(int opcode, const SequencerChannel& state);
[[nodiscard]] std::int32_t noteStartCycleCost(int channel, const SequencerChannel& state, int note, int length,
                                              std::int32_t address);
// The instrument bytes at the position and the one after it, -1 where the
// key, the position or an instrument envelope is missing.
struct InstrumentBytes {
    int atPosition = -1;
    int next = -1;
};
[[nodiscard]] InstrumentBytes instrumentBytesAt(const AudioData& data, const SequencerChannel& state);

// `byte` and `nextByte` are the instrument bytes at the position and the one
// after it, -1 where there is none.
[[nodiscard]] std::int32_t envelopeCycleCost(int channel, const SequencerChannel& state, int byte, int nextByte);
[[nodiscard]] std::int32_t registerWriteCycleCost(int channel, const SequencerChannel& state,
                                                  const VoiceRegisters& voice);
[[nodiscard]] std::int32_t modulationCycleCost(int channel, const SequencerChannel& state);
[[nodiscard]] std::int32_t portamentoCycleCost(int channel, const SequencerChannel& state);

}  // namespace quorvel
