#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "foundation/joypad.h"
#include "foundation/result_flags.h"
#include "selfcheck/frontend_selfcheck.h"

// The check groups of the front-end suite, in the order the suite runs them:
// the screen flows (frontend_selfcheck_flows.cpp), the instruction texts, the
// campaign runs and the result screens (frontend_selfcheck_results.cpp), then
// the high scores and the return to the title
// (frontend_selfcheck_high_scores.cpp). The buttons, pictures and drivers
// they share are in frontend_selfcheck.cpp.
namespace quorvel::frontend_suite {

// The hidden title sequence, one direction per press.
inline constexpr std::array<std::int32_t, 4> kUnlockPresses{kButtonDown, kButtonRight, kButtonDown, kButtonLeft};

inline constexpr std::int32_t kSuccess = kResultValid | kResultSuccess;
inline constexpr std::int32_t kPerfect = kSuccess | kResultPerfect;

// The open-ended waits run until their condition holds. This guard, a whole
// frame-counter period, only turns a front end that would never get there
// into a failed check instead of a hang; a sound one needs a few hundred.
inline constexpr int kRunawayWaitLimit = 65536;

// Front ends hold two pictures each; they live on the heap.
std::unique_ptr<FrontEnd> freshFrontEnd(const UiData& ui);

// ---- Buttons --------------------------------------------------------------

void repeatUpdates(FrontEnd& frontEnd, std::int32_t buttons, int times);
void idle(FrontEnd& frontEnd, int times = 1);
// An empty update, then the buttons: every one of them is a fresh press.
void press(FrontEnd& frontEnd, std::int32_t buttons);
// Update u of a fade that the player tries to skip: the buttons on odd u,
// nothing on even u, so every odd update presses them afresh.
void mashOnOdd(FrontEnd& frontEnd, int u, std::int32_t buttons);
// Updates alternating empty and `buttons`, empty first.
void alternate(FrontEnd& frontEnd, std::int32_t buttons, int times);

// ---- Pictures -------------------------------------------------------------

// Pixel i = row * 160 + column has shade (i div 7) mod 4; the inverted frame
// has 3 - s instead.
FrameImage testFrame(bool inverted);
FrameImage rendered(const FrontEnd& frontEnd, bool drawSprites = true);
// Fade step `step` of a four-update fade; the last step holds at white.
std::uint8_t fadeStepPalette(int step);
FrameImage throughPalette(FrameImage image, std::uint8_t palette);
bool sameImage(const FrameImage& left, const FrameImage& right);
bool allWhite(const FrameImage& image);
bool rendersAs(const FrontEnd& frontEnd, const FrameImage& expected);
bool rendersAllWhite(const FrontEnd& frontEnd);
bool rowsAllWhite(const FrameImage& image, int firstRow, int lastRow);

// ---- Shared drivers -------------------------------------------------------

// An active campaign written field by field, as the host would find it: both
// players on the same day and difficulty, nothing pending, nothing settled.
// Not through Campaign::start, so a fault in the campaign rules cannot shape
// the set-ups these checks build on.
void writeCampaign(FrontEnd& frontEnd, std::int32_t livesOne, std::int32_t livesTwo, std::int32_t day = 0,
                   std::int32_t difficulty = 0, std::int32_t currentPlayer = 0);
// Player one with five lives, player two with none, day 0, difficulty 0.
void startOnePlayerCampaign(FrontEnd& frontEnd);
// From an instruction screen without entry wait: a fresh Start, then the
// exit fade and its wait, so the front end stands on the gameplay screen.
void playIntoGameplay(FrontEnd& frontEnd);
void waitWhileStuntExit(FrontEnd& frontEnd);

template <class Condition>
void idleWhile(FrontEnd& frontEnd, Condition condition) {
    for (int update = 0; update < kRunawayWaitLimit && condition(); ++update) frontEnd.update(0);
}

void waitOutEntryWait(FrontEnd& frontEnd);
// The password as the player types it: Up as often as the stored digit
// byte, then Right to the next position.
void typePassword(FrontEnd& frontEnd, const std::array<std::uint8_t, kPasswordLength>& digits);

// ---- The check groups -----------------------------------------------------

// The pause picture and gameplay fade, stunt entry and exit, the result
// hand-off, boot and title, the hidden sequence, password entry and the
// music test, the options page and the second player's turn.
void checkScreenFlows(SelfCheckReport& report, const UiData& ui);
// The instruction scripts, whole campaigns, title page timing, the text
// interpreter on hand-made scripts, the result screen's timing and count-up,
// the celebration and the map alternation before the next screen.
void checkTextsAndResults(SelfCheckReport& report, const UiData& ui);
// The high-score insertion with name entry, both players completing, and
// the return to the title.
void checkHighScores(SelfCheckReport& report, const UiData& ui);

}  // namespace quorvel::frontend_suite
