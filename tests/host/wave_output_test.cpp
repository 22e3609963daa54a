/*
 * Drives the ring of wave buffers through a fake device and checks each step by the device's call
 * log, the drop count and nextBuffer. A test opens the output, submits ticks, and lets the fake
 * finish buffers by clearing their queue flags. A submitted tick goes to the buffer at nextBuffer:
 * success moves the index on, while a drop raises the count and leaves the index alone. Reset and
 * close are then checked for what they tell the device and what they leave in the record.
 */
#include "host/wave_output.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace quorvel {
namespace {

// A wave device that never plays on its own: a written buffer stays queued
// until the test plays it.
struct FakeWaveDevice {
    bool opens = true;
    // Each failed prepare uses up one count, so a 2 makes the opening attempt and the next one
    // fail and the third succeed.
    std::array<int, kWaveBufferCount> prepareFailures{};  // failures still to come, per buffer
    bool writeFails = false;
    std::array<bool, kWaveBufferCount> inQueue{};
    std::vector<std::string> log;
    std::vector<std::vector<std::uint8_t>> written;

    bool open(std::uint32_t deviceId) {
        log.push_back("open " + std::to_string(deviceId));
        return opens;
    }
    // Logs before deciding, so failed attempts appear in the log too. The logged length tells a
    // whole-buffer preparation (4096) from the size of a tick (3212).
    bool prepare(std::size_t index, WaveBuffer& buffer) {
        log.push_back("prepare " + std::to_string(index) + " " + std::to_string(buffer.length));
        if (prepareFailures[index] == 0) return true;
        --prepareFailures[index];
        return false;
    }
    bool queued(std::size_t index) { return inQueue[index]; }
    // A failing write is logged but neither queues the buffer nor records its bytes, so `written`
    // holds just the accepted ticks. The bytes are copied because the ring reuses the buffer
    // later.
    bool write(std::size_t index, WaveBuffer& buffer) {
        log.push_back("write " + std::to_string(index) + " " + std::to_string(buffer.length));
        if (writeFails) return false;
        inQueue[index] = true;
        written.emplace_back(buffer.data.begin(), buffer.data.begin() + buffer.length);
        return true;
    }
    // Hands back the whole queue at once, as if every buffer had finished; preparation is not
    // touched.
    void reset() {
        log.push_back("reset");
        inQueue.fill(false);
    }
    void unprepare(std::size_t index, WaveBuffer&) { log.push_back("unprepare " + std::to_string(index)); }
    void close() { log.push_back("close"); }

    void playAll() { inQueue.fill(false); }
};
// Checks at compile time that the fake still meets the concept the ring code asks of a device.
static_assert(WaveDevice<FakeWaveDevice>);

// 803 stereo frames, the shorter of the two tick lengths at 48 kHz.
std::vector<std::int16_t> tickOf(std::size_t samples, std::int16_t first = 0) {
    // A ramp in steps of 37 makes shifted or swapped samples visible. Long ticks wrap in 16 bits:
    // sample 885 is 32745, and sample 886 would be 32782 and becomes -32754.
    std::vector<std::int16_t> tick(samples);
    for (std::size_t i = 0; i < samples; ++i) tick[i] = static_cast<std::int16_t>(first + static_cast<int>(i) * 37);
    return tick;
}
// 1606 samples of two bytes each give the 3212 bytes seen in the write log lines.
const std::vector<std::int16_t> kShortTick = tickOf(803 * 2);

struct WaveFixture {
    FakeWaveDevice device;
    WaveOutput output;

    // Clears the log after opening, so that a test sees just the calls made by its own steps.
    void open() {
        openWaveOutput(output, device, 0xFFFFFFFF);
        device.log.clear();
    }
    void submit(const std::vector<std::int16_t>& samples) { submitTickSamples(output, device, samples); }
};

TEST(WaveOutput, OpeningPreparesAllEightBuffersWholly) {
    WaveFixture f;
    // Stale values from an earlier run; opening must overwrite them.
    f.output.droppedBuffers = 9;
    f.output.nextBuffer = 5;
    openWaveOutput(f.output, f.device, 0xFFFFFFFF);
    EXPECT_EQ(f.output.deviceOpen, 1);
    EXPECT_EQ(f.output.droppedBuffers, 0u) << "the whole record starts afresh";
    EXPECT_EQ(f.output.nextBuffer, 0u);
    EXPECT_EQ(f.device.log, (std::vector<std::string>{"open 4294967295", "prepare 0 4096", "prepare 1 4096",
                                                      "prepare 2 4096", "prepare 3 4096", "prepare 4 4096",
                                                      "prepare 5 4096", "prepare 6 4096", "prepare 7 4096"}));
    for (const WaveBuffer& buffer : f.output.buffers) EXPECT_EQ(buffer.prepared, 1);
}

TEST(WaveOutput, WithoutADeviceTicksPassSilentlyAndNothingIsCounted) {
    WaveFixture f;
    f.device.opens = false;
    openWaveOutput(f.output, f.device, 0xFFFFFFFE);
    EXPECT_EQ(f.device.log, std::vector<std::string>{"open 4294967294"});
    for (int tick = 0; tick < 20; ++tick) f.submit(kShortTick);
    // Set by hand, since without a device no tick moves the index; otherwise the zero expected
    // below would prove nothing.
    f.output.nextBuffer = 3;
    resetWaveOutput(f.output, f.device);
    closeWaveOutput(f.output, f.device);
    EXPECT_EQ(f.output.droppedBuffers, 0u);
    EXPECT_EQ(f.output.nextBuffer, 0u);
    EXPECT_EQ(f.device.log, std::vector<std::string>{"open 4294967294"}) << "the device is never touched again";
}

TEST(WaveOutput, TheNinthTickFasterThanTheDeviceIsDroppedAndItsBufferTriedAgain) {
    WaveFixture f;
    f.open();
    // Eight ticks fill the eight buffers and bring the index round to 0, which is still queued.
    // The next two ticks both try buffer 0 and are dropped.
    for (int tick = 0; tick < 8; ++tick) f.submit(kShortTick);
    EXPECT_EQ(f.output.droppedBuffers, 0u);
    EXPECT_EQ(f.output.nextBuffer, 0u);
    f.submit(kShortTick);
    EXPECT_EQ(f.output.droppedBuffers, 1u);
    EXPECT_EQ(f.output.nextBuffer, 0u);
    f.submit(kShortTick);
    EXPECT_EQ(f.output.droppedBuffers, 2u);
    f.device.inQueue[0] = false;  // the device finishes buffer 0
    f.submit(kShortTick);
    EXPECT_EQ(f.output.droppedBuffers, 2u);
    EXPECT_EQ(f.output.nextBuffer, 1u);
    std::vector<std::string> writes;
    // Opening cleared the log, so the writes are the eight first ones and the one after buffer 0
    // came free; dropped ticks leave no write line.
    for (const std::string& line : f.device.log) {
        if (line.starts_with("write")) writes.push_back(line);
    }
    EXPECT_EQ(writes,
              (std::vector<std::string>{"write 0 3212", "write 1 3212", "write 2 3212", "write 3 3212", "write 4 3212",
                                        "write 5 3212", "write 6 3212", "write 7 3212", "write 0 3212"}));
}

TEST(WaveOutput, ATickIsCopiedWholeOrDroppedNeverCutShort) {
    struct Case {
        std::size_t samples;
        bool written;
    };
    // The limit is the 4096-byte buffer: 1024 * 2 samples are exactly 4096 bytes and fit, while
    // one more stereo frame makes 4100 and is dropped. An empty tick counts as written and uses up
    // a buffer.
    const Case cases[] = {
        {803 * 2, true}, {804 * 2, true}, {1024 * 2, true}, {1024 * 2 + 2, false}, {4000, false}, {0, true},
    };
    for (const Case& c : cases) {
        WaveFixture f;
        f.open();
        const std::vector<std::int16_t> samples = tickOf(c.samples, -300);
        f.submit(samples);
        EXPECT_EQ(f.output.droppedBuffers, c.written ? 0u : 1u) << c.samples << " samples";
        EXPECT_EQ(f.output.nextBuffer, c.written ? 1u : 0u) << c.samples << " samples";
        if (c.written) {
            ASSERT_EQ(f.device.written.size(), 1u);
            std::vector<std::uint8_t> bytes(samples.size() * 2);
            // An empty vector may return a null data pointer, which memcpy must not be given even
            // for zero bytes.
            if (!samples.empty()) std::memcpy(bytes.data(), samples.data(), bytes.size());
            EXPECT_EQ(f.device.written[0], bytes);
        } else {
            EXPECT_TRUE(f.device.written.empty());
            // The oversized tick must be refused before anything is copied, so the buffer still
            // holds its initial zeros.
            EXPECT_EQ(f.output.buffers[0].data, (std::array<std::uint8_t, kWaveBufferBytes>{}));
        }
    }
}

TEST(WaveOutput, APauseChangeRestartsTheRingAtBufferZeroAndKeepsTheDropCount) {
    WaveFixture f;
    f.open();
    for (int tick = 0; tick < 9; ++tick) f.submit(kShortTick);
    f.device.inQueue[0] = false;
    // The ninth tick above was the first drop. Of these three, one fills the freed buffer 0, and
    // the other two find buffer 1 queued, which makes three drops with the index at 1.
    for (int tick = 0; tick < 3; ++tick) f.submit(kShortTick);
    ASSERT_EQ(f.output.nextBuffer, 1u);
    ASSERT_EQ(f.output.droppedBuffers, 3u);
    f.device.log.clear();
    resetWaveOutput(f.output, f.device);
    EXPECT_EQ(f.device.log, std::vector<std::string>{"reset"});
    EXPECT_EQ(f.output.nextBuffer, 0u);
    EXPECT_EQ(f.output.droppedBuffers, 3u) << "the report counts every drop of the run";
    f.submit(kShortTick);
    EXPECT_EQ(f.device.log.back(), "write 0 3212") << "the reset handed every buffer back";
    EXPECT_EQ(f.output.nextBuffer, 1u);
}

TEST(WaveOutput, ABufferWhosePreparationFailedIsPreparedAgainAtItsTurn) {
    WaveFixture f;
    // Opening uses up one failure of each buffer, leaving buffer 0 one more and buffer 1 none. A
    // failed preparation does not stop the opening from going on to later buffers.
    f.device.prepareFailures[0] = 2;
    f.device.prepareFailures[1] = 1;
    openWaveOutput(f.output, f.device, 0xFFFFFFFF);
    EXPECT_EQ(f.output.buffers[0].prepared, 0);
    EXPECT_EQ(f.output.buffers[1].prepared, 0);
    f.device.log.clear();

    f.submit(kShortTick);  // the second preparation of buffer 0 fails too
    EXPECT_EQ(f.device.log, std::vector<std::string>{"prepare 0 4096"});
    EXPECT_EQ(f.output.droppedBuffers, 1u);
    EXPECT_EQ(f.output.nextBuffer, 0u);

    f.submit(kShortTick);
    f.submit(kShortTick);
    // The log was not cleared after the first tick, so its failed attempt leads the list. Buffers
    // 0 and 1 are each prepared right before their own write.
    EXPECT_EQ(f.device.log, (std::vector<std::string>{"prepare 0 4096", "prepare 0 4096", "write 0 3212",
                                                      "prepare 1 4096", "write 1 3212"}));
    EXPECT_EQ(f.output.droppedBuffers, 1u);
    EXPECT_EQ(f.output.nextBuffer, 2u);
    EXPECT_EQ(f.output.buffers[0].prepared, 1);

    f.device.log.clear();
    f.device.playAll();
    // Eight ticks visit each buffer once, from 2 round to 1, so a needless second preparation of
    // any of them would show.
    for (int tick = 0; tick < 8; ++tick) f.submit(kShortTick);
    for (const std::string& line : f.device.log) EXPECT_FALSE(line.starts_with("prepare")) << line;
}

TEST(WaveOutput, AWriteErrorDropsTheTickAndKeepsTheBuffer) {
    WaveFixture f;
    f.open();
    f.device.writeFails = true;
    f.submit(kShortTick);
    EXPECT_EQ(f.output.droppedBuffers, 1u);
    EXPECT_EQ(f.output.nextBuffer, 0u);
    f.device.writeFails = false;
    // The retry lands in the same buffer, which the failed write left free, and so the index moves
    // from 0 to 1.
    f.submit(kShortTick);
    EXPECT_EQ(f.output.droppedBuffers, 1u);
    EXPECT_EQ(f.output.nextBuffer, 1u);
}

TEST(WaveOutput, ClosingResetsAndUnpreparesOnlyPreparedBuffers) {
    WaveFixture f;
    // Buffer 6 stays unprepared and must be missing from the unprepare calls. The reset has to
    // come first, because a real device refuses to unprepare a buffer that is still queued.
    f.device.prepareFailures[6] = 1;
    openWaveOutput(f.output, f.device, 0xFFFFFFFF);
    f.device.log.clear();
    closeWaveOutput(f.output, f.device);
    EXPECT_EQ(f.device.log,
              (std::vector<std::string>{"reset", "unprepare 0", "unprepare 1", "unprepare 2", "unprepare 3",
                                        "unprepare 4", "unprepare 5", "unprepare 7", "close"}));
    EXPECT_EQ(f.output.deviceOpen, 0);
    f.submit(kShortTick);
    EXPECT_EQ(f.device.log.back(), "close") << "a closed output is silent";
}

}  // namespace
}  // namespace quorvel
