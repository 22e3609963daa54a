/*
 * Composes each song's four channels from a compact plan of key, scale, chords, tempo and contour.
 * The lead is a seeded random walk over scale degrees, while harmony, bass and drums follow the
 * plan without chance. The channels are written one after another through a shared address
 * counter. A Loop ends each part with a jump back to a label inside it; a Jingle silences its
 * voices and ends.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/synthetic/audio_makers.h"

namespace quorvel::tools::audio_writer {

namespace {

// Semitones above the tonic for the seven scale degrees; scaleOffset extends them to other
// octaves.
constexpr std::array<int, 7> kMajorScale{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinorScale{0, 2, 3, 5, 7, 8, 10};

enum class SongShape { Loop, Jingle };
// Shapes the lead alone: its starting degree and the direction of its steps between strong beats.
enum class Contour { Wander, Rise, Fall };

struct SongPlan {
    SongShape shape;
    int key;  // note index of the tonic in the lead's octave
    bool minor;
    // This sets the tempo: a larger value makes every part slower.
    int stepUpdates;            // updates per eighth note
    std::array<int, 4> chords;  // scale degree of the chord of each bar
    int bars;
    Contour contour;
    std::uint8_t leadDuty;   // duty byte of the lead
    bool harmonyInstrument;  // instrument envelope on the harmony
    std::uint32_t seed;
};

// Fourteen songs: boot, title, instructions, failed, success and perfect
// results, name entry, password, the five stunts, game over.
const std::array<SongPlan, kSongCount> kSongPlans{{
    {SongShape::Jingle, 24, false, 6, {0, 4, 0, 0}, 2, Contour::Rise, 0x80, false, 11},
    {SongShape::Loop, 26, false, 8, {0, 5, 3, 4}, 4, Contour::Wander, 0x80, true, 21},
    {SongShape::Loop, 21, false, 10, {0, 3, 0, 4}, 4, Contour::Wander, 0x40, false, 31},
    {SongShape::Jingle, 21, true, 9, {0, 3, 4, 0}, 2, Contour::Fall, 0x40, false, 41},
    {SongShape::Jingle, 24, false, 7, {0, 3, 4, 0}, 2, Contour::Rise, 0x80, false, 51},
    {SongShape::Jingle, 28, false, 6, {0, 3, 4, 0}, 3, Contour::Rise, 0xC0, true, 61},
    {SongShape::Loop, 19, false, 9, {0, 3, 4, 3}, 4, Contour::Wander, 0x80, true, 71},
    {SongShape::Loop, 21, true, 11, {0, 5, 3, 4}, 4, Contour::Wander, 0x40, false, 81},
    {SongShape::Loop, 24, false, 6, {0, 4, 5, 3}, 4, Contour::Wander, 0x80, false, 91},
    {SongShape::Loop, 23, true, 6, {0, 5, 6, 4}, 4, Contour::Wander, 0x40, true, 101},
    {SongShape::Loop, 26, false, 7, {0, 3, 0, 4}, 4, Contour::Wander, 0xC0, false, 111},
    {SongShape::Loop, 20, true, 5, {0, 6, 5, 4}, 4, Contour::Wander, 0x80, true, 121},
    {SongShape::Loop, 25, false, 6, {0, 1, 3, 4}, 4, Contour::Wander, 0x40, false, 131},
    {SongShape::Jingle, 19, true, 12, {0, 5, 4, 0}, 2, Contour::Fall, 0x40, true, 141},
}};

constexpr int kEighthsPerBar = 8;

// A small linear congruential generator: the melodies are composed, not stored.
struct Composer {
    // The seed is fixed in the plan, so a song comes out the same on each run. Any added, removed
    // or reordered draw changes the rest of the melody.
    std::uint32_t state;
    int next(int bound) {
        state = state * 1103515245u + 12345u;
        // Takes the upper 16 bits, because the low bits of a generator that wraps at a power of
        // two repeat after short periods. The bound must be positive.
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(bound));
    }
};

// Converts a scale degree, which may be negative or above 6, to semitones from the tonic. Integer
// division truncates toward zero, so negative degrees are shifted to round down instead: degree -1
// gives octave -1 and index 6, which in major is 11 - 12 = -1. Degree 9 gives octave 1 and index
// 2, so 16.
int scaleOffset(const SongPlan& plan, int degree) {
    const auto& scale = plan.minor ? kMinorScale : kMajorScale;
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return scale[static_cast<std::size_t>(degree - 7 * octave)] + 12 * octave;
}

// A song of two bars reads only the first two chords of its plan.
int chordOfBar(const SongPlan& plan, int bar) { return plan.chords[static_cast<std::size_t>(bar % 4)]; }

void composeLead(ChannelAssembler& lead, const SongPlan& plan, Composer& composer) {
    lead.emit(kDuty, {plan.leadDuty});
    lead.envelope(12, 5, 2);
    // The label follows the duty and envelope, so a loop does not send them again.
    const ChannelAssembler::Label top = lead.here();
    int degree = plan.contour == Contour::Fall ? 7 : 0;
    for (int bar = 0; bar < plan.bars; ++bar) {
        const int chord = chordOfBar(plan, bar);
        // The step advances by the length of the note just written, not by one.
        for (int step = 0; step < kEighthsPerBar;) {
            const bool lastNote = plan.shape == SongShape::Jingle && bar == plan.bars - 1 && step == 4;
            // About one note in three is a quarter note, the rest are eighths.
            int length = composer.next(3) == 0 ? 2 : 1;
            if (lastNote) length = kEighthsPerBar - step;
            if (step % 2 == 0) {
                // Strong beats take a chord tone near the walk.
                const int tone = chord + 2 * composer.next(3);
                // Moves the chord tone by whole octaves to the one nearest the current degree:
                // from degree 6, tone 0 becomes 7; from degree 3 it stays 0. This keeps the melody
                // from leaping at each strong beat.
                degree = tone + 7 * static_cast<int>(std::lround((degree - tone) / 7.0));
            } else if (plan.contour == Contour::Rise) {
                degree += 1 + composer.next(2);
            } else if (plan.contour == Contour::Fall) {
                degree -= 1 + composer.next(2);
            } else {
                // The draw gives -2 to 2, so the walk may also repeat a note.
                degree += composer.next(5) - 2;
            }
            if (lastNote) degree = plan.contour == Contour::Fall ? -7 : 7;
            // Bounds the walk, which a run of steps in one direction could otherwise carry out of
            // range. In major the limits are 8 semitones below the tonic and 19 above.
            degree = std::clamp(degree, -5, 11);
            lead.note(plan.key + scaleOffset(plan, degree), length * plan.stepUpdates);
            step += length;
        }
    }
    if (plan.shape == SongShape::Loop) {
        lead.jump(top);
    } else {
        lead.silenceAndEnd();
    }
}

void composeHarmony(ChannelAssembler& harmony, const SongPlan& plan) {
    harmony.emit(kDuty, {0x00});
    if (plan.harmonyInstrument) {
        harmony.emit(kInstrument, {2, lowByte(kHarmonyInstrument), highByte(kHarmonyInstrument)});
        harmony.emit(kReleaseBeforeEnd, {6});
    } else {
        harmony.envelope(9, 3, 4);
    }
    const ChannelAssembler::Label top = harmony.here();
    for (int bar = 0; bar < plan.bars; ++bar) {
        const int chord = chordOfBar(plan, bar);
        // With key 24 in major, chord 4 gives 24 - 12 + 7 = 19, so the bar plays notes 26 and 31.
        const int root = plan.key - 12 + scaleOffset(plan, chord);
        // The driver's vibrato steps whole note indices: with the chord's third
        // as its depth it plays a quick two-note arpeggio.
        const int third = scaleOffset(plan, chord + 2) - scaleOffset(plan, chord);
        // The third comes from the scale, so it is 4 semitones on chord 0 in major and 3 in minor.
        harmony.emit(kVibrato, {static_cast<std::uint8_t>(third), 3, 3});
        harmony.note(root + 7, 4 * plan.stepUpdates);
        harmony.note(root + 12, 4 * plan.stepUpdates);
    }
    if (plan.shape == SongShape::Loop) {
        harmony.jump(top);
    } else {
        harmony.silenceAndEnd();
    }
}

void composeBass(ChannelAssembler& bass, const SongPlan& plan, std::uint16_t wave) {
    // Taken before the upload, so that each pass of a loop repeats the upload and the volume.
    const ChannelAssembler::Label top = bass.here();
    // The upload also brings the wave voice back after a pause.
    bass.emit(kWaveUpload, {lowByte(wave), highByte(wave)});
    bass.emit(kWaveVolume, {plan.minor ? std::uint8_t{2} : std::uint8_t{3}});
    for (int bar = 0; bar < plan.bars; ++bar) {
        const int root = plan.key - 12 + scaleOffset(plan, chordOfBar(plan, bar));
        const bool lastBar = plan.shape == SongShape::Jingle && bar == plan.bars - 1;
        if (lastBar) {
            // A jingle's last bar holds the root for the whole bar instead of the moving pattern.
            bass.note(root, kEighthsPerBar * plan.stepUpdates);
            continue;
        }
        // Root, fifth, octave, fifth as quarter notes; four of them fill the eight eighths of the
        // bar.
        for (const int interval : {0, 7, 12, 7}) bass.note(root + interval, 2 * plan.stepUpdates);
    }
    if (plan.shape == SongShape::Loop) {
        bass.jump(top);
    } else {
        bass.silenceAndEnd();
    }
}

// Drum sounds as noise codes (clock shift, width, divisor) and envelopes.
struct Drum {
    int code;
    int startLevel;
    int decayPeriod;
};
constexpr Drum kKick{0x55, 10, 1};
constexpr Drum kSnare{0x32, 8, 2};
// Period 0 drops a level on each update, so the hat fades from 4 within four updates.
constexpr Drum kHat{0x00, 4, 0};

void composeDrums(ChannelAssembler& drums, const SongPlan& plan) {
    drums.emit(kWideNoise);
    // From here on notes carry no length byte, and each must last exactly stepUpdates or the
    // assembler throws. This command itself is still keyed with the flag clear.
    drums.emit(kDefaultLength, {static_cast<std::uint8_t>(plan.stepUpdates)});
    // The label must follow the default length: the jump requires the same flag at both ends and
    // would throw otherwise.
    const ChannelAssembler::Label top = drums.here();
    for (int bar = 0; bar < plan.bars; ++bar) {
        for (int step = 0; step < kEighthsPerBar; ++step) {
            // Kick on steps 0 and 4, snare on 2 and 6, hat on the odd steps.
            const Drum& drum = step % 4 == 0 ? kKick : step % 4 == 2 ? kSnare : kHat;
            drums.envelope(drum.startLevel, 0, drum.decayPeriod);
            drums.note(noiseNote(drum.code), plan.stepUpdates);
        }
    }
    if (plan.shape == SongShape::Loop) {
        drums.jump(top);
    } else {
        drums.silenceAndEnd();
    }
}

}  // namespace

void composeSong(AudioData& data, int song, int& nextAddress) {
    const SongPlan& plan = kSongPlans[static_cast<std::size_t>(song)];
    Composer composer{plan.seed};
    auto& roots = data.songRoots[static_cast<std::size_t>(song)];

    // Each channel gets a fresh assembler with no default length, so the setting the drums make
    // does not reach another song's parts.
    ChannelAssembler lead{data, 0, nextAddress};
    roots[0] = nextAddress;
    composeLead(lead, plan, composer);
    ChannelAssembler harmony{data, 1, nextAddress};
    roots[1] = nextAddress;
    composeHarmony(harmony, plan);
    ChannelAssembler bass{data, 2, nextAddress};
    roots[2] = nextAddress;
    // Even-numbered songs take the round wave and odd ones the hollow wave.
    composeBass(bass, plan, song % 2 == 0 ? kRoundWave : kHollowWave);
    ChannelAssembler drums{data, 3, nextAddress};
    roots[3] = nextAddress;
    composeDrums(drums, plan);
}

}  // namespace quorvel::tools::audio_writer
