/*
 * Plays whole games of Air Bumper and asserts on their ticks and outcomes. The crash sweep runs
 * difficulty 1 from 64 frame counter values and hands its first deferred recovery to
 * checkDeferredRecovery, which experiments on copies. The replays drive fixed button patterns
 * through the difficulties on game a. The input-only runs let AirBumperPlanner choose, record the
 * buttons and play them again on a new game, which has to end the same.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/joypad.h"
#include "foundation/result_flags.h"
#include "selfcheck/air_bumper_planner.h"
#include "selfcheck/air_bumper_selfcheck_parts.h"

namespace quorvel::air_bumper {

namespace {

constexpr int kCrashPhases = 64;
constexpr int kCrashDifficulty = 1;
constexpr int kSweepTicks = 12000;
constexpr int kSweepHalfPeriod = 24;
constexpr int kReturnLimit = 511;  // ticks after a crash end by which play must have resumed
constexpr int kRequiredReturns = 64;
constexpr int kExpectedDeferredPhases = 12;
constexpr int kPauseTicks = 30;
constexpr int kHandoffTicks = 127;
constexpr int kReplayPatterns = 3;
constexpr int kReplayHalfPeriod = 120;
constexpr int kSteeringPattern = 2;
constexpr std::uint8_t kSteeringMinimumPickups = 8;
constexpr std::int32_t kInputOnlyLastTick = 9999;
constexpr int kDecisionTicks = 8;  // a beam decision is held this long above difficulty 0
constexpr int kLastShade = 3;

// A+Left for the first 24 ticks, then A+Right and A+Left in turn.
std::int32_t sweepButtons(int tick) { return 17 + (((tick + kSweepHalfPeriod) / kSweepHalfPeriod) & 1); }

// A held; nothing; A+Right and A+Left in turns of 120 ticks.
std::int32_t replayButtons(int pattern, int tick) {
    if (pattern == 0) return kButtonA;
    if (pattern == 1) return 0;
    return 17 + ((tick / kReplayHalfPeriod) & 1);
}

// On copies of the first game whose recovery had to wait for its crash script.
void checkDeferredRecovery(SelfCheckReport& report, AirSuiteGames& games, const AirBumperGame& deferred) {
    const auto& roots = games.data.scriptRoots;
    // This refers into the game that is left untouched, so the copies can be compared with it
    // after they have moved on.
    const AirBumperEntity& waiting = deferred.entities[kPlayerSlot];
    {
        const auto copy = std::make_unique<AirBumperGame>(deferred);
        copy->paused = 1;
        for (int update = 0; update < kPauseTicks; ++update) tick(*copy, 0);
        const AirBumperEntity& player = copy->playerSlot();
        report.check(copy->recoveryPending == 1 && player.scriptPosition == waiting.scriptPosition &&
                         player.wait == waiting.wait &&
                         copy->frameCounter == ((deferred.frameCounter + kPauseTicks) & 0xFFFF),
                     "Pause preserves pending recovery and its script while the global display counter continues");
        copy->paused = 0;
        // The loop stops on the tick that clears recoveryPending, so the checks below see the very
        // moment of handoff; 127 ticks bound the wait if it is not cleared.
        for (int update = 0; update < kHandoffTicks && copy->recoveryPending; ++update) tick(*copy, 0);
        report.check(
            copy->recoveryPending == 0 && player.scriptPosition == roots[kRootRecovery] && player.scriptEnded == 0,
            "The crash stop starts the deferred recovery exactly once");
        // The recovery script is in place but has not run yet: its first run requests another
        // sound, so the crash sound is still there until the next tick.
        report.check(copy->effectRequest == kEffectCrashOver,
                     "Deferred handoff retains the crash script's final sound");
        tick(*copy, 0);
        report.check(copy->recoveryPending == 0 && copy->effectRequest == kEffectRecovery,
                     "The next update executes the original recovery script");
    }
    {
        const auto copy = std::make_unique<AirBumperGame>(deferred);
        copy->start(kCrashDifficulty, 0);
        report.check(copy->recoveryPending == 0, "Restart clears pending crash recovery");
    }
    {
        const auto copy = std::make_unique<AirBumperGame>(deferred);
        // The player moves to the result countdown here, so the recovery it was waiting for has to
        // be dropped with the old state.
        copy->stepResultCountdown(kResultDamage);
        report.check(copy->recoveryPending == 0 && copy->playerSlot().behaviourState == kStateResultCountdown,
                     "A terminal result cancels pending crash recovery");
    }
    {
        const auto copy = std::make_unique<AirBumperGame>(deferred);
        // Slot 1 is made to look like a player whose script has stopped; updating it must leave
        // the request for the player's slot to consume.
        AirBumperEntity& other = copy->entities[1];
        other.behaviourState = kStateScripted;
        other.scriptEnded = 1;
        copy->updateEntity(1);
        report.check(copy->recoveryPending == 1 && copy->playerSlot().scriptPosition == waiting.scriptPosition,
                     "Other entities cannot consume the player's recovery request");
    }
}

}  // namespace

void checkCrashSweep(SelfCheckReport& report, AirSuiteGames& games) {
    AirBumperGame& g = games.g;
    const std::int32_t recoveryRoot = games.data.scriptRoots[kRootRecovery];
    int deferredPhases = 0;
    int returns = 0;
    bool deepChecked = false;
    for (int phase = 0; phase < kCrashPhases; ++phase) {
        restartGame(g, games.data, games.font, kCrashDifficulty, 0);
        // Set after the restart, this shifts the rules that run on frame counter phases against
        // the fixed button pattern, so the 64 runs differ in timing.
        g.frameCounter = phase;
        AirBumperEntity& player = g.playerSlot();
        bool phaseDeferred = false;
        int sinceCrashEnd = -1;  // ticks since the last crash end, -1 once play resumed
        for (int update = 0; update < kSweepTicks && !g.hasResult(); ++update) {
            // The state before the tick is needed because a crash end shows as a change from
            // kStateCrash to kStateScripted within one tick.
            const std::int32_t before = player.behaviourState;
            tick(g, sweepButtons(update));
            report.check(!(player.behaviourState == kStateScripted && player.scriptEnded == 1),
                         "Crash recovery must not strand the player in a stopped animation");
            const bool crashEnded = before == kStateCrash && player.behaviourState == kStateScripted;
            // A crash end without a pending request means that recovery has started on the same
            // tick. With a request pending, on that tick or later ones, the crash script still has
            // to be the one running.
            if (crashEnded && !g.recoveryPending) {
                report.check(player.scriptPosition == recoveryRoot && player.scriptEnded == 0,
                             "On-time recovery still starts at the original deadline");
            } else if (crashEnded || (sinceCrashEnd >= 0 && g.recoveryPending)) {
                report.check(player.scriptEnded == 0 && player.scriptPosition != recoveryRoot,
                             "Deferred recovery preserves the still-running crash script");
            }
            if (crashEnded && g.recoveryPending) {
                phaseDeferred = true;
                if (!deepChecked) {
                    deepChecked = true;
                    // The copies are made inside, so g plays on from here unchanged; deepChecked
                    // limits this to the first deferral of the sweep.
                    checkDeferredRecovery(report, games, g);
                }
            }
            // The count starts at 0 on the crash end and grows from the next tick on, so play has
            // to be back by the tick where it reaches 511. Another crash end starts it again.
            if (crashEnded) {
                sinceCrashEnd = 0;
            } else if (sinceCrashEnd >= 0) {
                sinceCrashEnd += 1;
                const bool resumed = player.behaviourState == kStatePlay;
                report.check(resumed || sinceCrashEnd < kReturnLimit,
                             "Crash recovery must return control within a bounded time");
                if (resumed) {
                    returns += 1;
                    sinceCrashEnd = -1;
                }
            }
            report.check(g.scriptFaults == 0, "Crash phase replay keeps animation graphs valid");
        }
        // A negative sinceCrashEnd means that no return to play is outstanding when the result
        // arrives.
        report.check(g.hasResult() && sinceCrashEnd < 0 && g.recoveryPending == 0,
                     "Every crash phase replay reaches a stunt result after recovery");
        report.line("crash recovery phase=%d ticks=%d result=%02x\n", phase, g.frameCounter, g.result);
        if (phaseDeferred) deferredPhases += 1;
    }
    // Returns add up over the whole sweep, and one run may crash and recover more than once, so
    // this is a total and not one return for each phase.
    report.check(returns >= kRequiredReturns, "Phase sweep exercises actual returns to player control");
    report.check(deferredPhases == kExpectedDeferredPhases,
                 "All twelve formerly stalled phases exercise deferred recovery");
    report.line("crash recovery: %d deferred phases, %d completed returns to play\n", deferredPhases, returns);
}

void checkReplays(SelfCheckReport& report, AirSuiteGames& games) {
    AirBumperGame& a = games.a;
    AirBumperEntity& player = a.playerSlot();
    for (int difficulty = 0; difficulty < kAirLevelCount; ++difficulty) {
        for (int pattern = 0; pattern < kReplayPatterns; ++pattern) {
            a.start(difficulty, 0);
            // The tick limit stops a game that does not finish; its result is then still 0 and
            // fails the check after the loop.
            for (int update = 0; update < kSweepTicks && !a.hasResult(); ++update) {
                tick(a, replayButtons(pattern, update));
                report.check(a.speedIndex >= kMinSpeedIndex && a.speedIndex <= kMaxSpeedIndex,
                             "Air replay movement domain");
                report.check(a.tilt >= kMinTilt && a.tilt <= kMaxTilt, "Air replay movement domain");
                report.check(a.scriptFaults == 0, "Air replay animation graph remains valid");
                for (const AirBumperEntity& slot : a.entities) {
                    if (slot.active != 1) continue;
                    report.check(slot.frame <= kAirLastFrame && slot.x < 0x10000, "Air replay entity bounds");
                    report.check(slot.y < 0x10000, "Air replay entity bounds");
                }
            }
            report.line("difficulty=%d pattern=%d ticks=%d flags=%02x money=%d collected=%d\n", difficulty, pattern,
                        a.frameCounter, a.result, a.pay, player.parameters.p1);
            report.check(a.result != 0, "Air replay reaches a terminal result");
            // Eight is the first count above half of the easy quota of 14, which is what the gate
            // asks for a success.
            if (difficulty == 0 && pattern == kSteeringPattern) {
                const char* text = "Easy steering replay reaches successful quota result";
                report.check(a.result == kResultGateSuccess, text);
                report.check(player.parameters.p1 >= kSteeringMinimumPickups, text);
            }
            // The picture is rendered once after the game has ended, and its shades have to lie
            // between 0 and 3.
            a.render(true, kFrameWidth, nullptr);
            for (const std::uint8_t shade : a.frame.pixels)
                report.check(shade <= kLastShade, "Air frame palette bounds");
        }
    }
}

void checkInputOnlyPlay(SelfCheckReport& report, AirSuiteGames& games) {
    AirBumperGame& g = games.g;
    std::vector<std::int32_t> recording;
    for (int difficulty = 0; difficulty < kAirLevelCount; ++difficulty) {
        restartGame(g, games.data, games.font, difficulty, 0);
        recording.clear();
        // On difficulty 0 the planner's answer depends on the frame counter, so it is asked again
        // for each tick; the beam's answer is held for 8 ticks.
        const int held = difficulty == 0 ? 1 : kDecisionTicks;
        while (!g.hasResult() && g.frameCounter <= kInputOnlyLastTick) {
            const std::int32_t buttons = AirBumperPlanner::searchBeam(g);
            // Stopping at the result keeps the recording equal to the ticks played, with no extra
            // button after the end.
            for (int update = 0; update < held && !g.hasResult(); ++update) {
                recording.push_back(buttons);
                tick(g, buttons);
            }
        }
        report.check((g.result & (kResultValid | kResultSuccess)) == (kResultValid | kResultSuccess),
                     "Air input-only controller reaches success on every difficulty");
        // A new game with the same data, difficulty and buttons has to give the same outcome. A
        // difference would mean that ticks depend on something else, or that the planner changed
        // the game it read.
        const auto replayed = std::make_unique<AirBumperGame>(games.data, games.font);
        replayed->start(difficulty, 0);
        for (const std::int32_t buttons : recording) tick(*replayed, buttons);
        const char* reproduceText = "Air recorded buttons reproduce completed outcome";
        report.check(replayed->result == g.result, reproduceText);
        report.check(replayed->pay == g.pay, reproduceText);
        report.check(replayed->playerSlot().parameters.p1 == g.playerSlot().parameters.p1, reproduceText);
        report.check(g.scriptFaults == 0 && replayed->scriptFaults == 0,
                     "Air successful replay uses valid animation graph");
        report.line("input-only success difficulty=%d ticks=%d flags=%02x money=%d collected=%d\n", difficulty,
                    g.frameCounter, g.result, g.pay, g.playerSlot().parameters.p1);
    }
}

}  // namespace quorvel::air_bumper
