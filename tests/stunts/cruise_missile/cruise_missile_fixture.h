#pragma once

#include "foundation/roof_jump_fixture.h"
#include "stunts/cruise_missile/cruise_missile_game.h"
#include "tools/synthetic/cruise_missile_package.h"

namespace quorvel::testing {

using cruise_missile::CruiseMissileData;
using cruise_missile::CruiseMissileGame;

// The synthetic package, generated once per test run.
inline const CruiseMissileData& syntheticCruise() {
    static const CruiseMissileData data = tools::syntheticCruiseMissileData();
    return data;
}

// A game over `data` (the synthetic package unless given; it must outlive the
// game) with the synthetic font, started on a difficulty.
inline CruiseMissileGame startedCruise(int difficulty = 0, const CruiseMissileData& data = syntheticCruise()) {
    CruiseMissileGame game(data, syntheticRoofJump());
    game.start(difficulty, 0);
    return game;
}

// A world of open sky in which a test sets solid metatiles where it wants
// them: metatile kSkyMetatile is four quarters of tile 0, kRockMetatile four
// of a tile of class 0x01. The levels keep their placements.
inline constexpr int kSkyMetatile = 46;
inline constexpr int kRockMetatile = 47;
inline constexpr int kRockTile = 80;

inline CruiseMissileData makeOpenWorld() {
    CruiseMissileData data = syntheticCruise();
    data.map.fill(kSkyMetatile);
    for (int quarter = 0; quarter < cruise_missile::kMetatileQuarters; ++quarter) {
        data.quadrants[static_cast<std::size_t>(quarter * cruise_missile::kMetatileCount + kSkyMetatile)] = 0;
        data.quadrants[static_cast<std::size_t>(quarter * cruise_missile::kMetatileCount + kRockMetatile)] = kRockTile;
    }
    data.tileClasses[0] = 0;
    data.tileClasses[kRockTile] = 0x01;
    return data;
}

// The open world, made once; a game keeps a pointer to its package, so the
// package must outlive it.
inline const CruiseMissileData& openWorld() {
    static const CruiseMissileData data = makeOpenWorld();
    return data;
}

inline void setMetatile(CruiseMissileData& data, int column, int row, int metatile) {
    data.map[static_cast<std::size_t>(column * cruise_missile::kWorldRows + row)] = static_cast<std::uint8_t>(metatile);
}

// The missile in flight at (x, y) with a heading and velocity bytes, its
// script ended as the flight leaves it.
inline void fly(CruiseMissileGame& game, std::int32_t x, std::int32_t y, int heading = cruise_missile::kHeadingUp,
                int vx = 0, int vy = 0) {
    auto& missile = game.missile();
    missile.behaviourState = cruise_missile::kStateFlight;
    missile.x = x;
    missile.y = y;
    missile.parameters[cruise_missile::kByteHeading] = static_cast<std::uint8_t>(heading);
    missile.parameters[cruise_missile::kByteVelocityX] = static_cast<std::uint8_t>(vx);
    missile.parameters[cruise_missile::kByteVelocityY] = static_cast<std::uint8_t>(vy);
    missile.scriptEnded = 1;
}

}  // namespace quorvel::testing
