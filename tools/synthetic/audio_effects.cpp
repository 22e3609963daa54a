/*
 * Turns a table of short plans into sound effect commands. composeEffect looks up the plan and
 * writes a pulse part on channel 4, a noise part on channel 5, or both for a Burst. Both parts
 * advance the caller's nextAddress by reference, so their commands lie back to back and the next
 * effect continues where this one stopped.
 */
#include <array>

#include "tools/synthetic/audio_makers.h"

namespace quorvel::tools::audio_writer {

namespace {

// The family decides the channels: Hit is noise alone, Burst is noise and pulse, and the others
// are pulse alone.
enum class EffectFamily { Blip, Chime, SweepUp, SweepDown, Hit, Burst };

struct EffectPlan {
    EffectFamily family;
    // For a Burst this is the noise code too; its pulse tones are fixed.
    int pitch;   // note index of the first tone, or the noise code
    int length;  // updates per tone
};

// Twenty-six effects from six families: menu blips, chimes, rising and
// falling sweeps, noise hits, and bursts of noise over a falling tone.
const std::array<EffectPlan, kEffectCount> kEffectPlans{{
    {EffectFamily::Blip, 48, 4},       {EffectFamily::Chime, 43, 5},      {EffectFamily::SweepUp, 30, 18},
    {EffectFamily::Hit, 0x44, 10},     {EffectFamily::Burst, 0x63, 40},   {EffectFamily::Chime, 48, 4},
    {EffectFamily::SweepDown, 50, 16}, {EffectFamily::Blip, 55, 3},       {EffectFamily::Hit, 0x21, 6},
    {EffectFamily::Chime, 40, 7},      {EffectFamily::SweepUp, 36, 12},   {EffectFamily::Burst, 0x54, 30},
    {EffectFamily::Blip, 43, 6},       {EffectFamily::SweepDown, 45, 24}, {EffectFamily::Hit, 0x35, 14},
    {EffectFamily::Chime, 52, 3},      {EffectFamily::SweepUp, 24, 24},   {EffectFamily::Burst, 0x71, 56},
    {EffectFamily::Blip, 60, 2},       {EffectFamily::Hit, 0x12, 8},      {EffectFamily::SweepDown, 55, 10},
    {EffectFamily::Chime, 36, 9},      {EffectFamily::Blip, 38, 8},       {EffectFamily::SweepUp, 42, 8},
    {EffectFamily::Hit, 0x67, 20},     {EffectFamily::Chime, 45, 6},
}};

// Every effect sets the duty, envelope and noise width it relies on: the
// effect channels keep them from whichever effect ran before.
void composePulseEffect(ChannelAssembler& pulse, const EffectPlan& plan) {
    pulse.emit(kDuty, {plan.family == EffectFamily::Blip ? std::uint8_t{0x40} : std::uint8_t{0x80}});
    switch (plan.family) {
        case EffectFamily::Blip:
            pulse.envelope(13, 0, 0);
            pulse.note(plan.pitch, plan.length);
            pulse.note(plan.pitch + 12, plan.length);
            break;
        case EffectFamily::Chime:
            pulse.envelope(14, 0, 1);
            // A major triad played upwards: pitch 43 gives notes 43, 47 and 50.
            for (const int interval : {0, 4, 7}) pulse.note(plan.pitch + interval, plan.length);
            break;
        case EffectFamily::SweepUp:
        case EffectFamily::SweepDown: {
            const bool rising = plan.family == EffectFamily::SweepUp;
            // Longer sweeps decay more slowly: length 8 gives period 1, length 24 gives 3.
            pulse.envelope(15, 0, 1 + plan.length / 12);
            pulse.emit(kSlide,
                       {1, static_cast<std::uint8_t>(rising ? 6 : 9), 0, rising ? kRisingSlide : std::uint8_t{0}});
            pulse.note(plan.pitch, plan.length);
            // The second tone lies a fifth up or a fourth down and lasts half as long: pitch 30
            // with length 18 plays 30 for 18 updates, then 37 for 9.
            pulse.note(plan.pitch + (rising ? 7 : -5), plan.length / 2);
            break;
        }
        case EffectFamily::Burst:
            pulse.envelope(12, 0, 3);
            pulse.emit(kSlide, {2, 12, 0, 0});
            pulse.note(30, plan.length / 2);
            pulse.note(26, plan.length / 2);
            break;
        // composeEffect opens no pulse channel for a Hit, so this case only completes the switch.
        case EffectFamily::Hit:
            break;
    }
    pulse.silenceAndEnd();
}

// A loud hit and a softer, shorter echo. The echo's code is one higher in the high nibble: 0x44
// becomes 0x54, which noiseNote emits as 0x45.
void composeNoiseEffect(ChannelAssembler& noise, const EffectPlan& plan) {
    noise.emit(kWideNoise);
    noise.envelope(15, 0, plan.length / 8);
    noise.note(noiseNote(plan.pitch), plan.length);
    noise.envelope(8, 0, 1);
    noise.note(noiseNote(plan.pitch + 0x10), plan.length / 2 + 1);
    noise.silenceAndEnd();
}

}  // namespace

void composeEffect(AudioData& data, int effect, int& nextAddress) {
    const EffectPlan& plan = kEffectPlans[static_cast<std::size_t>(effect)];
    auto& roots = data.effectRoots[static_cast<std::size_t>(effect)];
    if (plan.family != EffectFamily::Hit) {
        ChannelAssembler pulse{data, 4, nextAddress};
        // The root must be taken before composing, which moves nextAddress past the part.
        roots[0] = nextAddress;
        composePulseEffect(pulse, plan);
    }
    if (plan.family == EffectFamily::Hit || plan.family == EffectFamily::Burst) {
        ChannelAssembler noise{data, 5, nextAddress};
        roots[1] = nextAddress;
        composeNoiseEffect(noise, plan);
    }
}

}  // namespace quorvel::tools::audio_writer
