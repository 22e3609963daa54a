#pragma once

#include <array>
#include <cstdint>

#include "stunts/air_bumper/air_bumper_game.h"
#include "tools/synthetic/air_bumper_package.h"
#include "tools/synthetic/roof_jump_package.h"

namespace quorvel::testing {

// The synthetic packages, generated once per test run.
inline const air_bumper::AirBumperData& syntheticAirBumper() {
    static const air_bumper::AirBumperData data = tools::syntheticAirBumperData();
    return data;
}

inline const roof_jump::RoofJumpData& syntheticFont() {
    static const roof_jump::RoofJumpData data = tools::syntheticRoofJumpData();
    return data;
}

inline air_bumper::AirBumperGame startedAirGame(int difficulty = 0, int player = 0,
                                                const air_bumper::AirBumperData& data = syntheticAirBumper()) {
    air_bumper::AirBumperGame game(data, syntheticFont());
    game.start(difficulty, player);
    return game;
}

// A course of one kind of tile: every metatile of every level is metatile
// 0, whose four tiles are 0 to 3; tile t is all shade t and has class
// `classes[t]`. Probes and rules then meet exactly the classes a test gives.
inline air_bumper::AirBumperData plainCourse(std::array<std::uint8_t, 4> classes = {}) {
    air_bumper::AirBumperData data = syntheticAirBumper();
    for (air_bumper::AirLevel& level : data.levels) level.map.fill(0);
    for (std::uint8_t tile = 0; tile < 4; ++tile) {
        data.tiles[tile].fill(tile);
        data.tileClasses[tile] = classes[tile];
        data.quadrants[tile * air_bumper::kAirTileCount] = tile;
    }
    return data;
}

// A started game on its own plain course; it owns the package the game
// points to, so it is never copied.
struct PlainAirGame {
    air_bumper::AirBumperData data;
    air_bumper::AirBumperGame game;

    explicit PlainAirGame(std::array<std::uint8_t, 4> classes = {}, int difficulty = 0)
        : data(plainCourse(classes)), game(data, syntheticFont()) {
        game.start(difficulty, 0);
    }
    PlainAirGame(const PlainAirGame&) = delete;
    PlainAirGame& operator=(const PlainAirGame&) = delete;
};

}  // namespace quorvel::testing
