/*
 * Checks the Bomb Factory rules in two ways and collects the outcomes in one report. First, single
 * rules are pinned: a game is started, fields are set by hand, one rule function is called and the
 * fields are read back. Then whole games are played, with fixed button patterns and with the
 * planner, whose recorded buttons must give the same outcome on a newly built game. The groups
 * share one game object, so the hand-set groups call start() before arranging fields, and within a
 * group many expected numbers build on the calls before them.
 */
#include "selfcheck/bomb_factory_selfcheck.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "selfcheck/bomb_factory_planner.h"
#include "selfcheck/stunt_runs.h"
#include "stunts/bomb_factory/bomb_factory_game.h"

namespace quorvel::bomb_factory {

namespace {

// Must match the cases replayButtons tells apart; a higher pattern number there would simply hold
// A like pattern 1.
constexpr int kReplayPatterns = 3;
constexpr int kReplayTickLimit = 40000;
constexpr int kReplayTurnInterval = 120;  // pattern 2 presses Right alone this often
constexpr int kInputOnlyTickLimit = 10000;
constexpr int kDecisionTicks = 1;  // the planner decides every tick
// The HUD tile expected when start() is given player index 1.
constexpr std::int32_t kSecondPlayerMarker = kHudPlayerTile + 1;

BombEntity& playerOf(BombFactoryGame& game) { return game.entities[kPlayerSlot]; }

// Returned by reference because the checks write these bytes as well as read them; checkQuota sets
// the perfect flag this way.
std::uint8_t& playerByte(BombFactoryGame& game, int parameter) {
    return playerOf(game).parameters[static_cast<std::size_t>(parameter)];
}

BombEntity& slotOf(BombFactoryGame& game, int slot) { return game.entities[static_cast<std::size_t>(slot)]; }

bool beltSpeedsAre(const BombFactoryGame& game, std::int32_t zero, std::int32_t one, std::int32_t two) {
    return game.beltSpeeds[0] == zero && game.beltSpeeds[1] == one && game.beltSpeeds[2] == two;
}

// Checks 1 to 9: the start, the stances and the arm.
void checkStartAndMovement(SelfCheckReport& report, BombFactoryGame& game) {
    // The arguments are the difficulty and the player's index; index 1 is used for the HUD check
    // at the end of runChecks.
    game.start(0, 0);
    report.check(playerOf(game).y == 256 && playerByte(game, kParameterPerfect) == 1 && beltSpeedsAre(game, 3, 3, 3),
                 "Original Bomb start and perfect flag");
    report.check(slotOf(game, 1).x == 192 && slotOf(game, 6).y == 896, "Six belt markers begin at original spacing");
    // The first tick with Right is a fresh press: the stance goes to 1 and the arm delay is 4. On
    // the second tick Right is merely held, so the stance stays 1 while the delay counts down to
    // 3.
    tick(game, kButtonRight);
    report.check(playerByte(game, kParameterStance) == 1 && game.armDelay == 4,
                 "Lane changes use press edges and arm movement delay");
    tick(game, kButtonRight);
    report.check(playerByte(game, kParameterStance) == 1 && game.armDelay == 3,
                 "Holding Right does not change lane repeatedly");

    game.start(0, 0);
    // The figure is updated alone, without a full tick, so that the check itself decides when the
    // sprite transfer completes. The first update asks for frame 6 and leaves x at 0; x becomes
    // 576 on the update after the transfer is marked complete.
    game.updateEntity(kPlayerSlot);
    report.check(playerOf(game).frame == 6 && playerOf(game).x == 0, "Stance requests frame before repositioning");
    game.transfer.state = kTransferCompleted;
    game.updateEntity(kPlayerSlot);
    report.check(playerOf(game).x == 576, "Only completed sprite transfer repositions player");

    game.start(0, 0);
    // The limit is tested before the step, not after it: from 64 the arm still moves its 16 units
    // to 48, and from 48 it no longer moves. Downwards, 1280 is already the resting place.
    playerOf(game).y = 64;
    game.moveArm(false);
    report.check(playerOf(game).y == 48, "Up includes one final step at exact top boundary");
    game.moveArm(false);
    report.check(playerOf(game).y == 48, "Up stops below top boundary");
    playerOf(game).y = 1280;
    game.moveArm(true);
    report.check(playerOf(game).y == 1280, "Down stops at row five");
}

// Checks 10 to 19: the arm actions, deliveries and belt losses.
void checkActionsAndBelts(SelfCheckReport& report, BombFactoryGame& game) {
    game.start(0, 0);
    // x picks the belt: in these checks 256 lies on belt 0, 1152 on belt 1 and 2048 on belt 2.
    const int bomb = spawnEntity(game, kKindArmedBomb, 256, 512, kNoPlacement);
    game.action = kActionDisarm;
    game.applyAction(bomb);
    report.check(slotOf(game, bomb).frame == kFrameDisarmedBomb &&
                     slotOf(game, bomb).collisionClass == kClassDisarmedBomb && game.pay == 10,
                 "A removes fuse and awards ten");
    // Cleared first, so that the effect found afterwards must come from explodeEntity and not from
    // an earlier call.
    game.effectRequest = -1;
    game.explodeEntity(bomb);
    report.check(game.effectRequest == kEffectExplosion, "Bomb explosion queues original effect 14");
    game.applyAction(bomb);
    report.check(game.pay == 10, "A cannot score on the same disarmed bomb twice");
    // One step from 1279 reaches the bottom. Zeroing the fall speed keeps any value left by the
    // earlier calls out of that step. Pay goes from the 10 of the disarming to 15.
    slotOf(game, bomb).y = 1279;
    slotOf(game, bomb).parameters[kParameterFallSpeed] = 0;
    game.stepFalling(bomb);
    report.check(slotOf(game, bomb).active == 0 && game.delivered[0] == 1 && game.pay == 15,
                 "Disarmed bomb reaching bottom counts and awards five");

    game.start(0, 0);
    // Missing this bomb stops belt 1, raises belts 0 and 2 from 3 to 5 and clears the perfect
    // flag.
    const int first = spawnEntity(game, kKindArmedBomb, 1152, 1279, kNoPlacement);
    game.stepFalling(first);
    report.check(game.beltsLost == 1 && beltSpeedsAre(game, 5, 0, 5) && playerByte(game, kParameterPerfect) == 0,
                 "First missed bomb stops its belt and accelerates both others");
    // This bomb costs belt 2. Belt 0 must stay at 5, which shows that the speed-up comes with the
    // first loss and not with the second.
    const int second = spawnEntity(game, kKindArmedBomb, 2048, 1279, kNoPlacement);
    game.stepFalling(second);
    report.check(game.beltsLost == 2 && game.beltSpeeds[0] == 5, "Second belt loss does not accelerate survivor again");
    // The figure's update is what turns two lost belts into a pending result, with the countdown
    // standing at 63 after that same update.
    game.updateEntity(kPlayerSlot);
    report.check(game.pendingResult == kResultBeltsLost && game.resultCountdown == 63,
                 "Two belt losses start failure delay");

    game.start(0, 0);
    // Blowing a bomb up costs speed rather than the belt: belt 0 goes from its starting 3 to 4.
    const int blown = spawnEntity(game, kKindArmedBomb, 256, 200, kNoPlacement);
    game.action = kActionBlowUp;
    game.applyAction(blown);
    report.check(game.beltSpeeds[0] == 4 && slotOf(game, blown).behaviourState == kStateScripted,
                 "B explodes armed bomb and increases that belt's speed");
    // accelerateBelt takes an entity's slot and works on the belt under it, so the blown bomb's
    // slot still serves to test both ends: the maximum is not passed, and a belt at 0 is not
    // started again.
    game.beltSpeeds[0] = kMaxBeltSpeed;
    game.accelerateBelt(blown);
    report.check(game.beltSpeeds[0] == kMaxBeltSpeed, "Belt acceleration saturates at 127");
    game.beltSpeeds[0] = 0;
    game.accelerateBelt(blown);
    report.check(game.beltSpeeds[0] == 0, "Stopped belts stay stopped");
}

// Checks 20 and 21.
void checkQuota(SelfCheckReport& report, BombFactoryGame& game) {
    for (const auto& [perfect, expected] : {std::pair{0, kResultQuota}, std::pair{1, kResultQuotaPerfect}}) {
        game.start(0, 0);
        // The total of 40 meets the quota of difficulty 0 although belt 2 delivered nothing. The
        // perfect byte is written after start(), which sets it to 1, and it alone decides which of
        // the two results is expected.
        game.delivered = {20, 20, 0};
        playerByte(game, kParameterPerfect) = static_cast<std::uint8_t>(perfect);
        game.updateEntity(kPlayerSlot);
        report.check(game.pendingResult == expected, "Quota distinguishes perfect and ordinary success");
    }
}

// Pattern 0 presses nothing, 1 holds A, 2 holds A but presses Right alone
// every 120th tick from the first.
std::int32_t replayButtons(int pattern, int tickNumber) {
    if (pattern == 0) return 0;
    // Right lasts one tick with A on the ticks between, so each Right counts as a fresh press,
    // which a stance change needs.
    if (pattern == 2 && tickNumber % kReplayTurnInterval == 0) return kButtonRight;
    return kButtonA;
}

void replaySweep(SelfCheckReport& report, BombFactoryGame& game) {
    // The values are matched to the members by position, so the order of the limits and texts
    // matters.
    constexpr ReplaySweep kSweep{kBombLevelCount,
                                 kReplayPatterns,
                                 kReplayTickLimit,
                                 "Bomb replay animation graph valid",
                                 "Bomb replay frame bounds",
                                 "Bomb replay reaches terminal result",
                                 "Bomb palette bounds"};
    // The last callback reads the outcome from the captured game, the same object that is handed
    // to the sweep.
    runReplaySweep(
        report, game, kSweep, replayButtons, [](const BombEntity& slot) { return slot.frame <= kBombLastFrame; },
        [&](int difficulty, int pattern) {
            report.line("difficulty=%d pattern=%d ticks=%d flags=%02x money=%d counts=%d/%d/%d\n", difficulty, pattern,
                        game.frameCounter, game.result, game.pay, game.delivered[0], game.delivered[1],
                        game.delivered[2]);
        });
}

void inputOnlyRuns(SelfCheckReport& report, BombFactoryGame& game, const BombFactoryData& data,
                   const roof_jump::RoofJumpData& font) {
    std::vector<std::int32_t> recording;
    for (int difficulty = 0; difficulty < kBombLevelCount; ++difficulty) {
        game.start(difficulty, 0);
        playByDecisions(game, DecisionPlay{kInputOnlyTickLimit, kDecisionTicks}, recording,
                        BombFactoryPlanner::nextButtons);
        // This is a test for equality, so a run that ended in kResultQuotaPerfect would not pass
        // it.
        report.check(game.result == kResultQuota,
                     "Input-only Bomb planner completes every difficulty without injected outcomes");
        report.check(game.delivered[0] + game.delivered[1] + game.delivered[2] >= game.level().quota,
                     "Successful replay fills original quota");
        // The replay runs on a new object, so nothing left in `game` by earlier runs can help it.
        // Each recorded entry drives one tick, and result, pay and the count of each belt must all
        // agree.
        BombFactoryGame replayed(data, font);
        replayed.start(difficulty, 0);
        for (const std::int32_t buttons : recording) tick(replayed, buttons);
        report.check(replayed.result == game.result && replayed.pay == game.pay && replayed.delivered == game.delivered,
                     "Recorded inputs reproduce success from a fresh state");
        report.line("input-only success difficulty=%d ticks=%d flags=%02x money=%d counts=%d/%d/%d\n", difficulty,
                    game.frameCounter, game.result, game.pay, game.delivered[0], game.delivered[1], game.delivered[2]);
    }
}

void runChecks(SelfCheckReport& report, const BombFactoryData& data, const roof_jump::RoofJumpData& font) {
    BombFactoryGame game(data, font);
    checkStartAndMovement(report, game);
    checkActionsAndBelts(report, game);
    checkQuota(report, game);
    replaySweep(report, game);
    inputOnlyRuns(report, game, data, font);
    BombFactoryGame second(data, font);
    second.start(0, 1);
    report.check(second.hudStaged[0] == kSecondPlayerMarker, "bomb HUD identifies second campaign player");
}

}  // namespace

SelfCheckResult runBombFactorySelfCheck(const BombFactoryData& data, const roof_jump::RoofJumpData& font) {
    // The suite passes its callback only the report, so the packages are captured by reference;
    // they need to live just until this call returns.
    return runSelfCheckSuite(kBombFactorySuiteTexts, [&](SelfCheckReport& report) { runChecks(report, data, font); });
}

}  // namespace quorvel::bomb_factory
