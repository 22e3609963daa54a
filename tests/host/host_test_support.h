#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/capture_mode.h"
#include "host/host_objects.h"
#include "host/host_tick.h"
#include "host/wave_output.h"
#include "selfcheck/suite_table.h"
#include "test_support.h"

namespace quorvel::testing {

inline constexpr std::uint8_t kShadeMarker = 0xEE;  // no render leaves this shade

// The synthetic packages, written once per test process.
const std::filesystem::path& syntheticPackages();
// The same packages loaded, once per test process.
const LoadedPackages& syntheticLoadedPackages();

// A sound device that plays everything at once and logs what the host asks
// of it; it refuses to open on the invalid device identifier.
struct LoggingWaveDevice {
    std::vector<std::string> log;
    std::size_t writes = 0;
    std::vector<std::uint32_t> lengths;  // bytes of each write

    bool open(std::uint32_t deviceId) { return deviceId != 0xFFFFFFFE; }
    bool prepare(std::size_t, WaveBuffer&) { return true; }
    bool queued(std::size_t) { return false; }
    bool write(std::size_t index, WaveBuffer& buffer) {
        ++writes;
        lengths.push_back(buffer.length);
        log.push_back("write " + std::to_string(index));
        return true;
    }
    void reset() { log.push_back("reset"); }
    void unprepare(std::size_t, WaveBuffer&) {}
    void close() {}
};
static_assert(WaveDevice<LoggingWaveDevice>);

// The five stunt games over a set of loaded packages, each made as start-up
// makes it, from its own package and Roof Jump's (which holds the font), and
// not started.
struct StuntGames {
    roof_jump::RoofJumpGame roofJump;
    air_bumper::AirBumperGame airBumper;
    ski_slope::SkiSlopeGame skiSlope;
    bomb_factory::BombFactoryGame bombFactory;
    cruise_missile::CruiseMissileGame cruiseMissile;

    explicit StuntGames(const LoadedPackages& packages)
        : roofJump(*packages.roofJump),
          airBumper(*packages.airBumper, *packages.roofJump),
          skiSlope(*packages.skiSlope, *packages.roofJump),
          bombFactory(*packages.bombFactory, *packages.roofJump),
          cruiseMissile(*packages.cruiseMissile, *packages.roofJump) {}

    // Capture mode's subjects: these games and the front end's package.
    CaptureSubjects subjects(const UiData& ui) {
        return {ui, roofJump, airBumper, skiSlope, bombFactory, cruiseMissile};
    }
};

// The fourteen objects over the synthetic packages and a host around them,
// begun as a windowed run begins, with a logging device.
struct HostFixture {
    HostObjects objects = createHostObjects(syntheticPackages());
    Host host{objects};
    LoggingWaveDevice device;

    HostFixture() { beginWindowedRun(host, device, 0xFFFFFFFF); }

    // One tick with no script step and the given pad reading.
    void tick(const RawPadState& pad = {}, bool focused = true) {
        runHostTick(
            host, device, [] {},
            [&] {
                return TickInput{pad, focused};
            });
    }
    FrontEnd& frontEnd() { return host.frontEnd(); }
};

}  // namespace quorvel::testing
