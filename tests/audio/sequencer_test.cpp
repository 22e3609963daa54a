/*
 * Checks how the engine steps through command graphs: which faults escape updateAudio, what state
 * they leave behind, and where loops, calls and timers have their limits. A program is laid over
 * the synthetic package, startSong(0) puts the channel on address 1, and one updateAudio then runs
 * commands until a note, an end or a fault. The last tests call the engine's own operations and
 * check their range checks and the fields they reset.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "audio/audio_engine.h"
#include "selfcheck/audio_selfcheck.h"
#include "test_support.h"

namespace quorvel {
namespace {

using testing::thrownText;

// The unnamed namespace keeps this type apart from the Command of the envelope tests, which has no
// `next`; without it the two definitions would break the one-definition rule.
struct Command {
    int address;
    int opcode;
    std::vector<std::uint8_t> payload;
    // Naming the successor lets a command follow itself, and makes it recognisable where a channel
    // stands after a fault.
    int next = -1;  // -1: address + 1
};

// Song 0's channel 0 runs `program` from address 1; the other channels end at once.
AudioData packageWith(int channel, std::initializer_list<Command> program) {
    AudioData data = buildSyntheticAudioData();
    for (const Command& command : program) {
        insertMusicNode(data, channel, command.address, command.opcode,
                        command.next < 0 ? command.address + 1 : command.next, command.payload);
    }
    return data;
}

// Runs up to `updates` updates and returns the text of what escaped.
template <class Expected>
std::string faultText(const AudioData& data, const std::function<void(AudioEngine&)>& prepare, int updates) {
    // startSong and prepare run outside thrownText, so only a fault from an update counts as the
    // result. The first throw ends the loop.
    AudioEngine engine(data);
    engine.startSong(0);
    prepare(engine);
    return thrownText<Expected>([&] {
        for (int update = 0; update < updates; ++update) engine.updateAudio();
    });
}

// A table row cannot carry a template argument, so the test turns this value into the matching
// faultText instantiation.
enum class FaultType { Runtime, OutOfRange };

struct FaultCase {
    const char* name;
    std::function<AudioData()> package;
    FaultType type;
    const char* expected;
    // The default does nothing; an empty std::function would throw bad_function_call when
    // faultText calls it.
    std::function<void(AudioEngine&)> prepare = [](AudioEngine&) {};
};

constexpr const char* kInvalid = "Invalid native audio data.";

// Payloads one byte short surface as out_of_range, while a value outside its range gives kInvalid.
// The out_of_range texts match libc++'s wording for vector and unordered_map lookups, so these
// rows depend on the standard library in use.
const FaultCase kFaultCases[] = {
    {"jump to a missing node",
     [] {
         return packageWith(0, {{1, 9, {50, 0}}});
     },
     FaultType::Runtime, "Music command missing from identified graph."},
    {"default length changes the key",
     [] {
         // Command 3 sets a default note length, and that flag is part of the node key. The lookup
         // for address 2 then asks for the flagged node, while the note was inserted without the
         // flag.
         return packageWith(0, {{1, 3, {4}}, {2, 0, {20, 1}}});
     },
     FaultType::Runtime, "Music command missing from identified graph."},
    {"2048 commands without a note",
     [] {
         return packageWith(0, {{1, 7, {1}, 1}});
     },
     FaultType::Runtime, "Music stream failed to yield a note."},
    {"a fourth nested call",
     [] {
         // Address bytes come low byte first, so {1, 0} is address 1 and the command calls itself.
         // Three calls fit and the fourth is refused.
         return packageWith(0, {{1, 5, {1, 0}}});
     },
     FaultType::Runtime, "Music call depth exceeds original slots."},
    {"return without call",
     [] {
         return packageWith(0, {{1, 6, {}}});
     },
     FaultType::Runtime, "Music return without call."},
    {"optional command 10",
     [] {
         return packageWith(0, {{1, 10, {1, 2}}});
     },
     FaultType::Runtime, "Unimplemented optional music command."},
    {"optional command 23",
     [] {
         return packageWith(0, {{1, 23, {}}});
     },
     FaultType::Runtime, "Unimplemented optional music command."},
    {"note without its length byte",
     [] {
         return packageWith(0, {{1, 0, {20}}});
     },
     FaultType::OutOfRange, "vector"},
    {"call with one address byte",
     [] {
         return packageWith(0, {{1, 5, {1}}});
     },
     FaultType::OutOfRange, "vector"},
    {"envelope with two bytes",
     [] {
         return packageWith(0, {{1, 11, {1, 2}}});
     },
     FaultType::OutOfRange, "vector"},
    {"slide with three bytes",
     [] {
         return packageWith(1, {{1, 16, {1, 2, 3}}});
     },
     FaultType::OutOfRange, "vector"},
    {"panning 4",
     [] {
         return packageWith(0, {{1, 22, {4}}});
     },
     FaultType::Runtime, kInvalid},
    {"wave volume 4",
     [] {
         return packageWith(2, {{1, 26, {4}}});
     },
     FaultType::Runtime, kInvalid},
    {"wave entry of 8 bytes",
     [] {
         AudioData data = packageWith(2, {{1, 25, {9, 0}}});
         // Eight bytes get past the loader but are refused when command 25 selects the entry.
         data.waves[9] = std::vector<std::uint8_t>(8, 0x12);
         return data;
     },
     FaultType::Runtime, kInvalid},
    {"missing wave key",
     [] {
         return packageWith(2, {{1, 25, {9, 0}}});
     },
     FaultType::OutOfRange, "unordered_map::at: key not found"},
    {"missing instrument key",
     [] {
         return packageWith(0, {{1, 19, {1, 44, 0}}, {2, 0, {20, 9}}});
     },
     FaultType::OutOfRange, "unordered_map::at: key not found"},
    {"instrument position past its table",
     [] {
         AudioData data = packageWith(0, {{1, 19, {1, 44, 0}}, {2, 0, {20, 9}}});
         // Position 0 holds the only level; advancing to position 1 leaves the table.
         data.instruments[44] = {5};
         return data;
     },
     FaultType::Runtime, kInvalid},
    {"gliding note from outside the table",
     [] {
         return packageWith(0, {{1, 0, {20, 4}}});
     },
     FaultType::Runtime, "Music note leaves identified frequency table.",
     [](AudioEngine& engine) {
         engine.channels[0].portamentoSpeed = 1;
         // 256 is the first index past the 256 table entries. It is set by hand because a note's
         // index byte cannot express it.
         engine.channels[0].noteIndex = 256;
     }},
};

TEST(SequencerFaults, EachFaultThrowsItsTextOutOfTheUpdate) {
    for (const FaultCase& fault : kFaultCases) {
        const AudioData data = fault.package();
        // Four updates leave room for faults that need the program to advance first, such as
        // running off an instrument table.
        const std::string text = fault.type == FaultType::Runtime
                                     ? faultText<std::runtime_error>(data, fault.prepare, 4)
                                     : faultText<std::out_of_range>(data, fault.prepare, 4);
        EXPECT_EQ(text, fault.expected) << fault.name;
    }
}

TEST(SequencerFaults, AFaultLeavesTheUpdateUncounted) {
    const AudioData data = packageWith(0, {{1, 6, {}}});
    AudioEngine engine(data);
    engine.startSong(0);
    EXPECT_THROW(engine.updateAudio(), std::runtime_error);
    EXPECT_EQ(engine.updateCount, 0u);
    // The channels after the faulting one were not stepped.
    EXPECT_EQ(engine.channels[1].active, 1);
}

// A fault rolls nothing back: the channel already stands on the faulting
// command's successor, whatever the command itself got to read.
TEST(SequencerFaults, TheChannelStandsOnTheNextCommandAfterAFault) {
    struct StandCase {
        const char* name;
        Command command;
        int callsAlreadyMade;
        int address;
    };
    // The commands name 7 as their successor, so address 7 shows that the step was taken before
    // the payload was used. The jump has already moved on to its target 50, because the missing
    // node is noticed at the lookup that follows.
    const StandCase cases[] = {
        {"note without its length byte", {1, 0, {20}, 7}, 0, 7}, {"envelope with two bytes", {1, 11, {1, 2}, 7}, 0, 7},
        {"a fourth nested call", {1, 5, {1, 0}, 7}, 3, 7},       {"panning 4", {1, 22, {4}, 7}, 0, 7},
        {"jump to a missing node", {1, 9, {50, 0}, 7}, 0, 50},
    };
    for (const StandCase& stand : cases) {
        const AudioData data = packageWith(0, {stand.command});
        AudioEngine engine(data);
        engine.startSong(0);
        // Three entries fill the stack, so the case's single call is already the fourth.
        engine.channels[0].callStack.assign(static_cast<std::size_t>(stand.callsAlreadyMade), 2);
        EXPECT_ANY_THROW(engine.updateAudio()) << stand.name;
        EXPECT_EQ(engine.channels[0].address, stand.address) << stand.name;
        EXPECT_EQ(engine.channels[0].notesStarted, 0) << stand.name;
    }
}

// `commands` transposes, then a note.
AudioData commandsBeforeANote(int commands) {
    AudioData data = buildSyntheticAudioData();
    for (int address = 1; address <= commands; ++address) insertMusicNode(data, 0, address, 7, address + 1, {3});
    insertMusicNode(data, 0, commands + 1, 0, commands + 2, {20, 5});
    return data;
}

TEST(SequencerFaults, TheLimitsFallExactlyOnTheFirstCommandTooMany) {
    // The 2048 transposes use up the whole budget; the note would be command 2049.
    const AudioData tooMany = commandsBeforeANote(2048);
    AudioEngine counting(tooMany);
    counting.startSong(0);
    EXPECT_EQ(thrownText<std::runtime_error>([&] { counting.updateAudio(); }), "Music stream failed to yield a note.");
    EXPECT_EQ(counting.channels[0].notesStarted, 0);

    const AudioData calls = packageWith(0, {{1, 5, {1, 0}}});
    AudioEngine calling(calls);
    calling.startSong(0);
    EXPECT_EQ(thrownText<std::runtime_error>([&] { calling.updateAudio(); }),
              "Music call depth exceeds original slots.");
    EXPECT_EQ(calling.channels[0].callStack.size(), 3u);  // nothing pushed by the refused call
}

TEST(Sequencer, TheLimitsThemselvesAreAllowed) {
    // 2047 transposes and the note make exactly 2048 commands.
    const AudioData commands = commandsBeforeANote(2047);
    AudioEngine counting(commands);
    counting.startSong(0);
    counting.updateAudio();
    EXPECT_EQ(counting.channels[0].notesStarted, 1);
    // A transpose replaces the previous one instead of adding to it: after 2047 commands of 3 each
    // the note is still 20 + 3 = 23.
    EXPECT_EQ(counting.channels[0].noteIndex, 23);

    // Three nested calls, each returning.
    const AudioData calls = packageWith(
        0,
        {{1, 5, {10, 0}}, {2, 0, {40, 1}}, {10, 5, {20, 0}}, {11, 6, {}}, {20, 5, {30, 0}}, {21, 6, {}}, {30, 6, {}}});
    AudioEngine nesting(calls);
    nesting.startSong(0);
    nesting.updateAudio();
    // The calls go from 1 to 10, 20 and 30. The returns at 30, 21 and 11 each resume behind their
    // call, and address 2 then plays note 40, all within one update.
    EXPECT_EQ(nesting.channels[0].noteIndex, 40);
    EXPECT_TRUE(nesting.channels[0].callStack.empty());
}

TEST(Sequencer, LoopCountsRunTheirBodyThatOften) {
    struct LoopCase {
        std::uint8_t count;
        int notes;
    };
    // A count of 0 acts like a byte counter lowered before it is tested: 0 wraps to 255, which
    // makes 256 passes.
    for (const LoopCase loop : {LoopCase{1, 1}, LoopCase{3, 3}, LoopCase{0, 256}}) {
        const AudioData data = packageWith(0, {{1, 1, {loop.count}}, {2, 0, {20, 1}}, {3, 2, {}}, {4, 4, {}}});
        AudioEngine engine(data);
        engine.startSong(0);
        // Notes of length 1 start one per update, so 300 updates are enough for 256 notes and the
        // end command.
        for (int update = 0; update < 300; ++update) engine.updateAudio();
        EXPECT_EQ(engine.channels[0].notesStarted, loop.notes) << int{loop.count};
        EXPECT_EQ(engine.channels[0].active, 0);
    }
}

TEST(Sequencer, ATimerOfThreeWaitsTwoUpdates) {
    const AudioData data = packageWith(0, {{1, 0, {20, 3}}, {2, 0, {21, 3}}, {3, 4, {}}});
    AudioEngine engine(data);
    engine.startSong(0);
    // Notes start at updates 1 and 4: the update that starts a note is the first of its three.
    const int expectedNotes[] = {1, 1, 1, 2, 2, 2};
    for (const int notes : expectedNotes) {
        engine.updateAudio();
        EXPECT_EQ(engine.channels[0].notesStarted, notes);
    }
}

TEST(Sequencer, PanningAndEffectChannelsSetTheirBits) {
    const AudioData data = packageWith(1, {{1, 22, {2}}, {2, 0, {20, 9}}});
    AudioEngine engine(data);
    engine.startSong(0);
    // startSong sets panning to 0xFF, so it is cleared here to make the bits the command sets
    // visible.
    engine.panning = 0;
    engine.updateAudio();
    EXPECT_EQ(engine.panning, 0x20);  // voice 1 on the left only

    AudioData effect = packageWith(4, {{1, 22, {0}}, {2, 0, {20, 9}}});
    // Effect 0 starts channel 4 at address 1, where the program above was laid.
    effect.effectRoots[0] = {1, 0};
    AudioEngine effects(effect);
    effects.startSong(0);
    effects.panning = 0;
    effects.requestSoundEffect(0);
    effects.updateAudio();
    EXPECT_EQ(effects.panning, 0x00);  // set before the command cleared them
    effects.updateAudio();
    // The next update of the running effect sets both sides of voice 0 again, bits 0 and 4, so the
    // command's clearing lasts for a single update.
    EXPECT_EQ(effects.panning, 0x11);
}

TEST(Sequencer, StopAllSilencesEverythingUntilTheNextSong) {
    const AudioData data = packageWith(1, {{1, 24, {}}});
    AudioEngine engine(data, true);
    engine.startSong(0);
    // Enabled by hand so that the loop below has a voice to see switched off, one that does not
    // belong to the stopping channel.
    engine.voices[3].enabled = 1;
    engine.updateAudio();
    EXPECT_EQ(engine.driverEnabled, 0);
    EXPECT_FALSE(engine.musicChannelsActive());
    for (const VoiceRegisters& voice : engine.voices) EXPECT_EQ(voice.enabled, 0);
    // The update that ran command 24 leaves -1 instead of a cost, even on a counting engine. The
    // next one, with the driver off, is costed again at 60.
    EXPECT_EQ(engine.channelCosts[1], -1);
    EXPECT_EQ(engine.updateCost, -1);
    engine.updateAudio();
    EXPECT_EQ(engine.updateCost, 60);
    engine.startSong(0);
    EXPECT_EQ(engine.driverEnabled, 1);
}

TEST(Sequencer, AnInterruptedEffectLeavesNoReturnAddressesBehind) {
    // Effect 0 calls three deep and waits on a long note; restarting it
    // before it returns must not make its first call the fourth.
    AudioData data = packageWith(4, {{1, 5, {10, 0}},
                                     {2, 4, {}},
                                     {10, 5, {20, 0}},
                                     {11, 6, {}},
                                     {20, 5, {30, 0}},
                                     {21, 6, {}},
                                     {30, 0, {20, 50}},
                                     {31, 6, {}}});
    data.effectRoots[0] = {1, 0};
    AudioEngine engine(data);
    engine.startSong(0);
    engine.requestSoundEffect(0);
    engine.updateAudio();
    ASSERT_EQ(engine.channels[4].callStack.size(), 3u);
    engine.requestSoundEffect(0);
    EXPECT_NO_THROW(engine.updateAudio());
    EXPECT_EQ(engine.channels[4].callStack.size(), 3u);
    // The note counter runs on across the restart: one note from each run.
    EXPECT_EQ(engine.channels[4].notesStarted, 2);
}

TEST(AudioEngineOperations, RejectNumbersOutsideTheirRangeAndChangeNothing) {
    const AudioData data = buildSyntheticAudioData();
    AudioEngine engine(data);
    EXPECT_EQ(thrownText<std::invalid_argument>([&] { engine.startSong(14); }), "Invalid original song index.");
    // As an unsigned number -1 is 4294967295, so it lies above the range instead of below 0.
    EXPECT_EQ(thrownText<std::invalid_argument>([&] { engine.startSong(static_cast<std::uint32_t>(-1)); }),
              "Invalid original song index.");
    EXPECT_EQ(thrownText<std::invalid_argument>([&] { engine.requestSoundEffect(26); }),
              "Invalid original effect index.");
    EXPECT_EQ(thrownText<std::invalid_argument>([&] { engine.requestSoundEffect(static_cast<std::uint32_t>(-1)); }),
              "Invalid original effect index.");
    EXPECT_EQ(engine.currentSong, -1);
    EXPECT_EQ(engine.pendingEffect, -1);
    EXPECT_EQ(engine.driverEnabled, 0);
    // 13 and 25 are the highest valid numbers, the last rows of the 14 song and 26 effect roots.
    engine.startSong(13);
    engine.requestSoundEffect(25);
    EXPECT_EQ(engine.currentSong, 13);
    EXPECT_EQ(engine.pendingEffect, 25);
}

TEST(AudioEngineOperations, StartStopAndPauseSetTheirFields) {
    AudioData data = buildSyntheticAudioData();
    // Byte k holds the nibbles k and 15 - k. Byte 3 is 0x3C and unpacks high nibble first, so
    // pattern entries 6 and 7 read 3 and 12.
    for (int k = 0; k < 16; ++k)
        data.defaultWave[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(0x10 * k + 15 - k);
    AudioEngine engine(data);
    // The request and the unusual panning are set before the song starts so that their reset by
    // startSong can be seen.
    engine.requestSoundEffect(3);
    engine.panning = 0x12;
    engine.startSong(2);
    EXPECT_EQ(engine.pendingEffect, -1);
    EXPECT_EQ(engine.panning, 0xFF);
    EXPECT_EQ(engine.wavePattern[6], 3);
    EXPECT_EQ(engine.wavePattern[7], 12);

    engine.voices[0].enabled = 1;
    engine.setAudioPaused(true);
    EXPECT_EQ(engine.voices[0].enabled, 0);
    // Enabled again by hand, so that a second pause clearing the voices would show.
    engine.voices[0].enabled = 1;
    engine.setAudioPaused(true);  // already paused: the voices stay as they are
    EXPECT_EQ(engine.voices[0].enabled, 1);
    engine.setAudioPaused(false);
    EXPECT_EQ(engine.voices[0].enabled, 1);
    EXPECT_EQ(engine.waveOutput, 0);

    engine.requestSoundEffect(1);
    engine.stopAudio();
    EXPECT_EQ(engine.pendingEffect, -1);
    EXPECT_EQ(engine.currentSong, -1);
    EXPECT_FALSE(engine.musicChannelsActive());
    EXPECT_EQ(engine.voices[0].enabled, 0);
}

}  // namespace
}  // namespace quorvel
