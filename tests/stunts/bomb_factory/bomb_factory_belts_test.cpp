#include <gtest/gtest.h>

#include <vector>

#include "bomb_factory_fixture.h"

namespace quorvel::bomb_factory {
namespace {

using testing::kFirstFreeSlot;
using testing::slotOf;
using testing::startedBombGame;
using testing::syntheticBombFactory;

std::uint8_t perfectFlag(BombFactoryGame& game) { return game.entities[kPlayerSlot].parameters[kParameterPerfect]; }

// An object of `kind` at (x, y) in the first free slot, in the given state.
int place(BombFactoryGame& game, int kind, std::int32_t x, std::int32_t y, std::int32_t state) {
    const int slot = spawnEntity(game, kind, x, y, kNoPlacement);
    slotOf(game, slot).behaviourState = state;
    return slot;
}

struct MarkerCase {
    std::int32_t x;
    std::int32_t y;
    std::int32_t movedY;
    int triggeredBelt;  // -1: none
};

TEST(BombFactoryBelts, AMarkerRidesItsBeltAndTriggersItsSpawnerAtTheWrapRow) {
    const std::vector<MarkerCase> cases{
        {192, 400, 402, -1},                          // belt 0 runs at 2
        {255, 400, 402, -1},                          // still left of 256: belt 0
        {1088, 400, 403, -1},                         // x & 0xFF00 is 0x400: belt 1
        {1024, 400, 403, -1},   {256, 400, 405, -1},  // anything else: belt 2
        {1984, 1400, 384, 2},                         // 1405 is not yet the wrap row ...
        {1984, 1403, 384, 2},                         // ... 1408 is, back to 384
        {1088, 1532, 384, 1},                         // 1535 is the last wrap row
        {1088, 1533, 1536, -1},
    };
    for (const MarkerCase& c : cases) {
        BombFactoryGame game = startedBombGame();
        game.beltSpeeds = {2, 3, 5};
        if (c.y == 1400) game.beltSpeeds[2] = 8;
        const int slot = place(game, kKindBeltMarker, c.x, c.y, kStateBeltMarker);
        game.updateEntity(slot);
        SCOPED_TRACE(::testing::Message() << "marker at " << c.x << ", " << c.y);
        EXPECT_EQ(slotOf(game, slot).y, c.movedY);
        for (int belt = 0; belt < kBeltCount; ++belt) {
            EXPECT_EQ(game.spawnTriggers[static_cast<std::size_t>(belt)], belt == c.triggeredBelt ? 1 : 0) << belt;
        }
    }
}

TEST(BombFactoryBelts, TheTriggerCountsAsAByteAndTwoMarkersTriggerOncePer512Units) {
    BombFactoryGame game = startedBombGame();
    game.spawnTriggers[0] = 255;
    const int slot = place(game, kKindBeltMarker, 192, 1407, kStateBeltMarker);
    game.updateEntity(slot);
    EXPECT_EQ(game.spawnTriggers[0], 0);

    // At speed 4 the pair triggers every 128 ticks (512 units), the first
    // time when the lower marker has come from 896 to 1408.
    BombFactoryGame idle = startedBombGame();
    idle.entities[kPlayerSlot].behaviourState = kStateIdle;  // nothing consumes the triggers
    idle.beltSpeeds = {4, 4, 4};
    for (const auto& [ticks, triggers] :
         {std::pair{127, 0}, std::pair{1, 1}, std::pair{127, 1}, std::pair{1, 2}, std::pair{128, 3}}) {
        for (int update = 0; update < ticks; ++update) tick(idle, 0);
        EXPECT_EQ(idle.spawnTriggers[1], triggers) << "at tick " << idle.frameCounter;
    }
}

// Pattern entries 29 and 8 are the first two draws from random state 0.
BombFactoryData drawnEntries(std::int32_t first, std::int32_t second) {
    BombFactoryData data = syntheticBombFactory();
    data.levels[0].pattern.fill(kPatternNothing);
    data.levels[0].pattern[29] = first;
    data.levels[0].pattern[8] = second;
    return data;
}

TEST(BombFactoryBelts, EachTriggeredBeltTakesOneDrawAndSpawnsItsEntryAboveTheTop) {
    const BombFactoryData data = drawnEntries(kKindArmedBomb, kKindPatternSecond);
    BombFactoryGame game = startedBombGame(0, 0, data);
    game.spawnTriggers = {1, 0, 1};
    game.spawnFromPattern();
    EXPECT_EQ(game.spawnTriggers, (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(game.randomState, 0x0800);
    EXPECT_EQ(slotOf(game, kFirstFreeSlot).kind, kKindArmedBomb);
    EXPECT_EQ(slotOf(game, kFirstFreeSlot).x, 256);
    EXPECT_EQ(slotOf(game, kFirstFreeSlot).y, 0xFF80);
    EXPECT_EQ(slotOf(game, kFirstFreeSlot + 1).kind, kKindPatternSecond);
    EXPECT_EQ(slotOf(game, kFirstFreeSlot + 1).x, 2048);
    EXPECT_EQ(slotOf(game, kFirstFreeSlot + 2).active, 0);
}

TEST(BombFactoryBelts, AnEmptyEntryStillTakesItsDraw) {
    const BombFactoryData data = drawnEntries(kPatternNothing, kKindPatternThird);
    BombFactoryGame game = startedBombGame(0, 0, data);
    game.spawnTriggers = {1, 1, 0};
    game.spawnFromPattern();
    EXPECT_EQ(game.randomState, 0x0800);
    EXPECT_EQ(slotOf(game, kFirstFreeSlot).kind, kKindPatternThird);
    EXPECT_EQ(slotOf(game, kFirstFreeSlot).x, 1152);
    EXPECT_EQ(slotOf(game, kFirstFreeSlot + 1).active, 0);
}

TEST(BombFactoryBelts, ObjectsRideBySignedByteSpeedsAndStartFallingAtTheBeltEnd) {
    BombFactoryGame game = startedBombGame();
    game.beltSpeeds = {0xFE, 5, 3};
    const int backwards = place(game, kKindPatternFourth, 256, 600, kStateCarriedItem);
    const int ending = place(game, kKindPatternFourth, 1152, 1020, kStateCarried);
    game.updateEntity(backwards);
    game.updateEntity(ending);
    EXPECT_EQ(slotOf(game, backwards).y, 598);
    EXPECT_EQ(slotOf(game, backwards).behaviourState, kStateCarriedItem);
    // 1025 is on the belt end's row: it falls at once, from the belt's speed plus 2.
    EXPECT_EQ(slotOf(game, ending).behaviourState, kStateFalling);
    EXPECT_EQ(slotOf(game, ending).parameters[kParameterFallSpeed], 7);
    EXPECT_EQ(slotOf(game, ending).y, 1032);
}

TEST(BombFactoryBelts, NothingArrivesAbove1280) {
    BombFactoryGame game = startedBombGame();
    const int slot = place(game, kKindPatternFourth, 1152, 1270, kStateFalling);
    slotOf(game, slot).parameters[kParameterFallSpeed] = 7;
    game.stepFalling(slot);
    EXPECT_EQ(slotOf(game, slot).y, 1279);
    EXPECT_EQ(slotOf(game, slot).active, 1);
    EXPECT_EQ(game.effectRequest, -1);
}

// What an arrival at the bottom of belt 1 does, by the object's frame.
struct ArrivalCase {
    std::int32_t frame;
    bool removed;
    std::int32_t deliveredOnBelt1;
    std::int32_t pay;
    std::array<std::int32_t, kBeltCount> speeds;
    std::int32_t beltsLost;
    int perfect;
    std::int32_t effect;
};

TEST(BombFactoryFalling, TheArrivalFollowsTheFrame) {
    const std::vector<ArrivalCase> cases{
        {kFrameLargeItem, true, 0, 0, {3, 4, 3}, 0, 0, kEffectArrival},
        {kFrameMediumItem, true, 0, 0, {3, 4, 3}, 0, 0, kEffectArrival},
        {kFrameSmallItem, true, 0, 0, {3, 4, 3}, 0, 0, kEffectArrival},
        {kFrameDisarmedBomb, true, 1, 5, {3, 3, 3}, 0, 1, kEffectArrival},
        {20, false, 0, 0, {5, 0, 5}, 1, 0, kEffectExplosion},  // an armed bomb
        {24, false, 0, 0, {5, 0, 5}, 1, 0, kEffectExplosion},  // any other frame too
    };
    for (const ArrivalCase& c : cases) {
        BombFactoryGame game = startedBombGame();
        const int slot = place(game, kKindArmedBomb, 1152, 1279, kStateFalling);
        slotOf(game, slot).frame = c.frame;
        slotOf(game, slot).parameters[kParameterFallSpeed] = 0;
        game.stepFalling(slot);
        SCOPED_TRACE(::testing::Message() << "frame " << c.frame);
        EXPECT_EQ(slotOf(game, slot).active, c.removed ? 0 : 1);
        EXPECT_EQ(game.delivered[1], c.deliveredOnBelt1);
        EXPECT_EQ(game.pay, c.pay);
        EXPECT_EQ(game.beltSpeeds, c.speeds);
        EXPECT_EQ(game.beltsLost, c.beltsLost);
        EXPECT_EQ(perfectFlag(game), c.perfect);
        EXPECT_EQ(game.effectRequest, c.effect);
        if (!c.removed) {
            EXPECT_EQ(slotOf(game, slot).behaviourState, kStateScripted);
            EXPECT_EQ(slotOf(game, slot).scriptPosition, syntheticBombFactory().scriptRoots[kRootExplosion]);
        }
    }
}

TEST(BombFactoryFalling, ABeltCountsNinetyNineThenZero) {
    BombFactoryGame game = startedBombGame();
    game.delivered[2] = 99;
    const int slot = place(game, kKindArmedBomb, 2048, 1279, kStateFalling);
    slotOf(game, slot).frame = kFrameDisarmedBomb;
    game.stepFalling(slot);
    EXPECT_EQ(game.delivered[2], 0);
}

// A missed armed bomb stops its belt; only the first loss speeds the others
// up, by its speed (a signed byte shifted as an unsigned 32-bit value) / 2 + 1.
struct LossCase {
    std::array<std::int32_t, kBeltCount> speeds;
    std::int32_t lostBefore;
    std::int32_t x;  // the bomb's belt
    std::array<std::int32_t, kBeltCount> after;
};

TEST(BombFactoryFalling, BeltLossesStopTheBeltAndOnlyTheFirstSpeedsTheOthersUp) {
    const std::vector<LossCase> cases{
        {{3, 3, 3}, 0, 1152, {5, 0, 5}},
        {{9, 4, 6}, 0, 256, {0, 9, 11}},
        {{120, 20, 3}, 0, 1152, {131, 0, 14}},  // past 127
        {{0xF0, 3, 200}, 0, 256, {0, 0xFC, 0xC1}},
        {{5, 0, 5}, 1, 2048, {5, 0, 0}},
        {{5, 0, 0}, 2, 256, {0, 0, 0}},
    };
    for (const LossCase& c : cases) {
        BombFactoryGame game = startedBombGame();
        game.beltSpeeds = c.speeds;
        game.beltsLost = c.lostBefore;
        const int slot = place(game, kKindArmedBomb, c.x, 1279, kStateFalling);
        game.stepFalling(slot);
        SCOPED_TRACE(::testing::Message() << "speeds " << c.speeds[0] << "/" << c.speeds[1] << "/" << c.speeds[2]
                                          << " lost " << c.lostBefore);
        EXPECT_EQ(game.beltSpeeds, c.after);
        EXPECT_EQ(game.beltsLost, c.lostBefore + 1);
    }
}

// The player is updated before the other slots, so a loss in one tick is
// decided in the next.
TEST(BombFactoryFalling, AfterTheSecondLossThePlayersNextUpdateDecidesTheFailure) {
    BombFactoryGame game = startedBombGame();
    place(game, kKindArmedBomb, 2048, 1270, kStateArmedOnBelt);
    game.beltsLost = 1;
    tick(game, 0);  // it starts falling
    EXPECT_EQ(game.beltsLost, 1);
    tick(game, 0);  // it arrives
    EXPECT_EQ(game.beltsLost, 2);
    EXPECT_EQ(game.pendingResult, 0);
    tick(game, 0);
    EXPECT_EQ(game.pendingResult, kResultBeltsLost);
    EXPECT_EQ(game.resultCountdown, 63);
}

TEST(BombFactoryBelts, ABeltGainsSpeedUnlessStoppedOrAt127AndCountsAsAByte) {
    for (const auto& [speed, gained] : {std::pair{3, 4}, std::pair{0, 0}, std::pair{126, 127}, std::pair{127, 127},
                                        std::pair{200, 201}, std::pair{255, 0}}) {
        BombFactoryGame game = startedBombGame();
        game.beltSpeeds[2] = speed;
        const int slot = place(game, kKindPatternFourth, 2048, 500, kStateCarriedItem);
        EXPECT_EQ(game.accelerateBelt(slot), 2);
        EXPECT_EQ(game.beltSpeeds[2], gained) << speed;
    }
}

TEST(BombFactoryBelts, ObjectsBelongToTheBeltOfTheirColumn) {
    BombFactoryGame game = startedBombGame();
    for (const auto& [x, belt] : {std::pair{256, 0}, std::pair{511, 0}, std::pair{1024, 1}, std::pair{1152, 1},
                                  std::pair{0, 2}, std::pair{2048, 2}, std::pair{600, 2}}) {
        slotOf(game, kFirstFreeSlot).x = x;
        EXPECT_EQ(game.beltOfEntity(kFirstFreeSlot), belt) << x;
    }
}

TEST(BombFactoryFuse, AStoppedBeltLightsTheFuseOfItsArmedBombsWhichBlowUpOnTheirOwn) {
    BombFactoryGame game = startedBombGame();
    game.beltSpeeds[2] = 0;
    const int slot = place(game, kKindArmedBomb, 2048, 0x123, kStateArmedOnBelt);
    game.updateEntity(slot);
    BombEntity& bomb = slotOf(game, slot);
    EXPECT_EQ(bomb.y, 0x123);
    EXPECT_EQ(bomb.behaviourState, kStateFuse);
    // (0x23 * 4 + 64) mod 256, and the fuse rule's first step at once.
    EXPECT_EQ(bomb.parameters[kParameterFuse], 203);
    // Root 4 started on the belt and already ran up to its wait in the fuse step.
    const BombFactoryData& data = syntheticBombFactory();
    EXPECT_EQ(bomb.wait, data.script[static_cast<std::size_t>(data.scriptRoots[kRootArmedBomb])].a);

    // Its script has just ended, so root 4 starts again; the explosion still wins.
    bomb.parameters[kParameterFuse] = 1;
    bomb.scriptEnded = 1;
    game.effectRequest = -1;
    game.updateEntity(slot);
    EXPECT_EQ(bomb.behaviourState, kStateScripted);
    EXPECT_EQ(bomb.scriptEnded, 0);
    EXPECT_EQ(bomb.scriptPosition, syntheticBombFactory().scriptRoots[kRootExplosion]);
    EXPECT_EQ(game.effectRequest, kEffectExplosion);
    EXPECT_EQ(game.beltsLost, 0);
}

// The armed bomb's script steps before its belt carries it: a script that
// moves the bomb two units down brings it onto the belt end's row in time.
TEST(BombFactoryFuse, AnArmedBombsScriptRunsBeforeItsBeltMovesIt) {
    BombFactoryData data = syntheticBombFactory();
    AnimationCommand& first = data.script[static_cast<std::size_t>(data.scriptRoots[kRootArmedBomb])];
    first.type = kCommandMoveY;
    first.a = 2;
    BombFactoryGame game = startedBombGame(0, 0, data);
    const int slot = place(game, kKindArmedBomb, 256, 1020, kStateArmedOnBelt);
    startEntityScript(game, slot, kRootArmedBomb, true);
    game.updateEntity(slot);
    // 1020 + 2 + 3 reaches row 0x400: it falls at once, by 3 + 2.
    EXPECT_EQ(slotOf(game, slot).behaviourState, kStateFalling);
    EXPECT_EQ(slotOf(game, slot).y, 1030);
}

TEST(BombFactoryFuse, AnArmedBombOnAMovingBeltRestartsItsScriptWheneverItEnds) {
    BombFactoryGame game = startedBombGame();
    const int slot = place(game, kKindArmedBomb, 256, 100, kStateArmedOnBelt);
    game.updateEntity(slot);
    EXPECT_EQ(slotOf(game, slot).y, 103);
    EXPECT_EQ(slotOf(game, slot).scriptEnded, 0);
    EXPECT_EQ(slotOf(game, slot).scriptPosition, syntheticBombFactory().scriptRoots[kRootArmedBomb]);
}

}  // namespace
}  // namespace quorvel::bomb_factory
