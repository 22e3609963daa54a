#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include "tools/synthetic/air_bumper_makers.h"

namespace quorvel::tools::air_bumper_writer {

namespace {

constexpr std::int32_t kRowUnits = 256;  // 1/16 pixel per metatile
constexpr std::int32_t kCourseWidthUnits = kCourseColumns * kRowUnits;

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

// Kinds 17 to 34 in order.
const std::array kKindRecords{
    KindRecord{kKindPlayer, kFrameUpright, 0, kStateIntroStart, kNoCollision, {0xD8, 0, 0, 0, 0, 0, 0}},
    KindRecord{kKindPickup, kFramePickup, kPlaced, kStateLoopB, kClassPickup, {}},
    KindRecord{kKindBreakable, kFrameCrate, kPlaced, kStateIdle, kClassBreakable, {40}},
    KindRecord{kKindBoost, kFrameBoost, kPlaced, kStateLoopA, kClassBoost, {}},
    KindRecord{kKindCoins, kFrameCoinBag, kPlaced, kStateIdle, kClassPoints, {0x25}},
    KindRecord{kKindStartSign, kFrameSignReady, 0, kStateFollowCamera, kNoCollision, {}},
    KindRecord{kKindHealing, kFrameMedKit, kPlaced, kStateIdle, kClassHealing, {0x75}},
    KindRecord{kKindScenery, kFrameBird, kPlaced, kStateTumbling, kClassScenery, {}},
    KindRecord{kKindWalker, kFrameWalker, kPlaced, kStateWalking, kClassWalker, {8}},
    KindRecord{kKindMine, kFrameMine, kPlaced, kStateLoopD, kClassMine, {}},
    KindRecord{kKindBubble, kFrameBubble, kFleeting, kStateRising, kNoCollision, {120}},
    KindRecord{kKindBalloon, kFrameBalloon, kPlaced, kStateDrifting, kClassPoints, {0x15}},
    KindRecord{kKindFallingPickup, kFrameStar, kFleeting, kStateFalling, kClassFallingPickup, {}},
    KindRecord{kKindHeart, kFrameHeart, kPlaced, kStateLoopC, kClassExtraLife, {}},
    KindRecord{kKindBreakablePiece, kFrameCrateBroken, kFleeting, kStateFlyRight, kNoCollision, {40}},
    KindRecord{kKindFlash, kFrameSpark, kFleeting, kStateStartOnce, kNoCollision, {}},
    KindRecord{kKindParticle, kFrameSpark, kFleeting, kStateStartOnce, kNoCollision, {}},
    KindRecord{kKindDebris, kFrameDebris, kFleeting, kStateFalling, kNoCollision, {}},
};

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
        // The file holds the records by kind, with no kind numbers of its own.
        if (record.kind != kKindPlayer + static_cast<int>(kinds.size())) throw std::logic_error("kind out of order");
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

struct Spot {
    double column;
    double row;
};

void placeAll(Course& course, int kind, std::initializer_list<Spot> spots) {
    for (const Spot& spot : spots) course.place(kind, spot.column, spot.row);
}

// A room of open sky in a wall, with a floor and a ceiling.
void room(Course& course, int top, int bottom, int left, int right) { course.fill(top, bottom, left, right, kMetaSky); }

// A shaft two metatiles wide whose lower end widens into a funnel, so a
// craft coming up from the room below is turned into it rather than
// bouncing off its edges.
void shaft(Course& course, int top, int bottom, int left) {
    course.fill(top, bottom, left, left + 1, kMetaSky);
    course.fill(bottom, bottom, left - 1, left - 1, kMetaWallLeftHalf);
    course.fill(bottom, bottom, left + 2, left + 2, kMetaWallRightHalf);
}

// ---- Level 2: all 256 rows, a tour of everything a course can hold.
AirLevel longCourse() {
    Course course(0x3400, 0xF100, 80, 12, 256);
    course.fill(0, 255, 0, 15, kMetaWall);
    course.fill(0, 2, 0, 15, kMetaSky);
    course.fill(3, 3, 0, 15, kMetaGate);
    course.fill(3, 3, 7, 8, kMetaBonusGate);
    for (int row = 40; row < 250; row += 7) course.fill(row, row, 14, 14, kMetaWallWindow);

    // The chamber under the gate.
    room(course, 4, 39, 0, 15);
    course.fill(12, 12, 3, 3, kMetaCloud);
    course.fill(22, 22, 11, 11, kMetaCloud);
    course.place(kKindPickup, 6.5, 35.5);
    course.place(kKindPickup, 9.5, 25.5);
    course.place(kKindPickup, 7.5, 15.5);
    course.place(kKindHeart, 12.5, 20.5);
    course.place(kKindHealing, 4.5, 30.5);
    for (const double column : {2.5, 13.5, 5.5, 10.5}) course.place(kKindBalloon, column, 34.5);

    // An S of two shafts joined by a room.
    shaft(course, 40, 57, 9);
    room(course, 58, 62, 4, 11);
    shaft(course, 63, 79, 4);
    for (const int row : {45, 52}) course.place(kKindPickup, 10, row + 0.5);
    for (const int row : {68, 75}) course.place(kKindPickup, 5, row + 0.5);
    course.place(kKindCoins, 8.5, 60.5);

    // A field of mines and crates.
    room(course, 80, 119, 3, 12);
    placeAll(course, kKindMine,
             {{4.5, 84.5}, {9.5, 88.5}, {6.5, 95.5}, {11.5, 99.5}, {4.5, 104.5}, {8.5, 110.5}, {11.5, 115.5}});
    placeAll(course, kKindBreakable, {{7.5, 86.5}, {10.5, 93.5}, {5.5, 101.5}, {9.5, 107.5}});
    placeAll(course, kKindPickup, {{6.0, 90.5}, {8.0, 98.5}, {10.0, 105.5}, {6.0, 113.5}});

    // A crash strip whose cushion catches the craft.
    room(course, 120, 151, 3, 12);
    course.fill(140, 140, 3, 12, kMetaCrash);
    course.fill(131, 131, 3, 12, kMetaCushionTop);
    course.place(kKindPickup, 7.5, 146.5);
    course.place(kKindPickup, 8.5, 126.5);
    course.place(kKindFallingPickup, 6.5, 128.5);
    course.place(kKindFallingPickup, 9.5, 126.5);

    // Walkers patrolling ledges.
    room(course, 152, 183, 3, 12);
    course.fill(160, 160, 3, 6, kMetaLedge);
    course.fill(170, 170, 9, 12, kMetaLedge);
    course.fill(178, 178, 3, 5, kMetaLedge);
    course.place(kKindWalker, 4.5, 159.5);
    course.place(kKindWalker, 10.5, 169.5);
    course.place(kKindWalker, 4.0, 177.5);
    course.place(kKindPickup, 9.5, 157.5);
    course.place(kKindPickup, 6.5, 166.5);
    course.place(kKindPickup, 9.5, 175.5);

    // A slow mesh and vents on the walls.
    room(course, 184, 231, 4, 11);
    course.fill(188, 191, 4, 11, kMetaMesh);
    course.fill(200, 225, 3, 3, kMetaVentRight);
    course.fill(200, 225, 12, 12, kMetaVentLeft);
    course.place(kKindBoost, 8.0, 228.5);
    placeAll(course, kKindPickup, {{6.5, 226.5}, {9.5, 218.5}, {6.5, 210.5}, {9.5, 202.5}});
    course.place(kKindCoins, 8.0, 214.5);
    course.place(kKindScenery, 5.5, 196.5);
    course.place(kKindScenery, 10.5, 186.5);

    // The start hall.
    room(course, 232, 251, 3, 12);
    course.place(kKindPickup, 5.5, 240.5);
    course.place(kKindPickup, 10.5, 236.5);
    course.place(kKindScenery, 8.5, 234.5);

    // Bubbles rise through every room; they fill the level's list of
    // placements up to its size.
    constexpr std::size_t kPlacements = 143;
    for (int index = 0; course.level.placements.size() < kPlacements; ++index) {
        const int row = 248 - (index * 37) % 240;
        course.place(kKindBubble, 4.5 + (index * 5) % 8, row + 0.5);
    }
    return course.level;
}

// ---- Level 3: narrow shafts one above the other, joined by rooms; the
// gems lie in the shafts, the mines and crates in the rooms.
AirLevel hardCourse() {
    Course course(0x2F00, 0xC080, 70, 10, 208);
    course.fill(0, 207, 0, 15, kMetaWall);
    course.fill(0, 2, 0, 15, kMetaSky);
    course.fill(3, 3, 0, 15, kMetaGate);
    course.fill(3, 3, 9, 12, kMetaBonusGate);
    room(course, 4, 24, 0, 15);
    course.fill(9, 9, 5, 5, kMetaCloud);
    course.fill(17, 17, 13, 13, kMetaCloud);

    room(course, 190, 200, 1, 5);
    shaft(course, 160, 189, 2);
    room(course, 145, 159, 1, 10);
    shaft(course, 115, 144, 8);
    room(course, 100, 114, 4, 13);
    shaft(course, 70, 99, 5);
    course.fill(78, 90, 4, 4, kMetaVentRight);
    course.fill(78, 90, 7, 7, kMetaVentLeft);
    room(course, 55, 69, 2, 12);
    shaft(course, 25, 54, 10);

    for (const int row : {182, 168}) course.place(kKindPickup, 3, row + 0.5);
    for (const int row : {138, 124}) course.place(kKindPickup, 9, row + 0.5);
    for (const int row : {96, 84, 74}) course.place(kKindPickup, 6, row + 0.5);
    for (const int row : {48, 38, 30}) course.place(kKindPickup, 11, row + 0.5);
    placeAll(course, kKindMine, {{4.5, 150.5}, {7.5, 154.5}, {6.5, 106.5}, {11.5, 103.5}, {4.5, 60.5}, {8.5, 64.5}});
    course.place(kKindBreakable, 10.5, 110.5);
    course.place(kKindWalker, 6.5, 58.5);
    course.place(kKindHealing, 11.5, 66.5);
    course.place(kKindCoins, 2.5, 147.5);
    return course.level;
}

}  // namespace

}  // namespace quorvel::tools::air_bumper_writer
