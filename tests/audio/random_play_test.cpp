/*
 * Plays the generated package at length instead of testing single commands. One test feeds two
 * engines the same seeded stream of random calls, one of them counting costs, and compares their
 * samples after every update; the other plays each song and each effect on a new engine and checks
 * loudness, note counts and duration. Requests come before updateAudio and rendering after it, so
 * a rendered block belongs to the update just made.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "audio/audio_engine.h"
#include "tools/synthetic/audio_package.h"

namespace quorvel {
namespace {

// Random songs, effects, pauses and stops over the synthetic package: no
// update may fault, every tick has its full length, and the cost figures
// never change a sample.
TEST(RandomPlay, TheSyntheticPackageRunsThousandsOfUpdatesWithoutFault) {
    const AudioData data = tools::syntheticAudioData();
    AudioEngine counted(data, true);
    AudioEngine plain(data);
    // The seed fixes the generator's output, but the standard leaves the distributions' mapping to
    // the library, so the calls made can differ between platforms.
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> percent(0, 999);
    std::uniform_int_distribution<std::uint32_t> song(0, kSongCount - 1);
    std::uniform_int_distribution<std::uint32_t> effect(0, kEffectCount - 1);
    std::vector<std::int16_t> countedPcm;
    std::vector<std::int16_t> plainPcm;
    int songsStarted = 0;
    int effectsStarted = 0;
    int pausedUpdates = 0;
    long long loudTicks = 0;
    for (int update = 0; update < 15000; ++update) {
        // Of 1000 possible rolls 4 start a song, 26 request an effect, 4 toggle the pause and 1
        // stops. Over 15000 updates that is about 60 songs and 390 effects, well above the
        // minimums checked at the end.
        const int roll = percent(random);
        if (roll < 4) {
            const std::uint32_t chosen = song(random);
            counted.startSong(chosen);
            plain.startSong(chosen);
            ++songsStarted;
        } else if (roll < 30) {
            const std::uint32_t chosen = effect(random);
            counted.requestSoundEffect(chosen);
            plain.requestSoundEffect(chosen);
            ++effectsStarted;
        } else if (roll < 34) {
            // Read from one engine and handed to both, so that they cannot drift apart.
            const bool pause = plain.paused == 0;
            counted.setAudioPaused(pause);
            plain.setAudioPaused(pause);
        } else if (roll < 35) {
            counted.stopAudio();
            plain.stopAudio();
        }
        ASSERT_NO_THROW(counted.updateAudio()) << update;
        ASSERT_NO_THROW(plain.updateAudio()) << update;
        counted.renderAudioPcm(countedPcm, 48000);
        plain.renderAudioPcm(plainPcm, 48000);
        ASSERT_EQ(countedPcm, plainPcm) << update;
        // Two samples per frame make 1606 or 1608 values, also while paused or stopped.
        ASSERT_TRUE(plainPcm.size() == 2 * 803 || plainPcm.size() == 2 * 804) << update;
        ASSERT_TRUE(counted.effectSetupCost > 0) << update;
        // A counting engine reports -1 for an update in which command 24 stops everything, so this
        // holds only while the package's programs do not reach that command.
        ASSERT_TRUE(counted.updateCost > 0) << update;
        ASSERT_EQ(plain.updateCost, -1);
        if (plain.paused != 0) ++pausedUpdates;
        if (std::any_of(plainPcm.begin(), plainPcm.end(), [](std::int16_t sample) { return sample > 3000; })) {
            ++loudTicks;
        }
    }
    EXPECT_EQ(counted.channels[0].notesStarted, plain.channels[0].notesStarted);
    EXPECT_GT(songsStarted, 30);
    EXPECT_GT(effectsStarted, 300);
    EXPECT_GT(pausedUpdates, 1000);
    EXPECT_GT(loudTicks, 3000);  // music was heard, not only silence
}

TEST(SyntheticAudioPackage, EverySongAndEffectKeepsToItsShape) {
    const AudioData data = tools::syntheticAudioData();
    for (std::uint32_t song = 0; song < kSongCount; ++song) {
        AudioEngine engine(data);
        engine.startSong(song);
        std::vector<std::int16_t> pcm;
        double energy = 0.0;
        for (int update = 0; update < 480; ++update) {
            engine.updateAudio();
            engine.renderAudioPcm(pcm, 48000);
            // Summed as double because the squares of 480 blocks can far exceed a 32-bit integer.
            for (const std::int16_t sample : pcm) energy += static_cast<double>(sample) * sample;
        }
        EXPECT_GT(energy, 1e9) << song;
        for (int channel = 0; channel < kMusicChannelCount; ++channel) {
            EXPECT_GT(engine.channels[static_cast<std::size_t>(channel)].notesStarted, 3) << song << ' ' << channel;
        }
    }
    for (std::uint32_t effect = 0; effect < kEffectCount; ++effect) {
        AudioEngine engine(data);
        engine.startSong(2);
        engine.requestSoundEffect(effect);
        engine.updateAudio();
        EXPECT_TRUE(engine.channels[4].active != 0 || engine.channels[5].active != 0) << effect;
        // Counts the update made above. The cap of 2000 ends the loop for an effect that does not
        // finish, which then fails the limit of 200.
        int updates = 1;
        while ((engine.channels[4].active != 0 || engine.channels[5].active != 0) && updates < 2000) {
            engine.updateAudio();
            ++updates;
        }
        // Short enough for a sound effect, and the music went on under it.
        EXPECT_LT(updates, 200) << effect;
        EXPECT_TRUE(engine.musicChannelsActive()) << effect;
        EXPECT_EQ(engine.driverEnabled, 1) << effect;
    }
}

}  // namespace
}  // namespace quorvel
