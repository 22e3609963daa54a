#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace quorvel {

inline constexpr std::size_t kWaveBufferCount = 8;     // at most eight ticks (about 134 ms) queued
inline constexpr std::size_t kWaveBufferBytes = 4096;  // one tick is 3212 or 3216 bytes
inline constexpr std::uint32_t kOutputSampleRate = 48000;

// The device format: interleaved 16-bit stereo PCM.
struct WaveFormat {
    std::uint16_t channels;
    std::uint32_t samplesPerSecond;
    std::uint16_t bitsPerSample;
    std::uint16_t blockAlign;  // bytes per stereo frame
    std::uint32_t bytesPerSecond;
};
inline constexpr WaveFormat kOutputFormat{2, kOutputSampleRate, 16, 4, kOutputSampleRate * 4};

struct WaveBuffer {
    std::array<std::uint8_t, kWaveBufferBytes> data{};
    std::uint32_t length = 0;   // bytes the device is given from data
    std::uint8_t prepared = 0;  // the device accepted the buffer for output
};

// The eight-buffer ring. The game never waits for the device: a tick whose
// buffer is not free is dropped and counted. The device may keep pointers
// into the buffers, so an opened WaveOutput stays where it is.
struct WaveOutput {
    std::uint8_t deviceOpen = 0;
    std::array<WaveBuffer, kWaveBufferCount> buffers{};
    std::uint64_t nextBuffer = 0;  // 0 to 7
    std::uint32_t droppedBuffers = 0;
};

// The platform's wave-output device, opened without callback. `queued` is
// the device's own in-queue flag of a written buffer; `reset` stops the
// device and hands every queued buffer back.
template <class Device>
concept WaveDevice = requires(Device& device, std::uint32_t deviceId, std::size_t index, WaveBuffer& buffer) {
    { device.open(deviceId) } -> std::same_as<bool>;
    { device.prepare(index, buffer) } -> std::same_as<bool>;
    { device.queued(index) } -> std::same_as<bool>;
    { device.write(index, buffer) } -> std::same_as<bool>;
    device.reset();
    device.unprepare(index, buffer);
    device.close();
};

namespace wave_output_detail {

template <WaveDevice Device>
void prepareBuffer(Device& device, std::size_t index, WaveBuffer& buffer) {
    buffer.length = kWaveBufferBytes;
    buffer.prepared = device.prepare(index, buffer) ? 1 : 0;
}

}  // namespace wave_output_detail

// A failed open leaves a silent run: no error, nothing counted.
template <WaveDevice Device>
void openWaveOutput(WaveOutput& output, Device& device, std::uint32_t deviceId) {
    output = WaveOutput{};
    if (!device.open(deviceId)) return;
    output.deviceOpen = 1;
    for (std::size_t index = 0; index < kWaveBufferCount; ++index) {
        wave_output_detail::prepareBuffer(device, index, output.buffers[index]);
    }
}

// One tick of interleaved samples into the next buffer. A buffer that is
// still queued, or samples that do not fit, drop the tick (never cut short)
// and leave the ring where it is, so the same buffer is tried next tick.
template <WaveDevice Device>
void submitTickSamples(WaveOutput& output, Device& device, std::span<const std::int16_t> samples) {
    if (output.deviceOpen == 0) return;
    const std::size_t index = output.nextBuffer;
    WaveBuffer& buffer = output.buffers[index];
    // A buffer whose preparation failed gets another one at its turn; left
    // unprepared it would drop every later tick and silence the game for good.
    if (buffer.prepared == 0) wave_output_detail::prepareBuffer(device, index, buffer);
    if (buffer.prepared == 0 || device.queued(index) || samples.size_bytes() > kWaveBufferBytes) {
        ++output.droppedBuffers;
        return;
    }
    // Copied as they lie in memory: the machine's little-endian order is the format's.
    if (!samples.empty()) std::memcpy(buffer.data.data(), samples.data(), samples.size_bytes());
    buffer.length = static_cast<std::uint32_t>(samples.size_bytes());
    if (!device.write(index, buffer)) {
        ++output.droppedBuffers;
        return;
    }
    output.nextBuffer = (index + 1) % kWaveBufferCount;
}

// On a pause change: the queued sound is dropped and the ring starts again
// at buffer 0. The dropped count carries on.
template <WaveDevice Device>
void resetWaveOutput(WaveOutput& output, Device& device) {
    if (output.deviceOpen != 0) device.reset();
    output.nextBuffer = 0;
}

template <WaveDevice Device>
void closeWaveOutput(WaveOutput& output, Device& device) {
    if (output.deviceOpen == 0) return;
    device.reset();
    for (std::size_t index = 0; index < kWaveBufferCount; ++index) {
        WaveBuffer& buffer = output.buffers[index];
        if (buffer.prepared != 0) device.unprepare(index, buffer);
        buffer.prepared = 0;
    }
    device.close();
    output.deviceOpen = 0;
}

}  // namespace quorvel
