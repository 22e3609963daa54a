#pragma once

#include <cstdint>

#include "audio/audio_data.h"
#include "foundation/joypad.h"
#include "foundation/stunt_frame.h"
#include "frontend/stunt_drive.h"
#include "frontend/ui_data.h"
#include "fuzz/fuzz_input.h"
#include "host/hosted_stunt.h"

namespace quorvel::fuzz {

inline constexpr int kPlayTicks = 400;

// Plays a stunt as the host does: a start on the input's difficulty, player,
// carried second phase and seed, then one tick per input byte (bits 0 to 5
// the buttons, bit 6 the pause key, bit 7 a render with the overlay). Once a
// result is final the host's exit display runs, then the next attempt.
template <HostedStunt Game>
void playStunt(Game& game, FuzzInput& input) {
    int difficulty = input.byte() & 3;
    const int player = input.byte() & 1;
    const std::int32_t phase = input.byte() % 60;
    const std::uint16_t seed = input.u16();
    const auto startAttempt = [&] {
        game.start(difficulty, player);
        if constexpr (StuntHandOff<Game>::kCarriesSecondPhase) game.framesIntoSecond = phase;
        if constexpr (StuntHandOff<Game>::kCarriesRandomState) game.randomState = seed;
    };
    startAttempt();
    int exitUpdates = 0;
    for (int tickCount = 0; tickCount < kPlayTicks; ++tickCount) {
        const std::uint8_t byte = input.byte();
        if (stuntResult(game) != 0) {
            updateFinishedStuntDisplay(game);
            if (++exitUpdates == kStuntExitDisplayUpdates) {
                exitUpdates = 0;
                difficulty = (difficulty + 1) & 3;
                startAttempt();
            }
            continue;
        }
        if ((byte & 0x40) != 0) game.paused ^= 1;
        tick(game, byte & kStuntButtons);
        if ((byte & 0x80) != 0 || tickCount % 16 == 0) game.render((byte & 0x80) != 0);
    }
}

// A result as a stunt hands it in: success, perfect only with success and a
// time bonus that may be waived, or one kind of failure; pay, seconds left,
// lives won and flags collected in the ranges the stunts produce.
struct HandedResult {
    std::int32_t flags = 0;
    std::int32_t pay = 0;  // cents
    std::int32_t secondsLeft = 0;
    std::int32_t livesChange = 0;
    std::int32_t extraValue = 0;
};
[[nodiscard]] HandedResult handedResult(std::uint32_t bits);

// Runs the front end from its title screen on the input's buttons, renders
// it now and then, and hands in a result some updates into each gameplay.
void playFrontEnd(const UiData& ui, FuzzInput& input);

// Plays a song, with effects, pauses, song changes and stops from the input,
// rendering every update's samples.
void playAudio(const AudioData& data, FuzzInput& input);

}  // namespace quorvel::fuzz
