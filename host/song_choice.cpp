/*
 * Decides once per tick whether the music changes. While the front end's request screens are
 * involved its request is passed on; otherwise chooseSong works out the wanted song, from
 * campaignSong or in development mode from the stunt, and compares it with the one last started.
 * SongState is the memory between ticks, so each tick must pass the same object, and a skipped
 * call would hide a screen change.
 */
#include "host/song_choice.h"

namespace quorvel {
namespace {

constexpr ScreenState kLastOwnScreen = ScreenState::kReturnToTitle;  // screens above carry out requests
constexpr std::int32_t kInstructionEntryWait = 33;                   // + 32 after a result
constexpr std::int32_t kEndingSongCountdown = 33;
constexpr std::int32_t kNameEntrySongFades = 32;
constexpr std::int32_t kIntroTitleSongUpdates = 32;

std::int32_t stuntSong(StuntKind stunt) { return kFirstStuntSong + stuntNumber(stunt); }

// Depends on the numeric order of the ScreenState enumerators, so a reordered or inserted screen
// can change sides here.
bool ownScreen(ScreenState screen) { return screen <= kLastOwnScreen; }

// Screen changes under which the song already playing carries on.
bool continuesMusic(ScreenState from, ScreenState to) {
    using enum ScreenState;
    // True only spares the song a forced restart: chooseSong still switches when the new screen
    // wants a different one.
    if (to == kReturnToTitle) return true;
    switch (from) {
        case kTitle:
            return to == kTitleExit;
        case kGameplay:
            return to == kStuntExit;
        case kBoot:
            return to == kTitleIntro;
        case kTitleIntro:
            return to == kTitle;
        case kResults:
        case kEnding:
            return to == kNameEntry;
        case kReturnToTitle:
            return to == kTitleIntro;
        default:
            return false;
    }
}

}  // namespace

std::int32_t campaignSong(const FrontEnd& frontEnd, StuntKind currentStunt) {
    switch (frontEnd.screenState) {
        case ScreenState::kTitle:
        case ScreenState::kTitleExit:
            return kTitleSong;
        case ScreenState::kInstructions:
            // Silent until the entry wait has moved off the value it was entered with.
            return frontEnd.instructionEntryWait == kInstructionEntryWait + 32 * frontEnd.instructionAfterResult
                       ? kSongStop
                       : kInstructionsSong;
        case ScreenState::kGameplay:
            return stuntSong(currentStunt);
        case ScreenState::kResults: {
            const SettledResult& result = frontEnd.campaign.lastResult;
            // A lost last life is tested first and so outranks success. After that, success 1 with
            // perfect 0 gives song 4 and with perfect 1 song 5.
            if (result.lastLifeLost != 0) return kGameOverSong;
            if (result.success == 1) return kSuccessResultSong + result.perfect;
            return kFailedResultSong;
        }
        case ScreenState::kEnding:
            return frontEnd.endingCountdown < kEndingSongCountdown ? kGameOverSong : kSongStop;
        case ScreenState::kNameEntry:
            // At 33 fades the game-over song is still wanted, so one begun on the ending or result
            // screen plays on; at 32 the name-entry song takes over.
            return frontEnd.nameEntryFades > kNameEntrySongFades ? kGameOverSong : kNameEntrySong;
        case ScreenState::kBoot:
            return kBootSong;
        case ScreenState::kTitleIntro:
            return frontEnd.updatesInState > kIntroTitleSongUpdates ? kTitleSong : frontEnd.returnSong;
        case ScreenState::kStuntExit:
            // Update 0 asks for the song gameplay was already playing, and continuesMusic lets it
            // run on; from update 1 the music stops.
            return frontEnd.updatesInState == 0 ? stuntSong(currentStunt) : kSongStop;
        case ScreenState::kReturnToTitle:
            return frontEnd.returnSong;
        default:
            return frontEnd.songRequest;
    }
}

std::optional<std::int32_t> chooseSong(SongState& songs, const HostState& state, bool currentStuntStarted,
                                       const FrontEnd& frontEnd) {
    const ScreenState screen = frontEnd.screenState;
    std::optional<std::int32_t> change;
    // The previous screen counts too, so the tick that leaves a request screen still follows the
    // request. A request is not compared with playingSong: asking for the song already playing
    // starts it again.
    if (state.developmentMode == 0 && (!ownScreen(screen) || !ownScreen(songs.previousScreen))) {
        const std::int32_t request = frontEnd.songRequest;
        if (request != kSongKeep) {
            change = request;
            songs.playingSong = request;
        }
    } else {
        const std::int32_t wanted = state.developmentMode != 0
                                        ? (currentStuntStarted ? stuntSong(state.currentStunt) : kTitleSong)
                                        : campaignSong(frontEnd, state.currentStunt);
        const bool screenBreaksMusic = screen != songs.previousScreen && !continuesMusic(songs.previousScreen, screen);
        // The start count catches a new start of the same stunt, where song and screen may both be
        // unchanged. It is stored only when this branch makes a change, so a start that happens
        // during request screens still forces a restart afterwards.
        if (wanted != songs.playingSong || screenBreaksMusic || state.stuntStartCount != songs.seenStuntStartCount) {
            change = wanted;
            songs.seenStuntStartCount = state.stuntStartCount;
            // Silence is remembered like a song, so a screen that goes on wanting it does not stop
            // the music again every tick.
            songs.playingSong = wanted;
        }
    }
    songs.previousScreen = screen;
    return change;
}

}  // namespace quorvel
