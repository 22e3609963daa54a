/*
 * Builds the tables that say how objects start, how the missile steers and what stands where in
 * the four levels. Kinds pair a first frame with a starting state and a collision class, and
 * levels place those kinds by number. Positions are written here in pixels and stored in
 * sixteenths of a pixel. Ground objects find their height by searching the finished world, so
 * makeLevels needs data whose map, quadrants and tile classes are already filled.
 */
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tools/synthetic/cruise_missile_makers.h"

namespace quorvel::tools::cruise_missile_writer {

namespace {

// Shared by the kinds that may come back after leaving the screen; the riser takes just the second
// bit.
constexpr std::int32_t kPlacedAttributes = kAttributeRearmPlacement | kAttributeFreeOffScreen;
constexpr std::int32_t kMissileHeading = kHeadingUp;
// Negative steps are written as the byte that holds them: 0xE8 is 232, and 232 - 256 = -24. The
// riser's 0xF8 works the same way.
constexpr std::int32_t kMissileLaunchSpeed = 0xE8;  // -24: upward
constexpr std::int32_t kSparkGravity = 3;
constexpr std::int32_t kRiserStep = 0xF8;  // -8: half a pixel up per update
constexpr int kThrust = 2;                 // the length of a heading's thrust vector

// Parameters left out become zero, so a short list such as {kRiserStep} sets the first slot alone.
EntityKind kind(std::int32_t frame, std::int32_t attributes, std::int32_t state, std::int32_t collisionClass,
                std::array<std::int32_t, kKindParameterCount> parameters = {}) {
    return EntityKind{frame, attributes, state, collisionClass, parameters};
}

// One object of a level, by its position in pixels.
struct Spot {
    std::int32_t kind;
    int x;
    int y;
};

// The first solid pixel row at or below `fromY` in pixel column x.
int floorBelow(const CruiseMissileData& data, int x, int fromY) {
    // tileClassAt takes sixteenths of a pixel, hence the factors of 16. The search must start
    // below the cave roof, whose rock would otherwise be taken for the floor. A column with no
    // solid pixel down to the world's bottom ends in the exception.
    for (int y = fromY; y < kWorldHeight; ++y) {
        if (tileClassAt(data, x * 16, y * 16) & kSolidClassBits) return y;
    }
    throw std::logic_error("no floor below a placement");
}

// An object standing on the floor below (x, fromY), `half` pixels tall above its centre.
Spot onFloor(const CruiseMissileData& data, std::int32_t kindNumber, int x, int fromY, int half) {
    // With the floor at pixel row 232, a target of half height 12 gets its centre at 220.
    return Spot{kindNumber, x, floorBelow(data, x, fromY) - half};
}

// Converts pixels to sixteenths: a spot at (300, 110) is stored as (4800, 1760).
CruiseLevel levelOf(int seconds, const std::vector<Spot>& spots) {
    CruiseLevel level;
    level.seconds = seconds;
    for (const Spot& spot : spots) level.placements.push_back(Placement{spot.kind, spot.x * 16, spot.y * 16, 0, 0});
    return level;
}

}  // namespace

std::array<EntityKind, kCruiseKindTableSize> makeKinds() {
    // Kind numbers without an entry below keep zeros.
    std::array<EntityKind, kCruiseKindTableSize> kinds{};
    kinds[kKindSmoke] = kind(kFrameSmokeFirst, kAttributeFreeOffScreen, kStateLoopA, kNoCollision);
    // Sparks count themselves out when they leave the screen, so they must not be freed there.
    kinds[kKindSpark] = kind(kFrameSpark, 0, kStateSpark, kNoCollision, {0, 0, kSparkGravity});
    // What a parameter slot means depends on the kind: the third is gravity for a spark but launch
    // speed for the missile, and the riser keeps its step in the first.
    kinds[kKindMissile] =
        kind(kFrameHeadingFirst, 0, kStateLaunchWait, kNoCollision, {kMissileHeading, 0, kMissileLaunchSpeed});
    kinds[kKindBalloon] = kind(kFrameBalloonRising, kPlacedAttributes, kStateLoopD, kClassObstacle);
    kinds[kKindMagnet] = kind(kFrameMagnet, kPlacedAttributes, kStateAttractor, kNoCollision);
    kinds[kKindTarget] = kind(kFrameTarget, kPlacedAttributes, kStateLoopB, kClassTarget);
    // A riser that has left the screen stays gone.
    kinds[kKindRiser] = kind(kFrameRiser, kAttributeFreeOffScreen, kStateRiserWaiting, kNoCollision, {kRiserStep});
    kinds[kKindVent] = kind(kFrameVent, kPlacedAttributes, kStateSparkEmitter, kClassBarrier);
    kinds[kKindSpring] = kind(kFrameSpringReady, kPlacedAttributes, kStateSpringWaiting, kClassSpringReady);
    kinds[kKindDrone] = kind(kFrameDrone, kPlacedAttributes, kStateLoopC, kClassObstacle);
    kinds[kKindBonusActor] = kind(kFrameBonusActor, kPlacedAttributes, kStateBobbing, kClassBonusActor);
    return kinds;
}

// Heading h points (h - 4) x 22.5 degrees clockwise from straight up; frames
// 0 to 4 show 0 to 90 degrees, the others mirror them.
std::array<CruiseHeading, kHeadingCount> makeHeadings() {
    std::array<CruiseHeading, kHeadingCount> headings{};
    for (int h = 0; h < kHeadingCount; ++h) {
        // Adding the count before the remainder keeps the result from going negative: heading 0
        // gives (0 - 4 + 16) % 16 = 12, which is left.
        const int quarterTurns = (h - kHeadingUp + kHeadingCount) % kHeadingCount;  // 0 up, 4 right, 8 down
        const double angle = quarterTurns * std::numbers::pi / 8.0;
        CruiseHeading& heading = headings[static_cast<std::size_t>(h)];
        // Rounding to whole numbers makes the vectors uneven in length: 22.5 degrees gives (1, -2)
        // and 45 degrees gives (1, -1). The minus on dy is there because y grows downwards.
        heading.dx = static_cast<std::int32_t>(std::lround(kThrust * std::sin(angle)));
        heading.dy = static_cast<std::int32_t>(std::lround(-kThrust * std::cos(angle)));
        const bool right = quarterTurns <= 8;
        // Folds the left half onto the right, and the frame line then folds the lower half onto
        // the upper. Heading 14 has 10 turns, so it lies 6 from vertical, uses frame 8 - 6 = 2 and
        // gets both flips: down and to the left.
        const int fromVertical = right ? quarterTurns : kHeadingCount - quarterTurns;  // 0 to 8
        const bool down = fromVertical > 4;
        heading.frame = down ? 8 - fromVertical : fromVertical;
        heading.attributes = (right ? 0 : kAttributeFlipX) | (down ? kAttributeFlipY : 0);
    }
    return headings;
}

// A sine over the cycle; the steps add up to nothing.
std::array<std::int32_t, kBobStepCount> makeBobSteps() {
    // The first half adds up to 34 and the second takes 34 away, so a bobbing object ends each
    // cycle where it began. A change in one half needs its match in the other.
    return {2, 4, 5, 6, 6, 5, 4, 2, -2, -4, -5, -6, -6, -5, -4, -2};
}

std::vector<CruiseLevel> makeLevels(const CruiseMissileData& data) {
    // The half heights are those of the pictures: 12 for the 24-pixel target, 8 for the 16-pixel
    // spring, vent and riser. The start row of 120 lies below the roof at each x used here.
    const auto target = [&](int x) { return onFloor(data, kKindTarget, x, 120, 12); };
    const auto spring = [&](int x) { return onFloor(data, kKindSpring, x, 120, 8); };
    const auto vent = [&](int x) { return onFloor(data, kKindVent, x, 120, 8); };
    // The risers, at 700, 730 and 720, land on the raised stretch of floor at pixel row 168, so
    // their centres come out at 160.
    const auto riser = [&](int x) { return onFloor(data, kKindRiser, x, 120, 8); };
    std::vector<CruiseLevel> levels;
    // Spots run from left to right and end with the target, here and in the levels below.
    levels.push_back(levelOf(60, {
                                     Spot{kKindMagnet, 300, 110},
                                     Spot{kKindBonusActor, 400, 150},
                                     Spot{kKindBalloon, 430, 110},
                                     spring(520),
                                     target(572),
                                 }));
    levels.push_back(levelOf(65, {
                                     Spot{kKindBalloon, 380, 150},
                                     Spot{kKindDrone, 560, 140},
                                     Spot{kKindBonusActor, 620, 100},
                                     riser(700),
                                     Spot{kKindMagnet, 820, 120},
                                     target(880),
                                 }));
    // The target stands beyond the pillar, which takes up pixel columns 1072 to 1103.
    levels.push_back(levelOf(70, {
                                     vent(300),
                                     Spot{kKindBalloon, 420, 120},
                                     spring(540),
                                     Spot{kKindDrone, 600, 130},
                                     riser(730),
                                     Spot{kKindMagnet, 860, 140},
                                     vent(1000),
                                     Spot{kKindBonusActor, 1050, 60},
                                     target(1160),
                                 }));
    // The balloon at 1400 and the magnet at 1500 hang in the low passage, open from pixel row 104
    // to 207.
    levels.push_back(levelOf(75, {
                                     vent(300),
                                     Spot{kKindBalloon, 400, 150},
                                     Spot{kKindDrone, 560, 120},
                                     riser(720),
                                     Spot{kKindBalloon, 860, 130},
                                     vent(1000),
                                     Spot{kKindDrone, 1180, 80},
                                     Spot{kKindBalloon, 1400, 150},
                                     Spot{kKindMagnet, 1500, 150},
                                     spring(1650),
                                     Spot{kKindBonusActor, 1700, 120},
                                     target(1800),
                                 }));
    return levels;
}

}  // namespace quorvel::tools::cruise_missile_writer
