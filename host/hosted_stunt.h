#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

#include "foundation/frame_image.h"
#include "foundation/stunt_contract.h"
#include "foundation/stunt_frame.h"
#include "host/host_objects.h"
#include "host/stunt_kind.h"

namespace quorvel {

// What a stunt hands to the front end and takes from it besides the common
// fields: one specialisation per stunt, so each stunt's hand-off values are
// named in one place.
//   kKind: the stunt's StuntKind;
//   kCarriesSecondPhase: framesIntoSecond comes in at the start and goes back
//     with the result;
//   kCarriesRandomState: randomState is seeded at the start and goes back with
//     the result;
//   result(game): the result flags, 0 while running;
//   secondsLeft, livesChange, extraValue: the values of the result hand-off.
template <class Game>
struct StuntHandOff;

template <>
struct StuntHandOff<roof_jump::RoofJumpGame> {
    using Game = roof_jump::RoofJumpGame;
    static constexpr StuntKind kKind = StuntKind::kRoofJump;
    static constexpr bool kCarriesSecondPhase = true;
    static constexpr bool kCarriesRandomState = false;
    // The flags count only once a result code has been decided.
    static std::int32_t result(const Game& game) {
        return game.resultCode != roof_jump::kCodeRunning ? game.resultFlags : 0;
    }
    static std::int32_t secondsLeft(const Game& game) { return game.seconds; }
    static std::int32_t livesChange(const Game&) { return 0; }
    static std::int32_t extraValue(const Game&) { return 0; }
};

template <>
struct StuntHandOff<air_bumper::AirBumperGame> {
    using Game = air_bumper::AirBumperGame;
    static constexpr StuntKind kKind = StuntKind::kAirBumper;
    static constexpr bool kCarriesSecondPhase = true;
    static constexpr bool kCarriesRandomState = true;
    static std::int32_t result(const Game& game) { return game.result; }
    static std::int32_t secondsLeft(const Game& game) { return game.seconds; }
    static std::int32_t livesChange(const Game& game) { return game.livesChange; }  // extra lives won
    static std::int32_t extraValue(const Game&) { return 0; }
};

template <>
struct StuntHandOff<ski_slope::SkiSlopeGame> {
    using Game = ski_slope::SkiSlopeGame;
    static constexpr StuntKind kKind = StuntKind::kSkiSlope;
    static constexpr bool kCarriesSecondPhase = true;
    static constexpr bool kCarriesRandomState = false;
    static std::int32_t result(const Game& game) { return game.result; }
    static std::int32_t secondsLeft(const Game& game) { return game.seconds; }
    static std::int32_t livesChange(const Game&) { return 0; }
    static std::int32_t extraValue(const Game& game) { return game.flagsCollected; }
};

template <>
struct StuntHandOff<bomb_factory::BombFactoryGame> {
    using Game = bomb_factory::BombFactoryGame;
    static constexpr StuntKind kKind = StuntKind::kBombFactory;
    static constexpr bool kCarriesSecondPhase = false;  // it keeps no seconds
    static constexpr bool kCarriesRandomState = true;
    static std::int32_t result(const Game& game) { return game.result; }
    static std::int32_t secondsLeft(const Game&) { return 0; }
    static std::int32_t livesChange(const Game&) { return 0; }
    static std::int32_t extraValue(const Game&) { return 0; }
};

template <>
struct StuntHandOff<cruise_missile::CruiseMissileGame> {
    using Game = cruise_missile::CruiseMissileGame;
    static constexpr StuntKind kKind = StuntKind::kCruiseMissile;
    static constexpr bool kCarriesSecondPhase = true;
    static constexpr bool kCarriesRandomState = true;
    static std::int32_t result(const Game& game) { return game.result; }
    static std::int32_t secondsLeft(const Game& game) { return game.seconds; }
    static std::int32_t livesChange(const Game& game) { return game.extraLives; }  // extra lives won
    static std::int32_t extraValue(const Game&) { return 0; }
};

// Everything the host reads, writes and calls on a stunt: the common stunt
// fields and operations, and its hand-off values.
template <class Game>
concept HostedStunt = StuntGame<Game> && requires(Game& game, const Game& view, int number, bool overlay) {
    { game.difficulty } -> std::same_as<std::int32_t&>;
    { game.effectRequest } -> std::same_as<std::int32_t&>;
    { game.pay } -> std::same_as<std::int32_t&>;
    { game.frame } -> std::same_as<FrameImage&>;
    game.start(number, number);
    game.render(overlay);
    { StuntHandOff<Game>::kKind } -> std::convertible_to<StuntKind>;
    typename std::bool_constant<StuntHandOff<Game>::kCarriesSecondPhase>;
    typename std::bool_constant<StuntHandOff<Game>::kCarriesRandomState>;
    { StuntHandOff<Game>::result(view) } -> std::same_as<std::int32_t>;
    { StuntHandOff<Game>::secondsLeft(view) } -> std::same_as<std::int32_t>;
    { StuntHandOff<Game>::livesChange(view) } -> std::same_as<std::int32_t>;
    { StuntHandOff<Game>::extraValue(view) } -> std::same_as<std::int32_t>;
} &&(!StuntHandOff<Game>::kCarriesSecondPhase ||
     requires(Game & game) {
         { game.framesIntoSecond } -> std::same_as<std::int32_t&>;
     }) &&
    (!StuntHandOff<Game>::kCarriesRandomState || requires(Game & game) { game.randomState = std::uint16_t{0}; });

static_assert(HostedStunt<roof_jump::RoofJumpGame>);
static_assert(HostedStunt<air_bumper::AirBumperGame>);
static_assert(HostedStunt<ski_slope::SkiSlopeGame>);
static_assert(HostedStunt<bomb_factory::BombFactoryGame>);
static_assert(HostedStunt<cruise_missile::CruiseMissileGame>);

template <HostedStunt Game>
[[nodiscard]] std::int32_t stuntResult(const Game& game) {
    return StuntHandOff<Game>::result(game);
}

// The host reaches a stunt only through its StuntKind: `visit` is called with
// that stunt's game object. The five share no base, so this is the one place
// that chooses among them.
template <class Visit>
decltype(auto) visitStunt(HostObjects& objects, StuntKind kind, Visit&& visit) {
    switch (kind) {
        case StuntKind::kRoofJump:
            return visit(*objects.roofJumpGame);
        case StuntKind::kAirBumper:
            return visit(*objects.airBumperGame);
        case StuntKind::kSkiSlope:
            return visit(*objects.skiSlopeGame);
        case StuntKind::kBombFactory:
            return visit(*objects.bombFactoryGame);
        case StuntKind::kCruiseMissile:
            return visit(*objects.cruiseMissileGame);
    }
    // Only a StuntKind outside the five gets here, as a table of five would
    // refuse it.
    throw std::out_of_range("array::at");
}

}  // namespace quorvel
