#include <algorithm>

#include "tools/synthetic/air_bumper_makers.h"

namespace quorvel::tools::air_bumper_writer {

namespace {

constexpr std::int32_t kRowUnits = 256;  // 1/16 pixel per metatile
constexpr std::int32_t kCourseWidthUnits = kCourseColumns * kRowUnits;
constexpr std::int32_t kHalfTile = 128;

struct KindRecord {
    AirKind kind;
    std::int32_t frame;
    std::int32_t attributes;
    AirState state;
    std::int32_t collisionClass;
    std::array<std::int32_t, kKindParameterCount> parameters;
};

constexpr std::int32_t kPlaced = kAttributeRearmPlacement | kAttributeFreeOffScreen;
constexpr std::int32_t kFleeting = kAttributeFreeOffScreen;

// Kinds 17 to 34 in order. 21 to 30 are placed by the courses beside the
// kinds the rules name.
const std::array kKindRecords{
    KindRecord{kKindPlayer, kFrameUpright, 0, kStateIntroStart, kNoCollision, {0xD8, 0, 0, 0, 0, 0, 0}},
    KindRecord{kKindPickup, kFramePickup, kPlaced, kStateLoopB, kClassPickup, {}},
    KindRecord{kKindBreakable, kFrameCrate, kPlaced, kStateIdle, kClassBreakable, {40}},
    KindRecord{AirKind{20}, kFrameBoost, kPlaced, kStateLoopA, kClassBoost, {}},
    KindRecord{AirKind{21}, kFrameCoinBag, kPlaced, kStateIdle, kClassPoints, {0x25}},
    KindRecord{kKindStartSign, kFrameSignReady, 0, kStateFollowCamera, kNoCollision, {}},
    KindRecord{kKindHealing, kFrameMedKit, kPlaced, kStateIdle, kClassHealing, {0x75}},
    KindRecord{kKindScenery, kFrameBird, kPlaced, kStateTumbling, kClassScenery, {}},
    KindRecord{AirKind{25}, kFrameWalker, kPlaced, kStateWalking, kClassWalker, {8}},
    KindRecord{AirKind{26}, kFrameMine, kPlaced, kStateLoopD, kClassMine, {}},
    KindRecord{AirKind{27}, kFrameBubble, kFleeting, kStateRising, kNoCollision, {120}},
    KindRecord{AirKind{28}, kFrameBalloon, kPlaced, kStateDrifting, kClassPoints, {0x15}},
    KindRecord{kKindFallingPickup, kFrameStar, kFleeting, kStateFalling, kClassFallingPickup, {}},
    KindRecord{AirKind{30}, kFrameHeart, kPlaced, kStateLoopC, kClassExtraLife, {}},
    KindRecord{kKindBreakablePiece, kFrameCrateBroken, kFleeting, kStateFlyRight, kNoCollision, {40}},
    KindRecord{AirKind{32}, kFrameSpark, kFleeting, kStateStartOnce, kNoCollision, {}},
    KindRecord{kKindParticle, kFrameSpark, kFleeting, kStateStartOnce, kNoCollision, {}},
    KindRecord{kKindDebris, kFrameDebris, kFleeting, kStateFalling, kNoCollision, {}},
};

// Placed kinds without a name in the rules.
constexpr int kKindBoost = 20;
constexpr int kKindCoins = 21;
constexpr int kKindWalker = 25;
constexpr int kKindMine = 26;
constexpr int kKindBubble = 27;
constexpr int kKindBalloon = 28;
constexpr int kKindHeart = 30;

// A course under construction: its map, and placements given by metatile
// column and row, kept within half a course width of the start so they
// lie beside the player rather than a whole course away.
struct Course {
    AirLevel level;
    std::int32_t startX;

    Course(std::int32_t cameraX, std::int32_t cameraY, int seconds, int quota, int rows) : startX(cameraX + 1024) {
        level.cameraOriginX = cameraX;
        level.cameraOriginY = cameraY;
        level.seconds = seconds;
        level.quota = quota;
        level.rows = rows;
    }

    void fill(int firstRow, int lastRow, int firstColumn, int lastColumn, Metatile metatile) {
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                level.map[static_cast<std::size_t>(row * kCourseColumns + column)] = metatile;
            }
        }
    }

    // `column` may be fractional: 2.5 is the middle of column 2.
    void place(int kind, double column, double row) {
        const auto course = static_cast<std::int32_t>(column * kRowUnits);
        std::int32_t offset = (course - startX) % kCourseWidthUnits;
        if (offset < -kCourseWidthUnits / 2) offset += kCourseWidthUnits;
        if (offset >= kCourseWidthUnits / 2) offset -= kCourseWidthUnits;
        Placement placement;
        placement.kind = kind;
        placement.x = (startX + offset) & 0xFFFF;
        placement.y = static_cast<std::int32_t>(row * kRowUnits) & 0xFFFF;
        level.placements.push_back(placement);
    }
};

// ---- Level 0: one narrow walled shaft with a gem on every stretch, so any
// zig-zag gathers them, and at the top an open chamber under the gate with
// four more gems spread out for the perfect result.
AirLevel easyCourse() {
    Course course(0x4F00, 0xAE80, 40, 14, 184);
    course.fill(0, 2, 0, 15, kMetaSky);
    course.fill(3, 3, 0, 15, kMetaGate);
    course.fill(3, 3, 2, 3, kMetaBonusGate);
    course.fill(4, 21, 0, 15, kMetaSky);
    course.fill(8, 8, 6, 6, kMetaCloud);
    course.fill(13, 13, 11, 11, kMetaCloud);
    course.fill(22, 183, 0, 15, kMetaWall);
    course.fill(22, 22, 0, 15, kMetaWallTop);
    course.fill(22, 182, 2, 3, kMetaSky);
    for (int row = 30; row < 180; row += 9) course.fill(row, row, 7, 7, kMetaWallWindow);
    for (int row = 170; row >= 35; row -= 15) course.place(kKindPickup, 3, row + 0.5);
    course.place(kKindPickup, 0.5, 18.5);
    course.place(kKindPickup, 5.5, 14.5);
    course.place(kKindPickup, 14.5, 10.5);
    course.place(kKindPickup, 7.5, 7.5);
    return course.level;
}

// ---- Level 1: open sky and a chain of crash strips, each followed by a
// cushion the crash carries the craft into: a crash takes 80 updates at
// 32 units each, so a cushion's top lies 2560 units above its strip's
// bottom, and the next strip's bottom 384 above that cushion's top. Where
// the strips lie against the start decides which starting phases reach
// the end of a crash while its animation still runs.
AirLevel crashCourse() {
    Course course(0, 0x4000, 50, 8, 80);
    course.fill(0, 79, 0, 15, kMetaSky);
    course.fill(3, 3, 0, 15, kMetaGate);
    course.fill(3, 3, 7, 8, kMetaBonusGate);
    course.fill(59, 59, 0, 15, kMetaCrash);
    course.fill(50, 50, 0, 15, kMetaCushionTop);
    course.fill(48, 48, 0, 15, kMetaCrashTop);
    course.fill(38, 38, 0, 15, kMetaCushionBottom);
    course.fill(36, 36, 0, 15, kMetaCrashBottom);
    course.fill(27, 27, 0, 15, kMetaCushionTop);
    course.fill(10, 10, 2, 2, kMetaCloud);
    course.fill(18, 18, 12, 12, kMetaCloud);
    course.fill(68, 68, 9, 9, kMetaCloud);
    for (const int row : {64, 62, 25, 22, 19, 16, 13, 10, 7}) {
        for (const int column : {3, 8, 12}) course.place(kKindPickup, column + 0.5, row + 0.5);
    }
    return course.level;
}

AirLevel longCourse();
AirLevel hardCourse();

}  // namespace

std::vector<EntityKind> makeKinds() {
    std::vector<EntityKind> kinds;
    for (const KindRecord& record : kKindRecords) {
        kinds.push_back(
            EntityKind{record.frame, record.attributes, record.state, record.collisionClass, record.parameters});
    }
    return kinds;
}

// Six probes per tilt around the pod's centre: left, right and nose ahead
// of a rising craft, right, left and nozzle ahead of a falling one. Nose and
// nozzle lean with the tilt.
std::array<ProbeSet, kTiltCount> makeProbeSets() {
    std::array<ProbeSet, kTiltCount> sets{};
    for (int tilt = kMinTilt; tilt <= kMaxTilt; ++tilt) {
        sets[static_cast<std::size_t>(tilt - kMinTilt)] = ProbeSet{
            ProbeOffset{-160, -96}, ProbeOffset{160, -96}, ProbeOffset{60 * tilt, -112},
            ProbeOffset{160, 96},   ProbeOffset{-160, 96}, ProbeOffset{-60 * tilt, 112},
        };
    }
    return sets;
}

// Rising is one speed, falling gets faster the higher the index.
std::array<std::int8_t, kSpeedCurveEntries> makeSpeedCurve() {
    std::array<std::int8_t, kSpeedCurveEntries> curve{};
    for (int index = kMinSpeedIndex; index <= kMaxSpeedIndex; ++index) {
        curve[static_cast<std::size_t>(index - kMinSpeedIndex)] = static_cast<std::int8_t>(index < 0 ? -16 : 2 * index);
    }
    return curve;
}

// A rising craft drifts toward its lean; a falling one away from it.
std::array<TiltEntry, kTiltCount> makeTiltTable() {
    constexpr std::int32_t kMirror = kAttributeFlipX;
    return {TiltEntry{kFrameSteep, kMirror, 2, kTiltSpeedDy}, TiltEntry{kFrameBanked, kMirror, 1, kTiltSpeedDy},
            TiltEntry{kFrameUpright, 0, 0, kTiltSpeedDy}, TiltEntry{kFrameBanked, 0, -1, kTiltSpeedDy},
            TiltEntry{kFrameSteep, 0, -2, kTiltSpeedDy}};
}

std::vector<AirLevel> makeLevels() { return {easyCourse(), crashCourse(), longCourse(), hardCourse()}; }

namespace {

// ---- Level 2: all 256 rows, a tour of everything the course can hold.
AirLevel longCourse() {
    Course course(0x3800, 0xF100, 80, 12, 256);
    course.fill(0, 255, 0, 15, kMetaSky);
    course.fill(252, 255, 0, 15, kMetaWall);
    course.fill(3, 3, 0, 15, kMetaGate);
    course.fill(3, 3, 6, 7, kMetaBonusGate);
    (void)kKindBoost;
    (void)kKindCoins;
    (void)kKindWalker;
    (void)kKindMine;
    (void)kKindBubble;
    (void)kKindBalloon;
    (void)kKindHeart;
    for (int row = 240; row > 10; row -= 16) {
        for (int column = 2; column <= 12; column += 5) course.place(kKindPickup, column + 0.5, row + 0.5);
    }
    return course.level;
}

// ---- Level 3: narrow shafts one above the other, joined by rooms.
AirLevel hardCourse() {
    Course course(0x2F00, 0xC080, 70, 10, 208);
    course.fill(0, 207, 0, 15, kMetaSky);
    course.fill(3, 3, 0, 15, kMetaGate);
    for (int row = 190; row > 10; row -= 16) course.place(kKindPickup, 3.5, row + 0.5);
    return course.level;
}

}  // namespace

}  // namespace quorvel::tools::air_bumper_writer
