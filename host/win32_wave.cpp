/*
 * Plays the sound ring through waveOut, one header per ring buffer. The calls run in the order
 * open, prepare, then queued and write as buffers come round, and finally reset, unprepare and
 * close; waveOut refuses to unprepare or close while buffers are still queued.
 */
#include "host/win32_wave.h"

namespace quorvel {

bool Win32WaveDevice::open(std::uint32_t deviceId) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = kOutputFormat.channels;
    format.nSamplesPerSec = kOutputFormat.samplesPerSecond;
    format.wBitsPerSample = kOutputFormat.bitsPerSample;
    format.nBlockAlign = kOutputFormat.blockAlign;
    format.nAvgBytesPerSec = kOutputFormat.bytesPerSecond;
    format.cbSize = 0;
    headers_ = {};
    if (waveOutOpen(&device_, deviceId, &format, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR) return true;
    device_ = nullptr;
    return false;
}

bool Win32WaveDevice::prepare(std::size_t index, WaveBuffer& buffer) {
    WAVEHDR& header = headers_[index];
    // Clearing the flags makes queued() answer false until the first write.
    header = WAVEHDR{};
    header.lpData = reinterpret_cast<LPSTR>(buffer.data.data());
    header.dwBufferLength = buffer.length;
    return waveOutPrepareHeader(device_, &header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
}

bool Win32WaveDevice::queued(std::size_t index) { return (headers_[index].dwFlags & WHDR_INQUEUE) != 0; }

bool Win32WaveDevice::write(std::size_t index, WaveBuffer& buffer) {
    WAVEHDR& header = headers_[index];
    // Only the length is refreshed; the data pointer and the prepared flag still come from
    // prepare().
    header.dwBufferLength = buffer.length;
    return waveOutWrite(device_, &header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
}

// Marks the pending buffers as done, which lets unprepare() succeed.
void Win32WaveDevice::reset() { waveOutReset(device_); }

void Win32WaveDevice::unprepare(std::size_t index, WaveBuffer&) {
    waveOutUnprepareHeader(device_, &headers_[index], sizeof(WAVEHDR));
}

void Win32WaveDevice::close() {
    waveOutClose(device_);
    device_ = nullptr;
}

}  // namespace quorvel
