/*
 * Drives the game through its public functions and checks the fields they leave: what start sets
 * up, which kinds spawn, how stance, arm and actions share one delay, and how a decided result
 * becomes final. Tests take one of two routes. tick() runs a whole update from a button mask and
 * so covers fresh presses, picture transfers and countdowns together, while moveArm() and
 * updateEntity() run a single stage on fields the test has just written. Each test builds its own
 * games, so no state passes from one test to another.
 */
#include "stunts/bomb_factory/bomb_factory_game.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "bomb_factory_fixture.h"
#include "selfcheck/bomb_factory_planner.h"

namespace quorvel::bomb_factory {
namespace {

using testing::startedBombGame;
using testing::syntheticBombFactory;
using testing::thrownText;

using testing::kFrameEntering;
using testing::kSyntheticStanceX;

// The synthetic package shows stance s in frame kFrameStanceFirst + s.
constexpr std::int32_t stanceFrame(int stance) { return testing::kFrameStanceFirst + stance; }

// Both helpers return references into the game, so a test can write the player's fields through
// them as well as read them.
BombEntity& figure(BombFactoryGame& game) { return game.entities[kPlayerSlot]; }
std::uint8_t& stance(BombFactoryGame& game) { return figure(game).parameters[kParameterStance]; }

TEST(BombFactoryStart, ForgetsTheLastAttemptAndSetsUpTheBeltsAndThePlayer) {
    BombFactoryGame game = startedBombGame(2);
    // Play and the writes below leave values in the state that differ from those of a fresh game.
    // Without them the zeros expected further down would also hold if start() cleared nothing.
    for (int update = 0; update < 900; ++update) tick(game, BombFactoryPlanner::nextButtons(game));
    game.paused = 1;
    game.randomState = 0x1234;
    game.delivered = {5, 6, 7};
    game.beltsLost = 1;
    game.effectRequest = 3;
    // The arguments come out as difficulty 3 and player 1, so start() itself brings larger numbers
    // into range before it picks a level.
    game.start(7, 3);

    EXPECT_EQ(game.difficulty, 3);
    EXPECT_EQ(game.player, 1);
    EXPECT_EQ(game.beltSpeeds, syntheticBombFactory().levels[3].speeds);
    const BombEntity& player = figure(game);
    EXPECT_EQ(player.kind, kKindPlayer);
    EXPECT_EQ(player.x, 0);
    EXPECT_EQ(player.y, 256);
    EXPECT_EQ(player.frame, kFrameEntering);
    EXPECT_EQ(player.behaviourState, kStatePlayer);
    EXPECT_EQ(player.parameters[kParameterPerfect], 1);
    // Two markers per belt, each belt's pair in consecutive slots.
    for (int belt = 0; belt < kBeltCount; ++belt) {
        for (int marker = 0; marker < 2; ++marker) {
            // Slot 0 is the player's, so belt 2's second marker lands in slot 1 + 2 * 2 + 1 = 6.
            // Positions count sixteenths of a pixel: belts lie 896 / 16 = 56 pixels, or seven
            // tiles, apart.
            const BombEntity& slot = game.entities[static_cast<std::size_t>(1 + 2 * belt + marker)];
            EXPECT_EQ(slot.kind, kKindBeltMarker);
            EXPECT_EQ(slot.x, 192 + 896 * belt);
            EXPECT_EQ(slot.y, marker == 0 ? 384 : 896);
        }
    }
    // The play before the restart may have left spawned objects here, and one that survived would
    // take part in the new attempt.
    for (std::size_t slot = 7; slot < kEntitySlotCount; ++slot) EXPECT_EQ(game.entities[slot].active, 0) << slot;
    EXPECT_EQ(game.delivered, (std::array<std::int32_t, 3>{}));
    EXPECT_EQ(game.spawnTriggers, (std::array<std::int32_t, 3>{}));
    EXPECT_EQ(game.shownCounts, (std::array<std::int32_t, 3>{}));
    EXPECT_EQ(game.pay, 0);
    EXPECT_EQ(game.armDelay, 0);
    EXPECT_EQ(game.action, kActionNone);
    EXPECT_EQ(game.beltsLost, 0);
    EXPECT_EQ(game.randomState, 0);
    EXPECT_EQ(game.result, 0);
    EXPECT_EQ(game.pendingResult, 0);
    EXPECT_EQ(game.resultCountdown, 64);
    EXPECT_EQ(game.frameCounter, 0);
    EXPECT_EQ(game.effectRequest, -1);
    EXPECT_EQ(game.transfer.state, kTransferIdle);
    EXPECT_EQ(game.transfer.chunksLeft, 0);
    EXPECT_EQ(game.started, 1);
    EXPECT_EQ(game.paused, 0);
    EXPECT_EQ(game.pauseFramePublished, 0);
    EXPECT_EQ(game.spriteFillToggle, 0);
    EXPECT_EQ(game.visibleSprites.next, 0);
    EXPECT_EQ(game.visibleSprites.step, 1);
    EXPECT_EQ(game.visibleSprites.slots[0].used, 0);
    // Bank 0 holds the starting frame's chunks.
    EXPECT_EQ(game.banks.active, 0);
    // The first picture is already in its bank when start() returns, with the transfer idle. The
    // check for an empty resource keeps the loop below from passing without comparing a single
    // chunk.
    const SpriteResource& resource = syntheticBombFactory().sprites[kFrameEntering].resource;
    ASSERT_FALSE(resource.empty());
    for (std::size_t chunk = 0; chunk < resource.size(); ++chunk)
        EXPECT_EQ(game.banks.banks[0][chunk], resource[chunk]);
    // The whole HUD line at once: player 1's marker and a pay of 0.
    const auto& columns = syntheticBombFactory().hudColumns;
    // The marker's tile is 247 plus the player, here 248, and a digit's tile is 246 plus the
    // digit, so a pay of 0 shows 246 in each digit column.
    EXPECT_EQ(game.hudLine[columns[0]], 248);
    for (std::size_t digit = 1; digit < kHudStagedValues; ++digit) EXPECT_EQ(game.hudLine[columns[digit]], 246);
    EXPECT_EQ(game.hudCursor, 0);
}

// The refusal comes from start(), not from the constructor: the game is built outside the lambda,
// where a throw would escape the check. The package copy is changed before the game is made from
// it.
TEST(BombFactoryStart, RefusesAPlayerFrameOfMoreThanThirteenChunks) {
    BombFactoryData data = syntheticBombFactory();
    data.sprites[kFrameEntering].resource.resize(14);
    BombFactoryGame game(data, testing::syntheticRoofJump());
    EXPECT_EQ(thrownText<std::runtime_error>([&] { game.start(0, 0); }), "Sprite resource exceeds its buffer.");
}

// Kinds 45 to 53 spawn, but for 49 and 50, which have no record.
TEST(BombFactorySpawn, TakesOnlyTheKindsThatHaveARecord) {
    struct Case {
        std::int32_t kind;
        bool spawns;
    };
    // The cases sit on both sides of each boundary: 44 and 54 are the nearest kinds outside the
    // range, and the two kinds without a record interrupt it from within.
    for (const Case& c : {Case{44, false}, Case{kKindPlayer, true}, Case{kKindArmedBomb, true},
                          Case{kKindNoRecordFirst, false}, Case{kKindNoRecordLast, false},
                          Case{kKindPatternSecond, true}, Case{kKindPatternFourth, true}, Case{54, false}}) {
        BombFactoryGame game = startedBombGame();
        const int slot = spawnEntity(game, c.kind, 1152, 512, kNoPlacement);
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
        if (!c.spawns) {
            // A refused spawn returns -1 and must not have claimed the slot it would have used.
            EXPECT_EQ(slot, -1);
            EXPECT_EQ(testing::slotOf(game, testing::kFirstFreeSlot).active, 0);
            continue;
        }
        ASSERT_EQ(slot, testing::kFirstFreeSlot);
        // Records are indexed from the first kind, so this lookup is made only for kinds that
        // spawned; a kind below the first would give a negative index.
        const EntityKind& record = syntheticBombFactory().kinds[static_cast<std::size_t>(c.kind - kFirstBombKind)];
        const BombEntity& spawned = testing::slotOf(game, slot);
        EXPECT_EQ(spawned.kind, c.kind);
        EXPECT_EQ(spawned.frame, record.frame);
        EXPECT_EQ(spawned.behaviourState, record.initialState);
        EXPECT_EQ(spawned.collisionClass, record.collisionClass);
    }
}

// One tick of a stance timeline and what it leaves.
struct StanceStep {
    std::int32_t buttons;
    // The stance asked for. It changes in the tick of the press, ahead of frame and x, which
    // follow together once the picture is there.
    int stance;
    std::int32_t armDelay;
    std::int32_t frame;  // shown
    std::int32_t x;
};

// A stance is reached only after its picture has arrived: the tick after a
// press asks for the picture, the next display update brings its chunks,
// and the logic of that tick moves the figure.
TEST(BombFactoryStance, TheFigureMovesOnlyAfterItsPictureHasArrived) {
    // Right in tick 3 sets stance 1 at once, but frame and x follow only in tick 5. The delay
    // reads 4 in the tick of a fresh press and loses one per tick after it. It doesn't hold back
    // the stance itself: tick 8 turns again while the delay still runs and sets it back to 4. The
    // empty tick 7 is needed so that this second left counts as fresh.
    const std::vector<StanceStep> steps{
        {0, 0, 0, kFrameEntering, 0},
        {0, 0, 0, stanceFrame(0), kSyntheticStanceX[0]},
        {kButtonRight, 1, 4, stanceFrame(0), kSyntheticStanceX[0]},
        {kButtonRight, 1, 3, stanceFrame(0), kSyntheticStanceX[0]},  // held, not fresh
        {0, 1, 2, stanceFrame(1), kSyntheticStanceX[1]},
        {kButtonLeft, 0, 4, stanceFrame(1), kSyntheticStanceX[1]},
        {0, 0, 3, stanceFrame(1), kSyntheticStanceX[1]},
        {kButtonLeft, 3, 4, stanceFrame(0), kSyntheticStanceX[0]},  // from 0 round to 3
        {0, 3, 3, stanceFrame(0), kSyntheticStanceX[0]},
        {0, 3, 2, stanceFrame(3), kSyntheticStanceX[3]},
        {kButtonLeft, 2, 4, stanceFrame(3), kSyntheticStanceX[3]},
        {kButtonLeft, 2, 3, stanceFrame(3), kSyntheticStanceX[3]},  // held, not fresh
        {kButtonLeft, 2, 2, stanceFrame(2), kSyntheticStanceX[2]},
    };
    // One game runs through all the rows, so each row depends on those before it and can't be
    // moved or dropped alone.
    BombFactoryGame game = startedBombGame();
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const StanceStep& step = steps[index];
        tick(game, step.buttons);
        SCOPED_TRACE(::testing::Message() << "tick " << index + 1);
        EXPECT_EQ(stance(game), step.stance);
        EXPECT_EQ(game.armDelay, step.armDelay);
        EXPECT_EQ(figure(game).frame, step.frame);
        EXPECT_EQ(figure(game).x, step.x);
    }
}

TEST(BombFactoryStance, TheDelayBlocksTheArmAndTheActionsForFourTicks) {
    BombFactoryGame game = startedBombGame();
    tick(game, kButtonRight);
    // The press leaves the delay at 4, and these three ticks bring it down to 3, 2 and 1, each
    // still blocking. With the press itself that makes four blocked ticks.
    for (int update = 1; update <= 3; ++update) {
        tick(game, kButtonUp | kButtonA | kButtonB);
        EXPECT_EQ(figure(game).y, 256) << update;
        EXPECT_EQ(figure(game).behaviourState, kStatePlayer) << update;
    }
    // The delay reaches 0 before the arm and the actions are asked, so both go ahead in this tick:
    // the arm rises from 256 to 256 - 16 = 240. A has been held all along and still starts its
    // action.
    tick(game, kButtonUp | kButtonA);
    EXPECT_EQ(figure(game).y, 240);
    EXPECT_EQ(figure(game).behaviourState, kStateScripted);
    EXPECT_EQ(game.action, kActionDisarm);
}

TEST(BombFactoryStance, AFreshRightTakesNoActionInItsTick) {
    BombFactoryGame game = startedBombGame();
    tick(game, kButtonRight | kButtonA);
    EXPECT_EQ(stance(game), 1);
    EXPECT_EQ(figure(game).behaviourState, kStatePlayer);
    EXPECT_EQ(game.action, kActionNone);
}

// Both held: B's root starts, and A takes over the action it performs.
TEST(BombFactoryStance, ActionsNeedOnlyBeHeldAndAWithBRunsBsAnimation) {
    struct Case {
        std::int32_t buttons;
        int stance;
        int root;
        std::int32_t action;
    };
    // The stance's parity picks the root, even for 0 and 2 and odd for 1 and 3. With both buttons
    // held, B decides the root and A the action, so the two expected columns disagree on purpose.
    for (const Case& c :
         {Case{kButtonB, 0, kRootBlowUpEven, kActionBlowUp}, Case{kButtonA, 3, kRootDisarmOdd, kActionDisarm},
          Case{kButtonA | kButtonB, 2, kRootBlowUpEven, kActionDisarm},
          Case{kButtonA | kButtonB, 1, kRootBlowUpOdd, kActionDisarm}}) {
        BombFactoryGame game = startedBombGame();
        // Writing the stance directly starts no delay, which a real press would do and which would
        // then block the action under test.
        stance(game) = static_cast<std::uint8_t>(c.stance);
        game.previousButtons = c.buttons;  // held since the last tick
        tick(game, c.buttons);
        SCOPED_TRACE(::testing::Message() << "buttons " << c.buttons << " stance " << c.stance);
        EXPECT_EQ(figure(game).behaviourState, kStateScripted);
        EXPECT_EQ(figure(game).scriptPosition, syntheticBombFactory().scriptRoots[static_cast<std::size_t>(c.root)]);
        EXPECT_EQ(game.action, c.action);
    }
}

// A package copy whose arm pictures tell every pair apart.
BombFactoryData numberedArmPictures() {
    // Up pictures take frames 20 to 25 and down pictures 26 to 31, so a frame number alone tells
    // the direction and the pair. The attribute bits differ by direction too.
    BombFactoryData data = syntheticBombFactory();
    for (int pair = 0; pair < kArmPictureCount; ++pair) {
        data.armUpPictures[static_cast<std::size_t>(pair)] = FramePicture{20 + pair, 0x80};
        data.armDownPictures[static_cast<std::size_t>(pair)] = FramePicture{26 + pair, 0x20};
    }
    return data;
}

// The first three fields are set before the move, and the others are what it must leave.
struct ArmCase {
    std::int32_t y;
    int step;
    bool down;
    std::int32_t movedY;
    int movedStep;
    std::int32_t frame;
    std::int32_t attributes;
};

// The ends are checked before the step, so the arm can finish beyond them: up needs a y of at
// least 64 and can reach 48, down needs a y below 1280 and takes 1279 to 1295.
TEST(BombFactoryArm, MovesBySixteenWithinItsEndsAndShowsThePairOfItsStep) {
    const BombFactoryData data = numberedArmPictures();
    // The pair is the step divided by 4, taken before the step advances. Step 3 therefore still
    // shows pair 0, frame 26, although it moves on to 4, and step 23 shows pair 23 / 4 = 5, frame
    // 31, while wrapping to 0.
    const std::vector<ArmCase> cases{
        {64, 0, false, 48, 1, 20, 0x80},  // the last step up starts at 64
        {63, 9, false, 63, 9, 22, 0x80},  // no step from below 64, but the picture shows
        {48, 5, false, 48, 5, 21, 0x80},     {256, 3, true, 272, 4, 26, 0x20},  // pair 0 for steps 0 to 3
        {1279, 23, true, 1295, 0, 31, 0x20}, {1280, 8, true, 1280, 8, 28, 0x20},
    };
    for (const ArmCase& c : cases) {
        BombFactoryGame game = startedBombGame(0, 0, data);
        figure(game).y = c.y;
        // These low bits belong to no arm picture here and must survive the change: 0x80 over 0x07
        // gives 0x87. The script flag is cleared below so that the expected 1 can only come from
        // moveArm().
        figure(game).attributes = 0x07;
        figure(game).parameters[kParameterArmStep] = static_cast<std::uint8_t>(c.step);
        figure(game).scriptEnded = 0;
        game.moveArm(c.down);
        SCOPED_TRACE(::testing::Message() << "y " << c.y << " step " << c.step << (c.down ? " down" : " up"));
        EXPECT_EQ(figure(game).y, c.movedY);
        EXPECT_EQ(figure(game).parameters[kParameterArmStep], c.movedStep);
        EXPECT_EQ(figure(game).frame, c.frame);
        EXPECT_EQ(figure(game).attributes, c.attributes | 0x07);
        EXPECT_EQ(figure(game).scriptEnded, 1);
    }
}

// Up is handled before Down, and with both held the arm takes both steps.
TEST(BombFactoryArm, UpAndDownHeldTogetherBothStepInOneUpdate) {
    struct Case {
        std::int32_t buttons;
        std::int32_t y;
        int step;
    };
    for (const Case& c : {Case{kButtonUp, 240, 1}, Case{kButtonDown, 272, 1}, Case{kButtonUp | kButtonDown, 256, 2}}) {
        BombFactoryGame game = startedBombGame();
        // Setting the held buttons and updating one slot runs the player's stage without a whole
        // tick. With both buttons y returns to 256, since 16 up and 16 down cancel, so only the
        // step count of 2 tells two moves from none.
        game.heldButtons = c.buttons;
        game.updateEntity(kPlayerSlot);
        SCOPED_TRACE(::testing::Message() << "buttons " << c.buttons);
        EXPECT_EQ(figure(game).y, c.y);
        EXPECT_EQ(figure(game).parameters[kParameterArmStep], c.step);
    }
}

TEST(BombFactoryArm, RestsDuringTheDelayAndRefusesAStepBeyondItsTable) {
    BombFactoryGame game = startedBombGame();
    game.armDelay = 1;
    // While the delay runs not even the picture changes, unlike at the ends of the travel, where
    // the arm stands still but its picture is shown.
    game.moveArm(true);
    EXPECT_EQ(figure(game).y, 256);
    EXPECT_EQ(figure(game).frame, kFrameEntering);
    game.armDelay = 0;
    // Steps run from 0 to 23. 24 / 4 = 6 is one past the last pair, and the lookup throws instead
    // of reading beyond the table.
    figure(game).parameters[kParameterArmStep] = 24;
    EXPECT_EQ(thrownText<std::out_of_range>([&] { game.moveArm(false); }), "array::at");
}

struct QuotaCase {
    std::array<std::int32_t, kBeltCount> delivered;
    int perfect;
    std::int32_t beltsLost;
    std::int32_t pending;  // 0: nothing decided
};

TEST(BombFactoryResult, TheQuotaAndTheSecondBeltLossAreDecidedByThePlayer) {
    const std::int32_t quota = syntheticBombFactory().levels[0].quota;
    // The belts' deliveries are added up: quota - 1 on one belt and 1 on another reach the quota,
    // while quota - 1 alone falls one short. The perfect flag chooses between the two quota
    // results and has no say in whether the quota is met.
    const std::vector<QuotaCase> cases{
        {{quota, 0, 0}, 1, 0, kResultQuotaPerfect},
        {{0, quota - 1, 1}, 0, 0, kResultQuota},
        {{0, quota - 1, 0}, 1, 0, 0},
        {{99, 1, 0}, 1, 0, 0},  // 100 deliveries count as 0
        {{0, 0, 0}, 1, 2, kResultBeltsLost},
        {{0, 0, 0}, 1, 1, 0},
        {{quota, 0, 0}, 0, 2, kResultQuota},  // the quota is asked first
    };
    for (const QuotaCase& c : cases) {
        BombFactoryGame game = startedBombGame();
        game.delivered = c.delivered;
        game.beltsLost = c.beltsLost;
        figure(game).parameters[kParameterPerfect] = static_cast<std::uint8_t>(c.perfect);
        game.updateEntity(kPlayerSlot);
        SCOPED_TRACE(::testing::Message() << c.delivered[0] << "/" << c.delivered[1] << "/" << c.delivered[2]
                                          << " perfect " << c.perfect << " lost " << c.beltsLost);
        EXPECT_EQ(game.pendingResult, c.pending);
        // The update that decides the result also takes the first count off, so the countdown
        // already stands at 63 afterwards.
        EXPECT_EQ(game.resultCountdown, c.pending == 0 ? 64 : 63);
        EXPECT_EQ(figure(game).behaviourState, c.pending == 0 ? kStatePlayer : kStateCountdown);
    }
}

// The counters show the copy the player's update makes of the deliveries;
// once the result is decided the player no longer makes it.
TEST(BombFactoryResult, TheShownCountsFollowTheDeliveriesOnlyWhileThePlayerPlays) {
    BombFactoryGame game = startedBombGame();
    game.delivered = {3, 4, 5};
    EXPECT_EQ(game.shownCounts, (std::array<std::int32_t, kBeltCount>{}));
    game.updateEntity(kPlayerSlot);
    EXPECT_EQ(game.shownCounts, (std::array<std::int32_t, kBeltCount>{3, 4, 5}));
    figure(game).behaviourState = kStateCountdown;
    game.delivered = {6, 7, 8};
    game.updateEntity(kPlayerSlot);
    EXPECT_EQ(game.shownCounts, (std::array<std::int32_t, kBeltCount>{3, 4, 5}));
}

TEST(BombFactoryResult, BecomesFinalSixtyFourTicksAfterItWasDecidedCountingThatTick) {
    BombFactoryGame game = startedBombGame();
    game.delivered = {0, 0, syntheticBombFactory().levels[0].quota};
    // Tick 1 decides and counts 64 down to 63, and tick 63 leaves 1, so the result must still be
    // open at the end of this loop. The tick after it reaches 0 and makes the pending result
    // final.
    for (int update = 1; update < 64; ++update) {
        tick(game, 0);
        ASSERT_EQ(game.result, 0) << update;
    }
    EXPECT_EQ(game.pendingResult, kResultQuotaPerfect);
    tick(game, 0);
    EXPECT_EQ(game.result, kResultQuotaPerfect);
    // Once the result is final a tick no longer advances the frame counter. start() is what sets
    // the result back to 0.
    const std::int32_t counter = game.frameCounter;
    tick(game, 0);
    EXPECT_EQ(game.frameCounter, counter);
}

TEST(BombFactoryResult, AnEntityInTheCountdownStartStateHandsTheCountdownToThePlayer) {
    BombFactoryGame game = startedBombGame();
    game.entities[7].active = 1;
    game.entities[7].behaviourState = kStateCountdownStart;
    game.pendingResult = kResultBeltsLost;
    // With a single count left, one update shows both effects: the player is put into the
    // countdown state, and the same call counts to 0 and makes the result final.
    game.resultCountdown = 1;
    game.updateEntity(7);
    EXPECT_EQ(figure(game).behaviourState, kStateCountdown);
    EXPECT_EQ(game.result, kResultBeltsLost);
}

TEST(BombFactoryPlay, ACopyPlaysOnIndependentlyAndAlike) {
    BombFactoryGame game = startedBombGame(1);
    for (int update = 0; update < 600; ++update) tick(game, BombFactoryPlanner::nextButtons(game));
    const std::int32_t pay = game.pay;
    const std::uint16_t randomState = game.randomState;
    const std::int32_t y = game.entities[7].y;
    // The copy plays on before the original is looked at, so mutable state shared by the two would
    // show as a change in the original's fields.
    BombFactoryGame copy = game;
    for (int update = 0; update < 300; ++update) tick(copy, BombFactoryPlanner::nextButtons(copy));
    EXPECT_EQ(game.frameCounter, 600);
    EXPECT_EQ(game.pay, pay);
    EXPECT_EQ(game.randomState, randomState);
    EXPECT_EQ(game.entities[7].y, y);
    // Makes sure the copy really played. If it had stood still, the checks on the original would
    // hold without proving anything.
    EXPECT_NE(copy.randomState, randomState);
    // For a second copy to end alike, whatever play depends on, the random state included, has to
    // live in the game. A counter or seed kept outside it would make the two runs differ.
    BombFactoryGame again = game;
    for (int update = 0; update < 300; ++update) tick(again, BombFactoryPlanner::nextButtons(again));
    EXPECT_EQ(again.pay, copy.pay);
    EXPECT_EQ(again.delivered, copy.delivered);
    EXPECT_EQ(again.randomState, copy.randomState);
}

}  // namespace
}  // namespace quorvel::bomb_factory
