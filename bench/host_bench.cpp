#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "foundation/joypad.h"
#include "host/host_objects.h"
#include "host/host_tick.h"
#include "host/keyboard.h"
#include "host/wave_output.h"
#include "host/window_paint.h"
#include "tools/synthetic/synthetic_packages.h"

namespace {

using namespace quorvel;

// The synthetic packages in a folder of their own, written once.
const std::filesystem::path& packages() {
    static const std::filesystem::path directory = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quorvel-host-bench";
        tools::writePackages(folder);
        return folder;
    }();
    return directory;
}

// A device that takes every buffer at once.
struct AcceptingDevice {
    bool open(std::uint32_t) { return true; }
    bool prepare(std::size_t, WaveBuffer&) { return true; }
    bool queued(std::size_t) { return false; }
    bool write(std::size_t, WaveBuffer& buffer) {
        benchmark::DoNotOptimize(buffer.data);
        return true;
    }
    void reset() {}
    void unprepare(std::size_t, WaveBuffer&) {}
    void close() {}
};

// The keys a player holds: steering that swings every second, action held.
void holdKeys(Host& host, int tick) {
    HostState& state = host.state;
    const bool right = (tick / 60) % 2 == 0;
    state.keyDown[kKeyRight] = right ? 1 : 0;
    state.keyDown[kKeyLeft] = right ? 0 : 1;
    state.keyDown[kKeyZ] = 1;
}

// What is measured besides the host tick itself.
enum Picture : std::int64_t {
    kNoPicture,    // the tick alone
    kComposition,  // the stunt's picture composed, as the result and exit hand-offs do
    kWholePaint,   // a paint's picture side: the stunt and the front end rendered, converted for the window
};

// Development mode plays the stunt (first argument) with its song; each tick
// is a host tick (input, stunt logic, song and effects, audio update and one
// tick of PCM into the ring) and the picture of the second argument.
void hostTickInPlay(benchmark::State& state) {
    const auto picture = static_cast<Picture>(state.range(1));
    HostObjects objects = createHostObjects(packages());
    Host host(objects);
    AcceptingDevice device;
    WindowPaint paint;
    beginWindowedRun(host, device, 0xFFFFFFFF);
    host.state.developmentMode = 1;
    host.state.currentStunt = static_cast<StuntKind>(state.range(0));
    const auto runTick = [&](int tick) {
        holdKeys(host, tick);
        runHostTick(
            host, device, [] {}, [] { return TickInput{}; });
        if (picture == kComposition) host.withCurrentStunt([](auto& stunt) { stunt.render(false); });
        if (picture == kWholePaint) paintWindowPicture(host, paint);
    };
    // Started afresh, as the R key does, and played past its opening.
    const auto restart = [&] {
        host.startCurrentStunt();
        for (int tick = 0; tick < 120; ++tick) runTick(tick);
    };
    restart();
    int ticks = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        runTick(ticks);
        frames += host.tickSamples.size() / 2;
        // Stay in play: a finished stunt is started again, untimed.
        if (++ticks == 600 || host.withCurrentStunt([](auto& stunt) { return stunt.hasResult(); })) {
            state.PauseTiming();
            restart();
            ticks = 0;
            state.ResumeTiming();
        }
    }
    state.counters["pcm_frames_per_tick"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(hostTickInPlay)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {kNoPicture, kComposition, kWholePaint}})
    ->Unit(benchmark::kMicrosecond);

// Start-up: the seven loaders and the fourteen objects.
void startUp(benchmark::State& state) {
    const std::filesystem::path& directory = packages();
    for (auto _ : state) {
        HostObjects objects = createHostObjects(directory);
        benchmark::DoNotOptimize(objects.audioEngine);
    }
}
BENCHMARK(startUp)->Unit(benchmark::kMillisecond);

}  // namespace
