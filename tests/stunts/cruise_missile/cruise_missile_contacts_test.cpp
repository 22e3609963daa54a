/*
 * Puts a started game into an exact situation, makes a few calls and compares the numbers left
 * behind, covering contacts, rewards, sparks, the attractor, bobbing and rising actors and the
 * countdown to a result. Actors are spawned into slots and then have their state, class or
 * parameter bytes overwritten by hand. Missile and actors affect each other through the game
 * object, which holds the pay, pending result, frame counter and random state. Slot order and the
 * frame counter matter, since they decide which reaction comes last and whether an update acts at
 * all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "cruise_missile_fixture.h"
#include "foundation/random_byte.h"
#include "stunts/cruise_missile/cruise_missile_game.h"

namespace quorvel::cruise_missile {
namespace {

using testing::fly;
using testing::kRockMetatile;
using testing::openWorld;
using testing::setMetatile;
using testing::startedCruise;
using testing::syntheticCruise;

// Positions count 16 units to a pixel and 256 to a metatile, so this is the top left corner of the
// metatile in column 0x40, row 8. Adding 0x80 or 0x100 moves half a metatile or a whole one from
// there.
constexpr std::int32_t kMissileX = 0x4000;
constexpr std::int32_t kMissileY = 0x0800;
constexpr int kSpringFrame = 19;  // 16 x 16 with a hit box of 12 x 12 from (2, 2)

// A started game in the open world whose missile flies at (kMissileX,
// kMissileY), with the camera such that both lie on the screen.
CruiseMissileGame flyingGame(int heading = kHeadingUp) {
    CruiseMissileGame game = startedCruise(0, openWorld());
    // Rewards are booked against the placement an actor came from, so the list needs entries for
    // the indexes 0 to 3 that the tests pass.
    game.placements.assign(4, Placement{kKindFirstPlaced, 0, 0, 0, 1});
    fly(game, kMissileX, kMissileY, heading);
    // This puts the missile at screen pixel 64, 60. Contacts and several behaviours pass over a
    // slot marked as off the screen, so the actors beside the missile have to be in view.
    game.cameraX = kMissileX - 64 * 16;
    game.cameraY = kMissileY - 60 * 16;
    return game;
}

// An entity of `kind` in the first free slot at the given offset from the
// missile, in pixels, with a class of the test's choosing.
int placeNear(CruiseMissileGame& game, int kind, std::int32_t collisionClass, int dx = 0, int dy = 0,
              int placement = -1) {
    // With the default placement of -1 the actor belongs to no placement, and awardPlacementOnce
    // pays nothing for it. A test that expects such a reward must pass an index.
    const int slot = spawnEntity(game, kind, kMissileX + 16 * dx, kMissileY + 16 * dy, placement);
    EXPECT_GT(slot, 0);
    auto& entity = game.entities[static_cast<std::size_t>(slot)];
    // Class and frame are written after the spawn and so replace what it set. The fixed frame
    // gives actors of different kinds the same 12 x 12 hit box, on which the distances in the box
    // test depend.
    entity.collisionClass = collisionClass;
    entity.frame = kSpringFrame;
    return slot;
}

// Class and heading go in, the remaining fields are expected after one contact. An untouched game
// has no pending result, a countdown of 64 and an effect request of -1, so a row with these values
// says the contact left them alone.
struct Reaction {
    const char* name;
    std::int32_t collisionClass;
    int heading;
    std::int32_t missileState;
    std::int32_t pendingResult;
    std::int32_t resultCountdown;
    std::int32_t effectRequest;
    std::int32_t extraLives;
    std::int32_t pay;
    bool otherActive;
    std::int32_t otherClass;
};

TEST(CruiseMissileContacts, EachClassReactsItsOwnWay) {
    // Only the heading separates the two target rows. At 12 the hit is perfect and the countdown
    // stays at 64 while the missile is on target; at 4 the contact itself starts the countdown and
    // takes the first count, so it reads 63. A wrecked missile has no pending result yet, because
    // that is written when the wreck is decided.
    const Reaction reactions[] = {
        {"riser risen", 21, 4, kStateWrecked, 0, 64, -1, 0, 0, true, 21},
        {"obstacle", 28, 4, kStateWrecked, 0, 64, -1, 0, 0, true, 28},
        {"barrier", 35, 4, kStateWrecked, 0, 64, -1, 0, 0, true, 35},
        {"sprung spring", 37, 4, kStateWrecked, 0, 64, -1, 0, 0, true, 37},
        {"target at an angle", 30, 4, kStateCountdown, kResultTargetHit, 63, 14, 0, 0, true, 30},
        {"target straight down", 30, 12, kStateOnTarget, kResultPerfectHit, 64, -1, 0, 0, true, 30},
        {"bonus actor", 34, 4, kStateFlight, 0, 64, 9, 1, 0, false, 34},
        {"ready spring", 38, 4, kStateFlight, 0, 64, -1, 0, 50, true, kClassSprungSpring},
        {"a class without a reaction", 29, 4, kStateFlight, 0, 64, -1, 0, 0, true, 29},
        {"another", 36, 4, kStateFlight, 0, 64, -1, 0, 0, true, 36},
    };
    for (const Reaction& r : reactions) {
        CruiseMissileGame game = flyingGame(r.heading);
        // Placement 2 is what lets the ready spring pay its 50.
        const int other = placeNear(game, kKindFirstPlaced, r.collisionClass, 0, 0, 2);
        game.detectContacts();
        EXPECT_EQ(game.missile().behaviourState, r.missileState) << r.name;
        EXPECT_EQ(game.pendingResult, r.pendingResult) << r.name;
        EXPECT_EQ(game.resultCountdown, r.resultCountdown) << r.name;
        EXPECT_EQ(game.effectRequest, r.effectRequest) << r.name;
        EXPECT_EQ(game.extraLives, r.extraLives) << r.name;
        EXPECT_EQ(game.pay, r.pay) << r.name;
        const CruiseMissileEntity& entity = game.entities[static_cast<std::size_t>(other)];
        EXPECT_EQ(entity.active == 1, r.otherActive) << r.name;
        EXPECT_EQ(entity.collisionClass, r.otherClass) << r.name;
        EXPECT_EQ(game.placements[2].spawned, 1) << r.name << ": a removed actor's placement stays spawned";
    }
}

TEST(CruiseMissileContacts, ATargetHitAtAnAngleShowsTheBurstAndAStraightOneStartsTheTargetScript) {
    CruiseMissileGame angled = flyingGame(2);
    placeNear(angled, kKindTarget, kClassTarget);
    angled.detectContacts();
    EXPECT_EQ(angled.missile().frame, kFrameImpact);
    // The mask looks at the flip bit alone, so other attribute bits may have any value.
    EXPECT_NE(angled.missile().attributes & kAttributeFlipX, 0) << "heading 2 points left";

    CruiseMissileGame straight = flyingGame(kHeadingDown);
    placeNear(straight, kKindTarget, kClassTarget);
    straight.detectContacts();
    const CruiseMissileEntity& missile = straight.missile();
    EXPECT_EQ(missile.scriptEnded, 0);
    // The position is still the root itself: the contact points the missile at the script and
    // leaves running it to later updates.
    EXPECT_EQ(missile.scriptPosition, syntheticCruise().scriptRoots[kRootOnTarget]);
}

// The reward is tied to placement 1 and not to the spring's state, so the spring can go from ready
// to sprung and back as often as it likes and still pay once.
TEST(CruiseMissileContacts, ATouchedSpringPaysOnceActsAsAnObstacleAndIsReadyAgainLater) {
    CruiseMissileGame game = flyingGame();
    const int spring = placeNear(game, kKindSpring, kClassSpringReady, 0, 0, 1);
    // Waiting, it runs its idle script; the touch breaks into it.
    game.updateEntity(spring);
    game.updateEntity(spring);
    ASSERT_EQ(game.entities[static_cast<std::size_t>(spring)].scriptEnded, 0);
    game.reactToContact(spring);
    // A reference to the slot, not a copy, so the checks further down read the spring as it is
    // after each later call.
    const CruiseMissileEntity& entity = game.entities[static_cast<std::size_t>(spring)];
    EXPECT_EQ(game.pay, 50);
    EXPECT_EQ(entity.collisionClass, kClassSprungSpring);
    EXPECT_EQ(entity.frame, kFrameSprungSpring);
    EXPECT_EQ(entity.behaviourState, kStateScripted);
    EXPECT_EQ(entity.scriptEnded, 0);
    EXPECT_EQ(entity.scriptPosition, syntheticCruise().scriptRoots[kRootSpringSprung]);
    // A second touch while compressed is an obstacle.
    game.reactToContact(spring);
    EXPECT_EQ(game.missile().behaviourState, kStateWrecked);
    EXPECT_EQ(game.pay, 50);
    // Its script hands it back to waiting, where it is ready again, but pays no more.
    for (int update = 0; update < 200 && entity.behaviourState != kStateSpringWaiting; ++update) {
        game.updateEntity(spring);
    }
    ASSERT_EQ(entity.behaviourState, kStateSpringWaiting);
    // The spring gets one update in the waiting state before its class is expected to be ready.
    game.updateEntity(spring);
    EXPECT_EQ(entity.collisionClass, kClassSpringReady);
    // The second touch wrecked the missile. Back in flight, it meets the spring as it did the
    // first time, so the missing reward comes from the placement and not from the missile's state.
    game.missile().behaviourState = kStateFlight;
    game.reactToContact(spring);
    EXPECT_EQ(game.pay, 50);
    EXPECT_EQ(entity.collisionClass, kClassSprungSpring);
    EXPECT_EQ(game.scriptFaults, 0);
}

TEST(CruiseMissileContacts, BoxesTouchWhenAnEdgeMeetsTheOthersLeftOrTopEdge) {
    // The missile's box is 8 x 8 round its position, the spring's 12 x 12:
    // their edges meet 10 pixels apart.
    struct Case {
        int dx;
        int dy;
        bool touching;
    };
    // Measured from the missile, its box runs from -4 to 4 and the other from dx - 6 to dx + 6. At
    // dx 10 the other's left edge is at 4, on the missile's right edge, and that touches. At dx
    // -10 its right edge is at -4, on the missile's left edge, and that does not. So one
    // comparison includes equality and the opposite one excludes it, and the same goes for dy.
    const Case cases[] = {
        {0, 0, true},   {10, 0, true}, {11, 0, false},  {-9, 0, true},  {-10, 0, false},  {0, 10, true},
        {0, 11, false}, {0, -9, true}, {0, -10, false}, {10, 10, true}, {-10, -9, false},
    };
    for (const Case& c : cases) {
        // A new game for each offset, as a missile wrecked by one case would still be wrecked in
        // the next.
        CruiseMissileGame game = flyingGame();
        placeNear(game, kKindFirstPlaced, kClassObstacle, c.dx, c.dy);
        game.detectContacts();
        EXPECT_EQ(game.missile().behaviourState == kStateWrecked, c.touching) << c.dx << ", " << c.dy;
    }
}

TEST(CruiseMissileContacts, OnlyActiveCollidingSlotsOnTheScreenAreTouched) {
    CruiseMissileGame game = flyingGame();
    // Three obstacles lie right on the missile and each fails a different condition: on the
    // screen, with a class, active. If one of them counted, the missile would be wrecked.
    const int hidden = placeNear(game, kKindFirstPlaced, kClassObstacle);
    game.entities[static_cast<std::size_t>(hidden)].offScreen = 1;
    const int none = placeNear(game, kKindFirstPlaced, kClassObstacle);
    game.entities[static_cast<std::size_t>(none)].collisionClass = kNoCollision;
    // Made inactive after the last spawn, since a freed slot could be handed to the next actor.
    const int gone = placeNear(game, kKindFirstPlaced, kClassObstacle);
    game.entities[static_cast<std::size_t>(gone)].active = 0;
    game.detectContacts();
    EXPECT_EQ(game.missile().behaviourState, kStateFlight);
    // The direct call goes round the scan in detectContacts, so reactToContact has to look at the
    // active flag itself.
    game.reactToContact(gone);
    EXPECT_EQ(game.missile().behaviourState, kStateFlight) << "an inactive slot has no reaction";
}

// The scan stops neither at the first contact nor at a wreck, so a later slot acts on whatever the
// earlier ones left behind.
TEST(CruiseMissileContacts, SeveralSlotsReactInSlotOrderInOneUpdate) {
    CruiseMissileGame bonusAndSpring = flyingGame();
    placeNear(bonusAndSpring, kKindFirstPlaced, kClassBonusActor);
    placeNear(bonusAndSpring, kKindFirstPlaced, kClassSpringReady, 0, 0, 0);
    bonusAndSpring.detectContacts();
    EXPECT_EQ(bonusAndSpring.extraLives, 1);
    EXPECT_EQ(bonusAndSpring.pay, 50);
    // The spring requests no effect, so the bonus actor's request survives although the spring
    // reacts after it.
    EXPECT_EQ(bonusAndSpring.effectRequest, 9);

    CruiseMissileGame obstacleFirst = flyingGame();
    placeNear(obstacleFirst, kKindFirstPlaced, kClassObstacle);
    placeNear(obstacleFirst, kKindFirstPlaced, kClassTarget);
    obstacleFirst.detectContacts();
    // The obstacle in the lower slot wrecks the missile first, then the target overwrites that
    // state with the countdown.
    EXPECT_EQ(obstacleFirst.missile().behaviourState, kStateCountdown);
    EXPECT_EQ(obstacleFirst.pendingResult, kResultTargetHit);

    CruiseMissileGame targetFirst = flyingGame();
    placeNear(targetFirst, kKindFirstPlaced, kClassTarget);
    placeNear(targetFirst, kKindFirstPlaced, kClassObstacle);
    targetFirst.detectContacts();
    EXPECT_EQ(targetFirst.missile().behaviourState, kStateWrecked);
    // In this order the wreck replaces the state but leaves the target's pending result standing.
    EXPECT_EQ(targetFirst.pendingResult, kResultTargetHit);
}

TEST(CruiseMissileRewards, EachPlacementPaysItsRewardOnce) {
    CruiseMissileGame game = flyingGame();
    const int first = placeNear(game, kKindFirstPlaced, kNoCollision, 0, 0, 0);
    const int second = placeNear(game, kKindFirstPlaced, kNoCollision, 0, 0, 3);
    const int unplaced = placeNear(game, kKindFirstPlaced, kNoCollision);
    // The amounts add up as 75 for placement 0, nothing for its second call although the amount
    // differs, 50 for placement 3 and nothing for the unplaced actor, so 125. The mark is kept per
    // placement, and an unplaced actor sets none.
    game.awardPlacementOnce(first, 75);
    game.awardPlacementOnce(first, 50);
    game.awardPlacementOnce(second, 50);
    game.awardPlacementOnce(unplaced, 25);
    game.awardPlacementOnce(unplaced, 25);
    EXPECT_EQ(game.pay, 125);
    EXPECT_TRUE(game.rewardPaid.test(0));
    EXPECT_TRUE(game.rewardPaid.test(3));
    EXPECT_EQ(game.rewardPaid.count(), 2u);
}

// Rock in metatile column 0x40, rows 8 to 15, below the missile's column.
const CruiseMissileData& floorWorld() {
    // Built on first use and kept until the program ends, so the returned reference stays valid
    // for the games made from it.
    static const CruiseMissileData data = [] {
        CruiseMissileData world = testing::makeOpenWorld();
        for (int row = 8; row < kWorldRows; ++row) setMetatile(world, 0x40, row, kRockMetatile);
        // Catches the spark that leaves x 0xFFF8 with a step of 16 and comes out at 0x0008, in
        // column 0.
        setMetatile(world, 0, 15, kRockMetatile);
        return world;
    }();
    return data;
}

TEST(CruiseMissileSparks, FallBounceOrDieWhereTheyLand) {
    // An update adds gravity to vy, then the new vy to y and dx to x: 12 + 4 = 16 takes y from
    // 0x07F8 to 0x0808. A falling spark's speed is held at 127, so 120 + 10 does not turn into a
    // rise. A rising one keeps only the low byte, so -100 - 100 = -200 becomes 56.
    struct Case {
        const char* name;
        std::int32_t x;
        std::int32_t y;
        int dx;
        int vy;
        int gravity;
        bool offScreen;
        bool alive;
        int expectedVy;
        std::int32_t expectedX;
        std::int32_t expectedY;
    };
    // The rock's top lies at y 0x800.
    const Case cases[] = {
        {"lands fast and bounces", 0x4080, 0x07F8, 3, 12, 4, false, true, 0, 0x4083, 0x0808},
        {"lands slowly and dies", 0x4080, 0x07F8, 3, 11, 4, false, false, 15, 0x4083, 0x0807},
        {"falls through the air", 0x4080, 0x0600, 0, 11, 4, false, true, 15, 0x4080, 0x060F},
        {"rising never lands", 0x4080, 0x0900, 0, -10, 3, false, true, -7, 0x4080, 0x08F9},
        {"a fall never wraps to a rise", 0x4080, 0x0600, 0, 120, 10, false, true, 127, 0x4080, 0x067F},
        {"a rise may wrap to a fall", 0x4080, 0x07D0, 0, -100, -100, false, true, -40, 0x4080, 0x0808},
        {"leaving the screen", 0x4080, 0x0600, 0, 4, 4, true, false, 4, 0x4080, 0x0600},
        {"past the bottom of the world", 0x4080, 0x0FF8, 0, 12, 4, false, true, 16, 0x4080, 0x1008},
        {"wrapped past 0xFFFF onto the first column", 0xFFF8, 0x0F80, 16, 12, 4, false, true, 0, 0x0008, 0x0F90},
    };
    // A spark that falls into rock at speed 15 dies. At 16 or 56 it lives on with 16 minus its
    // speed, which gives 0 and -40. It is not lifted out of the rock, so y stays at 0x0808, and a
    // rising spark passes through rock untouched.
    for (const Case& c : cases) {
        CruiseMissileGame game = startedCruise(0, floorWorld());
        const int spark = spawnEntity(game, kKindSpark, c.x, c.y, -1);
        ASSERT_GT(spark, 0);
        CruiseMissileEntity& entity = game.entities[static_cast<std::size_t>(spark)];
        // Negative values are stored as their low byte, -10 as 0xF6, and signedByte turns them
        // back when they are checked.
        entity.parameters = {static_cast<std::uint8_t>(c.dx), static_cast<std::uint8_t>(c.vy),
                             static_cast<std::uint8_t>(c.gravity)};
        // A spark off the screen is removed before it moves, which is why that case expects the
        // old velocity and position.
        entity.offScreen = c.offScreen ? 1 : 0;
        // Starting from 2 lets one removal show as 1, apart from both an unchanged count and a
        // cleared one.
        game.sparkCount = 2;
        game.updateEntity(spark);
        EXPECT_EQ(entity.active == 1, c.alive) << c.name;
        EXPECT_EQ(game.sparkCount, c.alive ? 2 : 1) << c.name;
        EXPECT_EQ(signedByte(entity.parameters[kByteSparkVelocityY]), c.expectedVy) << c.name;
        EXPECT_EQ(entity.x, c.expectedX) << c.name;
        EXPECT_EQ(entity.y, c.expectedY & 0xFFFF) << c.name;
    }
}

// The first state of a random byte that comes out at or below the spark chance.
std::uint16_t sparkingSeed() {
    for (std::uint32_t seed = 0; seed <= 0xFFFF; ++seed) {
        // nextRandomByte advances the state it is given, so it works on a copy. The seed from
        // before the draw is returned, and a game started from it draws the same byte again.
        auto state = static_cast<std::uint16_t>(seed);
        if (nextRandomByte(state) <= kSparkChance) return static_cast<std::uint16_t>(seed);
    }
    throw std::logic_error("no seed sparks");
}

TEST(CruiseMissileSparkEmitter, ThrowsUpToThreeSparksExceptOnTheSecondDifficulty) {
    const std::uint16_t seed = sparkingSeed();
    struct Case {
        const char* name;
        int difficulty;
        int sparksAlive;
        bool offScreen;
        int draws;  // random bytes drawn
    };
    // The blocked cases expect no draw at all: difficulty, spark count and screen are tested
    // before the random state is touched. Two sparks alive still leave room for a third.
    const Case cases[] = {
        {"sparks", 0, 0, false, 3},
        {"on difficulty 3 too", 3, 2, false, 3},
        {"not on difficulty 1", 1, 0, false, 0},
        {"not with three alive", 2, 3, false, 0},
        {"not off the screen", 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        CruiseMissileGame game = startedCruise(c.difficulty, openWorld());
        const int emitter = spawnEntity(game, kKindFirstPlaced, 0x3000, 0x0600, -1);
        CruiseMissileEntity& entity = game.entities[static_cast<std::size_t>(emitter)];
        entity.behaviourState = kStateSparkEmitter;
        entity.offScreen = c.offScreen ? 1 : 0;
        // Only the count is set, with no sparks in the slots, so a spark found afterwards must be
        // the one thrown by this update.
        game.sparkCount = c.sparksAlive;
        game.randomState = seed;
        std::uint16_t expected = seed;
        std::array<int, 3> drawn{};
        // Repeats the draws on a separate state: the first byte decides whether a spark is thrown,
        // the second gives its sideways step, the third its upward speed.
        for (int draw = 0; draw < c.draws; ++draw) drawn[static_cast<std::size_t>(draw)] = nextRandomByte(expected);
        game.updateEntity(emitter);
        EXPECT_EQ(game.randomState, expected) << c.name;
        const auto spark = std::ranges::find_if(game.entities, [](const auto& s) { return s.kind == kKindSpark; });
        if (c.draws == 0) {
            EXPECT_EQ(spark, game.entities.end()) << c.name;
            EXPECT_EQ(game.sparkCount, c.sparksAlive) << c.name;
            EXPECT_EQ(entity.scriptEnded, c.offScreen ? 1 : 0) << c.name << ": the script runs unless off screen";
            continue;
        }
        ASSERT_NE(spark, game.entities.end()) << c.name;
        EXPECT_EQ(game.sparkCount, c.sparksAlive + 1) << c.name;
        EXPECT_EQ(spark->x, 0x3000 + 192) << c.name;
        EXPECT_EQ(spark->y, 0x0600) << c.name;
        // The low five bits give a step from -16 to 15 and, in the next check, a velocity from -32
        // to -63. A third byte of 0x25, for example, leaves 5 and so gives -37.
        EXPECT_EQ(signedByte(spark->parameters[kByteSparkStepX]), (drawn[1] & 31) - 16) << c.name;
        EXPECT_EQ(signedByte(spark->parameters[kByteSparkVelocityY]), -32 - (drawn[2] & 31)) << c.name;
        EXPECT_EQ(spark->parameters[kByteSparkGravity], syntheticCruise().kinds[kKindSpark].parameters[2]) << c.name;
    }
}

TEST(CruiseMissileAttractor, PullsTheMissileTowardItsCornerWithinReach) {
    struct Case {
        const char* name;
        int columns;  // the attractor's metatile column less the missile's
        int rows;
        std::int32_t frameCounter;
        std::optional<std::array<int, 2>> pull;  // the change to vx and vy
    };
    // The reach looks uneven because the missile is in the middle of its metatile and the
    // attractor at a corner. Two columns right is 0x200 - 0x80 = 0x180 away, two columns left is
    // 0x200 + 0x80 = 0x280. In the same row the corner lies 0x80 above the missile, so vy still
    // changes by -1.
    const Case cases[] = {
        {"two columns right", 2, 0, 0, std::array{1, -1}},
        {"one column left", -1, 0, 2, std::array{-1, -1}},
        {"two columns left is too far", -2, 0, 0, std::nullopt},
        {"three columns right is too far", 3, 0, 0, std::nullopt},
        {"two rows down", 0, 2, 0, std::array{-1, 1}},
        {"two rows up is too far", 0, -2, 0, std::nullopt},
        {"only on even updates", 1, 1, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        CruiseMissileGame game = flyingGame();
        // The missile in the middle of its metatile; the attractor at its metatile's corner.
        game.missile().x = kMissileX + 0x80;
        game.missile().y = kMissileY + 0x80;
        const int attractor =
            spawnEntity(game, kKindFirstPlaced, kMissileX + 256 * c.columns, kMissileY + 256 * c.rows, 1);
        game.entities[static_cast<std::size_t>(attractor)].behaviourState = kStateAttractor;
        // An offset of 1, 1 is within reach, so in the last case the odd counter alone prevents
        // both the pull and the reward.
        game.frameCounter = c.frameCounter;
        game.updateEntity(attractor);
        const auto& bytes = game.missile().parameters;
        const std::array pulled{signedByte(bytes[kByteVelocityX]), signedByte(bytes[kByteVelocityY])};
        EXPECT_EQ(pulled, c.pull.value_or(std::array{0, 0})) << c.name;
        EXPECT_EQ(game.pay, c.pull ? 75 : 0) << c.name;
    }
}

TEST(CruiseMissileAttractor, PaysOnceAndPushesTheVelocityBytesWithoutLimits) {
    CruiseMissileGame game = flyingGame();
    game.missile().parameters[kByteVelocityX] = 0x80;  // -128 wraps to +127
    const int attractor = spawnEntity(game, kKindFirstPlaced, kMissileX - 0x100, kMissileY + 0x100, 1);
    game.entities[static_cast<std::size_t>(attractor)].behaviourState = kStateAttractor;
    game.updateEntity(attractor);
    game.frameCounter = 2;
    game.updateEntity(attractor);
    // The first pull takes 0x80 to 0x7F and the second to 0x7E. Both updates pull, but only the
    // first one pays.
    EXPECT_EQ(game.missile().parameters[kByteVelocityX], 0x7E);
    EXPECT_EQ(game.pay, 75);
}

TEST(CruiseMissileBobbing, StepsAlongTheBobCurveOnEveryFourthUpdate) {
    const auto& steps = syntheticCruise().bobSteps;
    struct Case {
        int phase;
        std::int32_t frameCounter;
        int expectedPhase;
        std::int32_t moved;
    };
    // The phase runs from 0 to 63 and four phases share one of the 16 steps. It is advanced before
    // the step is looked up: 3 becomes 4 and uses steps[1], 62 becomes 63 and uses steps[15], 63
    // wraps to 0. Counters 5 and 6 are no multiples of 4, so phase and height stay.
    const Case cases[] = {
        {0, 4, 1, steps[0]},  {3, 8, 4, steps[1]}, {62, 0, 63, steps[15]},
        {63, 0, 0, steps[0]}, {10, 5, 10, 0},      {10, 6, 10, 0},
    };
    for (const Case& c : cases) {
        CruiseMissileGame game = startedCruise();
        // A start this close to 0 lets a negative step wrap round to the top of the 16-bit range,
        // which the mask in the y check allows for.
        const int slot = spawnEntity(game, kKindBonusActor, 0x1234, 0x0002, -1);
        CruiseMissileEntity& entity = game.entities[static_cast<std::size_t>(slot)];
        entity.behaviourState = kStateBobbing;
        entity.parameters[kByteBobPhase] = static_cast<std::uint8_t>(c.phase);
        game.frameCounter = c.frameCounter;
        game.updateEntity(slot);
        EXPECT_EQ(entity.parameters[kByteBobPhase], c.expectedPhase) << c.phase;
        EXPECT_EQ(entity.y, (0x0002 + c.moved) & 0xFFFF) << c.phase;
        EXPECT_EQ(entity.x, 0x1234);
    }
}

TEST(CruiseMissileRiser, WaitsForTheMissileInTheColumnBeforeItThenRisesForGood) {
    CruiseMissileGame game = flyingGame();
    // The riser is in column 0x42 and the missile in 0x40, so it is one column further, in 0x41,
    // that the missile sets it off.
    const int riser = spawnEntity(game, kKindFirstPlaced, kMissileX + 0x200, 0x0900, -1);
    CruiseMissileEntity& entity = game.entities[static_cast<std::size_t>(riser)];
    entity.behaviourState = kStateRiserWaiting;
    entity.collisionClass = kNoCollision;
    entity.parameters[kByteRiserStep] = 0xF0;  // -16
    // A multiple of eight, so the update that starts the rise leaves smoke as well.
    game.frameCounter = 8;
    game.updateEntity(riser);
    EXPECT_EQ(entity.behaviourState, kStateRiserWaiting) << "two columns ahead";
    game.missile().x += 0x100;
    entity.offScreen = 1;
    game.updateEntity(riser);
    EXPECT_EQ(entity.behaviourState, kStateRiserWaiting) << "off the screen";
    entity.offScreen = 0;
    game.updateEntity(riser);
    EXPECT_EQ(entity.behaviourState, kStateRiserMoving);
    EXPECT_EQ(entity.collisionClass, kClassRisenRiser);
    // This riser has no placement and pays all the same, so its 25 does not go through
    // awardPlacementOnce. It is paid once because the riser leaves the waiting state.
    EXPECT_EQ(game.pay, 25);
    EXPECT_EQ(game.effectRequest, 12);
    EXPECT_EQ(entity.y, 0x0900 - 16) << "it moves at once";
    const auto smoke = std::ranges::find_if(game.entities, [](const auto& s) { return s.kind == kKindSmoke; });
    ASSERT_NE(smoke, game.entities.end());
    EXPECT_EQ(smoke->x, entity.x + 64);
    // The smoke appears at the height the riser had before this update moved it.
    EXPECT_EQ(smoke->y, 0x0900);
    // Moving on, it no longer waits for the missile and leaves smoke every eighth update.
    game.missile().x = 0;
    game.frameCounter = 9;
    game.updateEntity(riser);
    EXPECT_EQ(entity.y, 0x0900 - 32);
    EXPECT_EQ(game.pay, 25);
    EXPECT_EQ(std::ranges::count_if(game.entities, [](const auto& s) { return s.active && s.kind == kKindSmoke; }), 1);
}

TEST(CruiseMissileCountdown, TheDecidingStatesHandTheMissileToTheCountdown) {
    CruiseMissileGame wreck = flyingGame();
    wreck.missile().behaviourState = kStateWreckDecided;
    wreck.updateEntity(kPlayerSlot);
    EXPECT_EQ(wreck.missile().behaviourState, kStateCountdown);
    EXPECT_EQ(wreck.pendingResult, kResultCrashed);
    // The update that decides the wreck also takes the first count, from 64 to 63.
    EXPECT_EQ(wreck.resultCountdown, 63);

    CruiseMissileGame perfect = flyingGame();
    // The contact normally sets this result before the animation. The on-target path only carries
    // it on, whereas the wreck path above writes its own.
    perfect.pendingResult = kResultPerfectHit;
    perfect.missile().behaviourState = kStateOnTargetDecided;
    perfect.updateEntity(kPlayerSlot);
    EXPECT_EQ(perfect.missile().behaviourState, kStateCountdown);
    EXPECT_EQ(perfect.resultCountdown, 63);
    // 63 less 62 leaves 1 and still no result. The next update reaches 0 and hands over the
    // pending one.
    for (int step = 0; step < 62; ++step) perfect.updateEntity(kPlayerSlot);
    EXPECT_EQ(perfect.result, 0);
    perfect.updateEntity(kPlayerSlot);
    EXPECT_EQ(perfect.result, kResultPerfectHit);
}

// Whole endings through the tick, from a contact to the final result.
TEST(CruiseMissileResults, EachEndingArrivesAfterItsAnimationAndCountdown) {
    struct Case {
        const char* name;
        std::int32_t collisionClass;
        int heading;
        std::int32_t result;
        int fewestTicks;
        int mostTicks;
    };
    // After a hit at an angle the contact has already taken one count, so exactly 63 ticks remain.
    // The other endings play a script first, whose length depends on the data, so they get a
    // range.
    const Case cases[] = {
        {"target at an angle", kClassTarget, 4, kResultTargetHit, 63, 63},
        {"target straight down", kClassTarget, 12, kResultPerfectHit, 64, 499},
        {"obstacle", kClassObstacle, 4, kResultCrashed, 65, 499},
    };
    for (const Case& c : cases) {
        CruiseMissileGame game = flyingGame(c.heading);
        game.placements.clear();
        placeNear(game, kKindFirstPlaced, c.collisionClass);
        // Slot 1 is the first free slot after the missile's and holds the actor just placed.
        // Calling the reaction directly keeps the tick that would detect the contact out of the
        // count.
        game.reactToContact(1);
        int ticks = 0;
        while (!game.hasResult() && ticks < 1000) {
            tick(game, 0);
            ++ticks;
        }
        EXPECT_EQ(game.result, c.result) << c.name;
        EXPECT_GE(ticks, c.fewestTicks) << c.name;
        EXPECT_LE(ticks, c.mostTicks) << c.name;
        EXPECT_EQ(game.scriptFaults, 0) << c.name;
        const std::int32_t y = game.missile().y;
        tick(game, kButtonA);
        EXPECT_EQ(game.missile().y, y) << c.name << ": a finished game stands still";
        EXPECT_EQ(game.effectRequest, -1) << c.name;
    }
}

}  // namespace
}  // namespace quorvel::cruise_missile
