#include <array>

#include "foundation/roof_jump/roof_jump_game.h"
#include "tools/synthetic/roof_jump_makers.h"
#include "tools/synthetic/roof_jump_package.h"

namespace quorvel::tools::roof_jump_writer {

namespace {

// ---- Kinds.

EntityKind kind(int frame, int attributes, int state, int collisionClass,
                std::array<std::int32_t, kKindParameterCount> parameters = {}) {
    return EntityKind{frame, attributes, state, collisionClass, parameters};
}

constexpr int kPlaced = kAttributeRearmPlacement | kAttributeFreeOffScreen;
constexpr int kPlayerHoldTime = 120;

// ---- Levels: a tall building face, objects placed from a few parameters.

struct LevelShape {
    int height;
    int placements;
    int obstacleHits;
};

constexpr std::array<LevelShape, kRoofLevelCount> kLevelShapes{LevelShape{1888, 36, 4}, LevelShape{2048, 40, 4},
                                                               LevelShape{2208, 44, 3}, LevelShape{2400, 46, 3}};

constexpr int kRoofRow = 53;     // where the figure's feet stand after the walk-in
constexpr int kWallRight = 148;  // the building face ends here; sky beyond

std::vector<std::uint8_t> makeBackground(int height) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(height) * kLevelWidth, 0);
    const auto set = [&](int x, int y, std::uint8_t shade) {
        rows[static_cast<std::size_t>(y * kLevelWidth + x)] = shade;
    };
    const int street = height - 22;  // a sidewalk just above the landing row
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < kLevelWidth; ++x) {
            std::uint8_t shade = 0;
            if (y < kRoofRow) {
                shade = (y < 12 && (x + 2 * y) % 37 == 0) ? 1 : 0;  // a few streaks of sky
            } else if (y >= street) {
                shade = y == street ? 3 : ((x / 8 + y / 4) % 2 == 0 ? 2 : 1);
            } else if (x >= kWallRight) {
                shade = x == kWallRight ? 3 : 0;
            } else if (y < kRoofRow + 3) {
                shade = 3;  // the parapet
            } else {
                const int storey = (y - kRoofRow) % 48;
                const int bay = x % 24;
                const bool window = storey >= 12 && storey < 36 && bay >= 4 && bay < 18;
                shade = storey == 0 ? 2 : window ? (bay == 4 || storey == 12 ? 3 : 2) : 1;
            }
            set(x, y, shade);
        }
    }
    return rows;
}

constexpr int kPlacementTop = 170;  // pixels: the first object row
constexpr int kPlacementBottomGap = 140;

// One object kind per position in a repeating pattern, each with its column
// offset from the fall line in pixels. Only balconies lie on the fall line.
struct PatternEntry {
    int kind;
    int offsetX;
};

constexpr std::array kPattern{
    PatternEntry{8, 0},    // balcony
    PatternEntry{3, 48},   // awning
    PatternEntry{8, 6},    // balcony
    PatternEntry{2, 78},   // flower pot
    PatternEntry{1, 64},   // balloon
    PatternEntry{8, -4},   // balcony
    PatternEntry{6, 56},   // rope
    PatternEntry{5, 112},  // plane, flying in from the right
    PatternEntry{7, -26},  // twinkle
};

RoofLevel makeLevel(const LevelShape& shape) {
    RoofLevel level;
    level.height = shape.height;
    level.seconds = kMaxLevelSeconds;
    level.obstacleHits = shape.obstacleHits;
    level.background = makeBackground(shape.height);
    const int span = shape.height - kPlacementBottomGap - kPlacementTop;
    const int targetIndex = shape.placements / 2;
    int objects = 0;
    for (int index = 0; index < shape.placements; ++index) {
        const int row = kPlacementTop + span * index / shape.placements;
        Placement placement;
        if (index == targetIndex) {
            placement.kind = 14;
            placement.x = kFallLineX + kTargetOffsetX;
        } else {
            const PatternEntry& entry = kPattern[static_cast<std::size_t>(index % kPattern.size())];
            placement.kind = entry.kind;
            placement.x = kFallLineX + 16 * entry.offsetX;
        }
        placement.y = row * 16;
        const bool counted = placement.kind == 1 || placement.kind == 3 || placement.kind == 6 || placement.kind == 8 ||
                             placement.kind == 14;
        objects += counted ? 1 : 0;
        level.placements.push_back(placement);
    }
    level.objects = objects;
    return level;
}

}  // namespace

std::vector<EntityKind> makeKinds() {
    return {
        kind(0, 0, 1, kNoCollision, {0xF0, kPostureNeutral, 0, kPlayerHoldTime, 0, 0, 0}),  // 0 player
        kind(38, kPlaced, 10, 1),                                                           // 1 balloon
        kind(48, kPlaced, 9, kNoCollision),                                                 // 2 flower pot
        kind(41, kPlaced, 12, 0),                                                           // 3 awning
        kind(35, kAttributeFreeOffScreen, 18, kNoCollision),                                // 4 sparkle
        kind(51, kPlaced, 14, 4, {0xF0, 0, 0x40, 0, 0, 0, 0}),                              // 5 plane
        kind(45, kPlaced, 13, 3),                                                           // 6 rope
        kind(59, kPlaced, 21, kNoCollision),                                                // 7 twinkle
        kind(60, kPlaced, 17, 5),                                                           // 8 balcony
        kind(55, 0, 19, kNoCollision),                                                      // 9 body pieces
        kind(30, 0, 20, kNoCollision),                                                      // 10
        kind(31, 0, 20, kNoCollision),                                                      // 11
        kind(32, 0, 20, kNoCollision),                                                      // 12
        kind(56, 0, 22, kNoCollision),                                                      // 13
        kind(62, kPlaced, 0, 6),                                                            // 14 target
        kind(54, 0, 23, kNoCollision, {0x00, 0x1A, 0, 0, 0x00, 0x1A, 1}),                   // 15 clouds
    };
}

std::vector<RoofLevel> makeLevels() {
    std::vector<RoofLevel> levels;
    for (const LevelShape& shape : kLevelShapes) levels.push_back(makeLevel(shape));
    return levels;
}

}  // namespace quorvel::tools::roof_jump_writer
