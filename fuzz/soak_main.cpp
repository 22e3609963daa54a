// Drives the whole program's tick through the front end and the five stunts
// over the valid synthetic packages, with random keys, pad readings, focus
// changes, development-mode excursions and stunt results handed in. Valid
// packages never make the game throw, so any exception is a finding; so is
// a live heap that keeps growing.
#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <random>
#include <string>

#include "foundation/result_flags.h"
#include "foundation/roof_jump/roof_jump_game.h"
#include "fuzz/fault_rules.h"
#include "fuzz/play.h"
#include "host/host_objects.h"
#include "host/host_tick.h"
#include "host/keyboard.h"
#include "host/window_paint.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUORVEL_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The nested #if keeps the call away from preprocessors that don't know __has_feature, which could
// not parse it on the #elif line itself.
#define QUORVEL_SOAK_ASAN 1
#endif
#endif
#ifdef QUORVEL_SOAK_ASAN
// The sanitizer runtime's count of live heap bytes; gcc ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using namespace quorvel;

// The first check, after this many ticks, sets the baseline; growth is judged from the second
// check on, so a run below 20000 ticks never judges it.
constexpr std::uint64_t kHeapCheckInterval = 10000;            // ticks
constexpr std::size_t kHeapGrowthLimit = 16u * 1024u * 1024u;  // bytes past the level after the first interval

// The keys a player uses in the campaign, and the ones of development mode.
constexpr std::array<std::uint32_t, 11> kPlayKeys{kKeyLeft, kKeyRight, kKeyUp,    kKeyDown, kKeyZ,     kKeyA,
                                                  kKeyX,    kKeyS,     kKeyEnter, kKeyTab,  kKeyEscape};
constexpr std::array<std::uint32_t, 6> kDevelopmentKeys{kKeyR, kKey1, kKey1 + 1, kKey1 + 2, kKey4, kKeyF6};

// The title screen's hidden sequence as keys: down, right, down, left.
constexpr std::array<std::uint32_t, 4> kHiddenSequenceKeys{kKeyDown, kKeyRight, kKeyDown, kKeyLeft};

// A device that takes every buffer at once.
struct SilentWaveDevice {
    bool open(std::uint32_t) { return true; }
    bool prepare(std::size_t, WaveBuffer&) { return true; }
    bool queued(std::size_t) { return false; }
    bool write(std::size_t, WaveBuffer&) { return true; }
    void reset() {}
    void unprepare(std::size_t, WaveBuffer&) {}
    void close() {}
};
static_assert(WaveDevice<SilentWaveDevice>);

std::size_t liveHeapBytes() {
#ifdef QUORVEL_SOAK_ASAN
    // The sanitizer replaces malloc, so glibc's own statistics would not see the program's
    // allocations in such a build.
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The result as the stunt's own fields hold it once it is final.
void handInResult(roof_jump::RoofJumpGame& game, const fuzz::HandedResult& result) {
    // Each kind of failure becomes kCodeTimeUp here, so the kind itself survives only in
    // resultFlags. The lives change and extra value are dropped.
    game.resultCode = (result.flags & kResultSuccess) != 0 ? roof_jump::kCodeTargetReached : roof_jump::kCodeTimeUp;
    game.resultFlags = result.flags;
    game.pay = result.pay;
    game.seconds = result.secondsLeft;
}

// Serves the other stunts; for Roof Jump the plain overload above wins over this template. The
// requires tests pick at compile time the fields a stunt has, so the lives change lands in
// livesChange or extraLives, and a value without a field is dropped.
template <class Game>
void handInResult(Game& game, const fuzz::HandedResult& result) {
    game.result = result.flags;
    game.pay = result.pay;
    if constexpr (requires { game.seconds; }) game.seconds = result.secondsLeft;
    if constexpr (requires { game.livesChange; }) game.livesChange = result.livesChange;
    if constexpr (requires { game.extraLives; }) game.extraLives = result.livesChange;
    if constexpr (requires { game.flagsCollected; }) game.flagsCollected = result.extraValue;
}

// Screen and stunt numbers index the two arrays directly, so a ScreenState above 15 or a sixth
// stunt needs a larger array. Both heap figures stay 0 in a run that ends before the first heap
// check.
struct SoakCounts {
    std::array<std::uint64_t, 16> ticksPerScreen{};
    std::array<std::uint64_t, 5> startsPerStunt{};
    std::uint64_t developmentTicks = 0;
    std::uint64_t resultsHandedIn = 0;
    std::uint64_t focusLosses = 0;
    std::size_t heapBaseline = 0;
    std::size_t heapHighest = 0;
};

// Plays the window's part for one host: each tick delivers key and focus events, a pad reading and
// perhaps a result, then runs the host's own tick. All choices draw from random_ in call order, so
// adding, removing or moving a draw changes what later choices get from the same seed. taps_ and
// focusLost_ carry unfinished events over to later ticks.
class Soak {
public:
    Soak(HostObjects& objects, std::uint64_t seed) : host_(objects), random_(seed) {
        beginWindowedRun(host_, device_, 0);
    }

    void tick(std::uint64_t tickNumber) {
        sendWindowEvents();
        changePad();
        maybeHandInResult();
        // Taken after the events are sent, so only starts made inside runHostTick are counted, and
        // several within one tick would count as one.
        const std::int32_t startsBefore = host_.state.stuntStartCount;
        runHostTick(
            host_, device_, [] {},
            [&] {
                return TickInput{pad_, !focusLost_};
            });
        if (host_.state.stuntStartCount != startsBefore) {
            ++counts_.startsPerStunt[static_cast<std::size_t>(host_.state.currentStunt)];
        }
        if (chance(4)) paintWindowPicture(host_, paint_);
        if (host_.state.developmentMode != 0) {
            ++counts_.developmentTicks;
        } else {
            ++counts_.ticksPerScreen[static_cast<std::size_t>(host_.frontEnd().screenState)];
        }
        if ((tickNumber + 1) % kHeapCheckInterval == 0) checkHeap(tickNumber + 1);
    }

    [[nodiscard]] const SoakCounts& counts() const { return counts_; }

private:
    // Each call uses up a draw, but a condition that short-circuits before it uses none, so the
    // order of the tests shapes the random sequence too.
    bool chance(std::uint32_t oneIn) { return random_() % oneIn == 0; }
    template <std::size_t N>
    std::uint32_t pick(const std::array<std::uint32_t, N>& keys) {
        return keys[random_() % N];
    }

    // What the window procedure would have handled since the last tick.
    void sendWindowEvents() {
        // A queued sequence has the tick to itself, so no random key event can fall between its
        // keys and spoil it. While the focus is lost the queue waits.
        if (!taps_.empty() && !focusLost_) {
            tapNextKey();
            return;
        }
        if (focusLost_) {
            if (chance(100)) {
                focusLost_ = false;
                handleFocusGained(host_.state);
            }
            return;
        }
        if (chance(6)) {
            const std::uint32_t key = pick(kPlayKeys);
            // A held key is released seven times in eight and otherwise pressed again, marked as
            // already down. For a key that is up, the second test makes no draw.
            if (host_.state.keyDown[key] != 0 && !chance(8)) {
                handleKeyUp(host_.state, key);
            } else {
                (void)handleKeyDown(host_, key, host_.state.keyDown[key] != 0);
            }
        }
        // Enter drives the front end on; a quick tap now and then.
        if (chance(40)) {
            (void)handleKeyDown(host_, kKeyEnter, false);
            // Press and release both arrive before this tick's runHostTick, unlike the queued
            // taps, which leave a key down across one tick.
            handleKeyUp(host_.state, kKeyEnter);
        }
        if (host_.state.developmentMode == 0 && host_.frontEnd().screenState == ScreenState::kTitle && chance(300)) {
            taps_.assign(kHiddenSequenceKeys.begin(), kHiddenSequenceKeys.end());
        }
        if (chance(6000)) (void)handleKeyDown(host_, kKeyF1 + static_cast<std::uint32_t>(random_() % 5), false);
        if (host_.state.developmentMode != 0 && chance(150)) (void)handleKeyDown(host_, pick(kDevelopmentKeys), false);
        if (chance(2500)) {
            focusLost_ = true;
            ++counts_.focusLosses;
            handleFocusLost(host_);
        }
    }

    // One queued key: pressed in one tick, released in the next.
    void tapNextKey() {
        const std::uint32_t key = taps_.front();
        if (host_.state.keyDown[key] != 0) {
            handleKeyUp(host_.state, key);
            taps_.pop_front();
        } else {
            (void)handleKeyDown(host_, key, false);
        }
    }

    void changePad() {
        if (chance(3000)) pad_.index = pad_.index < 0 ? static_cast<std::int32_t>(random_() % kPadSlots) : -1;
        if (pad_.index < 0) {
            // Resets the whole reading, so old buttons and stick positions cannot come back when
            // the next pad appears.
            pad_ = RawPadState{};
            return;
        }
        // A reading stays until another draw replaces it, on average ten ticks for the buttons and
        // thirty for the stick, so inputs are held for a while.
        if (chance(10)) pad_.buttons = static_cast<std::uint32_t>(random_()) & 0xF03F;
        if (chance(30)) {
            pad_.stickX = static_cast<std::int16_t>(random_());
            pad_.stickY = static_cast<std::int16_t>(random_());
        }
    }

    // A campaign stunt ends now and then with a result of its own kind, so
    // the campaign moves through its days, results and endings.
    void maybeHandInResult() {
        if (host_.state.developmentMode != 0 || host_.frontEnd().screenState != ScreenState::kGameplay ||
            !chance(500)) {
            return;
        }
        // Mostly successes, so the campaign reaches its later days.
        const auto bits = static_cast<std::uint32_t>(random_());
        // Three in four results are forced to success by bit 0, and half of the rest have it by
        // chance, so about seven in eight succeed.
        const fuzz::HandedResult result = fuzz::handedResult(chance(4) ? bits : bits | 1);
        host_.withCurrentStunt([&](auto& stunt) {
            // Only a started attempt without a result takes one, so a result that is already final
            // is not overwritten.
            if (stunt.started == 1 && stuntResult(stunt) == 0) {
                handInResult(stunt, result);
                ++counts_.resultsHandedIn;
            }
        });
    }

    void checkHeap(std::uint64_t ticks) {
        const std::size_t live = liveHeapBytes();
        // Measuring after the first interval, not at the start, keeps what the program allocates
        // while warming up from counting as growth.
        if (ticks == kHeapCheckInterval) counts_.heapBaseline = live;
        counts_.heapHighest = std::max(counts_.heapHighest, live);
        // With a baseline of 10 MiB, 26 MiB still passes and one byte more is a finding.
        if (ticks > kHeapCheckInterval && live > counts_.heapBaseline + kHeapGrowthLimit) {
            fuzz::reportFinding("soak", "the live heap grew from " + std::to_string(counts_.heapBaseline) + " to " +
                                            std::to_string(live) + " bytes by tick " + std::to_string(ticks));
        }
    }

    Host host_;
    SilentWaveDevice device_;
    WindowPaint paint_;
    std::mt19937_64 random_;
    RawPadState pad_;
    std::deque<std::uint32_t> taps_;
    bool focusLost_ = false;
    SoakCounts counts_;
};

void printCounts(const SoakCounts& counts, std::uint64_t ticks, double seconds) {
    std::printf("soak: %llu ticks in %.1f s\n", static_cast<unsigned long long>(ticks), seconds);
    std::printf("soak: campaign ticks per screen:");
    for (const std::uint64_t count : counts.ticksPerScreen)
        std::printf(" %llu", static_cast<unsigned long long>(count));
    std::printf("\nsoak: starts per stunt:");
    for (const std::uint64_t count : counts.startsPerStunt)
        std::printf(" %llu", static_cast<unsigned long long>(count));
    std::printf("\nsoak: development-mode ticks %llu, results handed in %llu, focus losses %llu\n",
                static_cast<unsigned long long>(counts.developmentTicks),
                static_cast<unsigned long long>(counts.resultsHandedIn),
                static_cast<unsigned long long>(counts.focusLosses));
    std::printf("soak: live heap %zu bytes after the first %llu ticks, at most %zu\n", counts.heapBaseline,
                static_cast<unsigned long long>(kHeapCheckInterval), counts.heapHighest);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: soak TICKS [SEED]\n");
        return 64;
    }
    const std::uint64_t ticks = std::stoull(argv[1]);
    const std::uint64_t seed = argc == 3 ? std::stoull(argv[2]) : 1;
    // Declared outside the try block so that the handler can name the tick that threw.
    std::uint64_t tickNumber = 0;
    try {
        HostObjects objects = createHostObjects(fuzz::syntheticFolder());
        Soak soak(objects, seed);
        const auto began = std::chrono::steady_clock::now();
        for (; tickNumber < ticks; ++tickNumber) soak.tick(tickNumber);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - began;
        printCounts(soak.counts(), ticks, elapsed.count());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "soak: tick %llu (seed %llu): %s\n", static_cast<unsigned long long>(tickNumber),
                     static_cast<unsigned long long>(seed), failure.what());
        return 1;
    }
    return 0;
}
