/*
 * Runs the Ski Slope rules against fixed expected values, then plays whole courses and writes the
 * outcome to the suite's report. One SkiSlopeGame passes through the rule groups in turn, and
 * those groups call start before they set up a situation, so they do not lean on what the previous
 * group left behind. Many checks call a single rule method directly on hand-set fields instead of
 * ticking the game. The first failed check throws out of the whole suite, so later groups do not
 * run. Replays with fixed buttons and planner-driven runs come last.
 */
#include "selfcheck/ski_slope_selfcheck.h"

#include <array>
#include <cstdint>
#include <vector>

#include "selfcheck/ski_slope_planner.h"
#include "selfcheck/stunt_runs.h"
#include "stunts/ski_slope/ski_slope_game.h"

namespace quorvel::ski_slope {

namespace {

// Must match the cases in replayButtons: a fourth pattern would reach its default branch and
// merely repeat the run without buttons.
constexpr int kReplayPatterns = 3;
constexpr int kReplayTickLimit = 14000;
constexpr int kInputOnlyTickLimit = 10000;
constexpr int kDecisionTicks = 8;            // an input-only run holds each decision this long
constexpr std::int32_t kFinishRowY = 30720;  // row 120, the finish of the easy course

// The replay sweep's three button patterns at tick t (16 bits): nothing; B
// held; A every 180 ticks while steering right and left in 150-tick turns.
std::int32_t replayButtons(int pattern, int tick) {
    const int t = tick & 0xFFFF;
    switch (pattern) {
        case 1:
            return kButtonB;
        case 2:
            // Tick 0 gives A with Right, tick 150 turns to Left, and tick 180 gives A with Left.
            // The unequal periods make jumps fall in both steering directions.
            return (t % 180 == 0 ? kButtonA : 0) | (t / 150 % 2 == 0 ? kButtonRight : kButtonLeft);
        default:
            return 0;
    }
}

SkiSlopeEntity& slotOf(SkiSlopeGame& game, int slot) { return checkedAt(game.entities, slot); }

// Counts 1 to 5: the start values and the first ticks.
void checkStart(SelfCheckReport& report, SkiSlopeGame& game) {
    game.start(0, 0);
    // The start y of 0xFF00 is a 16-bit -256, one 256-unit row above the course top.
    report.check(game.cameraX == 25600 && game.cameraY == 0 && game.skier().x == 26624 && game.skier().y == 0xFF00,
                 "Original Ski camera and player origin");
    report.check(game.flagsLeft == 30 && game.flagsRequired == 15 && game.seconds == 80, "Original Ski easy counters");
    tick(game, 0);
    report.check(game.skier().behaviourState == kStateSkiing && game.framesIntoSecond == 0,
                 "Ski intro changes state without falling into gameplay");
    // With the placement list empty, the next two ticks measure the skier's motion alone.
    game.placements.clear();
    tick(game, 0);
    // The tick moves by the old velocity and only then raises it, so y still stands at 0xFF00
    // while the velocity is already 1. The following tick moves that 1, to 0xFF01. With the order
    // reversed, y would change one tick earlier.
    report.check(game.skier().y == 0xFF00 && game.skier().parameters.velocityY == 1,
                 "Movement precedes velocity approach");
    tick(game, 0);
    report.check(game.skier().y == 0xFF01 && game.skier().parameters.velocityY == 2, "Initial downward acceleration");
}

// Counts 6 to 12: the velocity approach and turning.
void checkSteering(SelfCheckReport& report, SkiSlopeGame& game) {
    game.start(0, 0);
    SkiSlopeEntity& figure = game.skier();
    game.heldButtons = kButtonB;
    game.approachTargetVelocity();
    // One approach step with B held gives 2, where the ticks without buttons in checkStart gained
    // 1 each.
    report.check(figure.parameters.velocityY == 2, "B doubles approach steps without replacing the speed target");
    game.heldButtons = kButtonLeft;
    game.applyTurnInput();
    report.check(figure.parameters.angle == 1 && figure.scriptEnded == 0,
                 "Left starts a positive-angle turn animation");
    game.applyTurnInput();
    report.check(figure.parameters.angle == 1, "Active turn animation gates another turn");
    // No ticks run in this group, so the end of the turn animation is set by hand. Without it the
    // next applyTurnInput would be ignored, as the check above shows. The angle goes 0, 1, 2, 1,
    // -1, 0.
    figure.scriptEnded = 1;
    game.applyTurnInput();
    report.check(figure.parameters.angle == 2, "Second left turn reaches maximum angle");
    figure.scriptEnded = 1;
    game.heldButtons = kButtonRight;
    game.applyTurnInput();
    report.check(figure.parameters.angle == 1, "Right reduces current left angle");
    figure.scriptEnded = 1;
    game.applyTurnInput();
    report.check(figure.parameters.angle == -1, "Direction change skips neutral angle");
    figure.scriptEnded = 1;
    game.heldButtons = kButtonDown;
    game.applyTurnInput();
    report.check(figure.parameters.angle == 0, "Down starts the return-to-straight animation");
}

// Counts 13 and 14: the jump.
void checkJump(SelfCheckReport& report, SkiSlopeGame& game) {
    game.start(0, 0);
    game.startJump();
    report.check(game.jumpImpulse == kTakeOffImpulse && game.skier().frame == kFrameTakeOff &&
                     slotOf(game, 1).active == 1 && slotOf(game, 1).kind == kKindShadow,
                 "Jump creates original shadow and vertical impulse");
    const std::int32_t before = game.skier().y;
    game.updateEntity(kPlayerSlot);
    // The net move of -8 is an upward 32, half of a 64-unit impulse, against 24 forward. The mask
    // matches the 16-bit wrap of y: from 0xFF00 the result is 0xFEF8.
    report.check(game.skier().y == ((before - 8) & 0xFFFF) && game.jumpImpulse == -62,
                 "Jump combines half impulse with 24-unit forward motion");
}

// Counts 15 to 24: flags and the finish.
void checkFlagsAndFinish(SelfCheckReport& report, SkiSlopeGame& game) {
    game.start(0, 0);
    const int tenFlag = spawnEntity(game, kKindFlagTen, 0, 0, -1);
    game.reactToContact(tenFlag);
    // The second contact with the same flag must change nothing: pay stays at 10 and the counters
    // drop by one only.
    game.reactToContact(tenFlag);
    report.check(game.pay == 10 && game.flagsLeft == 29 && game.flagsRequired == 14 && game.flagsCollected == 1,
                 "Flag collection scores once and reduces both counters");
    const int fiveFlag = spawnEntity(game, kKindFlagFive, 0, 0, -1);
    game.reactToContact(fiveFlag);
    report.check(game.pay == 15 && game.flagsCollected == 2, "Second flag type awards five");

    struct FinishCase {
        std::int32_t flagsLeft;
        std::int32_t flagsRequired;
        std::int32_t pending;
    };
    // The easy course has 30 flags and needs 15. The second case is one flag short, the third
    // exactly enough. In the last, 30 collected flags take the required counter 15 below zero,
    // which wraps in a byte to 241 and must not be read as 241 flags still missing.
    constexpr std::array kFinishCases{FinishCase{30, 15, kSkiResultFinishShort},
                                      FinishCase{16, 1, kSkiResultFinishShort}, FinishCase{15, 0, kSkiResultFinished},
                                      FinishCase{0, 241, kSkiResultAllFlags}};
    for (const FinishCase& finish : kFinishCases) {
        // Restarting clears the pending result and countdown of the previous case. Both check
        // texts repeat across the cases, so the reported count tells which case failed: 17 and 18
        // belong to the first.
        game.start(0, 0);
        game.flagsLeft = finish.flagsLeft;
        game.flagsRequired = finish.flagsRequired;
        game.skier().y = kFinishRowY;
        game.checkFinish();
        report.check(game.pendingResult == finish.pending,
                     "Finish requires at least half the flags; every flag gives perfect result");
        report.check(game.resultCountdown == kSkiResultCountdown - 1, "Ski result delay starts on finish tick");
    }
}

// Counts 25 to 27: the tunnel and the trap.
void checkTunnelAndTrap(SelfCheckReport& report, SkiSlopeGame& game) {
    game.start(0, 0);
    // Row 114, as 0x7200 is 114 * 256; the later 29952 is row 117. There is no restart between the
    // two, because the second check needs the inTunnel flag set by the first.
    game.skier().y = 0x7200;
    game.applyTunnelRule(kPlayerSlot);
    report.check(game.inTunnel == 1 && (game.skier().attributes & kAttributeBehindBackground) != 0,
                 "Entering finish tunnel sets original background priority");
    game.skier().y = 29952;
    game.applyTunnelRule(kPlayerSlot);
    report.check(game.inTunnel == 1 && (game.skier().attributes & kAttributeBehindBackground) == 0,
                 "Finish collision suppression persists after tunnel priority ends");

    game.start(0, 0);
    game.skier().x += 7;
    // 1007 is 62 * 16 + 15, the last unit of a 16-unit pixel. The expected 992 therefore proves
    // rounding down, since rounding to nearest would give 1008.
    game.skier().y = 1007;
    const int trap = spawnEntity(game, kKindTrap, 0, 0, -1);
    game.reactToContact(trap);
    report.check(game.skier().behaviourState == kStateTrapFall && game.returnY == 992 && slotOf(game, trap).active == 0,
                 "Trap stores pixel-aligned return position and consumes object");
}

void replaySweep(SelfCheckReport& report, SkiSlopeGame& game) {
    constexpr ReplaySweep kSweep{kSkiLevelCount,
                                 kReplayPatterns,
                                 kReplayTickLimit,
                                 "Ski replay animation graph valid",
                                 "Ski replay entity bounds",
                                 "Ski replay reaches terminal result",
                                 "Ski palette bounds"};
    runReplaySweep(
        report, game, kSweep, replayButtons,
        [](const SkiSlopeEntity& slot) {
            // Coordinates stay in their wrapped 16-bit form, so a skier above the course top has a
            // large y here, not a negative one.
            return slot.frame <= kSkiLastFrame && slot.x >= 0 && slot.x <= 0xFFFF && slot.y >= 0 && slot.y <= 0xFFFF;
        },
        [&](int difficulty, int pattern) {
            report.line("difficulty=%d pattern=%d ticks=%d flags=%02x money=%d collected=%d\n", difficulty, pattern,
                        game.frameCounter, game.result, game.pay, game.flagsCollected);
        });
}

// Plays each difficulty with the planner, which influences the game through buttons only, then
// repeats the recorded buttons on a new game. Equal results show that the buttons alone determine
// the run.
void inputOnlyRuns(SelfCheckReport& report, const SkiSlopeData& data, const roof_jump::RoofJumpData& font,
                   SkiSlopeGame& game) {
    std::vector<std::int32_t> recording;
    for (int difficulty = 0; difficulty < kSkiLevelCount; ++difficulty) {
        game.start(difficulty, 0);
        playByDecisions(game, DecisionPlay{kInputOnlyTickLimit, kDecisionTicks}, recording,
                        SkiSlopePlanner::nextButtons);
        // The planner's score stops rewarding flags beyond half the total, so the expected outcome
        // is the plain finish, not the all-flags result.
        report.check(game.result == kSkiResultFinished,
                     "Input-only Ski controller reaches finish on all four difficulties");
        report.check(game.flagsCollected >= game.level().flagTotal / 2,
                     "Successful Ski input replay collects the required flags");
        // A new object, started with the same arguments, cannot inherit state from the shared
        // game, which has been through all the earlier groups.
        SkiSlopeGame replayed(data, font);
        replayed.start(difficulty, 0);
        // Each recorded value drives one tick, so the recording has to hold a value per tick, not
        // per decision.
        for (const std::int32_t buttons : recording) tick(replayed, buttons);
        report.check(replayed.result == game.result && replayed.flagsCollected == game.flagsCollected &&
                         replayed.pay == game.pay,
                     "Fresh Ski replay reproduces success using only recorded buttons");
        report.line("input-only success difficulty=%d ticks=%d flags=%02x collected=%d seconds=%d\n", difficulty,
                    game.frameCounter, game.result, game.flagsCollected, game.seconds);
    }
}

// The order fixes the count ranges quoted above the groups; inserting a check shifts the numbers
// of all later ones.
void runChecks(SelfCheckReport& report, const SkiSlopeData& data, const roof_jump::RoofJumpData& font) {
    SkiSlopeGame game(data, font);
    checkStart(report, game);
    checkSteering(report, game);
    checkJump(report, game);
    checkFlagsAndFinish(report, game);
    checkTunnelAndTrap(report, game);
    replaySweep(report, game);
    inputOnlyRuns(report, data, font, game);
    SkiSlopeGame second(data, font);
    // The second argument selects the player; the other starts in these checks pass 0.
    second.start(0, 1);
    report.check(second.hudStaged[0] == 248, "ski HUD identifies second campaign player");
}

}  // namespace

// Capturing by reference is sound because the suite calls the body before it returns. If the
// report cannot be opened, no check runs and the result is ReportNotOpened.
SelfCheckResult runSkiSlopeSelfCheck(const SkiSlopeData& data, const roof_jump::RoofJumpData& font) {
    return runSelfCheckSuite(kSkiSlopeSuiteTexts, [&](SelfCheckReport& report) { runChecks(report, data, font); });
}

}  // namespace quorvel::ski_slope
