/*
 * Tests the Cruise Missile game by driving game objects tick by tick and reading their fields
 * back. The first checks set up single situations by hand and compare exact numbers; the later
 * ones play whole attempts, first with fixed button patterns, then with the planner's choices.
 * runChecks passes one game through the checks in turn, and the hand-made ones start a fresh
 * attempt before they look at anything. The planner runs also record their buttons and play them
 * again on a second game, which must reach the same result, pay and seconds.
 */
#include "selfcheck/cruise_missile_selfcheck.h"

#include <cstdint>
#include <vector>

#include "foundation/joypad.h"
#include "foundation/result_flags.h"
#include "selfcheck/cruise_missile_planner.h"
#include "selfcheck/stunt_runs.h"
#include "stunts/cruise_missile/cruise_missile_game.h"

namespace quorvel::cruise_missile {

namespace {

constexpr int kResultTickLimit = 499;  // the target animations end within this many ticks
constexpr int kReplayPatterns = 3;
constexpr int kReplayTickLimit = 8000;
constexpr int kInputOnlyTickLimit = 5000;
constexpr int kDecisionTicks = 4;  // an input-only run holds each decision this long
constexpr std::int32_t kSecondPlayerMarker = 0xF8;

// Pattern 0 presses nothing, pattern 1 holds A, pattern 2 holds A and turns
// left or right, changing about every 120 ticks.
std::int32_t replayButtons(int pattern, int tick) {
    if (pattern == 0) return 0;
    if (pattern == 1) return kButtonA;
    // 34953 / 2^22 is just above 1/120, so the shift yields tick / 120 in whole numbers and its
    // low bit picks the side: ticks 0 to 119 give 0 and turn right, 120 to 239 give 1 and turn
    // left. At the limit of 8000 ticks the product is about 280 million, well inside 32 bits.
    return ((tick * 34953) >> 22) & 1 ? kButtonA | kButtonLeft : kButtonA | kButtonRight;
}

void tickUntilResult(CruiseMissileGame& game) {
    // The limit keeps the loop finite if no result ever comes; the caller's check on the result
    // has to notice that case.
    for (int ticks = 0; ticks < kResultTickLimit && !game.hasResult(); ++ticks) tick(game, 0);
}

// The slot a check spawned; a spawn that found none fails the check that reads it.
CruiseMissileEntity& spawned(CruiseMissileGame& game, int kind, int placement) {
    return checkedAt(game.entities, spawnEntity(game, kind, 0, 0, placement));
}

void checkLaunch(SelfCheckReport& report, CruiseMissileGame& game) {
    game.start(0, 0);
    report.check(game.cameraY == 1920 && game.missile().x == 1040 && game.missile().y == 3424,
                 "Original Cruise camera and launch origin");
    report.check(game.heading() == kHeadingUp && signedByte(game.missile().parameters[kByteVelocityY]) == -24,
                 "Original upward heading and launch velocity");
    for (int ticks = 0; ticks < 31; ++ticks) tick(game, 0);
    report.check(game.launchCounter == 31 && game.missile().behaviourState == kStateLaunchWait,
                 "Launch waits 31 complete updates");
    // This single update takes the counter from 31 to 33 and changes the state, so the counter
    // rises twice within update 32.
    tick(game, 0);
    report.check(game.launchCounter == 33 && game.missile().behaviourState == kStateIgnition,
                 "Launch immediately enters ignition on update 32");
    // With the 32 updates above, flight is reached by update 191 while seconds still stands at 60.
    for (int ticks = 0; ticks < 159; ++ticks) tick(game, 0);
    report.check(game.missile().behaviourState == kStateFlight && game.seconds == 60,
                 "Ignition ends without consuming gameplay timer");
}

void checkThrust(SelfCheckReport& report, CruiseMissileGame& game) {
    game.start(0, 0);
    // A reference into the missile's parameters, so the writes below change the game itself. The
    // speed is kept as an unsigned byte, -16 being stored as 240, and signedByte turns it back.
    auto& velocityY = game.missile().parameters[kByteVelocityY];
    game.frameCounter = 4;
    game.heldButtons = kButtonA;
    velocityY = 0;
    // applyThrust is called directly, not through tick, so the numbers show this one rule alone:
    // the speed goes from 0 to -2 and y from 3424 to 3422.
    game.applyThrust();
    report.check(signedByte(velocityY) == -2 && game.missile().y == 3422,
                 "Upward thrust adds the original heading vector");
    velocityY = static_cast<std::uint8_t>(-16);
    game.applyThrust();
    report.check(signedByte(velocityY) == -18, "Negative velocity can overshoot -16 once");
    // A push is refused once the speed is past -16, not at it: -16 still went to -18, and -18 now
    // stays.
    game.applyThrust();
    report.check(signedByte(velocityY) == -18, "Negative velocity stops accelerating below -16");
    game.heldButtons = 0;
    game.applyThrust();
    report.check(signedByte(velocityY) == -17, "Gravity approaches +8 when thrust is released");
}

void checkReactions(SelfCheckReport& report, CruiseMissileGame& game) {
    game.start(0, 0);
    CruiseMissileEntity& spring = spawned(game, kKindSpring, 0);
    const int springSlot = static_cast<int>(&spring - game.entities.data());
    game.reactToContact(springSlot);
    report.check(game.pay == 50 && spring.collisionClass == kClassSprungSpring,
                 "Spring awards fifty and changes its collision during compression");
    // The contact has already paid for this slot, so a second award must leave pay at 50. The
    // spring was spawned with placement 0, unlike the target and the bonus actor below, which get
    // -1.
    game.awardPlacementOnce(springSlot, 50);
    report.check(game.pay == 50, "Placement rewards cannot repeat");

    // A hit at an angle decides at once; a straight one after the target animation.
    struct TargetHit {
        std::int32_t heading;
        std::int32_t result;
    };
    for (const TargetHit hit : {TargetHit{kHeadingUp, kResultTargetHit}, TargetHit{kHeadingDown, kResultPerfectHit}}) {
        game.start(0, 0);
        CruiseMissileEntity& target = spawned(game, kKindTarget, -1);
        game.missile().parameters[kByteHeading] = static_cast<std::uint8_t>(hit.heading);
        // The heading must be written before the contact, because the contact fixes pendingResult
        // from it. The same value has to appear in result once the following ticks are over.
        game.reactToContact(static_cast<int>(&target - game.entities.data()));
        report.check(game.pendingResult == hit.result, "Target differentiates downward perfect hit");
        tickUntilResult(game);
        report.check(game.result == hit.result, "Target animation finishes with original success result");
    }

    game.start(0, 0);
    CruiseMissileEntity& actor = spawned(game, kKindBonusActor, -1);
    game.reactToContact(static_cast<int>(&actor - game.entities.data()));
    report.check(game.extraLives == 1 && actor.active == 0, "Bonus actor awards an extra life");
}

void replaySweep(SelfCheckReport& report, CruiseMissileGame& game) {
    constexpr ReplaySweep kSweep{kCruiseLevelCount,
                                 kReplayPatterns,
                                 kReplayTickLimit,
                                 "Cruise replay animation graph valid",
                                 "Cruise replay entity bounds",
                                 "Cruise replay reaches terminal result",
                                 "Cruise palette bounds"};
    runReplaySweep(
        report, game, kSweep, replayButtons,
        [](const CruiseMissileEntity& slot) {
            return slot.frame <= kCruiseLastFrame && slot.x <= 0xFFFF && slot.y <= 0xFFFF;
        },
        [&](int difficulty, int pattern) {
            report.line("difficulty=%d pattern=%d ticks=%d flags=%02x money=%d\n", difficulty, pattern,
                        game.frameCounter, game.result, game.pay);
        });
}

// The planner decides only in flight; before and after, nothing is pressed.
std::int32_t decision(const CruiseMissileGame& game) {
    return game.missile().behaviourState == kStateFlight ? CruiseMissilePlanner::nextButtons(game) : 0;
}

void inputOnlyRuns(SelfCheckReport& report, CruiseMissileGame& played, CruiseMissileGame& replayed,
                   const CruiseMissileGame& constructed) {
    std::vector<std::int32_t> recording;
    for (int difficulty = 0; difficulty < kCruiseLevelCount; ++difficulty) {
        played.start(difficulty, 0);
        // The map is kept once per process, not per game, so it is built again after each start
        // and before decision first asks the planner for buttons.
        CruiseMissilePlanner::buildDistanceMap(played);
        playByDecisions(played, DecisionPlay{kInputOnlyTickLimit, kDecisionTicks}, recording, decision);
        report.check((played.result & (kResultValid | kResultSuccess)) == (kResultValid | kResultSuccess),
                     "Input-only Cruise planner reaches target on all difficulties");
        report.check(played.seconds >= 1 && played.scriptFaults == 0,
                     "Successful Cruise route has time remaining and valid animations");
        // Assigning the whole constructed game removes everything the previous difficulty left
        // behind. The recorded buttons are then fed one per tick without asking the planner, so an
        // equal outcome shows that the run depends on its input alone.
        replayed = constructed;
        replayed.start(difficulty, 0);
        for (const std::int32_t buttons : recording) tick(replayed, buttons);
        report.check(
            replayed.result == played.result && replayed.pay == played.pay && replayed.seconds == played.seconds,
            "Fresh Cruise replay reproduces success using recorded buttons");
        report.line("input-only success difficulty=%d ticks=%d flags=%02x money=%d seconds=%d\n", difficulty,
                    played.frameCounter, played.result, played.pay, played.seconds);
    }
}

void runChecks(SelfCheckReport& report, const CruiseMissileData& data, const roof_jump::RoofJumpData& font) {
    // This game is never started itself; assigning it to another one puts that game back to its
    // state after construction.
    const CruiseMissileGame constructed(data, font);
    CruiseMissileGame game = constructed;
    CruiseMissileGame second = constructed;
    checkLaunch(report, game);
    checkThrust(report, game);
    checkReactions(report, game);
    replaySweep(report, game);
    inputOnlyRuns(report, game, second, constructed);
    second = constructed;
    second.start(0, 1);
    report.check(second.hudStaged[0] == kSecondPlayerMarker, "cruise HUD identifies second campaign player");
}

}  // namespace

SelfCheckResult runCruiseMissileSelfCheck(const CruiseMissileData& data, const roof_jump::RoofJumpData& font) {
    return runSelfCheckSuite(kCruiseMissileSuiteTexts, [&](SelfCheckReport& report) { runChecks(report, data, font); });
}

}  // namespace quorvel::cruise_missile
