#pragma once

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "audio/audio_data.h"

// The parts the synthetic audio.dat is made of: the channel assembler that
// songs and effects are written with, the songs (audio_songs.cpp) and the
// effects (audio_effects.cpp).
namespace quorvel::tools::audio_writer {

enum Opcode : std::uint8_t {
    kNote = 0,
    kDefaultLength = 3,
    kEnd = 4,
    kJump = 9,
    kEnvelope = 11,
    kEnvelopeMode = 12,
    kVibrato = 13,
    kDuty = 15,
    kSlide = 16,
    kInstrument = 19,
    kReleaseBeforeEnd = 21,
    kWaveUpload = 25,
    kWaveVolume = 26,
    kWideNoise = 28,
};

inline constexpr std::uint8_t kSoftwareEnvelope = 1;
inline constexpr int kWaveChannelNumber = 2;
inline constexpr std::uint8_t kDecayPhase = 1;
inline constexpr std::uint8_t kRisingSlide = 255;

inline std::uint8_t lowByte(int value) { return static_cast<std::uint8_t>(value & 255); }
inline std::uint8_t highByte(int value) { return static_cast<std::uint8_t>((value >> 8) & 255); }

// A noise note byte is its noise code with the nibbles swapped.
inline std::uint8_t noiseNote(int code) { return static_cast<std::uint8_t>(((code << 4) | (code >> 4)) & 255); }

// Emits one channel's commands at consecutive addresses, each continuing at
// the next one, and tracks the default length that the keys depend on.
struct ChannelAssembler {
    AudioData& data;
    int channel;
    int& nextAddress;
    int defaultLength = 0;

    struct Label {
        int address;
        bool defaultLengthFlag;
    };

    [[nodiscard]] Label here() const { return {nextAddress, defaultLength != 0}; }

    void emit(std::uint8_t opcode, std::vector<std::uint8_t> payload = {}) {
        if (nextAddress >= 0xFFFF) throw std::logic_error("audio package addresses exhausted");
        const MusicNodeKey key = musicNodeKey(static_cast<std::uint32_t>(nextAddress), defaultLength != 0,
                                              static_cast<std::uint32_t>(channel));
        if (opcode == kDefaultLength) defaultLength = payload.at(0);
        data.musicNodes[key] = MusicNode{opcode, nextAddress + 1, std::move(payload)};
        ++nextAddress;
    }

    void note(int index, int length) {
        if (defaultLength != 0) {
            if (length != defaultLength) throw std::logic_error("note length differs from the default length");
            emit(kNote, {static_cast<std::uint8_t>(index)});
        } else {
            emit(kNote, {static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(length)});
        }
    }

    // A decaying software envelope: start level, level it settles at, updates per step - 1.
    void envelope(int startLevel, int sustainLevel, int decayPeriod) {
        emit(kEnvelope, {static_cast<std::uint8_t>(startLevel << 4 | sustainLevel),
                         static_cast<std::uint8_t>(decayPeriod), kDecayPhase});
        emit(kEnvelopeMode, {kSoftwareEnvelope});
    }

    // A voice goes on sounding after its channel ends, so a part that ends
    // first brings its voice to level 0 (the wave voice to its silent volume).
    void silenceAndEnd() {
        if (channel == kWaveChannelNumber) {
            emit(kWaveVolume, {0});
        } else {
            envelope(0, 0, 0);
            note(0, defaultLength != 0 ? defaultLength : 1);
        }
        emit(kEnd);
    }

    void jump(const Label& target) {
        // The jump target is looked up under the flag in force here.
        if (target.defaultLengthFlag != (defaultLength != 0)) throw std::logic_error("jump changes the length flag");
        emit(kJump, {lowByte(target.address), highByte(target.address)});
    }
};

// The instrument and the waves the songs name; audio_package.cpp fills them.
inline constexpr std::uint16_t kHarmonyInstrument = 1;
inline constexpr std::uint16_t kRoundWave = 1;
inline constexpr std::uint16_t kHollowWave = 2;

// Writes song `song`'s four channels from `nextAddress` on and sets its roots.
void composeSong(AudioData& data, int song, int& nextAddress);
// Writes effect `effect`'s channels from `nextAddress` on and sets its roots.
void composeEffect(AudioData& data, int effect, int& nextAddress);

}  // namespace quorvel::tools::audio_writer
