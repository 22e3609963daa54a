#pragma once

#include <cstdint>

#include "foundation/joypad.h"
#include "foundation/stunt_contract.h"
#include "foundation/stunt_frame.h"
#include "frontend/front_end.h"

namespace quorvel {

// The campaign's drive rule: on the gameplay screen from its second update
// on, the stunt runs on the front end's clock and button history, never
// seeing Start or Select. The host's tick and the whole-game checks both
// drive a stunt this way.
template <StuntGame Game>
void tickStuntFromFrontEnd(const FrontEnd& frontEnd, Game& stunt) {
    if (frontEnd.screenState != ScreenState::kGameplay || frontEnd.updatesInState == 0) return;
    stunt.frameCounter = (frontEnd.frameCounter - 1) & 0xFFFF;
    stunt.previousButtons = frontEnd.previousButtons & kStuntButtons;
    tick(stunt, frontEnd.buttons & kStuntButtons);
}

inline constexpr std::int32_t kStuntExitDisplayUpdates = 32;  // the HUD finishes the pay while the screen fades

// One display update of a stunt whose result is final: its tick no longer
// runs, but the picture is published and the HUD steps on to the final pay.
template <StuntGame Game>
void updateFinishedStuntDisplay(Game& stunt) {
    snapshotDisplay(stunt);
    stunt.stepHudDigit();
    stunt.render(false);
}

// One display update of the finished stunt during the first 32 updates of the
// stunt-exit screen, copied into the front end's exit picture.
template <StuntGame Game>
void showStuntExitUpdate(FrontEnd& frontEnd, Game& stunt) {
    if (frontEnd.screenState != ScreenState::kStuntExit || frontEnd.updatesInState < 1 ||
        frontEnd.updatesInState > kStuntExitDisplayUpdates) {
        return;
    }
    updateFinishedStuntDisplay(stunt);
    frontEnd.stuntExitImage = stunt.frame;
}

}  // namespace quorvel
