#pragma once

#include <windows.h>
// windows.h first: the multimedia header builds on its types.
#include <mmsystem.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "host/wave_output.h"

namespace quorvel {

// The platform's wave-output device for the sound ring: opened with the
// ring's format and no callback, so the game learns that a buffer has played
// only from its header when the buffer's turn comes again. The headers point
// into the ring's buffers, so neither this device nor its WaveOutput may move
// while the device is open.
class Win32WaveDevice {
public:
    Win32WaveDevice() = default;
    Win32WaveDevice(const Win32WaveDevice&) = delete;
    Win32WaveDevice& operator=(const Win32WaveDevice&) = delete;

    bool open(std::uint32_t deviceId);
    bool prepare(std::size_t index, WaveBuffer& buffer);
    bool queued(std::size_t index);
    bool write(std::size_t index, WaveBuffer& buffer);
    void reset();
    void unprepare(std::size_t index, WaveBuffer& buffer);
    void close();

private:
    HWAVEOUT device_ = nullptr;
    std::array<WAVEHDR, kWaveBufferCount> headers_{};
};
static_assert(WaveDevice<Win32WaveDevice>);

}  // namespace quorvel
