/*
 * Builds the tables that drive play: the entity kinds, the levels, and the pictures for climbing
 * and for each stance. Level patterns are written as strings and turned into kind numbers letter
 * by letter, which keeps them readable side by side. The tables refer to sprites by frame number
 * only, so they rely on the art having been drawn under the same numbers.
 */
#include <string_view>

#include "tools/synthetic/bomb_factory_makers.h"

namespace quorvel::tools::bomb_factory_writer {

namespace {

constexpr std::int32_t kObject = kAttributeFreeOffScreen;

EntityKind kind(int frame, int attributes, int state, int collisionClass,
                std::array<std::int32_t, kKindParameterCount> parameters = {}) {
    return EntityKind{frame, attributes, state, collisionClass, parameters};
}

// The pattern needs at least as many letters as a level has entries, because makeLevels indexes it
// by entry; the ones here have 32. In the first level the draws 29, 8 and 5 give a round bomb, a
// gold bar and nothing. Entry 8 is a gold bar in all four levels.
struct LevelShape {
    std::array<std::int32_t, kBeltCount> speeds;
    std::int32_t quota;
    // One letter per pattern entry: B a round bomb, C a crate bomb, G a gold
    // bar, R a gear, N a nut, '.' nothing.
    std::string_view pattern;
};

// The first draws of a game that starts from random state 0 pick entries
// 29, 8 and 5; an item at entry 8 falls unpicked before the quota.
constexpr std::array<LevelShape, kBombLevelCount> kLevelShapes{
    LevelShape{{3, 3, 3}, 20, "B.C.B..RG.B.C..B.N.B..C.B..R.B.C"},
    LevelShape{{4, 4, 4}, 25, "B.CB.B.RG.B.C.BB.N.B.BC.B..RCB.C"},
    LevelShape{{5, 5, 5}, 30, "BBC.B.BRG.BCC.BB.NBB.BC.BB.RCB.C"},
    LevelShape{{6, 7, 6}, 35, "BBCBB.BRGCBCC.BBBNBB.BCBBB.RCBBC"},
};

// Any letter outside the list counts as an empty entry, so a mistyped one leaves a gap instead of
// failing.
std::int32_t patternKind(char letter) {
    switch (letter) {
        case 'B':
            return kKindArmedBomb;
        case 'C':
            return kKindPatternFirst;
        case 'G':
            return kKindPatternSecond;
        case 'R':
            return kKindPatternThird;
        case 'N':
            return kKindPatternFourth;
        default:
            return kPatternNothing;
    }
}

}  // namespace

std::array<EntityKind, kBombKindCount> makeKinds() {
    // Kinds not assigned below keep their default values. The table starts at kFirstBombKind, so
    // that number is taken off each index.
    std::array<EntityKind, kBombKindCount> kinds{};
    const auto at = [&](int number) -> EntityKind& { return kinds[static_cast<std::size_t>(number - kFirstBombKind)]; };
    // Stance 0, arm step 0, nothing missed yet.
    at(kKindPlayer) = kind(kFrameEntering, 0, kStatePlayer, kNoCollision, {0, 0, 1, 0, 0, 0, 0});
    at(kKindBeltMarker) = kind(kFrameMarker, kAttributeHidden, kStateBeltMarker, kNoCollision);
    // Both bombs share state and collision class and differ only in their picture. The three items
    // share a state, and their collision class tells them apart.
    at(kKindPatternFirst) = kind(kFrameCrateBomb, kObject, kStateArmedOnBelt, kClassArmedBomb);
    at(kKindArmedBomb) = kind(kFrameRoundBomb, kObject, kStateArmedOnBelt, kClassArmedBomb);
    at(kKindPatternSecond) = kind(kFrameLargeItem, kObject, kStateCarriedItem, kClassLargeItem);
    at(kKindPatternThird) = kind(kFrameMediumItem, kObject, kStateCarriedItem, kClassMediumItem);
    at(kKindPatternFourth) = kind(kFrameSmallItem, kObject, kStateCarriedItem, kClassSmallItem);
    return kinds;
}

std::array<BombLevel, kBombLevelCount> makeLevels() {
    std::array<BombLevel, kBombLevelCount> levels{};
    for (std::size_t index = 0; index < levels.size(); ++index) {
        const LevelShape& shape = kLevelShapes[index];
        BombLevel& level = levels[index];
        level.speeds = shape.speeds;
        level.quota = shape.quota;
        for (std::size_t entry = 0; entry < level.pattern.size(); ++entry) {
            level.pattern[entry] = patternKind(shape.pattern[entry]);
        }
    }
    return levels;
}

// Climbing: the hands take turns every four steps.
std::array<FramePicture, kArmPictureCount> makeArmPictures(bool down) {
    // Each direction has its own pair of frames, 1 and 2 going up, 3 and 4 going down, and the six
    // entries alternate between them.
    const std::int32_t first = down ? kFrameClimbDownFirst : kFrameClimbFirst;
    const std::int32_t second = down ? kFrameClimbDownSecond : kFrameClimbSecond;
    return {FramePicture{first, 0},  FramePicture{second, 0}, FramePicture{first, 0},
            FramePicture{second, 0}, FramePicture{first, 0},  FramePicture{second, 0}};
}

std::array<FramePicture, kStanceCount> makeStancePictures() {
    std::array<FramePicture, kStanceCount> pictures{};
    for (int stance = 0; stance < kStanceCount; ++stance) {
        // Stance 3, for example, shows frame 6 + 3 = 9, which makeSprites draws facing right.
        pictures[static_cast<std::size_t>(stance)] = FramePicture{kFrameStanceFirst + stance, 0};
    }
    return pictures;
}

}  // namespace quorvel::tools::bomb_factory_writer
