/*
 * Provides the helpers with which the front-end checks press buttons, make and compare pictures
 * and set up campaigns, and the entry point that runs the check groups. A helper works by calling
 * update a fixed or bounded number of times, so the checks can count updates exactly. A button
 * counts as newly pressed when the update before did not hold it, which is why press puts an empty
 * update first. runAllChecks hands one report through the groups in a fixed order, since they rely
 * on its running count.
 */
#include "selfcheck/frontend_selfcheck.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <memory>

#include "selfcheck/frontend_selfcheck_parts.h"

namespace quorvel::frontend_suite {

namespace {

// The fade pictures are built from this table, not from the package: the
// checks pin the package's palettes to these values.
constexpr std::array<std::uint8_t, 8> kFadeStepPalettes{0xE4, 0xE4, 0xE4, 0xA4, 0x90, 0x50, 0x50, 0x00};
constexpr int kLastFadeStep = 7;

// The bounded waits: a front end that never reaches the awaited state ends
// the wait without changing the count.
constexpr int kStuntExitWaitLimit = 34;
constexpr int kResultFadeUpdates = 32;

}  // namespace

std::unique_ptr<FrontEnd> freshFrontEnd(const UiData& ui) { return std::make_unique<FrontEnd>(ui); }

// ---- Buttons --------------------------------------------------------------

void repeatUpdates(FrontEnd& frontEnd, std::int32_t buttons, int times) {
    for (int update = 0; update < times; ++update) frontEnd.update(buttons);
}

void idle(FrontEnd& frontEnd, int times) { repeatUpdates(frontEnd, 0, times); }

void press(FrontEnd& frontEnd, std::int32_t buttons) {
    frontEnd.update(0);
    // The button is still held when this returns, so a following update with the same button tests
    // holding, not a new press.
    frontEnd.update(buttons);
}

void mashOnOdd(FrontEnd& frontEnd, int u, std::int32_t buttons) { frontEnd.update(u % 2 == 1 ? buttons : 0); }

void alternate(FrontEnd& frontEnd, std::int32_t buttons, int times) {
    for (int update = 0; update < times; ++update) frontEnd.update(update % 2 == 0 ? 0 : buttons);
}

// ---- Pictures -------------------------------------------------------------

FrameImage testFrame(bool inverted) {
    FrameImage frame;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        // Seven pixels share a shade: pixels 0 to 6 get 0, 7 to 13 get 1, 21 to 27 get 3, and 28
        // starts again at 0. Since 3 - shade never equals shade, the normal and the inverted frame
        // differ at every pixel.
        const auto shade = static_cast<std::uint8_t>((i / 7) % 4);
        frame.pixels[i] = inverted ? static_cast<std::uint8_t>(3 - shade) : shade;
    }
    return frame;
}

FrameImage rendered(const FrontEnd& frontEnd, bool drawSprites) {
    FrameImage out;
    frontEnd.render(out, drawSprites);
    return out;
}

std::uint8_t fadeStepPalette(int step) {
    // Callers may count one step too far: update 32 of a fade asks for step 32 / 4 = 8 and gets
    // the last entry, 7.
    return kFadeStepPalettes[static_cast<std::size_t>(std::min(step, kLastFadeStep))];
}

FrameImage throughPalette(FrameImage image, std::uint8_t palette) {
    // A palette byte holds two bits per shade, shade 0 lowest. With 0x90, shade 3 shifts by 6 and
    // becomes 2, while shade 1 shifts by 2 and becomes 0.
    for (std::uint8_t& pixel : image.pixels) pixel = static_cast<std::uint8_t>((palette >> (2 * pixel)) & 3);
    return image;
}

bool sameImage(const FrameImage& left, const FrameImage& right) { return left.pixels == right.pixels; }

bool allWhite(const FrameImage& image) {
    for (const std::uint8_t pixel : image.pixels)
        if (pixel != 0) return false;
    return true;
}

bool rendersAs(const FrontEnd& frontEnd, const FrameImage& expected) { return sameImage(rendered(frontEnd), expected); }

bool rendersAllWhite(const FrontEnd& frontEnd) { return allWhite(rendered(frontEnd)); }

bool rowsAllWhite(const FrameImage& image, int firstRow, int lastRow) {
    // Both rows are included, and an empty range counts as white.
    for (int y = firstRow; y <= lastRow; ++y)
        for (int x = 0; x < kFrameWidth; ++x)
            if (image.at(x, y) != 0) return false;
    return true;
}

// ---- Shared drivers -------------------------------------------------------

void writeCampaign(FrontEnd& frontEnd, std::int32_t livesOne, std::int32_t livesTwo, std::int32_t day,
                   std::int32_t difficulty, std::int32_t currentPlayer) {
    Campaign& campaign = frontEnd.campaign;
    // The reset drops the last result and anything else an earlier campaign left; the fields below
    // are then set on top of it.
    campaign = Campaign{};
    campaign.players[0] = CampaignPlayer{0, day, difficulty, livesOne, 0};
    campaign.players[1] = CampaignPlayer{0, day, difficulty, livesTwo, 0};
    campaign.currentPlayer = currentPlayer;
    campaign.active = 1;
}

void startOnePlayerCampaign(FrontEnd& frontEnd) { writeCampaign(frontEnd, kStartingLives, 0); }

void playIntoGameplay(FrontEnd& frontEnd) {
    frontEnd.update(kButtonStart);
    runFrontEndIdleUpdates(frontEnd);
}

void waitWhileStuntExit(FrontEnd& frontEnd) {
    for (int update = 0; update < kStuntExitWaitLimit && frontEnd.screenState == ScreenState::kStuntExit; ++update)
        frontEnd.update(0);
}

void waitOutEntryWait(FrontEnd& frontEnd) {
    idleWhile(frontEnd, [&] { return frontEnd.instructionEntryWait > 0; });
}

void typePassword(FrontEnd& frontEnd, const std::array<std::uint8_t, kPasswordLength>& digits) {
    for (int position = 0; position < kPasswordLength; ++position) {
        // Needs untouched digits and the cursor at the left edge. The first Up turns an untouched
        // 0 into 1, so a stored value of 4 takes four presses.
        for (int up = 0; up < digits[static_cast<std::size_t>(position)]; ++up) press(frontEnd, kButtonUp);
        if (position + 1 < kPasswordLength) press(frontEnd, kButtonRight);
    }
}

}  // namespace quorvel::frontend_suite

namespace quorvel {

namespace {

void runAllChecks(SelfCheckReport& report, const UiData& ui) {
    frontend_suite::checkScreenFlows(report, ui);
    frontend_suite::checkTextsAndResults(report, ui);
    frontend_suite::checkHighScores(report, ui);
    // Adding or removing a check changes this total and the starting counts asserted inside the
    // groups.
    assert(report.count == 713);
}

}  // namespace

void runFrontEndIdleUpdates(FrontEnd& frontEnd) { frontend_suite::idle(frontEnd, 33); }

void enterHiddenTitleSequence(FrontEnd& frontEnd) {
    for (const std::int32_t direction : frontend_suite::kUnlockPresses) frontend_suite::press(frontEnd, direction);
    // 40 updates to close the window, one closed, 40 to open it.
    frontend_suite::idle(frontEnd, 81);
}

void waitOutStuntExit(FrontEnd& frontEnd) {
    frontend_suite::waitWhileStuntExit(frontEnd);
    // The loop before stops as soon as the stunt exit ends, so these updates are counted from the
    // first one of the result screen.
    frontend_suite::idle(frontEnd, frontend_suite::kResultFadeUpdates);
}

SelfCheckResult runFrontEndSelfCheck(const UiData& ui) {
    return runSelfCheckSuite(kFrontEndSuiteTexts, [&](SelfCheckReport& report) { runAllChecks(report, ui); });
}

}  // namespace quorvel
