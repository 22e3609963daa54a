#pragma once

#include <concepts>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "foundation/roof_jump/roof_jump_data.h"
#include "foundation/roof_jump/roof_jump_game.h"
#include "frontend/ui_data.h"
#include "selfcheck/air_bumper_planner.h"
#include "selfcheck/bomb_factory_planner.h"
#include "selfcheck/cruise_missile_planner.h"
#include "selfcheck/roof_jump_planner.h"
#include "selfcheck/ski_slope_planner.h"
#include "selfcheck/stunt_contract_families.h"
#include "stunts/air_bumper/air_bumper_data.h"
#include "stunts/air_bumper/air_bumper_game.h"
#include "stunts/bomb_factory/bomb_factory_data.h"
#include "stunts/bomb_factory/bomb_factory_game.h"
#include "stunts/cruise_missile/cruise_missile_data.h"
#include "stunts/cruise_missile/cruise_missile_game.h"
#include "stunts/ski_slope/ski_slope_data.h"
#include "stunts/ski_slope/ski_slope_game.h"

// The five stunts as the whole-game checks play them: what each is read for
// after every update, what it takes at its start and who decides its buttons.
namespace quorvel::playthrough {

// The packages the whole-game checks are handed, read-only.
struct PlaythroughPackages {
    const roof_jump::RoofJumpData& roofJump;
    const air_bumper::AirBumperData& airBumper;
    const ski_slope::SkiSlopeData& skiSlope;
    const bomb_factory::BombFactoryData& bombFactory;
    const cruise_missile::CruiseMissileData& cruiseMissile;
    const UiData& ui;
};

inline constexpr int kLongDecision = 8;  // updates a planner's buttons are held, unless a stunt says otherwise

// One specialisation per stunt:
//   kCarriesSecondPhase, kCarriesRandomState: as the host's hand-offs;
//   result, seconds, livesChange, flagsCollected: what is read after an update;
//   decisionPeriod(difficulty): the updates one decision is held;
//   prepare(game): the planner's set-up after the start;
//   nextButtons(game): the planner's decision.
template <class Game>
struct Stage;

template <>
struct Stage<roof_jump::RoofJumpGame> {
    using Game = roof_jump::RoofJumpGame;
    static constexpr bool kCarriesSecondPhase = true;
    static constexpr bool kCarriesRandomState = false;
    static std::int32_t result(const Game& game) {
        return game.resultCode != roof_jump::kCodeRunning ? game.resultFlags : 0;
    }
    static std::int32_t seconds(const Game& game) { return game.seconds; }
    static std::int32_t livesChange(const Game&) { return 0; }
    static std::int32_t flagsCollected(const Game&) { return 0; }
    static int decisionPeriod(int) { return kLongDecision; }
    static void prepare(const Game&) {}
    static std::int32_t nextButtons(const Game& game) { return roof_jump::RoofJumpPlanner::nextButtons(game); }
};

template <>
struct Stage<air_bumper::AirBumperGame> {
    using Game = air_bumper::AirBumperGame;
    static constexpr bool kCarriesSecondPhase = true;
    static constexpr bool kCarriesRandomState = true;
    static std::int32_t result(const Game& game) { return game.result; }
    static std::int32_t seconds(const Game& game) { return game.seconds; }
    static std::int32_t livesChange(const Game& game) { return game.livesChange; }
    static std::int32_t flagsCollected(const Game&) { return 0; }
    // The square wave of the first difficulty turns on single updates.
    static int decisionPeriod(int difficulty) { return difficulty == 0 ? 1 : kLongDecision; }
    static void prepare(const Game& game) { air_bumper::AirBumperPlanner::searchSquareWave(game); }
    static std::int32_t nextButtons(const Game& game) { return air_bumper::AirBumperPlanner::nextButtons(game); }
};

template <>
struct Stage<ski_slope::SkiSlopeGame> {
    using Game = ski_slope::SkiSlopeGame;
    static constexpr bool kCarriesSecondPhase = true;
    static constexpr bool kCarriesRandomState = false;
    static std::int32_t result(const Game& game) { return game.result; }
    static std::int32_t seconds(const Game& game) { return game.seconds; }
    static std::int32_t livesChange(const Game&) { return 0; }
    static std::int32_t flagsCollected(const Game& game) { return game.flagsCollected; }
    static int decisionPeriod(int) { return kLongDecision; }
    static void prepare(const Game&) {}
    static std::int32_t nextButtons(const Game& game) { return ski_slope::SkiSlopePlanner::nextButtons(game); }
};

template <>
struct Stage<bomb_factory::BombFactoryGame> {
    using Game = bomb_factory::BombFactoryGame;
    static constexpr bool kCarriesSecondPhase = false;  // it keeps no seconds
    static constexpr bool kCarriesRandomState = true;
    static std::int32_t result(const Game& game) { return game.result; }
    static std::int32_t seconds(const Game&) { return 0; }
    static std::int32_t livesChange(const Game&) { return 0; }
    static std::int32_t flagsCollected(const Game&) { return 0; }
    static int decisionPeriod(int) { return 1; }
    static void prepare(const Game&) {}
    static std::int32_t nextButtons(const Game& game) { return bomb_factory::BombFactoryPlanner::nextButtons(game); }
};

template <>
struct Stage<cruise_missile::CruiseMissileGame> {
    using Game = cruise_missile::CruiseMissileGame;
    static constexpr bool kCarriesSecondPhase = true;
    static constexpr bool kCarriesRandomState = true;
    static std::int32_t result(const Game& game) { return game.result; }
    static std::int32_t seconds(const Game& game) { return game.seconds; }
    static std::int32_t livesChange(const Game& game) { return game.extraLives; }
    static std::int32_t flagsCollected(const Game&) { return 0; }
    static int decisionPeriod(int) { return 4; }
    static void prepare(const Game& game) { cruise_missile::CruiseMissilePlanner::buildDistanceMap(game); }
    static std::int32_t nextButtons(const Game& game) {
        return cruise_missile::CruiseMissilePlanner::nextButtons(game);
    }
};

// A stunt the campaigns can play: the common contract, a start and a pay,
// and its Stage.
template <class Game>
concept PlayedStage = StuntGame<Game> && requires(Game& game, const Game& view, std::int32_t value) {
    game.start(value, value);
    { view.pay } -> std::convertible_to<std::int32_t>;
    typename std::bool_constant<Stage<Game>::kCarriesSecondPhase>;
    typename std::bool_constant<Stage<Game>::kCarriesRandomState>;
    { Stage<Game>::result(view) } -> std::same_as<std::int32_t>;
    { Stage<Game>::seconds(view) } -> std::same_as<std::int32_t>;
    { Stage<Game>::livesChange(view) } -> std::same_as<std::int32_t>;
    { Stage<Game>::flagsCollected(view) } -> std::same_as<std::int32_t>;
    { Stage<Game>::decisionPeriod(value) } -> std::same_as<int>;
    Stage<Game>::prepare(view);
    { Stage<Game>::nextButtons(view) } -> std::same_as<std::int32_t>;
};

// One game object per stunt on the given packages; the families and all
// three campaigns restart them with `start`.
struct PlaythroughGames {
    roof_jump::RoofJumpGame roofJump;
    air_bumper::AirBumperGame airBumper;
    ski_slope::SkiSlopeGame skiSlope;
    bomb_factory::BombFactoryGame bombFactory;
    cruise_missile::CruiseMissileGame cruiseMissile;

    explicit PlaythroughGames(const PlaythroughPackages& packages)
        : roofJump(packages.roofJump),
          airBumper(packages.airBumper, packages.roofJump),
          skiSlope(packages.skiSlope, packages.roofJump),
          bombFactory(packages.bombFactory, packages.roofJump),
          cruiseMissile(packages.cruiseMissile, packages.roofJump) {}
    PlaythroughGames(const PlaythroughGames&) = delete;
    PlaythroughGames& operator=(const PlaythroughGames&) = delete;

    // In stage order: the front end names a stunt by its place here.
    [[nodiscard]] auto all() { return std::tie(roofJump, airBumper, skiSlope, bombFactory, cruiseMissile); }
};

// A private copy of a stunt package with the script-block test table in
// place of its command table.
template <class Package>
Package withScriptBlockTable(const Package& package) {
    Package copy = package;
    copy.script = contract_families::kScriptBlockTestNodes;
    return copy;
}

// The games of the script-block family, each on its own package copy.
struct ScriptBlockGames {
    roof_jump::RoofJumpData roofJumpData;
    air_bumper::AirBumperData airBumperData;
    ski_slope::SkiSlopeData skiSlopeData;
    bomb_factory::BombFactoryData bombFactoryData;
    cruise_missile::CruiseMissileData cruiseMissileData;
    roof_jump::RoofJumpGame roofJump;
    air_bumper::AirBumperGame airBumper;
    ski_slope::SkiSlopeGame skiSlope;
    bomb_factory::BombFactoryGame bombFactory;
    cruise_missile::CruiseMissileGame cruiseMissile;

    explicit ScriptBlockGames(const PlaythroughPackages& packages)
        : roofJumpData(withScriptBlockTable(packages.roofJump)),
          airBumperData(withScriptBlockTable(packages.airBumper)),
          skiSlopeData(withScriptBlockTable(packages.skiSlope)),
          bombFactoryData(withScriptBlockTable(packages.bombFactory)),
          cruiseMissileData(withScriptBlockTable(packages.cruiseMissile)),
          roofJump(roofJumpData),
          airBumper(airBumperData, packages.roofJump),
          skiSlope(skiSlopeData, packages.roofJump),
          bombFactory(bombFactoryData, packages.roofJump),
          cruiseMissile(cruiseMissileData, packages.roofJump) {}
    ScriptBlockGames(const ScriptBlockGames&) = delete;
    ScriptBlockGames& operator=(const ScriptBlockGames&) = delete;

    [[nodiscard]] auto all() { return std::tie(roofJump, airBumper, skiSlope, bombFactory, cruiseMissile); }
};

}  // namespace quorvel::playthrough
