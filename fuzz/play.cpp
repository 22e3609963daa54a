/*
 * Turns input bytes into bounded play of the front end and the audio engine. The front-end loop
 * feeds one byte per update as buttons, and once a gameplay screen has lasted the number of
 * updates set by the first byte, it unpacks four more bytes into a stunt result and hands that in.
 * The audio loop reads one byte per update as a command, then advances the engine whether or not
 * the byte asked for something.
 */
#include "fuzz/play.h"

#include <array>
#include <vector>

#include "audio/audio_engine.h"
#include "foundation/frame_image.h"
#include "foundation/result_flags.h"
#include "frontend/front_end.h"
#include "host/wave_output.h"

namespace quorvel::fuzz {

namespace {

// Two bits index this table, so it needs exactly four entries; the 0 adds no kind and leaves a
// failure with only kResultValid set.
constexpr std::array<std::int32_t, 4> kFailureKinds{0, kResultTimeUp, kResultImpact, kResultFewBreaks};
constexpr std::int32_t kMostPay = 9999;
constexpr std::int32_t kMostSeconds = 99;
constexpr std::int32_t kMostFlags = 30;

}  // namespace

HandedResult handedResult(std::uint32_t bits) {
    HandedResult result;
    const bool success = (bits & 1) != 0;
    result.flags = kResultValid;
    if (success) {
        result.flags |= kResultSuccess;
        if ((bits & 2) != 0) result.flags |= kResultPerfect;
        if ((bits & 4) != 0) result.flags |= kResultNoTimeBonus;
    } else {
        result.flags |= kFailureKinds[(bits >> 1) & 3];
    }
    // The shift keeps all 29 upper bits, so the bits that give time, lives and flags sway the pay
    // too. For bits = 985 the result is a plain success with pay 985 >> 3 = 123.
    result.pay = static_cast<std::int32_t>((bits >> 3) % (kMostPay + 1));
    result.secondsLeft = static_cast<std::int32_t>((bits >> 17) % (kMostSeconds + 1));
    result.livesChange = static_cast<std::int32_t>((bits >> 24) & 1);
    result.extraValue = static_cast<std::int32_t>((bits >> 25) % (kMostFlags + 1));
    return result;
}

void playFrontEnd(const UiData& ui, FuzzInput& input) {
    FrontEnd frontEnd(ui);
    const int resultAfter = 1 + input.byte() % 64;
    FrameImage picture;
    FrameImage stuntPicture;
    FrameImage composed;
    for (int update = 0; update < kPlayTicks; ++update) {
        const std::uint8_t buttons = input.byte();
        frontEnd.update(buttons);
        if (frontEnd.screenState == ScreenState::kGameplay && frontEnd.updatesInState >= resultAfter) {
            const HandedResult result = handedResult(input.u24() | (static_cast<std::uint32_t>(input.byte()) << 24));
            frontEnd.submitStuntResult(result.flags, result.pay, result.secondsLeft, result.livesChange,
                                       result.extraValue);
        }
        if (update % 8 == 0 || buttons == 0xFF) {
            frontEnd.render(picture, true);
            if (frontEnd.screenState == ScreenState::kGameplay) {
                frontEnd.composeGameplayFrame(composed, stuntPicture, (buttons & 1) != 0);
            }
        }
    }
}

void playAudio(const AudioData& data, FuzzInput& input) {
    AudioEngine engine(data);
    engine.startSong(input.byte() % kSongCount);
    std::vector<std::int16_t> samples;
    for (int update = 0; update < kPlayTicks; ++update) {
        const std::uint8_t byte = input.byte();
        // The top three bits choose the command and the whole byte gives its argument: 0x61 is
        // command 3 and starts song 97 % kSongCount. Commands 0 and 5 to 7 do nothing.
        switch (byte >> 5) {
            case 1:
                engine.requestSoundEffect(byte % kEffectCount);
                break;
            case 2:
                engine.setAudioPaused((byte & 1) != 0);
                break;
            case 3:
                engine.startSong(byte % kSongCount);
                break;
            case 4:
                engine.stopAudio();
                break;
            default:
                break;
        }
        engine.updateAudio();
        if (update % 4 == 0) engine.renderAudioPcm(samples, kOutputSampleRate);
    }
}

}  // namespace quorvel::fuzz
