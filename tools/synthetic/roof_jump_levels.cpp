/*
 * Builds the tables that describe the game's objects and levels. makeKinds fills a table indexed
 * by kind number with the values an object of that kind starts from. makeLevels passes each entry
 * of kLevelShapes to makeLevel, which paints the wall with makeBackground and spreads objects down
 * it by cycling through kPattern. The two halves meet in the kind numbers: a placement stores only
 * a number, a position and no behaviour of its own.
 */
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
constexpr int kPlaneStunTicks = 0x40;

// ---- Levels: a tall building face, objects placed from a few parameters.

struct LevelShape {
    int height;
    int placements;
    int obstacleHits;
};

// Placements grow with the height so that the spacing stays nearly even: (1888 - 310) / 36 is
// about 43.8 pixels and (2400 - 310) / 46 about 45.4, where 310 is the room kept free at both
// ends.
constexpr std::array<LevelShape, kRoofLevelCount> kLevelShapes{LevelShape{1888, 36, 4}, LevelShape{2048, 40, 4},
                                                               LevelShape{2208, 44, 3}, LevelShape{2400, 46, 3}};

constexpr int kRoofRow = 53;     // where the figure's feet stand after the walk-in
constexpr int kWallRight = 148;  // the building face ends here; sky beyond

// One byte per pixel, row after row. The order of the branches decides who wins: sky above the
// roof and the sidewalk span the full width, and the wall's right edge is tested before the
// parapet, so the parapet stops there.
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
                // Each row down shifts a streak two pixels left, because x + 2y has to stay a
                // multiple of 37: x 37 on row 0, x 35 on row 1.
                shade = (y < 12 && (x + 2 * y) % 37 == 0) ? 1 : 0;  // a few streaks of sky
            } else if (y >= street) {
                shade = y == street ? 3 : ((x / 8 + y / 4) % 2 == 0 ? 2 : 1);
            } else if (x >= kWallRight) {
                shade = x == kWallRight ? 3 : 0;
            } else if (y < kRoofRow + 3) {
                shade = 3;  // the parapet
            } else {
                // Storeys count from the roof row, where the parapet covers the first ledge, so
                // the first ledge to show is at y 101. A window takes rows 12 to 35 of its storey
                // and columns 4 to 17 of its bay.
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
// offset from the fall line in pixels. Only balconies lie on the fall line;
// the plane starts far to the right and flies in.
struct PatternEntry {
    int kind;
    int offsetX;
};

constexpr std::array kPattern{
    PatternEntry{kKindBalcony, 0},    PatternEntry{kKindAwning, 48},  PatternEntry{kKindBalcony, 6},
    PatternEntry{kKindFlowerPot, 78}, PatternEntry{kKindBalloon, 64}, PatternEntry{kKindBalcony, -4},
    PatternEntry{kKindRope, 56},      PatternEntry{kKindPlane, 112},  PatternEntry{kKindTwinkle, -26},
};

RoofLevel makeLevel(const LevelShape& shape) {
    RoofLevel level;
    level.height = shape.height;
    level.seconds = kMaxLevelSeconds;
    level.obstacleHits = shape.obstacleHits;
    level.background = makeBackground(shape.height);
    const int span = shape.height - kPlacementBottomGap - kPlacementTop;
    // The target replaces whatever the pattern has in the middle slot, and the pattern does not
    // shift: with 36 placements index 18 is the target and index 19 is still an awning.
    const int targetIndex = shape.placements / 2;
    int objects = 0;
    for (int index = 0; index < shape.placements; ++index) {
        // Multiplying before dividing keeps rounding errors from adding up: at height 1888 index 1
        // lands on row 213 and index 35 on row 1704, above the bottom gap that starts at 1748.
        const int row = kPlacementTop + span * index / shape.placements;
        Placement placement;
        if (index == targetIndex) {
            placement.kind = kKindTarget;
            placement.x = kFallLineX + kTargetOffsetX;
        } else {
            const PatternEntry& entry = kPattern[static_cast<std::size_t>(index % kPattern.size())];
            placement.kind = entry.kind;
            // Positions are in sixteenths of a pixel: the awning's 48 gives 5008 + 768 = 5776.
            placement.x = kFallLineX + 16 * entry.offsetX;
        }
        placement.y = row * 16;
        // Flower pots, planes and twinkles stay out of the total. The first level's 36 placements
        // are four rounds of nine with six counted in each, and its target replaces a counted
        // balcony, so the total is 24.
        const bool counted = placement.kind == kKindBalloon || placement.kind == kKindAwning ||
                             placement.kind == kKindRope || placement.kind == kKindBalcony ||
                             placement.kind == kKindTarget;
        objects += counted ? 1 : 0;
        level.placements.push_back(placement);
    }
    level.objects = objects;
    return level;
}

}  // namespace

std::vector<EntityKind> makeKinds() {
    std::vector<EntityKind> kinds(kRoofKindCount);
    const auto set = [&](int number, const EntityKind& entry) { kinds.at(static_cast<std::size_t>(number)) = entry; };
    set(kKindPlayer,
        kind(kFrameStanding, 0, kStateIntroWait, kNoCollision, {0xF0, kPostureNeutral, 0, kPlayerHoldTime, 0, 0, 0}));
    set(kKindBalloon, kind(kFrameBalloon, kPlaced, kStateBalloon, kClassBalloon));
    set(kKindFlowerPot, kind(kFrameFlowerPot, kPlaced, kStateObstacle, kNoCollision));
    set(kKindAwning, kind(kFrameAwning, kPlaced, kStateAwning, kClassAwning));
    set(kKindEffect,
        kind(kFrameSparkleSmall, kAttributeFreeOffScreen, kStateFirstEffect + kEffectSparkle, kNoCollision));
    set(kKindPlane,
        kind(kFramePlane, kPlaced, kStatePlaneWaiting, kClassPlane, {0xF0, 0, kPlaneStunTicks, 0, 0, 0, 0}));
    set(kKindRope, kind(kFrameRope, kPlaced, kStateRope, kClassRope));
    set(kKindTwinkle, kind(kFrameTwinkle, kPlaced, kStateFirstEffect + kEffectTwinkle, kNoCollision));
    set(kKindBalcony, kind(kFrameBalcony, kPlaced, kStateBalcony, kClassBalcony));
    set(kKindFirstBodyPiece, kind(kFrameShoe, 0, kStateFirstEffect + kEffectShoe, kNoCollision));
    // Kind and frame numbers advance together with both ends of the range included, so the limbs
    // must run out before kKindLastBodyPiece.
    for (int limb = 0; limb <= kFrameLastLimb - kFrameFirstLimb; ++limb) {
        set(kKindFirstBodyPiece + 1 + limb,
            kind(kFrameFirstLimb + limb, 0, kStateFirstEffect + kEffectLimbs, kNoCollision));
    }
    set(kKindLastBodyPiece, kind(kFrameShards, 0, kStateFirstEffect + kEffectBlink, kNoCollision));
    set(kKindTarget, kind(kFrameTarget, kPlaced, kStateIdle, kClassTarget));
    // Two clouds from x 6656, the first stepping from step 0, the second from step 1.
    set(kKindClouds, kind(kFrameClouds, 0, kStateClouds, kNoCollision, {0x00, 0x1A, 0, 0, 0x00, 0x1A, 1}));
    return kinds;
}

std::vector<RoofLevel> makeLevels() {
    std::vector<RoofLevel> levels;
    for (const LevelShape& shape : kLevelShapes) levels.push_back(makeLevel(shape));
    return levels;
}

}  // namespace quorvel::tools::roof_jump_writer
