/*
 * Puts the front end through instruction texts, campaign runs, title page timing and result
 * screens, and counts updates to pin down when each change happens. checkTextsAndResults calls the
 * checks in a fixed order, and each asserts the number of checks recorded so far, so a new or
 * dropped report.check call moves the later counts. A check builds its own front end, brings it to
 * the wanted screen by playing or by setting fields, and then compares fields and pictures. Three
 * checks share one altered copy of the UI data, and what one writes there is still present for the
 * next.
 */
#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "selfcheck/frontend_selfcheck_parts.h"

namespace quorvel::frontend_suite {

namespace {

// The suite's own copy of the expected map alternation pattern.
constexpr std::array<std::uint8_t, 8> kExpectedAlternationBits{0xFF, 0xF7, 0xDB, 0xB6, 0xAA, 0x49, 0x24, 0x08};
// Zero-based day, compared with stuntToStart and also passed as a campaign day. Results for this
// stunt carry kResultNoTimeBonus.
constexpr std::int32_t kBombFactoryDay = 3;

// ---- The forty instruction screens -----------------------------------------

// Letters in the UI tile sets: A is tile 11.
constexpr std::uint8_t letterTile(char letter) { return static_cast<std::uint8_t>(11 + (letter - 'A')); }

// Runs each combination of player, day and difficulty on a fresh front end, so no script can
// affect the next. The 40 combinations record four checks each, which takes the count from 309 to
// 469.
void checkInstructionScripts(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 309);
    constexpr std::array<std::array<char, 2>, kPlayerCount> kNameStarts{{{'G', 'L'}, {'K', 'I'}}};
    for (int player = 0; player < kPlayerCount; ++player) {
        for (std::uint32_t day = 0; day < kDayCount; ++day) {
            for (std::uint32_t difficulty = 0; difficulty < kDifficultyCount; ++difficulty) {
                const auto owner = freshFrontEnd(ui);
                FrontEnd& frontEnd = *owner;
                writeCampaign(frontEnd, kStartingLives, kStartingLives, static_cast<std::int32_t>(day),
                              static_cast<std::int32_t>(difficulty), player);
                frontEnd.beginInstructions(false, false);
                // The bound of 2500 ends the loop for a script that never finishes, and the check
                // below then records the failure.
                for (int update = 0; update < 2500 && frontEnd.instructionTextDone == 0; ++update) frontEnd.update(0);

                report.check(frontEnd.instructionTextDone != 0, "Every original instruction script terminates");
                report.check(frontEnd.textScroll > 0 && frontEnd.textScroll % 8 == 0,
                             "Instructions finish on a whole text row after original scrolling");
                // The prompt fills the twenty cells before the cursor and begins with tile 26,
                // which is P by letterTile (11 + 15). The range tests come first because && stops
                // at the first failure, which keeps both indices inside the map.
                const std::int32_t cursor = frontEnd.textCursor;
                const bool promptLast = cursor >= 20 && cursor <= static_cast<std::int32_t>(kUiTileMapBytes) &&
                                        frontEnd.screenMap.cells[static_cast<std::size_t>(cursor - 20)] == 26 &&
                                        frontEnd.screenMap.cells[static_cast<std::size_t>(cursor - 1)] == 44;
                report.check(promptLast, "Original start prompt is appended after typing");
                const auto& name = kNameStarts[static_cast<std::size_t>(player)];
                report.check(frontEnd.screenMap.at(0, 17) == letterTile(name[0]) &&
                                 frontEnd.screenMap.at(1, 17) == letterTile(name[1]),
                             "Player-name macro resolves GLOMB or KIBB");

                // Not counted: the finished screen must draw in the four shades.
                for (const std::uint8_t pixel : rendered(frontEnd).pixels)
                    if (pixel > 3) throw std::runtime_error("Invalid instruction shade");
            }
        }
    }
}

// ---- A whole one-player campaign to the ending -----------------------------

void checkWholeCampaign(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 469);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    frontEnd.update(kButtonStart);
    repeatUpdates(frontEnd, kButtonStart, 66);
    // Both presses of A are needed in each pass: the first cuts the count-up short, the second
    // leaves the result screen. After the twentieth stunt that leads to the ending instead of more
    // instructions.
    for (int n = 1; n <= 20; ++n) {
        waitOutEntryWait(frontEnd);
        press(frontEnd, kButtonStart);
        runFrontEndIdleUpdates(frontEnd);
        const std::int32_t flags = frontEnd.stuntToStart == kBombFactoryDay ? kPerfect | kResultNoTimeBonus : kPerfect;
        frontEnd.submitStuntResult(flags, 10, 5, 0, 0);
        waitOutStuntExit(frontEnd);
        press(frontEnd, kButtonA);
        press(frontEnd, kButtonA);
        report.check(frontEnd.screenState == (n < 20 ? ScreenState::kInstructions : ScreenState::kEnding),
                     "All twenty successful stunts route through campaign screens");
    }
    // The countdown splits into 32 + 1 + 32 updates: 65 to 33 fades the result out, 33 to 32 is
    // the setup wait, and 32 to 0 fades the ending in.
    report.check(frontEnd.endingCountdown == 65, "Ending begins with result fade, setup wait and ending fade");
    const std::int32_t emitterY = frontEnd.emitters[0].y;
    frontEnd.update(kButtonA);
    report.check(frontEnd.endingCountdown == 64 && frontEnd.emitters[0].y != emitterY,
                 "Perfect celebration keeps moving during the outgoing result fade");
    repeatUpdates(frontEnd, kButtonA, 31);
    report.check(frontEnd.endingCountdown == 33, "Outgoing result fade lasts exactly 32 updates");
    report.check(rendersAllWhite(frontEnd), "Ending setup is entirely white");
    // The screen is white here, so only the emitter's field can tell whether the celebration still
    // moves.
    const std::int32_t stillY = frontEnd.emitters[0].y;
    frontEnd.update(kButtonA);
    report.check(frontEnd.endingCountdown == 32 && frontEnd.emitters[0].y == stillY && rendersAllWhite(frontEnd),
                 "Setup wait disables celebration before ending fade starts");
    repeatUpdates(frontEnd, kButtonA, 32);
    report.check(frontEnd.endingCountdown == 0 && !rendersAllWhite(frontEnd),
                 "Ending fade restores the completed player's screen");
    // A is pressed afresh on every second update, so a hold that could be skipped would end early.
    // The empty update below is the 480th.
    alternate(frontEnd, kButtonA, 479);
    report.check(frontEnd.screenState == ScreenState::kEnding,
                 "The unskippable 480-update ending hold starts after all entry waits");
    idle(frontEnd);
    report.check(frontEnd.screenState == ScreenState::kReturnToTitle && frontEnd.returnSong == 13,
                 "Unranked ending preserves its song during the return fade");
    // 32 updates of return fade and 113 more up to the title, the two parts that
    // checkHighScoreEntry steps through separately.
    idle(frontEnd, 145);
    report.check(frontEnd.screenState == ScreenState::kTitle && frontEnd.campaign.active == 0,
                 "Ending returns to title after surviving campaign");
}

// ---- Five failures ---------------------------------------------------------

void checkFiveFailures(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 498);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    frontEnd.update(kButtonStart);
    repeatUpdates(frontEnd, kButtonStart, 66);
    for (int failure = 0; failure < 5; ++failure) {
        waitOutEntryWait(frontEnd);
        press(frontEnd, kButtonStart);
        runFrontEndIdleUpdates(frontEnd);
        // Pay and bonus are nonzero, so savings of 0 at the end show that neither was banked.
        frontEnd.submitStuntResult(kResultValid, 99, 10, 0, 0);
        waitOutStuntExit(frontEnd);
        press(frontEnd, kButtonB);
    }
    // The last press of B has already used two updates of the 480-update game-over wait, so these
    // run two updates into the return to the title. At most 143 of its 145 updates remain, within
    // the bound of 144.
    idle(frontEnd, 480);
    for (int update = 0; update < 144 && frontEnd.screenState != ScreenState::kTitle; ++update) frontEnd.update(0);
    report.check(frontEnd.screenState == ScreenState::kTitle && frontEnd.campaign.players[0].savings == 0,
                 "Final lost life returns to title without banking failed pay");
}

// ---- Title page timing -----------------------------------------------------

void checkTitlePageTiming(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 499);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    idle(frontEnd, 480);
    report.check(frontEnd.titlePage == 0 && frontEnd.windowDirection == -1,
                 "Title starts closing after original 480-frame duration");
    // The offset falls by two per update, so 39 updates give -78 and the fortieth gives -80, where
    // page and direction change together.
    idle(frontEnd, 39);
    report.check(frontEnd.windowOffset == -78 && frontEnd.titlePage == 0, "Title closes two pixels per frame");
    idle(frontEnd);
    report.check(frontEnd.windowOffset == -80 && frontEnd.titlePage == 1 && frontEnd.windowDirection == 1,
                 "Page changes only at closed position");
    // updatesInState is 0 when the opening ends, so the forty opening updates are not taken from
    // the new page's hold.
    idle(frontEnd, 40);
    report.check(frontEnd.windowDirection == 0 && frontEnd.updatesInState == 0,
                 "New page opens over forty updates before its hold timer");
}

// ---- The interpreter on a hand-made script ---------------------------------

void checkHandMadeScript(SelfCheckReport& report, UiData& copy) {
    assert(report.count == 503);
    // Anchor at column 0, row 17; typing delay 5; glyph 11; a blank; scroll;
    // glyph 12; end.
    copy.instructionScreens[0].script = {129, 0, 17, 134, 5, 11, 0, 133, 12, 128};
    const auto owner = freshFrontEnd(copy);
    FrontEnd& frontEnd = *owner;
    startOnePlayerCampaign(frontEnd);
    frontEnd.beginInstructions(false, false);
    idle(frontEnd, 4);
    report.check(frontEnd.screenMap.at(0, 17) == 0, "Glyph remains absent for first four wait frames");
    // Row 17 begins at cell 17 * 32 = 544. Glyph and blank take one cell each, which puts the
    // cursor at 546; the blank costs no typing delay of its own.
    idle(frontEnd);
    report.check(frontEnd.screenMap.at(0, 17) == 11 && frontEnd.textCursor == 546,
                 "Fifth frame writes glyph and immediate following space");
    // The increments 1, 2, 3, 1 and 1 add up to 8, the height of one text row.
    constexpr std::array<std::int32_t, 10> kScrollAfterEachUpdate{0, 1, 1, 3, 3, 6, 6, 7, 7, 8};
    for (const std::int32_t scroll : kScrollAfterEachUpdate) {
        idle(frontEnd);
        report.check(frontEnd.textScroll == scroll, "Scroll follows 1/2/3/1/1 increments every two frames");
    }
    // The typing delay of 5 is still in force after the scroll, so glyph 12 needs five more
    // updates.
    idle(frontEnd, 5);
    report.check(frontEnd.screenMap.at(0, 18) == 12 && frontEnd.instructionTextDone != 0,
                 "Typing resumes on next anchored row");
}

// ---- An unsupported text operation -----------------------------------------

void checkUnsupportedOperation(SelfCheckReport& report, UiData& copy) {
    assert(report.count == 516);
    // 148 is an operation the interpreter must refuse. The script stays in the shared copy
    // afterwards, so a later check that uses the copy must not open this instruction screen.
    copy.instructionScreens[0].script = {148, 128};
    const auto owner = freshFrontEnd(copy);
    FrontEnd& frontEnd = *owner;
    startOnePlayerCampaign(frontEnd);
    // The one exception the suite expects; any other escapes to the report.
    bool failedClosed = false;
    try {
        frontEnd.beginInstructions(false, false);
    } catch (const std::runtime_error&) {
        failedClosed = true;
    }
    report.check(failedClosed, "Unrecognized text operations fail closed");
}

// ---- Result screen timing --------------------------------------------------

// A fresh one-player campaign played from its first instruction screen to
// the given result, on the stunt-exit screen.
std::unique_ptr<FrontEnd> frontEndAfterResult(const UiData& ui, std::int32_t flags, std::int32_t pay,
                                              std::int32_t timeBonus) {
    // Plays through the real instruction screen, so the first script in the given data must be a
    // valid one. frontEndWithDirectResult reads no script on its way to the result.
    auto owner = freshFrontEnd(ui);
    startOnePlayerCampaign(*owner);
    owner->beginInstructions(false, false);
    playIntoGameplay(*owner);
    owner->submitStuntResult(flags, pay, timeBonus, 0, 0);
    return owner;
}

// The same result handed over on a gameplay screen set directly.
std::unique_ptr<FrontEnd> frontEndWithDirectResult(const UiData& ui, std::int32_t flags, std::int32_t pay) {
    auto owner = freshFrontEnd(ui);
    startOnePlayerCampaign(*owner);
    owner->screenState = ScreenState::kGameplay;
    owner->submitStuntResult(flags, pay, 0, 0, 0);
    return owner;
}

void checkResultTiming(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 517);
    const auto owner = frontEndAfterResult(ui, kSuccess, 10, 0);
    FrontEnd& frontEnd = *owner;
    waitWhileStuntExit(frontEnd);
    report.check(rendersAllWhite(frontEnd), "Result fade starts with a white image");
    repeatUpdates(frontEnd, kButtonA, 32);
    report.check(frontEnd.resultPhase == 0 && frontEnd.resultFadeWait == 0 && frontEnd.payToCount == 10,
                 "Result fade consumes 32 updates without accepting skip or counting pay");
    // A has been down since the fade began and is not fresh here. The press below releases it
    // first, and that one skips the count.
    frontEnd.update(kButtonA);
    report.check(frontEnd.resultPhase == 0, "A held through the fade does not become a fresh skip press");
    press(frontEnd, kButtonA);
    // Skipping does not give back time already spent. With 35 updates gone, for example, a budget
    // of 600 has 565 left, and the added 60 make 625, which is 660 - 35.
    report.check(frontEnd.resultPhase == 6 && frontEnd.resultHoldBudget == 660 - frontEnd.updatesInState,
                 "Success hold adds sixty to the remaining budget, including fade and count-up time");
    idleWhile(frontEnd, [&] { return frontEnd.updatesInState != 659; });
    report.check(frontEnd.screenState == ScreenState::kResults,
                 "Short success remains visible through the original budget plus sixty updates");
    idle(frontEnd);
    report.check(frontEnd.screenState == ScreenState::kInstructions,
                 "Short success expires at 660 updates without input");
}

// ---- The perfect budget ----------------------------------------------------

void checkPerfectBudget(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 523);
    const auto owner = frontEndWithDirectResult(ui, kPerfect, 10);
    FrontEnd& frontEnd = *owner;
    waitWhileStuntExit(frontEnd);
    // The budget of 720 plus the added 60 makes 780 updates, the result fade included, so the
    // result must still be up after 779.
    idle(frontEnd, 779);
    report.check(frontEnd.screenState == ScreenState::kResults && frontEnd.resultPhase == 6,
                 "Perfect results use the 720-update budget installed by the celebration setup");
    idle(frontEnd);
    report.check(frontEnd.screenState == ScreenState::kInstructions,
                 "Short perfect result expires at 780 updates including its added sixty");
}

// ---- The celebration emitters ----------------------------------------------

void checkCelebrationEmitters(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 525);
    const auto owner = frontEndWithDirectResult(ui, kPerfect, 0);
    FrontEnd& frontEnd = *owner;
    waitWhileStuntExit(frontEnd);
    // Acceleration follows the global frame counter, so starting from 0 fixes the updates on which
    // it happens: the 8th, 16th and 24th.
    frontEnd.frameCounter = 0;
    report.check(frontEnd.celebrationPieceCount == 0 && frontEnd.emitters[3].wait == 48,
                 "Perfect result initializes four emitters spaced sixteen updates apart");
    idle(frontEnd);
    report.check(frontEnd.celebrationPieceCount == 10 && frontEnd.emitters[0].y == 138,
                 "First emitter draws ten pieces and moves its center upward by five");
    bool piecesOnCentre = true;
    // The emitter has already moved on to 138, but its pieces must still lie at 143, the height
    // before the move.
    for (int piece = 0; piece < 10; ++piece) {
        const CelebrationPiece& drawn = frontEnd.celebrationPieces[static_cast<std::size_t>(piece)];
        piecesOnCentre = piecesOnCentre && drawn.x == frontEnd.emitters[0].x && drawn.y == 143;
    }
    report.check(piecesOnCentre, "Zero-radius pieces use the center before movement, not after it");
    idle(frontEnd, 15);
    report.check(frontEnd.celebrationPieceCount == 10 && frontEnd.emitters[1].wait == 0,
                 "Second emitter consumes all sixteen wait updates");
    idle(frontEnd);
    report.check(frontEnd.celebrationPieceCount == 20, "Second emitter starts on update seventeen");
    // After 24 updates, eight each at velocity -5, -4 and -3 have raised the emitter by 40 + 32 +
    // 24 = 96, from 143 to 47. Velocity is kept as a byte, so 254 stands for -2.
    idle(frontEnd, 7);
    report.check(
        frontEnd.emitters[0].y == 47 && frontEnd.emitters[0].velocity == 254 && frontEnd.emitters[0].radius == 1,
        "Global eighth-update acceleration starts expansion at velocity minus two");
    // This makes 49 updates: the fourth emitter waits 48 and first draws on the 49th.
    idle(frontEnd, 25);
    report.check(frontEnd.celebrationPieceCount == 40, "All four emitters fit exactly forty pieces");

    // Long waits silence the other three emitters, so the piece count below speaks for emitter 0
    // alone.
    for (int emitter = 1; emitter < kCelebrationEmitterCount; ++emitter)
        frontEnd.emitters[static_cast<std::size_t>(emitter)].wait = 200;
    frontEnd.emitters[0].wait = 0;
    // At 192 the next update restarts the emitter at y 143 with velocity 251, which is -5 as a
    // signed byte. The changed rngState shows that a restart uses the random generator.
    frontEnd.emitters[0].y = 192;
    const std::int32_t rngBefore = frontEnd.rngState;
    idle(frontEnd);
    report.check(frontEnd.celebrationPieceCount == 0 && frontEnd.emitters[0].y == 143 &&
                     frontEnd.emitters[0].velocity == 251 && frontEnd.rngState != rngBefore,
                 "Emitter reaching the lower boundary respawns without drawing that update");
}

// ---- Celebration arithmetic and sprites ------------------------------------

struct CelebrationCase {
    // The first two values are the position, (40, 50) in the cases below. The fourth is the radius
    // as a byte, so 250 means -6.
    CelebrationEmitter emitter;
    // Value before the update, which takes 65535 round to 0 and 127 to 128, half a turn on a
    // circle of 256 steps.
    std::int32_t frameCounter;
    // Expected place of the first piece. 49 and 56 lie +9 and +6 from (40, 50); 31 and 44 are the
    // same offsets negated.
    std::int32_t pieceX;
    std::int32_t pieceY;
    const char* text;
};

void checkCelebrationArithmetic(SelfCheckReport& report, UiData& copy) {
    assert(report.count == 533);
    // Each entry is the low byte of i * i / 4, rounded down. Such a table multiplies by
    // subtraction, as a * b is entry(a + b) - entry(a - b): for 6 and 5, 121 / 4 = 30 minus 1 / 4
    // = 0 gives 30.
    for (std::size_t i = 0; i < copy.quarterSquares.size(); ++i)
        copy.quarterSquares[i] = static_cast<std::uint8_t>((i * i / 4) % 256);
    copy.sineTable.fill(5);
    copy.sineTable[64] = 7;
    // The shared copy still holds the refused script from checkUnsupportedOperation, so
    // frontEndAfterResult would throw here. The direct route does not open that instruction
    // screen.
    const auto owner = frontEndWithDirectResult(copy, kPerfect, 0);
    FrontEnd& frontEnd = *owner;
    waitWhileStuntExit(frontEnd);
    for (int emitter = 1; emitter < kCelebrationEmitterCount; ++emitter)
        frontEnd.emitters[static_cast<std::size_t>(emitter)].wait = 200;

    const CelebrationCase kCases[] = {
        {{40, 50, 0, 6, 0}, 65535, 49, 56, "Celebration keeps table rounding at an odd factor difference"},
        {{40, 50, 0, 250, 0}, 65535, 31, 44, "Negative radius reverses both signed offsets"},
        {{40, 50, 0, 6, 0}, 127, 31, 44, "Opposite angle reverses both offsets without floating point"},
    };
    for (const CelebrationCase& c : kCases) {
        frontEnd.emitters[0] = c.emitter;
        frontEnd.frameCounter = c.frameCounter;
        idle(frontEnd);
        const CelebrationPiece& piece = frontEnd.celebrationPieces[0];
        report.check(piece.x == c.pieceX && piece.y == c.pieceY, c.text);
    }

    // A blank perfect screen with one solid sprite tile.
    constexpr std::size_t kPerfectTiles = 2;
    constexpr std::uint8_t kSolidTile = 200;
    // The tiles change after the front end was built, and the pictures below must show the change.
    // The front end therefore reads this copy while rendering, and the copy must outlive it.
    UiTileSet& perfectTiles = copy.resultTiles[kPerfectTiles];
    copy.resultMaps[18] = UiTileMap{};
    perfectTiles.shades.assign(kUiTileSetBytes, 0);
    copy.resultMaps[0] = UiTileMap{};
    std::fill_n(perfectTiles.shades.begin() + kSolidTile * kUiTileBytes, kUiTileBytes, std::uint8_t{3});
    // The result fade has run for only three updates. Left pending, it would lighten the shades
    // that are compared exactly below.
    frontEnd.resultFadeWait = 0;

    frontEnd.celebrationPieceCount = 1;
    // Piece coordinates are offset by 8 and 16, so (8, 16) puts the tile's corner at pixel (0, 0).
    // The tile covers rows 0 to 7 and leaves row 8 blank.
    frontEnd.celebrationPieces[0] = {8, 16, kSolidTile};
    FrameImage picture = rendered(frontEnd);
    report.check(picture.at(0, 0) == 3 && picture.at(7, 7) == 3 && picture.at(0, 8) == 0,
                 "Result celebration draws 8x8 sprites rather than the stunt's 8x16 pieces");
    // This is the top left pixel of tile 0, which fills the blank map. Shade 1 there must win over
    // the sprite's 3.
    perfectTiles.shades[0] = 1;
    picture = rendered(frontEnd);
    report.check(picture.at(0, 0) == 1, "Celebration sprites stay behind nonzero background colors");
    perfectTiles.shades[0] = 0;
    // An x of 0 puts the first ten pieces at pixels -8 to -1, out of sight, yet they use up the
    // row's ten sprites. The eleventh would show at pixel 0 and has to be dropped.
    frontEnd.celebrationPieceCount = 11;
    for (int piece = 0; piece < 10; ++piece)
        frontEnd.celebrationPieces[static_cast<std::size_t>(piece)] = {0, 16, kSolidTile};
    frontEnd.celebrationPieces[10] = {8, 16, kSolidTile};
    picture = rendered(frontEnd);
    report.check(picture.at(0, 0) == 0, "Ten offscreen-X sprites on a row still hide the eleventh sprite");
}

// ---- A long count-up -------------------------------------------------------

void checkLongCountUp(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 539);
    const auto owner = frontEndAfterResult(ui, kSuccess | kResultNoTimeBonus, 700, 0);
    FrontEnd& frontEnd = *owner;
    waitOutStuntExit(frontEnd);
    for (int update = 0; update < 1000 && frontEnd.resultPhase != 6; ++update) frontEnd.update(0);
    // The spent budget stops at 1 instead of reaching 0, so the added 60 make 61: sixty updates
    // keep the result up and the next one ends it.
    report.check(frontEnd.resultPhase == 6 && frontEnd.updatesInState > 600 && frontEnd.resultHoldBudget == 61,
                 "Expired background counter retains one, then adds sixty after long counting");
    idle(frontEnd, 60);
    report.check(frontEnd.screenState == ScreenState::kResults, "Minimum result hold does not expire one update early");
    idle(frontEnd);
    report.check(frontEnd.screenState == ScreenState::kInstructions, "Long count-up continues after its minimum hold");
}

// ---- Failure timing --------------------------------------------------------

void checkFailureTiming(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 542);
    const auto owner = frontEndAfterResult(ui, kResultValid, 0, 0);
    FrontEnd& frontEnd = *owner;
    waitWhileStuntExit(frontEnd);
    // 32 fade updates and 480 of waiting make 512, so the screen must survive 511.
    idle(frontEnd, 511);
    report.check(frontEnd.screenState == ScreenState::kResults,
                 "Failure waits all 480 updates after its 32-update fade");
    idle(frontEnd);
    report.check(frontEnd.screenState == ScreenState::kInstructions, "Failure exits after fade plus fixed timeout");
}

// ---- The next instruction screen after a result ----------------------------

bool alternationShowsOldMap(int bit) {
    // bit / 8 picks the byte and bit % 8 the bit, lowest first. Step 11 reads bit 3 of byte 1,
    // 0xF7, which is clear, so it is the first step to show the new map.
    return ((kExpectedAlternationBits[static_cast<std::size_t>(bit / 8)] >> (bit % 8)) & 1) != 0;
}

void checkMapAlternation(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 544);
    const auto owner = frontEndWithDirectResult(ui, kPerfect, 10);
    FrontEnd& frontEnd = *owner;
    waitOutStuntExit(frontEnd);
    // The first A completes the count, and the idle update releases the button so that the second
    // A is fresh. r0 is taken between them without sprites, since the transition keeps only the
    // background.
    frontEnd.update(kButtonA);
    idle(frontEnd);
    const FrameImage r0 = rendered(frontEnd, false);
    frontEnd.update(kButtonA);
    report.check(frontEnd.screenState == ScreenState::kInstructions && frontEnd.instructionEntryWait == 65 &&
                     frontEnd.instructionAfterResult != 0,
                 "Later instructions wait once and alternate maps for sixty-four updates");
    report.check(sameImage(frontEnd.snapshotImage, r0) && rendersAs(frontEnd, r0),
                 "Map transition removes result objects and preserves its background");

    // Clearing the wait for one render shows the new instruction screen alone. It goes back to 65
    // before the next update, or the alternation under test would be skipped.
    frontEnd.instructionEntryWait = 0;
    const FrameImage r1 = rendered(frontEnd);
    frontEnd.instructionEntryWait = 65;
    frontEnd.update(kButtonStart);
    report.check(rendersAs(frontEnd, r0) && frontEnd.scriptPosition == 0,
                 "Setup wait preserves old map before alternation begins");
    // The loop stops at 62 because the update for bit 63, which is clear, also ends the wait and
    // lets the script run. Setup, loop and last update make 1 + 63 + 1 = 65.
    for (int j = 0; j <= 62; ++j) {
        frontEnd.update(kButtonStart);
        report.check(rendersAs(frontEnd, alternationShowsOldMap(j) ? r0 : r1) && frontEnd.scriptPosition == 0,
                     "Original least-significant-bit pattern selects complete maps before text runs");
    }
    frontEnd.update(kButtonStart);
    report.check(frontEnd.instructionEntryWait == 0 && rendersAs(frontEnd, r1) && frontEnd.scriptPosition > 0,
                 "Final map bit leaves the new instruction screen ready for typing");
    frontEnd.update(kButtonStart);
    report.check(frontEnd.instructionExitFade == 0,
                 "Held Start cannot bypass map alternation and skip the next instruction screen");
}

// ---- Count-up details ------------------------------------------------------

void checkCountUpDetails(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 612);
    // Pay 3 and bonus 2, doubled for a perfect stunt, come to (3 + 2) * 2 = 10. The checks meet
    // the displayed savings at 0, 2, 6, 8 and 10.
    const auto owner = frontEndAfterResult(ui, kPerfect, 3, 2);
    FrontEnd& frontEnd = *owner;
    waitOutStuntExit(frontEnd);
    idle(frontEnd, 14);
    report.check(frontEnd.resultLineSavings == 0, "Result has fifteen-frame introductory wait");
    idle(frontEnd);
    report.check(frontEnd.resultLineSavings == 1 && frontEnd.displayedSavings == 0,
                 "Savings appear before transferring pay");
    idle(frontEnd, 20);
    report.check(frontEnd.resultLinePay == 1 && frontEnd.payToCount == 2 && frontEnd.displayedSavings == 2,
                 "First perfect pay tick credits two and consumes one");
    idle(frontEnd, 2);
    report.check(frontEnd.payToCount == 0 && frontEnd.displayedSavings == 6, "Remaining perfect pay counts correctly");
    // Fifteen updates of waiting, then the sixteenth counts the first unit of the bonus.
    idle(frontEnd, 16);
    report.check(frontEnd.resultLineBonus == 1 && frontEnd.bonusToCount == 1 && frontEnd.displayedSavings == 8,
                 "Time bonus follows fifteen-frame wait and doubles perfect award");
    idle(frontEnd, 2);
    report.check(frontEnd.resultPhase == 6 && frontEnd.displayedSavings == 10,
                 "Visible count converges to committed campaign savings");
}

// ---- Skipping a Bomb Factory result ----------------------------------------

void checkBombResultSkip(SelfCheckReport& report, const UiData& ui) {
    assert(report.count == 618);
    const auto owner = freshFrontEnd(ui);
    FrontEnd& frontEnd = *owner;
    writeCampaign(frontEnd, kStartingLives, 0, kBombFactoryDay);
    frontEnd.beginInstructions(false, false);
    playIntoGameplay(frontEnd);
    // A bonus of 90 is passed although the flag rules it out, so the display must reach 100 * 2 =
    // 200; with the bonus it would be 380.
    frontEnd.submitStuntResult(kPerfect | kResultNoTimeBonus, 100, 90, 0, 0);
    waitOutStuntExit(frontEnd);
    frontEnd.update(kButtonA);
    report.check(frontEnd.screenState == ScreenState::kResults && frontEnd.resultPhase == 6 &&
                     frontEnd.displayedSavings == 200 && frontEnd.resultLineBonus == 0,
                 "Action skips counts without leaving result, Bomb has no time bonus");
    press(frontEnd, kButtonA);
    report.check(frontEnd.screenState == ScreenState::kInstructions && frontEnd.stuntToStart == 4,
                 "Second action continues after accelerated result");
}

}  // namespace

void checkTextsAndResults(SelfCheckReport& report, const UiData& ui) {
    // The asserted counts fix this order, from 309 on entry to 620, where checkHighScores takes
    // over.
    checkInstructionScripts(report, ui);
    checkWholeCampaign(report, ui);
    checkFiveFailures(report, ui);
    checkTitlePageTiming(report, ui);

    // The hand-made scripts and tables go into a copy; the loaded package
    // stays as it is.
    UiData copy = ui;
    // Both of these write the same script slot of the copy, and checkCelebrationArithmetic later
    // changes its tables and tiles.
    checkHandMadeScript(report, copy);
    checkUnsupportedOperation(report, copy);
    checkResultTiming(report, ui);
    checkPerfectBudget(report, ui);
    checkCelebrationEmitters(report, ui);
    checkCelebrationArithmetic(report, copy);
    checkLongCountUp(report, ui);
    checkFailureTiming(report, ui);
    checkMapAlternation(report, ui);
    checkCountUpDetails(report, ui);
    checkBombResultSkip(report, ui);
}

}  // namespace quorvel::frontend_suite
