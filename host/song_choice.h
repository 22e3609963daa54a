#pragma once

#include <cstdint>
#include <optional>

#include "frontend/front_end.h"
#include "host/host_state.h"

namespace quorvel {

// Songs the host chooses by itself.
inline constexpr std::int32_t kBootSong = 0;
inline constexpr std::int32_t kTitleSong = 1;
inline constexpr std::int32_t kInstructionsSong = 2;
inline constexpr std::int32_t kFailedResultSong = 3;
inline constexpr std::int32_t kSuccessResultSong = 4;  // + 1 for a perfect result
inline constexpr std::int32_t kNameEntrySong = 6;
inline constexpr std::int32_t kFirstStuntSong = 8;  // + the stunt
inline constexpr std::int32_t kGameOverSong = 13;

// The music the host started, for the run of one tick loop.
struct SongState {
    std::int32_t playingSong = -1;                    // the song last started; -1 after a stop or before any
    std::int32_t seenStuntStartCount = -1;            // HostState::stuntStartCount at the last own restart
    ScreenState previousScreen = ScreenState::kBoot;  // the front end's screen at the end of the previous tick
};

// What the campaign wants to hear on its screen: a song, or -1 for silence.
// Screens 11 to 15 give the front end's own request.
[[nodiscard]] std::int32_t campaignSong(const FrontEnd& frontEnd, StuntKind currentStunt);

// The tick's song step. Returns the song to (re)start now, a negative value
// to stop the music, or nothing to leave it as it is; remembers the screen
// for the next tick in every case.
[[nodiscard]] std::optional<std::int32_t> chooseSong(SongState& songs, const HostState& state, bool currentStuntStarted,
                                                     const FrontEnd& frontEnd);

// Carries a choice out on the audio engine.
template <class Engine>
void playSongChange(Engine& engine, std::optional<std::int32_t> change) {
    if (!change) return;
    if (*change < 0) {
        engine.stopAudio();
    } else {
        engine.startSong(static_cast<std::uint32_t>(*change));
    }
}

}  // namespace quorvel
