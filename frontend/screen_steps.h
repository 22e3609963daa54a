#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/checked_access.h"
#include "frontend/front_end.h"

// The per-screen steps of FrontEnd::update, split by concern over the
// front end's source files. Internal to the front end.
namespace quorvel::screen_steps {

// What every step is handed: the updates already spent on the screen before
// this one and the buttons newly pressed in it.
struct StepInput {
    std::int32_t spent;
    std::int32_t fresh;
};

// Sets the screen and restarts its update count, so its first update sees 0.
inline void enterScreen(FrontEnd& frontEnd, ScreenState screen) {
    frontEnd.screenState = screen;
    frontEnd.updatesInState = 0;
}

// Updates of the fade after a fresh Start on an instruction screen.
inline constexpr std::int32_t kInstructionExitFadeStart = 33;

inline bool pressed(std::int32_t mask, std::int32_t buttons) { return (mask & buttons) != 0; }

inline const CampaignPlayer& currentPlayer(const FrontEnd& frontEnd) {
    return checkedAt(frontEnd.campaign.players, frontEnd.campaign.currentPlayer);
}

// Every non-zero cell of the overlay replaces the map's cell.
inline void layOver(UiTileMap& map, const UiTileMap& overlay) {
    for (std::size_t cell = 0; cell < overlay.cells.size(); ++cell) {
        if (overlay.cells[cell] != 0) map.cells[cell] = overlay.cells[cell];
    }
}

// The name-entry alphabet: its map row, and the screen column under the arrows.
inline constexpr int kAlphabetRow = 15;
inline constexpr std::int32_t kNameArrowColumn = 76;

void stepInstructions(FrontEnd& frontEnd, const StepInput& input);
void stepResults(FrontEnd& frontEnd, const StepInput& input);
void stepEnding(FrontEnd& frontEnd, const StepInput& input);
void stepNameEntry(FrontEnd& frontEnd, const StepInput& input);
void stepPasswordEntry(FrontEnd& frontEnd, const StepInput& input);
void stepPasswordCheck(FrontEnd& frontEnd);
void stepPasswordFeedback(FrontEnd& frontEnd, const StepInput& input);
void stepMusicTest(FrontEnd& frontEnd, const StepInput& input);

// Entering the result screen from the stunt exit.
void enterResults(FrontEnd& frontEnd);

}  // namespace quorvel::screen_steps
