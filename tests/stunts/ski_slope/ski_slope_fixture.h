#pragma once

#include <cstdint>

#include "foundation/roof_jump_fixture.h"
#include "stunts/ski_slope/ski_slope_game.h"
#include "test_support.h"
#include "tools/synthetic/ski_slope_package.h"

namespace quorvel::testing {

using ski_slope::SkiSlopeData;
using ski_slope::SkiSlopeEntity;
using ski_slope::SkiSlopeGame;

// The synthetic package, generated once per test run.
inline const SkiSlopeData& syntheticSkiSlope() {
    static const SkiSlopeData data = tools::syntheticSkiSlopeData();
    return data;
}

// The centre line of a course, 1/16 pixel: where the skier's hit box is
// centred at the start.
inline std::int32_t courseCentreX(const SkiSlopeData& data, int difficulty) {
    return (data.levels[static_cast<std::size_t>(difficulty)].startCameraX + 1280) & 0xFFFF;
}

// A started game on a package of its own (a test may change the package
// first) whose skier skis straight on open snow: no placements, no other
// entity, the camera settled on the skier.
struct SkiScene {
    SkiSlopeData data = syntheticSkiSlope();
    SkiSlopeGame game{data, syntheticRoofJump()};

    explicit SkiScene(int difficulty = 0) {
        game.start(difficulty, 0);
        game.placements.clear();
        SkiSlopeEntity& figure = skier();
        figure.behaviourState = ski_slope::kStateSkiing;
        placeSkier(figure.x, 40 * 256);
    }
    // The game points at this scene's package.
    SkiScene(const SkiScene&) = delete;
    SkiScene& operator=(const SkiScene&) = delete;

    SkiSlopeEntity& skier() { return game.entities[0]; }
    SkiSlopeEntity& slot(int index) { return game.entities[static_cast<std::size_t>(index)]; }
    // Puts the skier at (x, y) with the camera where it keeps it: 64 pixels
    // from the left edge and 8 below the top.
    void placeSkier(std::int32_t x, std::int32_t y) {
        skier().x = x;
        skier().y = y;
        game.cameraX = (x - 64 * 16) & 0xFFFF;
        game.cameraY = y - 8 * 16;
    }
    // Paints metatile `metatile` under the course position (x, y).
    void paint(std::int32_t x, std::int32_t y, int metatile) {
        data.levels[static_cast<std::size_t>(game.difficulty)]
            .map[static_cast<std::size_t>(((y >> 8) & 0xFF) * 16 + ((x >> 8) & 0x0F))] =
            static_cast<std::uint8_t>(metatile);
    }
    // Spawns `kind` at (x, y) into the first free slot.
    int spawn(int kind, std::int32_t x, std::int32_t y) { return spawnEntity(game, kind, x, y, -1); }
};

// The command index where script root `root` begins.
inline std::int32_t rootIndex(const SkiSlopeGame& game, int root) {
    return game.data->scriptRoots[static_cast<std::size_t>(root)];
}

// How many active entities of `kind` the game holds.
inline int countKind(const SkiSlopeGame& game, int kind) {
    int count = 0;
    for (const SkiSlopeEntity& slot : game.entities) count += slot.active == 1 && slot.kind == kind ? 1 : 0;
    return count;
}

}  // namespace quorvel::testing
