#include <array>

#include "tools/synthetic/ski_slope_makers.h"

namespace quorvel::tools::ski_slope_writer {

namespace {

// ---- Kinds.

EntityKind kind(int frame, int attributes, int state, int collisionClass) {
    return EntityKind{frame, attributes, state, collisionClass, {}};
}

// Placed objects are freed once off screen and spawn again when their row
// comes back near; taken flags remove themselves before that.
constexpr int kPlaced = kAttributeRearmPlacement | kAttributeFreeOffScreen;
constexpr int kPassing = kAttributeFreeOffScreen;

// ---- Courses. Every course runs down a corridor of snow between a forest on
// metatile columns 0 and 1; the skier starts on its centre line, course pixel
// 144 (the start camera x of every level is 25600 plus whole course widths).

constexpr int kCentrePixel = 144;
constexpr std::int32_t kCourseWidthUnits = 256 * 16;     // one course width, 1/16 pixel
constexpr std::int32_t kSkierCentreOffset = 1024 + 256;  // from the start camera to the skier's centre line
constexpr int kLaneOffset = 32;                          // pixels from the centre line to a flag lane
constexpr int kFirstRunRow = 14;
constexpr int kRunRows = 12;  // a run of three flags, then the way across to the other lane
constexpr int kFlagsPerRun = 3;
constexpr int kFlagSpacing = 3;  // rows

struct LevelShape {
    std::int32_t startCameraX;
    std::int32_t seconds;
    std::int32_t flagTotal;  // more than the flags placed, so no run collects every one
    std::int32_t finishRow;
    int runs;
    bool snowmen;  // on the centre line beside every run
    bool traps;    // just outside the lanes
    bool rocks;    // beyond the lanes
};

constexpr std::array<LevelShape, kSkiLevelCount> kLevelShapes{
    LevelShape{25600, 80, 30, 120, 8, false, false, false},
    LevelShape{25600 + 2 * kCourseWidthUnits, 80, 34, 140, 10, false, true, true},
    LevelShape{25600 - 6 * kCourseWidthUnits, 80, 38, 160, 11, true, false, true},
    LevelShape{25600 + 9 * kCourseWidthUnits, 90, 42, 180, 13, true, true, true},
};

// The metatile column of a course pixel beside the centre line.
constexpr int columnAt(int offsetPixels) { return (kCentrePixel + offsetPixels) / kMetatileSide; }

struct Course {
    std::vector<std::uint8_t> map = std::vector<std::uint8_t>(kCourseMapBytes, kSnow);
    std::vector<Placement> placements;
    std::int32_t centreX;  // the centre line, 1/16 pixel

    void set(int row, int column, Metatile metatile) {
        map[static_cast<std::size_t>(row * kCourseColumns + (column & 15))] = metatile;
    }
    // An object `offset` pixels beside the centre line, 12 pixels into the row.
    void place(std::int32_t placedKind, int row, int offset) {
        placements.push_back(Placement{placedKind, (centreX + 16 * offset) & 0xFFFF, row * 256 + 192, 0, 0});
    }
};

void drawCourse(Course& course, const LevelShape& shape) {
    for (int row = 0; row < kCourseRows; ++row) {
        for (int column = 0; column < kCourseColumns; ++column) {
            const int variety = (row * 7 + column * 3) % 6;
            course.set(row, column, variety == 0 ? kSnowDotted : variety == 3 ? kSnowTracks : kSnow);
        }
        course.set(row, 0, kTree);
        course.set(row, 1, kTree);
    }
    for (int column = 2; column < kCourseColumns; ++column) course.set(1, column, kStartBanner);
    const int finish = shape.finishRow;
    for (int row = finish - 6; row <= finish - 4; ++row) {
        for (int column = 0; column < kCourseColumns; ++column) {
            course.set(row, column, column < 3 || column == kCourseColumns - 1 ? kTunnelWall : kTunnelRoof);
        }
    }
    for (int column = 2; column < kCourseColumns; ++column) course.set(finish - 1, column, kFinishLine);
}

void placeRuns(Course& course, const LevelShape& shape) {
    for (int run = 0; run < shape.runs; ++run) {
        const int first = kFirstRunRow + run * kRunRows;
        const int lane = run % 2 == 0 ? -kLaneOffset : kLaneOffset;
        for (int flag = 0; flag < kFlagsPerRun; ++flag) {
            course.place((run + flag) % 2 == 0 ? kKindFlagTen : kKindFlagFive, first + flag * kFlagSpacing, lane);
        }
        const int middle = first + kFlagSpacing;
        if (shape.snowmen) course.place(kKindObstacle, middle, 0);
        if (shape.traps && run % 3 == 1) course.place(kKindTrap, middle + 1, lane + (lane > 0 ? 20 : -20));
        if (shape.rocks && run % 2 == 1) {
            course.set(middle, columnAt(lane > 0 ? 64 : -80), kRock);
            course.set(middle + 1, columnAt(lane > 0 ? 64 : -80), kIce);
        }
        // A bonus at the end of every third run, on its lane.
        if (run % 3 == 2) course.place(kKindBonus, first + 2 * kFlagSpacing + 2, lane);
    }
    // A ramp on the centre line between the fifth and the sixth run: a skier
    // going straight jumps it and lands on clear snow.
    const int rampRow = kFirstRunRow + 4 * kRunRows + 9;
    course.set(rampRow, columnAt(-16), kRamp);
    course.set(rampRow, columnAt(0), kRamp);
}

SkiLevel makeLevel(const LevelShape& shape) {
    Course course;
    course.centreX = (shape.startCameraX + kSkierCentreOffset) & 0xFFFF;
    drawCourse(course, shape);
    placeRuns(course, shape);
    SkiLevel level;
    level.startCameraX = shape.startCameraX & 0xFFFF;
    level.seconds = shape.seconds;
    level.flagTotal = shape.flagTotal;
    level.finishRow = shape.finishRow;
    level.map = std::move(course.map);
    level.placements = std::move(course.placements);
    return level;
}

}  // namespace

std::vector<EntityKind> makeKinds() {
    return {
        kind(kFrameSkiing, 0, kStateIntro, kNoCollision),                                   // 35 skier
        kind(kFrameFlagFive, kPlaced, kStateScripted, kClassFlagFive),                      // 36
        kind(kFrameSnowman, kPlaced, kStateScripted, kClassObstacle),                       // 37
        kind(kFrameFlagTen, kPlaced, kStateScripted, kClassFlagTen),                        // 38
        kind(kFrameBonus, kPlaced, kStateScripted, kClassBonus),                            // 39
        kind(kFrameTrap, kPlaced, kStateLoopFirst, kClassTrap),                             // 40
        kind(kFrameBonusPopUp, kPassing, kStateLoopSecond, kNoCollision),                   // 41
        kind(kFrameFirstSpray, kPassing, kStateStartOnce, kNoCollision),                    // 42
        kind(kFrameFirstSpray, kPassing | kAttributeFlipX, kStateStartOnce, kNoCollision),  // 43
        kind(kFrameShadow, kPassing, kStateShadow, kNoCollision),                           // 44
    };
}

std::vector<SkiLevel> makeLevels() {
    std::vector<SkiLevel> levels;
    for (const LevelShape& shape : kLevelShapes) levels.push_back(makeLevel(shape));
    return levels;
}

// Angles -2 to +2: a positive angle runs to the left.
std::array<VelocityTarget, kVelocityTargetCount> makeVelocityTargets() {
    return {VelocityTarget{26, 10}, VelocityTarget{16, 24}, VelocityTarget{0, 32}, VelocityTarget{-16, 24},
            VelocityTarget{-26, 10}};
}

// Crouched while rising, stretched while falling, and ready to land in the
// last phase, which sends the shadow away.
std::array<std::uint8_t, kJumpFrameCount> makeJumpFrames() {
    return {kFrameTakeOff,  kFrameTakeOff,  kFrameTakeOff,  kFrameTakeOff, kFrameInFlight,
            kFrameInFlight, kFrameInFlight, kFrameInFlight, kFrameSkiing};
}

// The skier's feet: 16 pixels right of and 24 below its position.
TileProbeOffset makeTileProbeOffset() { return TileProbeOffset{256, 384}; }

}  // namespace quorvel::tools::ski_slope_writer
