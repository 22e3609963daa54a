/*
 * Checks the Roof Jump rules against fixed expected numbers, then plays whole stunts. The rule
 * checks mostly write a situation straight into a new game's entities and counters, run one rule
 * or a few updates and test the fields it should have changed. The replay sweep and the input-only
 * runs drive their games through tick instead, and the latter also settle their result in a
 * campaign. Games read the package they were built on in place, so one altered copy, the fixture,
 * serves the sprite-list checks and the loaded package stays as it was.
 */
#include "selfcheck/roof_jump_selfcheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/checked_access.h"
#include "foundation/roof_jump/roof_jump_game.h"
#include "frontend/campaign.h"
#include "selfcheck/roof_jump_planner.h"

namespace quorvel::roof_jump {

namespace {

constexpr int kCloudSlot = 1;
// Positions count sixteenths of a pixel, with y growing downwards: 5120 is column 320 and 4096 is
// row 256.
constexpr std::int32_t kObjectX = 5120;  // where the contact checks put their object
constexpr std::int32_t kObjectY = 4096;
constexpr std::int32_t kFixtureColour = 3;
constexpr int kFixtureFrame = 0;  // the definition the fixture makes a solid block
constexpr int kReplayTicks = 12000;
constexpr int kReplayRenderInterval = 60;
constexpr int kDecisionTicks = 8;  // an input-only run holds each decision this long
// Compared with frameCounter, which wraps at 65536, so a limit above that would let a stuck run go
// on for ever. The test comes between decisions, so a run may pass the limit by up to seven ticks.
constexpr std::int32_t kInputOnlyTickLimit = 10000;

// Ticks 0 to 11999 of the replay sweep: the jump from tick 451, a head-first
// dive every third 240-tick block, and from tick 1001 drifting left and right
// in 180-tick turns.
std::int32_t replayButtons(int tick) {
    // Tick 1500 shows how the parts combine: 1500 / 240 is block 6, a multiple of three, so Down
    // is held; 1500 / 180 is turn 8, which is even, so Left is held; and A has been down since
    // tick 451.
    std::int32_t buttons = 0;
    if (tick >= 451) buttons |= kButtonA;
    if (tick / 240 % 3 == 0) buttons |= kButtonDown;
    if (tick >= 1001) buttons |= tick / 180 % 2 == 0 ? kButtonLeft : kButtonRight;
    return buttons;
}

// What the host hands on: the flags once the result code is set, else nothing.
std::int32_t hostResult(const RoofJumpGame& game) { return game.hasResult() ? game.resultFlags : 0; }

// The returned game still reads the package through its data pointer, so the package has to
// outlive it.
RoofJumpGame freshGame(const RoofJumpData& data, int difficulty = 0, int player = 0) {
    RoofJumpGame game(data);
    game.start(difficulty, player);
    return game;
}

// Returns a reference into the game's own array, so a write changes the game at once and later
// updates show through the same reference.
RoofJumpEntity& playerOf(RoofJumpGame& game) { return game.entities[kPlayerSlot]; }

// Slot numbers here often come from spawnEntity, so they go through checkedAt, unlike the constant
// player slot.
RoofJumpEntity& slotOf(RoofJumpGame& game, int slot) { return checkedAt(game.entities, slot); }

// The fixture frame's definition made one solid block of 40 pieces, so a single entity
// fills the whole sprite list.
RoofJumpData makeFixture(const RoofJumpData& data) {
    // A full copy, because the definition is overwritten below and the other checks still need the
    // loaded one.
    RoofJumpData fixture = data;
    SpriteDefinition& definition = checkedAt(fixture.sprites, kFixtureFrame);
    // With origin, hit box and half sizes at zero, the entity's own position alone decides where
    // the block is drawn.
    definition.originX = 0;
    definition.originY = 0;
    definition.hitX = 0;
    definition.hitY = 0;
    definition.hitWidth = 0;
    definition.hitHeight = 0;
    definition.halfWidth = 0;
    definition.halfHeight = 0;
    // Keeps its default place and attributes and a chunk index of -1, which makes the piece show
    // its own pixels instead of a bank chunk. checkFixture tests these defaults, so a change to
    // them shows up there.
    SpritePiece solid;
    solid.pixels.fill(kFixtureColour);
    definition.pieces.assign(kMaxSpritePieces, solid);
    return fixture;
}

// Tests the fixture before it is used, since checkSpriteListRules draws its conclusions from a
// sprite that fills the list exactly. It has to run first: that function later cuts the same
// definition down to one piece.
void checkFixture(SelfCheckReport& report, const RoofJumpData& data, const RoofJumpData& fixture) {
    const SpriteDefinition& definition = checkedAt(fixture.sprites, kFixtureFrame);
    report.check(definition.originX == 0 && definition.originY == 0 && definition.hitX == 0 && definition.hitY == 0 &&
                     definition.hitWidth == 0 && definition.hitHeight == 0 && definition.halfWidth == 0 &&
                     definition.halfHeight == 0,
                 "Fixture sprite header is cleared");
    report.check(definition.pieces.size() == kMaxSpritePieces, "Fixture sprite holds a full list of pieces");
    report.check(std::ranges::all_of(definition.pieces,
                                     [](const SpritePiece& piece) {
                                         return piece.x == 0 && piece.y == 0 && piece.attributes == 0 &&
                                                piece.chunkIndex == -1;
                                     }),
                 "Fixture pieces sit at the origin with their own pixels");
    report.check(std::ranges::all_of(definition.pieces,
                                     [](const SpritePiece& piece) {
                                         return std::ranges::all_of(piece.pixels, [](std::uint8_t colour) {
                                             return colour == kFixtureColour;
                                         });
                                     }),
                 "Fixture pieces are solid colour 3");
    // Compares the addresses of the two piece buffers, not their contents, to show that the copy
    // has storage of its own.
    report.check(checkedAt(data.sprites, kFixtureFrame).pieces.data() != definition.pieces.data(),
                 "Fixture is a copy that leaves the loaded package untouched");
}

// Checks 6 to 11: the sprite-list build and the display publication.
void checkSpriteListRules(SelfCheckReport& report, RoofJumpData& fixture) {
    // Takes the fixture by non-const reference because the definition is shrunk halfway through,
    // and the game, which reads the fixture in place, must see the change. The steps build on one
    // another: each uses the list, the published display or the frame left by the step before.
    RoofJumpGame game(fixture);
    game.start(0, 0);
    // Empties the slots that start filled, so that just the two entities set up below compete for
    // room in the sprite list.
    game.entities.fill(RoofJumpEntity{});
    game.cameraY = 0;
    RoofJumpEntity& figure = playerOf(game);
    figure.active = 1;
    figure.frame = kFixtureFrame;
    figure.x = 4096;
    figure.y = 320;
    RoofJumpEntity& faraway = slotOf(game, 1);
    faraway.active = 1;
    faraway.frame = kFixtureFrame;
    // Marks the entity for removal once a visibility pass finds it off screen. At y 10000 it lies
    // 625 pixels below a camera at row 0, so its active flag shows whether the pass got as far as
    // handling it.
    faraway.attributes = kAttributeFreeOffScreen;
    faraway.x = 4096;
    faraway.y = 10000;
    // The figure's 40 pieces use up the list, so the pass stops before the far entity is handled
    // and leaves it active despite being off screen.
    buildSpriteList(game);
    report.check(game.preparedSprites.full == 1 && faraway.active == 1,
                 "Full sprite list stops later entity visibility/removal work");

    // One piece leaves room in the list, so the same pass now reaches the far entity and frees it.
    checkedAt(fixture.sprites, kFixtureFrame).pieces.resize(1);
    buildSpriteList(game);
    report.check(faraway.active == 0, "Available sprite capacity allows later offscreen removal");

    // Publishes the prepared list. Rendering draws from this published copy, which is what the
    // next three checks tell apart from the entities and from the list under preparation.
    snapshotDisplay(game);
    game.render(true);
    const FrameImage shown = game.frame;
    // Ten pixels to the right, enough to change the picture as soon as the new position is
    // published.
    figure.x += 160;
    game.render(true);
    report.check(game.frame.pixels == shown.pixels,
                 "Repaint consumes the stored sprite list rather than changed entity state");

    // Prepares a list with the moved figure but does not publish it, so the frame must still match
    // the one kept in shown.
    buildSpriteList(game);
    game.render(true);
    report.check(game.frame.pixels == shown.pixels, "Preparing the next sprite list does not change the visible frame");

    snapshotDisplay(game);
    game.render(true);
    report.check(game.frame.pixels != shown.pixels, "Next display publication exposes prepared sprite positions");

    // The counter is set once and does not advance here, so a toggle derived from it would not
    // flip. One pass must turn 0 into 1 or 1 into 0.
    game.frameCounter = 0;
    const std::uint8_t toggle = game.spriteFillToggle;
    buildSpriteList(game);
    report.check(game.spriteFillToggle == (toggle ^ 1),
                 "Slot direction toggles per visibility pass independently of the global frame value");
}

// Pins a few values of the loaded package, so a wrong or altered package is reported here by name
// and not just as odd results in the later checks, which rely on the same numbers.
void checkPackageValues(SelfCheckReport& report, const RoofJumpData& data) {
    // The height is in pixels. Landing checks multiply it by 16, which puts the bottom of this
    // level at 30208.
    report.check(checkedAt(data.levels, 0).height == 1888, "Easy map height");
    report.check(checkedAt(data.levels, 0).placements.size() == 36, "Easy placement count");
    report.check(checkedAt(data.levels, 3).placements.size() == 46, "Very hard placement count");
}

// Checks 16 and 17: catching a balloon or a rope drops whatever the figure's
// script was doing, including a wait for a frame transfer.
void checkCatches(SelfCheckReport& report, const RoofJumpData& data) {
    // Both catches run on one figure, each after its script has been left unfinished and waiting
    // for a transfer. They differ in what follows: a balloon leaves the script ended, while a rope
    // starts the swing script, so there scriptEnded must be 0 and the position must be the swing
    // root.
    RoofJumpGame game = freshGame(data);
    RoofJumpEntity& figure = playerOf(game);
    RoofJumpEntity& other = slotOf(game, 1);
    figure.parameters.posture = kPostureNeutral;
    // With all bits set beforehand, the check can see which ones the catch clears: 0xFF must
    // become 0x1F. After the rope, caught with Right held, the value is 0x3F, the same bits plus
    // 0x20.
    figure.attributes = 0xFF;
    figure.scriptEnded = 0;
    figure.waitingForFrame = 1;
    other.active = 1;
    other.collisionClass = kClassBalloon;
    game.reactToContact(kPlayerSlot, 1);
    report.check(figure.behaviourState == kStateHanging && figure.frame == kFrameHanging && figure.attributes == 0x1F &&
                     figure.scriptEnded == 1 && figure.waitingForFrame == 0,
                 "Balloon catch cancels animation and dynamic-frame wait through 3d15");

    // The balloon left the figure hanging with its wait cleared, so the fall and the stale wait
    // are set up again for the rope.
    figure.behaviourState = kStateFalling;
    figure.parameters.speedY = 0;
    figure.scriptEnded = 0;
    figure.waitingForFrame = 1;
    other.collisionClass = kClassRope;
    game.heldButtons = kButtonRight;
    game.reactToContact(kPlayerSlot, 1);
    report.check(figure.behaviourState == kStateSwinging && figure.frame == kFrameSwinging &&
                     figure.attributes == 0x3F && figure.scriptEnded == 0 &&
                     figure.scriptPosition == checkedAt(data.scriptRoots, static_cast<int>(kRootPlayerSwing)) &&
                     figure.waitingForFrame == 0,
                 "Rope catch clears stale transfer wait before starting its new animation");
}

// Checks 18 to 20 on a slot of its own, moved by the game's rules.
void checkMovement(SelfCheckReport& report, const RoofJumpData& data) {
    // This game is not started, as the rules tried here are applied to a single slot that the
    // check fills itself.
    RoofJumpGame host(data);
    RoofJumpEntity slot;
    // Copies the slot into the game, runs one rule on it and copies it back, so position and speed
    // carry over from call to call.
    const auto apply = [&](void (RoofJumpGame::*rule)(int)) {
        host.entities[1] = slot;
        (host.*rule)(1);
        slot = host.entities[1];
    };
    // Already at the left limit with a speed of -10: x must stay put, while y still falls from 0
    // to 24 in the same call.
    slot.x = kPlayerMinX;
    slot.y = 0;
    slot.parameters.speedY = 24;
    slot.parameters.speedX = -10;
    apply(&RoofJumpGame::moveEntityClamped);
    report.check(slot.x == kPlayerMinX && slot.y == 24, "Left clamp / fixed point fall");

    slot.x = kPlayerMaxX;
    slot.parameters.speedX = 10;
    apply(&RoofJumpGame::moveEntityClamped);
    report.check(slot.x == kPlayerMaxX, "Right clamp");

    // From -41, the first bounce speed off an awning, up to 24 is a gap of 65, so 65 steps suffice
    // even at one unit a step. The rule must then hold 24 and not run past it.
    slot.parameters.speedY = -41;
    slot.parameters.posture = kPostureNeutral;
    for (int step = 0; step < 65; ++step) apply(&RoofJumpGame::approachFallSpeed);
    report.check(slot.parameters.speedY == 24, "Bounce gravity converges");
}

// Checks 21 to 25 on the game of check 15.
void checkPauseAndAwning(SelfCheckReport& report, RoofJumpGame& game) {
    // Needs a game that nothing has ticked or paid yet: the awning check expects a pay of exactly
    // 10, the whole sum earned so far. Passing false to render gives the campaign picture, true
    // the development one with its overlays.
    RoofJumpEntity& figure = playerOf(game);
    game.render(false);
    const FrameImage before = game.frame;
    game.paused = 1;
    const std::int32_t frameCounter = game.frameCounter;
    const std::int32_t y = figure.y;
    const std::int32_t seconds = game.seconds;
    const std::int32_t framesIntoSecond = game.framesIntoSecond;
    // A is pressed to show that input has no effect during a pause. The expected counter is masked
    // to 16 bits because it wraps from 65535 to 0.
    tick(game, kButtonA);
    report.check(game.frameCounter == ((frameCounter + 1) & 0xFFFF) && figure.y == y && game.seconds == seconds &&
                     game.framesIntoSecond == framesIntoSecond,
                 "Pause freezes gameplay and timer while the global display counter continues");
    game.render(false);
    report.check(game.frame.pixels == before.pixels,
                 "Campaign renderer preserves the paused scene without the development overlay");
    game.render(true);
    report.check(game.frame.pixels != before.pixels, "Development mode retains its own pause help overlay");

    game.paused = 0;
    figure.parameters.speedY = 28;
    figure.parameters.posture = kPostureHeadFirst;
    // The last argument ties the awning to placement 0, where damage is recorded; -1 would tie it
    // to none. The placement's mark is then cleared so the awning counts as whole.
    const int awning = spawnEntity(game, kKindAwning, kObjectX, kObjectY, 0);
    checkedAt(game.placements, 0).collected = 0;
    game.reactToContact(kPlayerSlot, awning);
    report.check(checkedAt(game.placements, 0).collected == kAwningFinished && game.pay == 10,
                 "Head-first awning break");
    const std::int32_t objectsLeft = game.objectsLeft;
    // Touches the same awning again while its placement is marked finished. The object count must
    // stay as it was, or one awning could be counted twice towards a perfect result.
    game.reactToContact(kPlayerSlot, awning);
    report.check(game.objectsLeft == objectsLeft, "Broken awning cannot score twice");
}

// Checks 26 to 36: contacts with balconies, the target and awnings.
void checkContacts(SelfCheckReport& report, const RoofJumpData& data) {
    {
        // Each block starts a game of its own, because pay is tested as a total and placement
        // damage would carry over from one contact to the next.
        RoofJumpGame game = freshGame(data);
        const int balcony = spawnEntity(game, kKindBalcony, kObjectX, kObjectY, 0);
        playerOf(game).parameters.posture = kPostureNeutral;
        game.reactToContact(kPlayerSlot, balcony);
        report.check(
            playerOf(game).parameters.speedY == -4 && game.pay == 5 && checkedAt(game.placements, 0).collected == 1,
            "Neutral balcony break from 01:5ef3");
        report.check(game.effectRequest == 3, "Balcony break queues original effect 3");
    }
    {
        RoofJumpGame game = freshGame(data);
        const int target = spawnEntity(game, kKindTarget, kObjectX, kObjectY, -1);
        game.reactToContact(kPlayerSlot, target);
        // The contact pays and removes the target but leaves the result undecided. Landing makes
        // that choice later, from targetReached and the breaks still needed.
        report.check(game.targetReached == 1 && game.pendingResult == kCodeRunning && game.pay == 100 &&
                         slotOf(game, target).active == 0,
                     "Target flags landing without prematurely choosing result");
    }
    {
        RoofJumpGame game = freshGame(data);
        const int awning = spawnEntity(game, kKindAwning, kObjectX, kObjectY, 0);
        // Negative speed is upwards. A head-first figure breaks the awning in either direction,
        // whereas the next block shows a neutral one passing through it on the way up.
        playerOf(game).parameters.speedY = -10;
        playerOf(game).parameters.posture = kPostureHeadFirst;
        game.reactToContact(kPlayerSlot, awning);
        report.check(checkedAt(game.placements, 0).collected == kAwningFinished,
                     "Diving breaks awning even while rising (01:5c8b)");
    }
    {
        RoofJumpGame game = freshGame(data);
        RoofJumpEntity& figure = playerOf(game);
        const int awning = spawnEntity(game, kKindAwning, kObjectX, kObjectY, 0);
        figure.parameters.speedY = -10;
        figure.parameters.posture = kPostureNeutral;
        game.reactToContact(kPlayerSlot, awning);
        report.check(checkedAt(game.placements, 0).collected == 0, "Neutral upward contact does not damage awning");
        // Each bounce is four units weaker than the last. The speed is put back to 24 before every
        // contact because a bounce leaves the figure rising, and a rising neutral contact does
        // nothing.
        for (const std::int32_t bounce : {-41, -37, -33, -29}) {
            figure.parameters.speedY = 24;
            game.reactToContact(kPlayerSlot, awning);
            report.check(figure.parameters.speedY == bounce, "Original neutral bounce velocity sequence");
        }
        figure.parameters.speedY = 24;
        // The fifth hit breaks the awning instead of bouncing. The pay of 13 is the total for all
        // five contacts, since this game has earned nothing else.
        game.reactToContact(kPlayerSlot, awning);
        report.check(checkedAt(game.placements, 0).collected == kAwningFinished && game.pay == 13,
                     "Four bounces then fifth-hit break");
    }
    {
        RoofJumpGame game = freshGame(data);
        const int target = spawnEntity(game, kKindTarget, kObjectX, kObjectY, 0);
        // Set by hand to stand for a placement already in play. It must stay 1 after the catch;
        // scenery that merely leaves the screen gets it cleared, as checkVisibility shows, and can
        // then appear again.
        checkedAt(game.placements, 0).spawned = 1;
        game.reactToContact(kPlayerSlot, target);
        report.check(checkedAt(game.placements, 0).spawned == 1, "Collected target cannot respawn");
    }
}

// Checks 37 to 39: leaving the screen.
void checkVisibility(SelfCheckReport& report, const RoofJumpData& data) {
    {
        RoofJumpGame game = freshGame(data);
        game.cameraY = 0;
        // Y 16384 is row 1024, far below a camera at row 0, so the pass must free the slot and
        // clear the placement's spawned mark with it.
        const int awning = spawnEntity(game, kKindAwning, kObjectX, 16384, 0);
        checkedAt(game.placements, 0).spawned = 1;
        buildSpriteList(game);
        report.check(slotOf(game, awning).active == 0 && checkedAt(game.placements, 0).spawned == 0,
                     "Offscreen scenery recycles placement");
    }
    RoofJumpGame game = freshGame(data);
    RoofJumpEntity& figure = playerOf(game);
    game.cameraY = 0;
    figure.frame = kFrameFallNeutral;
    figure.x = 4608;
    // Row 152 is the last one that counts as visible for this frame with the camera at 0. Adding
    // 16 moves the figure one pixel and must flip offScreen, so the pair catches a boundary that
    // is off by one.
    figure.y = 2432;
    buildSpriteList(game);
    report.check(figure.offScreen == 0, "Original lower visibility boundary is inclusive");
    figure.y += 16;
    buildSpriteList(game);
    report.check(figure.offScreen == 1, "Original lower visibility boundary + one pixel");
}

// Checks 40 and 41 and the detached limbs, which show chunks of the landed
// figure's resource straight from the banks.
void checkLandingTransfer(SelfCheckReport& report, const RoofJumpData& data) {
    RoofJumpGame game = freshGame(data);
    RoofJumpEntity& figure = playerOf(game);
    // The old frame and attributes are saved before setEntityFrame overwrites them, as
    // requestPlayerFrame needs them. The chunk is a copy too, so it can be compared after the
    // transfer has begun.
    const std::int32_t oldFrame = figure.frame;
    const std::int32_t oldAttributes = figure.attributes;
    const SpriteChunk shownChunk = checkedAt(game.banks.banks, game.banks.active)[0];
    setEntityFrame(game, kPlayerSlot, kFrameLanded, 0);
    requestPlayerFrame(game, oldFrame, oldAttributes);
    game.cameraCrossedBoundary = 0;
    finishPostUpdate(game);
    // Four of the five chunks have arrived by now, yet the active bank must still hold its old
    // first chunk. Showing it earlier would mix parts of two figures.
    report.check(game.transfer.chunksLeft == 1 && checkedAt(game.banks.banks, game.banks.active)[0] == shownChunk,
                 "Landing resource remains invisible until all five chunks arrive");
    finishPostUpdate(game);
    report.check(
        figure.frame == kFrameLanded && checkedAt(data.sprites, static_cast<int>(kFrameLanded)).resource.size() == 5,
        "Landing publishes the complete body resource");

    const SpriteResource& landed = checkedAt(data.sprites, static_cast<int>(kFrameLanded)).resource;
    for (int limb = kFrameFirstLimb; limb <= kFrameLastLimb; ++limb) {
        const SpriteDefinition& definition = checkedAt(data.sprites, limb);
        // Limbs take their pixels from the landed body's five chunks, starting at chunk 2: the
        // first limb shows chunk 2, the next chunk 3. This is why they have no resource of their
        // own.
        const int chunk = 2 + limb - kFrameFirstLimb;
        report.check(
            definition.resource.empty() && definition.pieces.size() == 1 && definition.pieces[0].chunkIndex == chunk,
            "Detached limb references the shared landing chunk without its own upload");
        SpriteList list;
        resetSpriteList(list, 1);
        // Reads the banks that the transfer above has just filled, so this loop has to come after
        // the second finishPostUpdate.
        emitSpritePieces(list, definition, 40, 40, 0, &game.banks);
        const SpriteChunk& expected = checkedAt(landed, chunk);
        report.check(std::ranges::all_of(list.slots,
                                         [&](const SpriteSlot& slot) { return !slot.used || slot.pixels == expected; }),
                     "Limb receives original landing pixels rather than a descriptor-relative slice");
        // Needed next to the check above, which would also pass on a list with no used slot.
        report.check(std::ranges::any_of(list.slots, [](const SpriteSlot& slot) { return slot.used != 0; }),
                     "Detached limb emits a visible piece");
    }
}

// Landing after the target, from the row above the ground, then the body
// pieces' countdown.
void checkTargetLanding(SelfCheckReport& report, const RoofJumpData& data, std::int32_t objectsLeft,
                        std::int32_t flags) {
    // Sets up the moment before touchdown by hand, so the outcome depends on the given object
    // count alone. The flags are decided at landing, but the result code follows when the
    // countdown ends, and both moments are tested.
    RoofJumpGame game = freshGame(data);
    const std::int32_t bottom = 16 * game.level().height;
    RoofJumpEntity& figure = playerOf(game);
    game.placements.clear();
    game.cameraY = bottom - 2112;
    game.targetReached = 1;
    game.objectsLeft = objectsLeft;
    // A value of -1 means enough breaks; at 0 one is still lacking, as the ten-break check shows.
    game.breaksNeeded = -1;
    // With a bottom of 30208 the figure starts at 29713 and must be moved down to 29952, the row
    // 16 pixels above the bottom.
    figure.y = bottom - 495;
    game.landPlayer(kPlayerSlot);
    report.check(figure.y == bottom - 256 && figure.frame == kFrameLanded, "Landing snaps to next tile row");
    report.check(
        figure.behaviourState == kStateIdle && !game.hasResult() && game.resultCountdown == kRoofResultCountdown,
        "Target landing waits for body-piece animation");
    report.check(game.resultFlags == flags, "Perfect result requires every object");
    // The bound keeps a countdown that never ends from hanging the run; the check after it then
    // fails.
    for (int update = 0; update < 299 && !game.hasResult(); ++update) tick(game, 0);
    report.check(game.resultCode == kCodeTargetReached, "Body-piece completion drives delayed success");
}

// The first two calls differ by one remaining object, which decides whether the perfect flag joins
// the success. Later blocks cover the other endings and the timing of single updates.
void checkLandingAndResults(SelfCheckReport& report, const RoofJumpData& data) {
    checkTargetLanding(report, data, 1, kResultValid | kResultSuccess);
    checkTargetLanding(report, data, 0, kResultValid | kResultSuccess | kResultPerfect);
    {
        RoofJumpGame game = freshGame(data);
        game.targetReached = 1;
        // Zero still counts as one break short, so reaching the target is not enough and the
        // landing is marked as a failure.
        game.breaksNeeded = 0;
        playerOf(game).y = 16 * game.level().height - 512;
        game.landPlayer(kPlayerSlot);
        report.check(game.resultFlags == (kResultValid | kResultFewBreaks) && game.pendingResult == kCodeFewBreaks,
                     "Ten breaks are insufficient; threshold is eleven");
    }
    {
        RoofJumpGame game = freshGame(data);
        RoofJumpEntity& figure = playerOf(game);
        figure.parameters.posture = kPostureHeadFirst;
        figure.y = 16 * game.level().height - 512;
        game.landPlayer(kPlayerSlot);
        // The countdown still has its full value because the impact script has to finish first.
        // The neutral miss below has no such script and is already one lower after the same call.
        report.check(figure.behaviourState == kStateScripted && game.resultCountdown == kRoofResultCountdown,
                     "Head-first miss plays impact sequence before result delay");
        // Bounds the impact script and the countdown after it together.
        for (int update = 0; update < 999 && !game.hasResult(); ++update) tick(game, 0);
        report.check(game.resultCode == kCodeMissedTarget, "Head-first impact sequence reaches failure");
    }
    {
        // The landing row, as for the head-first miss: a figure left at its
        // starting height would not land at all.
        RoofJumpGame game = freshGame(data);
        RoofJumpEntity& figure = playerOf(game);
        figure.parameters.posture = kPostureNeutral;
        figure.y = 16 * game.level().height - 512;
        game.landPlayer(kPlayerSlot);
        report.check(figure.frame == kFrameLandedBadly && game.resultCountdown == kRoofResultCountdown - 1,
                     "Neutral miss starts countdown on same tick");
    }
    {
        RoofJumpGame game = freshGame(data);
        RoofJumpEntity& figure = playerOf(game);
        // Landing height and an expired clock would each end a normal fall. Neither may affect a
        // figure in its bounce state, which must come through the update unchanged.
        figure.behaviourState = kStateBounce;
        figure.y = 16 * game.level().height - 512;
        game.seconds = 0;
        game.updateEntity(kPlayerSlot);
        report.check(figure.behaviourState == kStateBounce,
                     "Bounce routine does not run main-fall landing or timeout checks");
    }
    {
        RoofJumpGame game = freshGame(data);
        RoofJumpEntity& figure = playerOf(game);
        figure.behaviourState = kStateFalling;
        figure.frame = kFrameFallNeutral;
        figure.y = 1000;
        // One frame short of the last second: this update takes framesIntoSecond to 60 and seconds
        // to 0. The change of y from 1000 to 969 proves that the time-up movement ran in the same
        // update and not in the next.
        game.seconds = 1;
        game.framesIntoSecond = 59;
        game.updateEntity(kPlayerSlot);
        report.check(game.seconds == 0 && figure.behaviourState == kStateTimeUp && figure.y == 969,
                     "Timeout falls through to its movement on same tick");
    }
    {
        RoofJumpGame game = freshGame(data);
        const int plane = spawnEntity(game, kKindPlane, kObjectX, kObjectY, -1);
        game.reactToContact(kPlayerSlot, plane);
        // After 63 updates the plane must still be stunned and the 64th must release it, so a stun
        // one update too short or too long fails. Its collision stays off afterwards, so it can't
        // be hit a second time.
        for (int update = 0; update < 63; ++update) game.updateEntity(plane);
        report.check(slotOf(game, plane).behaviourState == kStatePlaneStunned,
                     "Plane's definition provides 64-tick stun");
        game.updateEntity(plane);
        report.check(slotOf(game, plane).behaviourState == kStatePlaneFlying, "Plane resumes after original countdown");
        report.check(slotOf(game, plane).collisionClass == kNoCollision, "Plane remains non-colliding after stun");
    }
    {
        RoofJumpGame game = freshGame(data);
        RoofJumpEntity& figure = playerOf(game);
        figure.behaviourState = kStateFalling;
        figure.frame = kFrameFallNeutral;
        // Both presses arrive in one update. The figure must end upright, so Up takes effect and
        // Down must not override it.
        game.freshButtons = kButtonUp | kButtonDown;
        game.updateEntity(kPlayerSlot);
        report.check(figure.parameters.posture == kPostureUpright,
                     "Simultaneous posture presses respect animation busy check");
    }
}

void checkHudAndClouds(SelfCheckReport& report, const RoofJumpData& data) {
    {
        RoofJumpGame game = freshGame(data);
        // A reference, so each rebuildHudValues call below can be read through it. Values 1 to 4
        // are the score, 5 and 6 the timer and 7 to 12 the height bar.
        const auto& staged = game.hudStaged;
        game.cameraY = 0;
        game.pay = 123456;
        game.seconds = 42;
        game.rebuildHudValues();
        // A digit's tile is the digit plus 246. Of 123456 the low four digits 3, 4, 5 and 6 give
        // 249 to 252, and 42 seconds gives 250 and 248.
        report.check(staged[1] == 249 && staged[2] == 250 && staged[3] == 251 && staged[4] == 252,
                     "Original HUD shows low four score digits");
        report.check(staged[5] == 250 && staged[6] == 248, "Original HUD timer digit tiles");
        report.check(staged[7] == 120 && staged[12] == 120, "Height bar full at roof");
        // Half of the bar's six tiles are left here: tile 9 is full (120) and tile 10 empty (0).
        // At 6912, half as far down, four and a half are left, so tile 10 is full, tile 11 partly
        // filled and tile 12 empty.
        game.cameraY = 13824;
        game.rebuildHudValues();
        report.check(staged[9] == 120 && staged[10] == 0, "Height bar half at original midpoint ratio");
        game.cameraY = 6912;
        game.rebuildHudValues();
        report.check(staged[10] == 120 && staged[11] == 123 && staged[12] == 0,
                     "Height bar partial tile uses original fill table");
    }
    {
        RoofJumpGame game = freshGame(data);
        const auto line = game.hudLine;
        game.pay = 3456;
        // One call handles one staged value, so this loop is a whole round. It still copies the
        // values staged before the pay changed; the second round brings in 3456, whose first and
        // last digits land in columns 3 and 7.
        for (int step = 0; step < kHudStagedValues; ++step) game.stepHudDigit();
        report.check(game.hudLine == line, "HUD completes previous buffer before refreshing score");
        for (int step = 0; step < kHudStagedValues; ++step) game.stepHudDigit();
        report.check(game.hudLine[3] == 249 && game.hudLine[7] == 252,
                     "HUD copies score through original column mapping");
    }
    RoofJumpGame game = freshGame(data);
    RoofJumpEntity& clouds = slotOf(game, kCloudSlot);
    // Two clouds share this slot and take turns by the parity of the counter. The entity's
    // position is that of the cloud moved last, so the counter is set by hand before each update.
    game.frameCounter = 1;
    game.updateEntity(kCloudSlot);
    report.check(clouds.x == 6640 && clouds.y == 144, "Odd frame advances second cloud");
    game.frameCounter = 2;
    game.updateEntity(kCloudSlot);
    report.check(clouds.x == 6624 && clouds.y == -16, "Even frame advances first cloud");
    // The counter is still 2, so this moves the first cloud again. It steps 32 units from 3488 to
    // 3456 and is shown there, while its saved position already jumps back to 6656 for its next
    // turn.
    clouds.parameters.cloudX[0] = 3488;
    game.updateEntity(kCloudSlot);
    report.check(clouds.x == 3456 && clouds.parameters.cloudX[0] == 6656 && clouds.parameters.cloudStep[0] == 1,
                 "Cloud wraps its saved position after reaching original endpoint");
}

// Runs two games per level on identical input and compares their pictures, so state that depends
// on anything but the package and the buttons shows up as a difference. The other checks read the
// first game alone.
void replaySweep(SelfCheckReport& report, const RoofJumpData& data) {
    for (int difficulty = 0; difficulty < kRoofLevelCount; ++difficulty) {
        RoofJumpGame first = freshGame(data, difficulty);
        RoofJumpGame second = freshGame(data, difficulty);
        const std::int32_t cameraEnd = 16 * first.level().height;
        // Ticks after the result do nothing, so every run is equally long.
        for (int update = 0; update < kReplayTicks; ++update) {
            const std::int32_t buttons = replayButtons(update);
            tick(first, buttons);
            tick(second, buttons);
            report.check(first.cameraY >= 0 && first.cameraY < cameraEnd, "Camera stays inside level");
            // Rendering and comparing whole frames on every tick would be slow; this makes 200
            // comparisons per level.
            if (update % kReplayRenderInterval == 0) {
                first.render(true);
                second.render(true);
                report.check(first.frame.pixels == second.frame.pixels, "Replay determinism");
            }
        }
        report.check(first.scriptFaults == 0, "Animation graph terminates without invalid commands");
        report.check(first.jumpPhase != 0, "Original intro reaches jump");
        report.check(first.hasResult(), "Stunt has a terminal result");
        report.line("difficulty=%d ticks=%d result=%d money=%d animation_faults=%d\n", difficulty, first.frameCounter,
                    first.resultCode, first.pay, 0);
    }
}

// A decided but pending result is not yet a result the host may hand on.
void checkResultHandOff(SelfCheckReport& report, const RoofJumpData& data) {
    // Flags and code as a landing, a timeout or a knock-out leaves them while the countdown still
    // runs.
    struct Pending {
        std::int32_t flags;
        std::int32_t code;
    };
    // Bit 0x01 is set in all of these, so the flags alone already look like a decided result.
    constexpr std::array kPending{Pending{0x01, kCodeMissedTarget}, Pending{0x11, kCodeTimeUp},
                                  Pending{0x07, kCodeTargetReached}, Pending{0x21, kCodeKnockedOut},
                                  Pending{0x81, kCodeFewBreaks}};
    for (const Pending& pending : kPending) {
        RoofJumpGame game = freshGame(data);
        // Fills in the flags and the pending code but leaves resultCode alone. hostResult must
        // therefore give 0, or a campaign would settle while the ending is still playing.
        game.resultFlags = pending.flags;
        game.pendingResult = pending.code;
        report.check(!game.hasResult() && hostResult(game) == 0, "Pending Roof result cannot settle a campaign early");
    }
}

// Gives the second player no lives, so player one alone is in play, and begins on day 0 so that
// one success must lead to day 1.
Campaign soloCampaignAt(std::int32_t difficulty) {
    Campaign campaign;
    campaign.players[0] = CampaignPlayer{0, 0, difficulty, kStartingLives, 0};
    campaign.players[1] = CampaignPlayer{0, 0, difficulty, 0, 0};
    campaign.currentPlayer = 0;
    campaign.active = 1;
    campaign.resultPending = 0;
    return campaign;
}

// Plays every level with the planner, which sees the game as const and answers with buttons. The
// buttons are recorded per tick, not per decision, so the recording can be replayed without the
// planner and must reach the same outcome.
void inputOnlyRuns(SelfCheckReport& report, const RoofJumpData& data) {
    std::vector<std::int32_t> recording;
    for (int difficulty = 0; difficulty < kRoofLevelCount; ++difficulty) {
        RoofJumpGame played = freshGame(data, difficulty);
        recording.clear();
        while (!played.hasResult() && played.frameCounter < kInputOnlyTickLimit) {
            const std::int32_t buttons = RoofJumpPlanner::nextButtons(played);
            // Stops as soon as a result appears, even in the middle of a decision, so the
            // recording holds exactly the ticks that were played.
            for (int held = 0; held < kDecisionTicks && !played.hasResult(); ++held) {
                recording.push_back(buttons);
                tick(played, buttons);
            }
        }
        // Masks the flags before comparing, so a perfect result passes as well as a plain success.
        report.check(played.hasResult() &&
                         (played.resultFlags & (kResultValid | kResultSuccess)) == (kResultValid | kResultSuccess),
                     "Roof input-only controller reaches success on every difficulty");

        RoofJumpGame replayed = freshGame(data, difficulty);
        for (const std::int32_t buttons : recording) tick(replayed, buttons);
        report.check(replayed.resultFlags == played.resultFlags && replayed.pay == played.pay &&
                         replayed.breaksNeeded == played.breaksNeeded,
                     "Roof recorded buttons reproduce completed outcome");
        report.check(played.scriptFaults == 0 && replayed.scriptFaults == 0,
                     "Roof successful replay uses valid animation graph");

        // Hands the outcome to the real campaign rules, to show that the flags the stunt produces
        // are ones the campaign accepts as a success.
        Campaign campaign = soloCampaignAt(difficulty);
        const SettledResult settled =
            campaign.settleResult(static_cast<std::uint32_t>(replayed.resultFlags), replayed.pay, played.seconds, 0);
        report.check(
            settled.success == 1 && campaign.players[0].day == 1 && campaign.players[0].lives == kStartingLives,
            "Actual Roof success advances campaign without losing a life");
        report.line("input-only success difficulty=%d ticks=%d flags=%02x money=%d breaks_needed=%d\n", difficulty,
                    played.frameCounter, played.resultFlags, played.pay, played.breaksNeeded);
    }
}

void runChecks(SelfCheckReport& report, const RoofJumpData& data) {
    {
        // The fixture lives in this scope because no later check may see its altered sprite.
        RoofJumpData fixture = makeFixture(data);
        checkFixture(report, data, fixture);
        checkSpriteListRules(report, fixture);
    }
    checkPackageValues(report, data);
    // Nothing touches this game between the origin check and checkPauseAndAwning, which depends on
    // its pay still being zero.
    RoofJumpGame game = freshGame(data);
    report.check(playerOf(game).x == 4752 && playerOf(game).y == 336, "Original player origin");
    checkCatches(report, data);
    checkMovement(report, data);
    checkPauseAndAwning(report, game);
    checkContacts(report, data);
    checkVisibility(report, data);
    checkLandingTransfer(report, data);
    checkLandingAndResults(report, data);
    checkHudAndClouds(report, data);
    replaySweep(report, data);
    checkResultHandOff(report, data);
    inputOnlyRuns(report, data);
    // Player index 1 must appear as the digit 2, which is tile 248 by the same offset of 246 that
    // the score uses.
    const RoofJumpGame second = freshGame(data, 0, 1);
    report.check(second.hudStaged[0] == 248, "Roof HUD identifies second campaign player");
}

}  // namespace

SelfCheckResult runRoofJumpSelfCheck(const RoofJumpData& data) {
    return runSelfCheckSuite(kRoofJumpSuiteTexts, [&](SelfCheckReport& report) { runChecks(report, data); });
}

}  // namespace quorvel::roof_jump
