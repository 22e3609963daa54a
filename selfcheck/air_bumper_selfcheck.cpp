/*
 * Runs the Air Bumper assertions on two games built for the suite and pins exact values of single
 * rules. The checks set fields by hand, call one rule or tick the game, and compare; many rely on
 * what the lines before them left behind, so steps cannot be moved freely. runChecks fixes the
 * order of the groups. The intro check needs game a as restartGame left it, so no group may touch
 * that game earlier.
 */
#include "selfcheck/air_bumper_selfcheck.h"

#include <memory>

#include "foundation/joypad.h"
#include "selfcheck/air_bumper_selfcheck_parts.h"

namespace quorvel::air_bumper {

namespace {

constexpr std::int32_t kOriginX = 0x4F00;
constexpr std::int32_t kOriginY = 0xAE80;
constexpr std::int32_t kPlayerOriginX = 0x5300;
constexpr std::int32_t kPlayerOriginY = 0xB600;
constexpr std::int32_t kEasySeconds = 40;
constexpr std::int32_t kEasyQuota = 14;
constexpr int kLongLevel = 2;
constexpr std::size_t kLongLevelPlacements = 143;
constexpr std::uint8_t kIntroRiseP0 = 223;
constexpr int kScriptedSlot = 2;
constexpr int kWalkerRoot = kRootWalker;
constexpr std::uint8_t kSecondPlayerMarker = 0xF8;
// The samples span one whole repeat of the map: 67 * 977 is 65459, just below 65536, and 19 * 211
// is 4009, just below 4096.
constexpr int kWrapRows = 68;
constexpr int kWrapColumns = 20;
constexpr std::int32_t kWrapRowStep = 977;
constexpr std::int32_t kWrapColumnStep = 211;

void setProbes(AirBumperGame& game, std::array<std::int32_t, kProbeCount> classes) { game.probeClasses = classes; }

// Checks 1 to 3: the gate finish's countdown, its particles and its sound.
void checkFinishCountdown(SelfCheckReport& report, AirBumperGame& g) {
    AirBumperEntity& player = g.playerSlot();
    player.behaviourState = kStateGateFinish;
    player.parameters.p3 = 1;  // keeps the terrain rule out
    // Frame counter 16 meets a countdown that steps from 16 to 15, where no effect may be queued.
    g.frameCounter = 16;
    g.resultCountdown = 16;
    g.updateEntity(kPlayerSlot);
    report.check(g.resultCountdown == 15 && g.effectRequest == -1,
                 "Finish sound cannot trigger from the global display phase alone (source/synthetic)");
    player.parameters.p3 = 1;
    // The frame counter is now off that phase and the countdown steps from 17 to 16, so the sparks
    // request can come from the countdown alone.
    g.frameCounter = 3;
    g.resultCountdown = 17;
    g.updateEntity(kPlayerSlot);
    report.check(g.resultCountdown == 16 && g.effectRequest == kEffectSparks,
                 "Finish countdown's sixteenth phase queues its original sound (source/synthetic)");
    player.parameters.p3 = 1;
    // The last step of the countdown publishes pendingResult as result; an unchanged randomState
    // shows that no particle was drawn from it.
    g.resultCountdown = 1;
    g.pendingResult = kResultGateSuccess;
    g.effectRequest = -1;
    const std::int32_t random = g.randomState;
    g.updateEntity(kPlayerSlot);
    report.check(g.result == kResultGateSuccess && g.randomState == random && g.effectRequest == -1,
                 "Final finish phase reads the completed result byte and skips random particles (original/source "
                 "regression)");
}

// Checks 4 to 9: a reused slot keeps the timing of its previous script.
void checkSlotReuse(SelfCheckReport& report, AirBumperGame& g) {
    const auto& roots = g.data->scriptRoots;
    AirBumperEntity& slot = g.entities[kScriptedSlot];
    // Freeing slot 2 makes it the first free one as long as slots 0 and 1 are in use. The values
    // below are distinct so that they can be recognised after the spawn.
    slot.active = 0;
    slot.scriptPosition = roots[kRootLoopA];
    slot.wait = 3;
    slot.duration = 7;
    slot.loopCount = 4;
    slot.loopTarget = roots[kRootFollowCamera];
    slot.scriptEnded = 0;
    slot.waitingForFrame = 1;
    report.check(spawnEntity(g, kKindBubble, 0x5300, 0x8500, -1) == kScriptedSlot,
                 "Allocation reuses the first free native slot");
    report.check(slot.scriptEnded == 1 && slot.waitingForFrame == 0 && slot.wait == 3 && slot.duration == 7 &&
                     slot.loopCount == 4 && slot.loopTarget == roots[kRootFollowCamera] &&
                     slot.scriptPosition == roots[kRootLoopA],
                 "Reused slot retains script timing and clears only done/wait state");
    // The spawn kept wait at 3, so the first three runs of the new script just count it down to 2,
    // 1 and 0, with the position still at its root.
    startEntityScript(g, kScriptedSlot, kWalkerRoot, false);
    for (const std::int32_t wait : {2, 1, 0}) {
        runEntityScript(g, kScriptedSlot);
        report.check(slot.scriptPosition == roots[kWalkerRoot] && slot.wait == wait,
                     "A new script first consumes the inherited delay");
    }
    g.start(1, 0);
    report.check(slot.wait == 0 && slot.duration == 0, "Restart clears the complete animation pool");
}

void checkPackageAndIntro(SelfCheckReport& report, AirBumperGame& a) {
    AirBumperEntity& player = a.playerSlot();
    report.check(a.cameraX == kOriginX && a.cameraY == kOriginY, "Original Air camera origin");
    report.check(player.x == kPlayerOriginX && player.y == kPlayerOriginY, "Original Air player origin");
    report.check(a.seconds == kEasySeconds && a.data->levels[0].quota == kEasyQuota, "Original easy timer and quota");
    const AirLevel& longLevel = a.data->levels[kLongLevel];
    report.check(longLevel.rows == kCourseRows, "Preserve 256-row maps without truncation");
    report.check(longLevel.placements.size() == kLongLevelPlacements, "Preserve 256-row maps without truncation");
    // The rise moves the player by 40, 39 and so on down to 1, which adds up to 820 or 0x334
    // units: 0xB600 - 0x334 = 0xB2CC.
    for (int update = 0; update < 40; ++update) tick(a, kButtonA);
    report.check(player.y == 0xB2CC, "Forty intro rise steps from -40 through -1");
    report.check(player.behaviourState == kStateCountdown, "Rise falls into first countdown update");
    report.check(player.parameters.p0 == kIntroRiseP0, "Rise falls into first countdown update");
    // The countdown stands at 223, so 222 more ticks leave it one short and the next tick enters
    // play.
    for (int update = 0; update < 222; ++update) tick(a, kButtonA);
    report.check(player.behaviourState == kStateCountdown && a.seconds == kEasySeconds,
                 "Intro does not consume stunt time");
    tick(a, kButtonA);
    // framesIntoSecond is already 1 because the tick that ends the countdown also runs the first
    // play update.
    report.check(player.behaviourState == kStatePlay && a.framesIntoSecond == 1,
                 "Countdown falls into gameplay on final tick");
    a.paused = 1;
    const std::int32_t counter = a.frameCounter;
    const std::int32_t x = player.x;
    const std::int32_t y = player.y;
    const std::int32_t seconds = a.seconds;
    const std::int32_t phase = a.framesIntoSecond;
    tick(a, kButtonB);
    const char* pauseText = "Air pause retains gameplay and timer while the display counter continues";
    report.check(a.frameCounter == ((counter + 1) & 0xFFFF), pauseText);
    report.check(player.x == x && player.y == y && a.seconds == seconds && a.framesIntoSecond == phase, pauseText);
}

void checkFlight(SelfCheckReport& report, AirSuiteGames& games) {
    AirBumperGame& a = games.a;
    AirBumperEntity& player = a.playerSlot();
    // The intro check ends with this game paused.
    a.paused = 0;
    a.start(0, 0);
    a.cameraX = 0x4F00;
    a.cameraY = 0x8000;
    player.x = 0x5310;
    player.y = 0x8580;
    // The player stands 0x410 right of the camera, 0x10 more than at the start (0x5300 - 0x4F00),
    // and that error of 16 moves the camera by 1.
    a.followCamera(true);
    report.check(a.cameraX == 0x4F01 && a.cameraY == 0x8000, "Camera uses signed subpixel X error and doubled Y lead");

    a.start(0, 0);
    a.tilt = 2;
    a.speedIndex = kMinSpeedIndex;
    a.lookUpSpeed();
    report.check(a.speed == -16, "Top upward speed curve endpoint");
    std::int32_t x = player.x;
    std::int32_t y = player.y;
    // Speed -16 at tilt 2 is expected to give 32 units right and 32 up, since a negative speed
    // climbs and y shrinks upward.
    a.applyTiltMotion();
    report.check(player.x == x + 32 && player.y == y - 32, "Tilt multiplies original fixed-point speed");
    report.check(player.frame == 2, "Right tilt frame and mirror flag");
    report.check((player.attributes & kAttributeFlipX) == 0, "Right tilt frame and mirror flag");
    // Both boost bytes end at 0 in one step, 1 by counting down and 0xFF, as signed -1, by
    // counting up. The boost tilt of -2 would move the player left, so a move of +32 proves that
    // tilt 2 was used.
    for (const auto& [boost, text] :
         {std::pair{std::uint8_t{1}, "Expired boost uses the ordinary tilt because DEC set the zero flag"},
          std::pair{std::uint8_t{0xFF}, "Signed boost expiration also sets zero after INC"}}) {
        player.parameters.p3 = boost;
        player.parameters.p4 = 0xFE;  // tilt -2
        x = player.x;
        a.applyTiltMotion();
        report.check(player.x == x + 32, text);
        report.check(player.parameters.p3 == 0, text);
    }

    AirBumperGame& g = games.g;
    restartGame(g, games.data, games.font, 1, 0);
    // With the other slots free, debris would have room to spawn, so an unchanged randomState
    // cannot be put down to a full pool.
    for (int slot = 1; slot < kEntitySlotCount; ++slot) g.entities[static_cast<std::size_t>(slot)].active = 0;
    AirBumperEntity& other = g.playerSlot();
    other.behaviourState = kStatePlay;
    other.parameters.p3 = 2;
    other.parameters.p5 = 0xC0;
    g.speedIndex = 1;
    g.speed = 0;
    g.frameCounter = 16;
    g.randomState = 0x1234;
    g.updateEntity(kPlayerSlot);
    report.check(g.speedIndex == 0 && g.randomState == 0x1234,
                 "Severity drag reaching zero returns before random debris allocation");

    // Tick 16 hits both phases: A takes speedIndex from 0 to -1 and the drag brings it back to 0.
    // Tick 20 hits the four-tick phase alone and leaves -1.
    a.frameCounter = 16;
    a.heldButtons = kButtonA;
    a.speedIndex = 0;
    a.speed = 0;
    a.readSteeringInput();
    report.check(a.speedIndex == 0, "A acceleration and neutral-axis drag both run on tick sixteen");
    a.frameCounter = 20;
    a.readSteeringInput();
    report.check(a.speedIndex == -1, "A accelerates every four ticks");
    // speed is still 0 from above, which blocks the turn. The next cases set it to -1 so that
    // steerBlock is the one thing left to hold the turn back.
    a.tilt = -1;
    a.heldButtons = kButtonRight;
    a.readSteeringInput();
    report.check(a.tilt == -1, "No turn when previous vertical rate is zero");
    a.tilt = 0;
    a.speed = -1;
    a.steerBlock = 4;
    a.readSteeringInput();
    report.check(a.tilt == 0, "Conveyor feedback suppresses turn input");
    a.steerBlock = 0;
    a.readSteeringInput();
    report.check(a.tilt == 1, "Turn resumes when terrain feedback clears");
}

// The first command index of the script table that shows frame 3.
std::int32_t firstCrashFrameCommand(const AirBumperData& data) {
    // Starting at 1 keeps a found index positive, so the caller's test for more than 0 also
    // catches the -1 of a failed search.
    for (std::size_t index = 1; index < data.script.size(); ++index) {
        if (data.script[index].type == kCommandFrame && data.script[index].a == 3)
            return static_cast<std::int32_t>(index);
    }
    return -1;
}

// The loop ends when the chunks are copied, so the caller clears cameraCrossedBoundary first;
// while that is set, the row transfer goes ahead of them.
void finishUntilInstalled(AirBumperGame& game) {
    while (game.transfer.chunksLeft > 0) finishPostUpdate(game);
}

void checkTransferAndScripts(SelfCheckReport& report, AirBumperGame& a) {
    AirBumperEntity& player = a.playerSlot();
    a.start(0, 0);
    setEntityFrame(a, kPlayerSlot, 1, kAttributeFlipX);
    // The arguments for frame 0 without flip do not replace the pending request: frame 1 with its
    // flip is what gets installed below.
    requestPlayerFrame(a, 0, 0);
    const char* holdText = "Frame request holds old display during thirteen-chunk transfer";
    report.check(player.frame == 0, holdText);
    report.check(a.transfer.chunksLeft == 13 && a.transfer.state == kTransferRunning, holdText);
    finishPostUpdate(a);
    report.check(a.transfer.chunksLeft == 13, "Background row transfer takes priority over sprite chunks");
    // With no row to transfer, the calls copy four chunks at a time: 13 falls to 1 after three
    // calls, and the fourth copies the last one and installs the frame.
    a.cameraCrossedBoundary = 0;
    for (int step = 0; step < 3; ++step) finishPostUpdate(a);
    report.check(a.transfer.chunksLeft == 1, "Three resource ticks copy twelve chunks");
    report.check(player.frame == 0, "Three resource ticks copy twelve chunks");
    finishPostUpdate(a);
    const char* installText = "Completion installs requested frame and flags atomically";
    report.check(a.transfer.state == kTransferCompleted, installText);
    report.check(player.frame == 1 && player.attributes == kAttributeFlipX, installText);
    // Speed and button would allow a turn here, so the completed transfer state is what holds tilt
    // at 0 until requestPlayerFrame returns it to idle.
    a.speed = -1;
    a.heldButtons = kButtonRight;
    a.readSteeringInput();
    report.check(a.tilt == 0, "Turn stays blocked during completed-transfer handshake");
    requestPlayerFrame(a, 1, kAttributeFlipX);
    report.check(a.transfer.state == kTransferIdle, "Post-update handler clears completion handshake");

    a.start(0, 0);
    const std::int32_t frameCommand = firstCrashFrameCommand(*a.data);
    report.check(frameCommand > 0, "Crash graph has original dynamic frame command");
    player.scriptPosition = frameCommand;
    player.scriptEnded = 0;
    player.duration = 17;
    runEntityScript(a, kPlayerSlot);
    const char* pauseText = "Animation command pauses at pending frame operand";
    report.check(player.waitingForFrame == 1, pauseText);
    report.check(player.scriptPosition == frameCommand, pauseText);
    requestPlayerFrame(a, 0, 0);
    // This frame's transfer takes two finishPostUpdate calls: after the first the script still
    // waits with wait 0, after the second it runs on and loads the duration of 17.
    a.cameraCrossedBoundary = 0;
    finishPostUpdate(a);
    runEntityScript(a, kPlayerSlot);
    const char* delayText = "Animation delay starts after transfer, not before";
    report.check(player.waitingForFrame == 1, delayText);
    report.check(player.wait == 0, delayText);
    finishPostUpdate(a);
    runEntityScript(a, kPlayerSlot);
    const char* releaseText = "Completed transfer releases animation to its delay command";
    report.check(player.waitingForFrame == 0, releaseText);
    report.check(player.wait == 17, releaseText);

    a.start(0, 0);
    const std::int32_t recoveryRoot = a.data->scriptRoots[kRootRecovery];
    startEntityScript(a, kPlayerSlot, kRootRecovery, true);
    // The script saves its position at a delay, so a run that stops at the frame command starts
    // over at the root next time and requests the sound again.
    runEntityScript(a, kPlayerSlot);
    requestPlayerFrame(a, 0, 0);
    const char* yieldText = "Dynamic frame yield preserves the script block preceding its sound command";
    report.check(player.scriptPosition == recoveryRoot && player.waitingForFrame == 1, yieldText);
    report.check(a.effectRequest == kEffectRecovery, yieldText);
    for (int repeat = 0; repeat < 2; ++repeat) {
        // Clearing the request first shows that the sound comes from this run. The row transfer
        // holds the chunks back until cameraCrossedBoundary is cleared below.
        a.effectRequest = -1;
        finishPostUpdate(a);
        runEntityScript(a, kPlayerSlot);
        const char* replayText =
            "Map-priority transfer waits replay the original block's sound request without starting its delay";
        report.check(player.scriptPosition == recoveryRoot && a.effectRequest == kEffectRecovery, replayText);
        report.check(player.wait == 0, replayText);
    }
    a.cameraCrossedBoundary = 0;
    finishUntilInstalled(a);
    a.effectRequest = -1;
    // This run replays the sound one last time, then reaches the delay of 8, which commits the
    // position. The next run counts to 7 without a sound.
    runEntityScript(a, kPlayerSlot);
    const char* commitText =
        "Completed transfer reaches the delay command and only then saves the following script position";
    report.check(player.waitingForFrame == 0 && player.scriptPosition != recoveryRoot, commitText);
    report.check(player.wait == 8 && a.effectRequest == kEffectRecovery, commitText);
    a.effectRequest = -1;
    runEntityScript(a, kPlayerSlot);
    const char* committedText = "Committed animation delay no longer replays preceding sound requests";
    report.check(a.effectRequest == -1, committedText);
    report.check(player.wait == 7, committedText);
}

void checkTerrainDamageAndThrust(SelfCheckReport& report, AirBumperGame& a) {
    AirBumperEntity& player = a.playerSlot();
    a.start(0, 0);
    // Rising at -8 with the wall on the first probe and tilt 0, the contact sets tilt to 1 and
    // blocks steering for 12, but keeps the speed.
    a.speedIndex = -8;
    setProbes(a, {kTileWall, 0, 0, 0, 0, 0});
    a.resolveTerrainContact();
    const char* turnText = "Rising left contact turns right before bouncing";
    report.check(a.tilt == 1 && a.steerBlock == 12, turnText);
    report.check(a.speedIndex == -8, turnText);
    // At tilt 2 there is no further turn to give, so the same contact reverses -8 to 9 and adds 16
    // damage.
    a.tilt = 2;
    a.resolveTerrainContact();
    report.check(a.speedIndex == 9 && player.parameters.p5 == 16,
                 "Maximum tilt impact adds damage and reverses upward motion");
    report.check(a.effectRequest == kEffectImpact, "Air impact queues original effect 10");
    // This case starts from the 9 and the 16 damage left above: falling onto the wall gives -4 and
    // 32.
    setProbes(a, {0, 0, 0, 0, 0, kTileWall});
    a.resolveTerrainContact();
    report.check(a.speedIndex == -4, "Falling center impact selects upward bounce");
    report.check(player.parameters.p5 == 32, "Falling center impact selects upward bounce");
    player.parameters.p3 = kBoostTicks;
    a.speedIndex = -10;
    setProbes(a, {kTileWall, 0, 0, 0, 0, 0});
    a.resolveTerrainContact();
    report.check(a.speedIndex == -10 && player.parameters.p3 == 0,
                 "First boost collision cancels boost without damage");
    report.check(player.parameters.p5 == 32, "First boost collision cancels boost without damage");
    // 0xF0 + 16 is 256, which wraps the byte to 0, and that carry is the failure signal. The
    // countdown takes its first step in the same call, hence one less than kAirResultCountdown.
    player.parameters.p5 = 0xF0;
    a.addDamage(16);
    const char* carryText = "Damage byte carry triggers original failure and immediate delay tick";
    report.check(a.pendingResult == kResultDamage && a.resultCountdown == kAirResultCountdown - 1, carryText);
    report.check(player.parameters.p5 == 0, carryText);

    a.start(0, 0);
    a.speed = 1;
    a.heldButtons = kButtonA;
    a.frameCounter = 3;
    a.readSteeringInput();
    report.check(a.speedIndex == 0, "Air thrust waits for the global four-update phase");
    a.frameCounter = 4;
    a.readSteeringInput();
    report.check(a.speedIndex == -1, "Air thrust uses the supplied global phase");
    a.start(0, 0);
    a.frameCounter = 0xFFFF;
    tick(a, 0);
    report.check(a.frameCounter == 0, "Original global frame counter wraps at sixteen bits");
}

// A fresh easy game with no placements, rising, its probes on the given classes.
void startAtGate(AirBumperGame& a, std::array<std::int32_t, kProbeCount> classes) {
    a.start(0, 0);
    a.placements.clear();
    a.speedIndex = -8;
    setProbes(a, classes);
}

void checkGatesAndContacts(SelfCheckReport& report, AirBumperGame& a) {
    AirBumperEntity& player = a.playerSlot();
    struct GateCase {
        std::uint8_t collected;
        std::int32_t pending;
    };
    // Quota 14 has a half of 7, so 0 and 7 fail, 8 is a success and 14 is perfect. The restart in
    // each round keeps pay at what this one gate adds.
    for (const GateCase& gate : {GateCase{0, kResultGateFailed}, GateCase{7, kResultGateFailed},
                                 GateCase{8, kResultGateSuccess}, GateCase{14, kResultGatePerfect}}) {
        startAtGate(a, {kTileBonus, 0, 0, 0, 0, 0});
        player.parameters.p1 = gate.collected;
        a.scoreGate();
        report.check(a.pay == 150, "Bonus gate gives 150 and enters finish motion");
        report.check(player.behaviourState == kStateGateFinish, "Bonus gate gives 150 and enters finish motion");
        report.check(a.pendingResult == gate.pending, "Half quota is insufficient; full quota gives perfect result");
    }
    startAtGate(a, {kTileGate, 0, 0, 0, 0, 0});
    a.scoreGate();
    report.check(a.pay == 50, "Ordinary gate gives 50");

    a.start(0, 0);
    a.placements.clear();
    // One tick completes the last second. That tick also takes the first countdown step, so
    // kAirResultCountdown - 1 more ticks reach the result.
    a.seconds = 1;
    a.framesIntoSecond = 59;
    player.behaviourState = kStatePlay;
    tick(a, 0);
    report.check(a.pendingResult == kResultTimeOut && a.resultCountdown == kAirResultCountdown - 1,
                 "Timeout starts result countdown on zero-second tick");
    for (int update = 0; update < kAirResultCountdown - 1; ++update) tick(a, 0);
    report.check(a.result == kResultTimeOut, "Timeout reaches terminal result after 128 ticks");

    a.start(0, 0);
    const int pickup = spawnEntity(a, kKindPickup, player.x, player.y, 0);
    a.placements[0].spawned = 1;
    a.reactToContact(pickup);
    // The second contact has to find the pickup already consumed, or pay would reach 20.
    a.reactToContact(pickup);
    const char* onceText = "Collected placement scores once and stays consumed";
    report.check(a.pay == 10 && player.parameters.p1 == 1, onceText);
    report.check(a.placements[0].spawned == 1, onceText);
    // Pay runs on through the next cases: 10 so far, 20 for the falling pickup and 75 for the
    // healing one make 30 and then 105.
    const int falling = spawnEntity(a, kKindFallingPickup, 0, 0, -1);
    a.reactToContact(falling);
    report.check(a.entities[static_cast<std::size_t>(falling)].active == 1,
                 "Falling pickup requires player crash state");
    player.parameters.p2 = kCrashFlagSet;
    a.reactToContact(falling);
    report.check(a.entities[static_cast<std::size_t>(falling)].active == 0 && a.pay == 30,
                 "Crash state can collect falling pickup");
    player.parameters.p2 = 0;
    const int healing = spawnEntity(a, kKindHealing, 0, 0, -1);
    player.parameters.p5 = 16;
    a.reactToContact(healing);
    report.check(a.pay == 105, "Healing pickup decodes BCD points and clamps damage");
    report.check(player.parameters.p5 == 0, "Healing pickup decodes BCD points and clamps damage");
    const int breakable = spawnEntity(a, kKindBreakable, 0, 0, -1);
    a.reactToContact(breakable);
    report.check(player.parameters.p5 == 48, "Breakable obstacle applies both impact and extra damage");
    report.check(a.entities[static_cast<std::size_t>(breakable)].collisionClass == kNoCollision,
                 "Breakable obstacle applies both impact and extra damage");

    a.start(0, 0);
    // Position 0, 0 lies outside the camera's view at the start, so building the sprite list drops
    // the entity. spawned has to go back to 0, or the placement could not spawn again.
    const int scenery = spawnEntity(a, kKindScenery, 0, 0, 0);
    a.placements[0].spawned = 1;
    buildSpriteList(a);
    report.check(a.entities[static_cast<std::size_t>(scenery)].active == 0 && a.placements[0].spawned == 0,
                 "Offscreen scenery frees its placement for later respawn");
}

void checkMapWrap(SelfCheckReport& report, const AirBumperGame& a) {
    for (int row = 0; row < kWrapRows; ++row) {
        const auto y = static_cast<std::uint32_t>(row * kWrapRowStep);
        for (int column = 0; column < kWrapColumns; ++column) {
            const auto x = static_cast<std::uint32_t>(column * kWrapColumnStep);
            report.check(a.tileClassAt(x, y) == a.tileClassAt(x + 4096, y), "Horizontal map wrap");
            report.check(a.backgroundTileAt(x, y) == a.backgroundTileAt(x, y + 65536), "Vertical coordinate wrap");
        }
    }
}

void runChecks(SelfCheckReport& report, AirSuiteGames& games) {
    restartGame(games.a, games.data, games.font, 0, 0);
    restartGame(games.g, games.data, games.font, 0, 0);
    checkFinishCountdown(report, games.g);
    // The finish checks left this game with a result, so the slot checks need a new start.
    games.g.start(1, 0);
    checkSlotReuse(report, games.g);
    checkCrashSweep(report, games);
    checkPackageAndIntro(report, games.a);
    checkFlight(report, games);
    checkTransferAndScripts(report, games.a);
    checkTerrainDamageAndThrust(report, games.a);
    checkGatesAndContacts(report, games.a);
    checkMapWrap(report, games.a);
    checkReplays(report, games);
    checkInputOnlyPlay(report, games);
    restartGame(games.g, games.data, games.font, 0, 1);
    report.check(games.g.hudStaged[0] == kSecondPlayerMarker, "air HUD identifies second campaign player");
}

}  // namespace

void restartGame(AirBumperGame& game, const AirBumperData& data, const roof_jump::RoofJumpData& font, int difficulty,
                 int player) {
    // Assigning in place keeps the object's address, so references to the game itself, as in
    // AirSuiteGames, stay valid.
    game = AirBumperGame(data, font);
    game.start(difficulty, player);
}

SelfCheckResult runAirBumperSelfCheck(const AirBumperData& data, const roof_jump::RoofJumpData& font) {
    return runSelfCheckSuite(kAirBumperSuiteTexts, [&](SelfCheckReport& report) {
        // Two games of the suite's own, built from the packages.
        const auto a = std::make_unique<AirBumperGame>(data, font);
        const auto g = std::make_unique<AirBumperGame>(data, font);
        // AirSuiteGames holds references, so both games have to outlive runChecks; their owners
        // live to the end of this lambda.
        AirSuiteGames games{data, font, *a, *g};
        runChecks(report, games);
    });
}

}  // namespace quorvel::air_bumper
