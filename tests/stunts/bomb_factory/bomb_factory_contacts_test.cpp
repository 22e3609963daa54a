/*
 * Checks what the player's arm does to an object, from the single decision up to a button press.
 * applyAction is first called directly for pairs of class and action, then detectActionHits runs
 * on sprites with simplified boxes to show which objects the arm touches, and last whole ticks
 * with buttons held show the action script leading to the same outcomes. Results are read from the
 * shared game state: the object's entity, the pay, the effect request and the belt speeds. Both
 * direct calls go by game.action, so each test sets it first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bomb_factory_fixture.h"

namespace quorvel::bomb_factory {
namespace {

using testing::kFrameReachLeft;
using testing::kFrameRoundBomb;
using testing::slotOf;
using testing::startedBombGame;
using testing::syntheticBombFactory;

// What the arm does to an object on belt 1 (speed 3), by its class and the action.
struct ActionCase {
    std::int32_t collisionClass;
    std::int32_t action;
    std::int32_t pay;
    // -1 means that no effect was requested.
    std::int32_t effect;
    bool removed;
    // Frame, class and state are compared for removed objects too: removal clears active and
    // leaves these three as spawned.
    std::int32_t frame;
    std::int32_t classAfter;
    std::int32_t state;
    // An explosion adds 1 to the speed of the object's belt, 3 to 4; the other outcomes leave it
    // at 3.
    std::int32_t beltSpeed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ActionCase; without it a failing row would be printed as raw bytes.
void PrintTo(const ActionCase& c, std::ostream* out) { *out << "class " << c.collisionClass << " action " << c.action; }

constexpr std::int32_t kRound = kFrameRoundBomb;
constexpr std::int32_t kOnBelt = kStateArmedOnBelt;

// An armed bomb explodes under kActionBlowUp and is disarmed for 10 under the other two actions,
// kActionNone included. Items pay only when blown up. Disarming a disarmed bomb again pays
// nothing, though blowing it up still explodes it. Classes outside these, such as 24, are ignored.
const ActionCase kActionCases[] = {
    {kClassLargeItem, kActionBlowUp, 25, kEffectCollect, true, kRound, kClassLargeItem, kOnBelt, 3},
    {kClassMediumItem, kActionBlowUp, 15, kEffectCollect, true, kRound, kClassMediumItem, kOnBelt, 3},
    {kClassSmallItem, kActionBlowUp, 10, kEffectCollect, true, kRound, kClassSmallItem, kOnBelt, 3},
    {kClassLargeItem, kActionDisarm, 0, -1, false, kRound, kClassLargeItem, kOnBelt, 3},
    {kClassSmallItem, kActionNone, 0, -1, false, kRound, kClassSmallItem, kOnBelt, 3},
    {kClassArmedBomb, kActionDisarm, 10, -1, false, kFrameDisarmedBomb, kClassDisarmedBomb, kStateCarried, 3},
    {kClassArmedBomb, kActionNone, 10, -1, false, kFrameDisarmedBomb, kClassDisarmedBomb, kStateCarried, 3},
    {kClassArmedBomb, kActionBlowUp, 0, kEffectExplosion, false, kRound, kClassArmedBomb, kStateScripted, 4},
    {kClassDisarmedBomb, kActionBlowUp, 0, kEffectExplosion, false, kRound, kClassDisarmedBomb, kStateScripted, 4},
    {kClassDisarmedBomb, kActionDisarm, 0, -1, false, kRound, kClassDisarmedBomb, kOnBelt, 3},
    {24, kActionBlowUp, 0, -1, false, kRound, 24, kOnBelt, 3},
    {kNoCollision, kActionBlowUp, 0, -1, false, kRound, kNoCollision, kOnBelt, 3},
};

class BombFactoryAction : public ::testing::TestWithParam<ActionCase> {};

TEST_P(BombFactoryAction, FollowsTheClassAndTheAction) {
    const ActionCase& c = GetParam();
    BombFactoryGame game = startedBombGame();
    const int slot = spawnEntity(game, kKindArmedBomb, 1152, 512, kNoPlacement);
    BombEntity& object = slotOf(game, slot);
    // The slot was spawned as an armed bomb and only its class is replaced, so differences between
    // rows with the same action come from the class, not from the kind or frame.
    object.collisionClass = c.collisionClass;
    // Mid-way through its own script, as a bomb on a belt always is: an
    // explosion must start over it.
    object.scriptEnded = 0;
    object.scriptPosition = syntheticBombFactory().scriptRoots[kRootArmedBomb];
    game.action = c.action;
    game.applyAction(slot);
    EXPECT_EQ(game.pay, c.pay);
    EXPECT_EQ(game.effectRequest, c.effect);
    EXPECT_EQ(object.active, c.removed ? 0 : 1);
    EXPECT_EQ(object.frame, c.frame);
    EXPECT_EQ(object.collisionClass, c.classAfter);
    EXPECT_EQ(object.behaviourState, c.state);
    EXPECT_EQ(game.beltSpeeds[1], c.beltSpeed);
    // The explosion script has been started but not stepped, so its position is still the root and
    // the object still shows the frame it was spawned with.
    if (c.state == kStateScripted) {
        EXPECT_EQ(object.scriptPosition, syntheticBombFactory().scriptRoots[kRootExplosion]);
        EXPECT_EQ(object.scriptEnded, 0);
    }
}

// The prefix names this suite Cases/BombFactoryAction, which keeps it apart from the plain tests
// below: they use the bare name and have no fixture, and GoogleTest rejects mixed fixtures within
// one suite.
INSTANTIATE_TEST_SUITE_P(Cases, BombFactoryAction, ::testing::ValuesIn(kActionCases));

// A removed object keeps its class, so the class alone would let it be paid for again; the active
// flag has to decide first.
TEST(BombFactoryAction, AnInactiveSlotIsLeftAlone) {
    BombFactoryGame game = startedBombGame();
    const int slot = spawnEntity(game, kKindPatternSecond, 1152, 512, kNoPlacement);
    slotOf(game, slot).active = 0;
    game.action = kActionBlowUp;
    game.applyAction(slot);
    EXPECT_EQ(game.pay, 0);
    EXPECT_EQ(game.effectRequest, -1);
}

// Speed 0 means stopped, and the usual gain of 1 would set the belt moving again. The explosion
// itself still starts.
TEST(BombFactoryAction, AnExplosionLeavesAStoppedBeltStopped) {
    BombFactoryGame game = startedBombGame();
    game.beltSpeeds[1] = 0;
    const int slot = spawnEntity(game, kKindArmedBomb, 1152, 512, kNoPlacement);
    game.action = kActionBlowUp;
    game.applyAction(slot);
    EXPECT_EQ(slotOf(game, slot).behaviourState, kStateScripted);
    EXPECT_EQ(game.beltSpeeds[1], 0);
}

// The reach frame and the round bomb with plain boxes: the reach covers the
// 8 x 8 pixels from the player's position, the bomb 4 x 4 from its own.
BombFactoryData plainBoxes() {
    BombFactoryData data = syntheticBombFactory();
    // With origin and hit offset at zero a box begins exactly at the entity's position, so the
    // pixel numbers in the cases can be compared directly.
    const auto plain = [&](std::int32_t frame, std::uint8_t side) {
        SpriteDefinition& definition = data.sprites[static_cast<std::size_t>(frame)];
        definition.originX = 0;
        definition.originY = 0;
        definition.hitX = 0;
        definition.hitY = 0;
        definition.hitWidth = side;
        definition.hitHeight = side;
    };
    plain(kFrameReachLeft, 8);
    plain(kFrameRoundBomb, 4);
    return data;
}

struct HitCase {
    int playerX;  // pixels
    int objectX;
    int objectY;
    bool touched;
};

// With the reach at 100 and 8 wide, an object at 108 still touches and one at 109 does not. On the
// other side the object's far edge must pass the reach's start: 97 + 4 = 101 does, 96 + 4 = 100
// does not. The sums are bytes, so 252 + 8 becomes 4, which lies left of 253.
TEST(BombFactoryHits, TouchByUnsignedByteBoxesWithTheRightAndBottomEdgesIncluded) {
    const BombFactoryData data = plainBoxes();
    const std::vector<HitCase> cases{
        {100, 100, 50, true},  {100, 108, 50, true},  {100, 109, 50, false}, {100, 97, 50, true},
        {100, 96, 50, false},  {100, 100, 58, true},  {100, 100, 59, false}, {100, 100, 47, true},
        {100, 100, 46, false}, {252, 253, 50, false},  // a box reaching past pixel 255 wraps and touches nothing
        {247, 253, 50, false},                         // the same for the object's box
    };
    for (const HitCase& c : cases) {
        BombFactoryGame game = startedBombGame(0, 0, data);
        BombEntity& player = slotOf(game, kPlayerSlot);
        player.frame = kFrameReachLeft;
        // Positions hold 16 units to a pixel, so pixel 100 is stored as 1600.
        player.x = 16 * c.playerX;
        player.y = 16 * 50;
        const int slot = spawnEntity(game, kKindArmedBomb, 16 * c.objectX, 16 * c.objectY, kNoPlacement);
        game.action = kActionDisarm;
        game.detectActionHits();
        // Disarming leaves the object in its slot and changes its class, so the class alone tells
        // whether it was touched.
        EXPECT_EQ(slotOf(game, slot).collisionClass, c.touched ? kClassDisarmedBomb : kClassArmedBomb)
            << "player at " << c.playerX << ", object at " << c.objectX << ", " << c.objectY;
    }
}

TEST(BombFactoryHits, SkipThePlayerAndWhatTheLastBuildFoundOffScreen) {
    const BombFactoryData data = plainBoxes();
    BombFactoryGame game = startedBombGame(0, 0, data);
    BombEntity& player = slotOf(game, kPlayerSlot);
    player.frame = kFrameReachLeft;
    player.x = 1600;
    player.y = 800;
    // Gives the player a class that the action would change, so that a hit on its own slot would
    // show.
    player.collisionClass = kClassArmedBomb;
    const int hidden = spawnEntity(game, kKindArmedBomb, 1600, 800, kNoPlacement);
    // Set by hand because no picture is built here. All three entities share one position, so only
    // this flag separates the hidden bomb from the shown one.
    slotOf(game, hidden).offScreen = 1;
    const int shown = spawnEntity(game, kKindArmedBomb, 1600, 800, kNoPlacement);
    game.action = kActionDisarm;
    game.detectActionHits();
    EXPECT_EQ(player.collisionClass, kClassArmedBomb);
    EXPECT_EQ(slotOf(game, hidden).collisionClass, kClassArmedBomb);
    EXPECT_EQ(slotOf(game, shown).collisionClass, kClassDisarmedBomb);
}

// The player at stance 0 beside a bomb on belt 0 at its height, and another
// on belt 1: the action script reaches left and acts on the first only.
struct ScriptedAction {
    std::int32_t buttons;
    std::int32_t classAfter;
    std::int32_t pay;
    std::int32_t beltZeroSpeed;
};

TEST(BombFactoryHits, TheActionScriptsArmActionReachesTheBeltBesideTheStance) {
    // Button A disarms and button B blows up, seen as belt 0 going from 3 to 4. With both held, A
    // wins.
    for (const ScriptedAction& c :
         {ScriptedAction{kButtonA, kClassDisarmedBomb, 10, 3}, ScriptedAction{kButtonB, kClassArmedBomb, 0, 4},
          ScriptedAction{kButtonA | kButtonB, kClassDisarmedBomb, 10, 3}}) {
        BombFactoryGame game = startedBombGame();
        tick(game, 0);
        tick(game, 0);  // the figure stands at stance 0
        // Spawned only now, so the belts carry the bombs for no more than the two ticks of the
        // action: 6 units at speed 3, less than half a pixel.
        const int near = spawnEntity(game, kKindArmedBomb, 256, 256, kNoPlacement);
        const int far = spawnEntity(game, kKindArmedBomb, 1152, 256, kNoPlacement);
        tick(game, c.buttons);  // the action starts
        EXPECT_EQ(slotOf(game, near).collisionClass, kClassArmedBomb);
        tick(game, c.buttons);  // its script reaches and acts
        SCOPED_TRACE(::testing::Message() << "buttons " << c.buttons);
        EXPECT_EQ(slotOf(game, kPlayerSlot).frame, kFrameReachLeft);
        EXPECT_EQ(slotOf(game, near).collisionClass, c.classAfter);
        EXPECT_EQ(game.pay, c.pay);
        EXPECT_EQ(game.beltSpeeds[0], c.beltZeroSpeed);
        EXPECT_EQ(slotOf(game, far).collisionClass, kClassArmedBomb);
        EXPECT_EQ(slotOf(game, far).behaviourState, kStateArmedOnBelt);
    }
}

}  // namespace
}  // namespace quorvel::bomb_factory
