#pragma once

#include <array>
#include <cstdint>

#include "selfcheck/beam_search.h"
#include "stunts/air_bumper/air_bumper_game.h"

namespace quorvel::air_bumper {

// The half periods the square wave of difficulty 0 tries, in this order.
inline constexpr std::array<std::int32_t, 11> kAirBumperSquareWavePeriods{44, 43, 45, 42, 46, 40, 48, 36, 52, 56, 60};
inline constexpr std::int32_t kSquareWaveSearchTicks = 6000;
// A; A+Left; A+Right; nothing; Left; Right; B; B+Left; B+Right.
inline constexpr std::array<std::int32_t, 9> kAirBumperPlannerInputs{16, 18, 17, 0, 2, 1, 32, 34, 33};
inline constexpr BeamShape kAirBumperPlannerShape{32, 5, 16};
// The score of a decided line: a success above everything, a failure below.
inline constexpr double kAirPlannerTerminalScore = 1e9;

// What the last square-wave search found; one for the whole process.
struct AirBumperPlannerState {
    std::int32_t origin = 0;  // the frame counter when the search ran
    std::int32_t period = kAirBumperSquareWavePeriods[0];
    std::int32_t phase = 0;  // ticks
};

// The input-only player of Air Bumper: it reads the game and answers with the
// buttons to hold next. On difficulty 0 it flies a square wave of A+Right
// and A+Left; on the others it searches lines of inputs on copies.
struct AirBumperPlanner {
    static inline AirBumperPlannerState state{};

    // A+Right (17) in even half periods, A+Left (18) in odd ones.
    [[nodiscard]] static std::int32_t squareWaveButton(std::int32_t tick, std::int32_t period, std::int32_t phase);
    // Resets the state to the game's frame counter and, on difficulty 0,
    // tries period and phase pairs on copies until one succeeds.
    static void searchSquareWave(const AirBumperGame& game);
    // The square wave that the last search found on difficulty 0, else the beam.
    [[nodiscard]] static std::int32_t nextButtons(const AirBumperGame& game);
    // A fixed square wave on difficulty 0, else the beam; reads no state.
    [[nodiscard]] static std::int32_t searchBeam(const AirBumperGame& game);
    // How the beam rates a line's game.
    [[nodiscard]] static double score(const AirBumperGame& game);
};

}  // namespace quorvel::air_bumper
