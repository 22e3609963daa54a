/*
 * Chooses the buttons that carry the front end from one attempt to the next, and compares a
 * player's progress before and after a settlement.
 */
#include "selfcheck/playthrough_campaign.h"

namespace quorvel::playthrough {

namespace {

constexpr std::int32_t kNameEntryEndFirst = 172;  // alphabet offsets with the arrows on cell 31, the end
constexpr std::int32_t kNameEntryEndLast = 179;

}  // namespace

void writeFlushed(std::FILE* report, const char* line) {
    // Flushing here hands the line over at once, so it survives a crash in a later attempt.
    std::fputs(line, report);
    std::fflush(report);
}

std::int32_t betweenAttemptsButtons(const FrontEnd& frontEnd, int update) {
    // Update 1 sends nothing, update 2 sends A, so A is released between presses.
    if (frontEnd.screenState != ScreenState::kNameEntry) return update % 2 == 0 ? kButtonA : 0;
    if (frontEnd.nameEntryFades != 0 || frontEnd.alphabetMotion != 0) return 0;
    if (frontEnd.alphabetOffset >= kNameEntryEndFirst && frontEnd.alphabetOffset <= kNameEntryEndLast) {
        // A is sent only while frontEnd.buttons lacks it, so it isn't held down.
        return (frontEnd.buttons & kButtonA) == 0 ? kButtonA : 0;
    }
    return kButtonLeft;
}

bool betweenAttempts(const FrontEnd& frontEnd) {
    return frontEnd.screenState != ScreenState::kTitle && frontEnd.screenState != ScreenState::kInstructions;
}

bool progressEqual(const CampaignPlayer& before, const CampaignPlayer& after) {
    return before.savings == after.savings && before.day == after.day && before.difficulty == after.difficulty &&
           before.lives == after.lives && before.completed == after.completed;
}

}  // namespace quorvel::playthrough
