/*
 * Gives a note its pitch and level and carries both through the updates that follow.
 * startChannelNote loads the voice and sets the envelope and modulation counters in
 * SequencerChannel. On the pulse and noise channels stepChannelEnvelope, writeVoiceRegisters and
 * stepChannelModulation then run in that order: the envelope sets the level, the write copies it
 * to the voice, and modulation moves the pitch last. The wave channel gets the note start alone.
 * The masks with 255 are byte wraps that several results below depend on.
 */
#include <stdexcept>

#include "audio/audio_engine.h"
#include "foundation/checked_access.h"

namespace quorvel {

namespace {

constexpr std::int32_t kInstrumentPhase = 255;
constexpr std::int32_t kHoldPhase = 2;
constexpr int kHoldMarker = 128;    // instrument bytes from here on hold the level
constexpr int kRestartMarker = 16;  // bytes 16 to 127 start the table over

// One decay step: level 5 with sustain 3 goes 4, 3, and the next call finds them equal and holds.
// A level that starts below the sustain level meets no equal value and counts down past 0.
void decaySoftwareEnvelope(SequencerChannel& state) {
    state.envelopeTimer = state.decayPeriod;
    if (state.level == state.sustainLevel) {
        state.envelopePhase = kHoldPhase;
        return;
    }
    state.level = (state.level - 1) & 255;
    // A decay below 0 leaves level 255 (volume 15) held: the driver's byte wrap.
    if (state.level >= 128) state.envelopePhase = kHoldPhase;
}

}  // namespace

std::int32_t AudioEngine::noteFrequency(const SequencerChannel& channel, std::int32_t noteIndex) const {
    if (!indexInside(noteIndex, audioData->frequencyTable.size())) {
        throw std::runtime_error("Music note leaves identified frequency table.");
    }
    return (channel.fineTune + audioData->frequencyTable[static_cast<std::size_t>(noteIndex)]) & 0xFFFF;
}

// A length of 1 brings the next command phase in the following update. Length 0 wraps to 255 on
// the first countdown and so lasts 256 updates.
void AudioEngine::startChannelNote(int channel, int note, int length) {
    SequencerChannel& state = channels[static_cast<std::size_t>(channel)];
    VoiceRegisters& voice = voiceOfChannel(channel);
    state.notesStarted = static_cast<std::int32_t>(static_cast<std::uint32_t>(state.notesStarted) + 1u);
    state.noteTimer = length;

    std::int32_t frequency = 0;
    if (isNoiseChannel(channel)) {
        // The note byte with its nibbles swapped is the noise code.
        frequency = ((note * 16) | (note >> 4) | state.noiseWidth) & 255;
    } else {
        std::int32_t transpose = state.transpose;
        if (state.skipTranspose != 0) {
            const std::int32_t skip = state.skipTranspose;
            state.skipTranspose = (skip + 1) & 255;
            if (skip == 255) transpose = 0;
        }
        // The mask makes transpose work as a signed step: note 40 with transpose 254 gives 294 &
        // 255 = 38.
        std::int32_t index = (note + transpose) & 255;
        if (state.portamentoSpeed != 0) {
            state.portamentoTarget = index;
            index = state.noteIndex;  // the new note glides from the sounding one
        } else {
            state.noteIndex = index;
        }
        frequency = noteFrequency(state, index);
    }
    state.frequency = frequency;
    // The extra 1 pays for the step made in the note's own update: a rise wait of 5 stores 6 and
    // fires five updates later. A wait of 255 wraps to 0, which keeps vibrato off for this note.
    state.vibratoCounter = (state.vibratoRiseWait + 1) & 255;
    state.modulationDirection = 0;
    if (!isNoiseChannel(channel) && state.slideDelay != 0) {
        state.slideCountdown = state.slideDelay;
        state.slideSegment = state.slideHalfPeriod;
        state.modulationDirection = state.slideStartDirection;
    }

    if (channel == kWaveChannel) {
        voice.frequency = frequency;
        voice.enabled = waveOutput;
    } else {
        if ((state.envelopeMode & 0x80) != 0) {
            // A release point inside the note wins; otherwise the release counts back from the
            // end. Length 20 with releaseBeforeEnd 6 gives 14, and the release comes in the note's
            // 14th update.
            if (state.releasePoint != 0 && state.releasePoint < length) {
                state.releaseCountdown = state.releasePoint;
            } else if (state.releaseBeforeEnd != 0) {
                state.releaseCountdown = (length - state.releaseBeforeEnd) & 255;
            } else {
                state.releaseCountdown = 0;
            }
            state.envelopeTimer = 1;  // the first level is read in the note's own update
            state.instrumentPosition = 0;
            state.envelopePhase = kInstrumentPhase;
        } else if (state.envelopeMode != 0) {
            state.envelopePhase = state.envelopeStartPhase;
            state.envelopeTimer = state.envelopePhase == 0   ? state.attackPeriod
                                  : state.envelopePhase == 1 ? state.decayPeriod
                                                             : state.sustainLevel;
            state.level = state.envelopeStartLevel;
        }
        voice.frequency = frequency;
        voice.enabled = 1;
    }

    if (state.delayedFrequencyDuration != 0) {
        state.delayedFrequencyCountdown = state.delayedFrequencyDuration;
        voice.frequency = state.delayedFrequency;
        frequency = state.delayedFrequency;
    }

    if (channel == kWaveChannel) {
        // Only the first wave note after a song start restarts the position.
        if (waveRestart != 0) {
            voice.step = 0;
            voice.countdown = wavePeriod(frequency);
            waveRestart = 0;
        }
    } else if (isNoiseChannel(channel)) {
        // writeVoiceRegisters compares against this 15: a first level of 15 leaves the new noise
        // running, any other is written in the same update.
        voice.volume = 15;
        voice.noiseControl = frequency;
        voice.lfsr = kNoiseSeed;
        voice.countdown = 0.0;
    } else {
        voice.countdown = pulsePeriod(frequency);
    }
}

void AudioEngine::stepChannelEnvelope(int channel) {
    SequencerChannel& state = channels[static_cast<std::size_t>(channel)];
    if ((state.envelopePhase & 0x80) != 0) {
        // Timer 1 makes the byte after the marker read in this same update. If the table has not
        // reached its marker yet, the position already names the next unread byte, and that byte
        // is skipped.
        if (state.releaseCountdown != 0) {
            state.releaseCountdown -= 1;
            if (state.releaseCountdown == 0) {
                // The release steps over the hold marker.
                state.envelopeTimer = 1;
                state.instrumentPosition = (state.instrumentPosition + 1) & 255;
            }
        }
        // The read falls on the count of 1, so a period of 3 reads on every third update, and a
        // period of 0 wraps and waits 256.
        const std::int32_t before = state.envelopeTimer;
        state.envelopeTimer = (before - 1) & 255;
        if (before != 1) return;
        const auto& levels = checkedAt(audioData->instruments, static_cast<std::uint16_t>(state.instrumentKey));
        if (!indexInside(state.instrumentPosition, levels.size()))
            throw std::runtime_error("Invalid native audio data.");
        int byte = levels[static_cast<std::size_t>(state.instrumentPosition)];
        // A hold marker leaves the timer at 0: it is read again 256 updates later.
        if (byte >= kHoldMarker) return;
        if (byte >= kRestartMarker) {
            state.instrumentPosition = 0;
            byte = levels.front();
        }
        state.level = byte;
        state.envelopeTimer = state.instrumentPeriod;
        state.instrumentPosition = (state.instrumentPosition + 1) & 255;
        return;
    }
    if (state.envelopePhase > 1) return;
    // Unlike the instrument timer, this one fires when the count passes below 0: a period of 2
    // acts on every third update and 0 on each one.
    state.envelopeTimer = (state.envelopeTimer - 1) & 255;
    if (state.envelopeTimer < 128) return;
    if (state.envelopePhase == 0) {
        state.envelopeTimer = state.attackPeriod;
        const std::int32_t before = state.level;
        state.level = (before + 1) & 255;
        if (before == 14) {
            state.envelopePhase = 1;
            state.envelopeTimer = state.decayPeriod;
            // The pulse routine falls through into its decay; the noise routine returns first.
            if (!isNoiseChannel(channel) && state.decayPeriod == 0) decaySoftwareEnvelope(state);
        }
        return;
    }
    decaySoftwareEnvelope(state);
}

void AudioEngine::writeVoiceRegisters(int channel) {
    const SequencerChannel& state = channels[static_cast<std::size_t>(channel)];
    VoiceRegisters& voice = voiceOfChannel(channel);
    if (isNoiseChannel(channel)) {
        // An unchanged noise level writes nothing, because a write reseeds lfsr and would restart
        // the noise in each update.
        if ((state.level & 15) == voice.volume) return;
        voice.volume = state.level & 15;
        voice.noiseControl = state.frequency;
        voice.lfsr = kNoiseSeed;
        voice.countdown = 0.0;
        return;
    }
    // Rewritten every update, so the pulse step restarts its period each time.
    voice.volume = state.level & 15;
    voice.duty = state.dutyByte >> 6;
    voice.frequency = state.frequency;
    voice.countdown = pulsePeriod(state.frequency);
}

void AudioEngine::stepChannelModulation(int channel) {
    SequencerChannel& state = channels[static_cast<std::size_t>(channel)];
    VoiceRegisters& voice = voiceOfChannel(channel);
    const bool noise = isNoiseChannel(channel);

    if (state.delayedFrequencyDuration != 0 && state.delayedFrequencyCountdown != 0) {
        state.delayedFrequencyCountdown -= 1;
        if (state.delayedFrequencyCountdown != 0) return;
        voice.frequency = state.frequency;
        if (noise) voice.noiseControl = state.frequency;
    }

    std::int32_t carry = 0;
    bool pitchChanged = false;
    if (!noise && state.slideDelay != 0) {
        // slideCountdown stays at 0 once it gets there, so the slide then moves the pitch at each
        // update. A set slideDelay also keeps vibrato from running on this channel.
        if (state.slideCountdown != 0) state.slideCountdown -= 1;
        if (state.slideCountdown == 0) {
            state.frequency = (state.modulationDirection != 0 ? state.frequency + state.slideStep
                                                              : state.frequency - state.slideStep) &
                              0xFFFF;
            voice.frequency = state.frequency;
            const std::int32_t segment = state.slideSegment;
            state.slideSegment = (segment - 1) & 255;
            // The first segment has half length, later ones full: a half period of 4 moves 4 steps
            // one way, then 8 back, then 8 again, so the pitch swings around the note. With a half
            // period of 0 the slide never turns.
            if (segment == 1 && state.slideHalfPeriod != 0) {
                state.slideSegment = (2 * state.slideHalfPeriod) & 255;
                state.modulationDirection ^= 255;
            }
        }
    } else if (state.vibratoCounter != 0 && --state.vibratoCounter == 0) {
        const bool falling = state.modulationDirection == 255;
        state.modulationDirection ^= 255;
        // A wait of 0 stops the vibrato here until the next note.
        state.vibratoCounter = falling ? state.vibratoFallWait : state.vibratoRiseWait;
        const std::int32_t change = falling ? -state.vibratoDepth : state.vibratoDepth;
        if (noise) {
            state.frequency = (state.frequency + change) & 255;
            voice.noiseControl = state.frequency;
            return;
        }
        if (channel == 1) {
            // The second pulse routine adds the carry of its index arithmetic to the pitch.
            carry = falling ? (state.noteIndex >= state.vibratoDepth ? 1 : 0)
                            : (state.noteIndex + state.vibratoDepth >= 256 ? 1 : 0);
        }
        state.noteIndex = (state.noteIndex + change) & 255;
        pitchChanged = true;
    }

    if (!pitchChanged) {
        if (noise || state.portamentoSpeed == 0 || state.noteIndex == state.portamentoTarget) return;
        const std::int32_t index = state.noteIndex;
        const std::int32_t target = state.portamentoTarget;
        const std::int32_t speed = state.portamentoSpeed;
        std::int32_t next = 0;
        // The candidate wraps modulo 256 and nothing clamps it: a step past 0
        // or 255 lands far away and the glide travels back from there.
        if (index > target) {
            // From 50 to 40 at speed 4 the index goes 46, 42, 40; on channel 1 the last step,
            // whose candidate is 38, adds the carry.
            const std::int32_t candidate = (index - speed) & 255;
            next = std::max(candidate, target);
            if (channel == 1) {
                carry = candidate < target ? 1 : 0;
            } else if (candidate == target) {
                // index is above target, so this gives target, except from 255: there index + 1
                // wraps to 0 and the glide goes on from 0.
                next = std::min((index + 1) & 255, target);
            }
        } else {
            const std::int32_t candidate = (index + speed) & 255;
            if (channel == 1) {
                // The larger value wins here, so from 40 to 50 at speed 4 the index jumps straight
                // to 50, and speed 15 overshoots to 55 with the carry set. The other channels pass
                // through 44 and 48.
                next = std::max(candidate, target);
                carry = candidate >= target ? 1 : 0;
            } else {
                next = std::min(candidate, target);
            }
        }
        state.noteIndex = next;
    }

    state.frequency = (noteFrequency(state, state.noteIndex) + carry) & 0xFFFF;
    voice.frequency = state.frequency;
    voice.countdown = pulsePeriod(state.frequency);
}

}  // namespace quorvel
