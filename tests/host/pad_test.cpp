/*
 * Follows pad input through its three stages, each tested against a fake of the one below it.
 * Loading picks a system module that has the read function, polling searches four slots for a pad
 * and then stays with it, and mapping turns each raw reading into held and freshly pressed
 * buttons. Mapping and polling keep state from one call to the next, so their tests run as ordered
 * steps on one object and the order of the steps matters.
 */
#include "host/pad.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/joypad.h"

namespace quorvel {
namespace {

// Both helpers give pad index 0, which counts as a connected pad. The fields are index, button
// word, stick x and stick y.
RawPadState stick(std::int16_t x, std::int16_t y) { return {0, 0, x, y}; }
RawPadState buttons(std::uint32_t word) { return {0, word, 0, 0}; }

TEST(PadMapping, MapsButtonsAndTheStickBeyondItsDeadZone) {
    struct Case {
        RawPadState reading;
        std::int32_t expected;
    };
    // A stick value of 7850 is the first that counts, on either side of zero. D-pad and stick are
    // joined before opposites cancel, so left on one and right on the other give nothing, while up
    // or A held at the same time still passes. With 0xFFFF all four directions cancel and the four
    // other buttons remain.
    const Case cases[] = {
        {stick(7849, 0), 0},
        {stick(7850, 0), kButtonRight},
        {stick(-7849, 0), 0},
        {stick(-7850, 0), kButtonLeft},
        {stick(0, 7849), 0},
        {stick(0, 7850), kButtonUp},
        {stick(0, -7849), 0},
        {stick(0, -7850), kButtonDown},
        {stick(32767, -32768), kButtonRight | kButtonDown},
        {stick(-32768, 32767), kButtonLeft | kButtonUp},
        // The platform's button word, bit by bit.
        {buttons(0x0008), kButtonRight},  // D-pad right
        {buttons(0x0004), kButtonLeft},   // D-pad left
        {buttons(0x0001), kButtonUp},     // D-pad up
        {buttons(0x0002), kButtonDown},   // D-pad down
        {buttons(0x1000), kButtonA},
        {buttons(0x2000), kButtonB},
        {buttons(0x0010), kButtonStart},
        {buttons(0x0020), kButtonSelect},  // Back
        // X, Y, the shoulders and the stick clicks are no button of the game.
        {buttons(0x4000 | 0x8000 | 0x0100 | 0x0200 | 0x0040 | 0x0080), 0},
        {buttons(kPadDpadLeft | kPadDpadRight), 0},
        {buttons(kPadDpadUp | kPadDpadDown), 0},
        {{0, kPadDpadLeft, 20000, 0}, 0},  // the pad's left against the stick's right
        {{0, kPadDpadDown, 0, 20000}, 0},
        {{0, kPadDpadLeft | kPadDpadRight | kPadDpadUp | kPadA, 0, 0}, kButtonUp | kButtonA},
        {{0, kPadDpadLeft, -20000, 0}, kButtonLeft},
        {buttons(0xFFFF), kButtonA | kButtonB | kButtonStart | kButtonSelect},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mapPadButtons(c.reading), c.expected)
            << "buttons " << c.reading.buttons << " stick " << c.reading.stickX << "," << c.reading.stickY;
    }
}

// One tick of the mapping: what comes in and what the pad state is after it.
struct PadStep {
    // The fields of the expected state are index, held, pressed, armed and disconnected. The whole
    // state is compared after each tick, so a field left over from an earlier tick fails the step.
    RawPadState reading;
    bool focused;
    PadInput after;
};

// The steps share one pad state, so each expected value depends on all the steps before it.
struct PadScenario {
    const char* name;
    std::vector<PadStep> steps;
};

// A default reading means that no pad answered; it leaves the state with index -1.
constexpr RawPadState kNoPad{};
constexpr RawPadState pad0(std::uint32_t word) { return {0, word, 0, 0}; }
constexpr RawPadState pad1(std::uint32_t word) { return {1, word, 0, 0}; }

// A pad arms on the first focused tick that maps to no buttons, and until then held and pressed
// stay 0. Pressed has only what was not held a tick earlier: Start followed by Start with A gives
// A alone. Losing a pad or switching to another sets disconnected for a single tick and disarms,
// and losing focus disarms too, so a button held across any of these must be released before it
// counts.
const PadScenario kPadScenarios[] = {
    {"NeverAPad", {{kNoPad, true, {-1, 0, 0, 0, 0}}, {kNoPad, true, {-1, 0, 0, 0, 0}}}},
    {"ArmsAtOnceWhenFoundReleased",
     {{pad0(0), true, {0, 0, 0, 1, 0}},
      {pad0(kPadStart), true, {0, kButtonStart, kButtonStart, 1, 0}},
      {pad0(kPadStart), true, {0, kButtonStart, 0, 1, 0}},
      {pad0(kPadStart | kPadA), true, {0, kButtonStart | kButtonA, kButtonA, 1, 0}},
      {pad0(0), true, {0, 0, 0, 1, 0}}}},
    {"AButtonHeldWhenFoundCountsOnlyAfterARelease",
     {{pad0(kPadA), true, {0, 0, 0, 0, 0}},
      {pad0(kPadA | kPadDpadUp), true, {0, 0, 0, 0, 0}},
      {pad0(0), true, {0, 0, 0, 1, 0}},
      {pad0(kPadA), true, {0, kButtonA, kButtonA, 1, 0}}}},
    {"OppositesCancelledToNothingArm", {{pad0(kPadDpadLeft | kPadDpadRight), true, {0, 0, 0, 1, 0}}}},
    {"DisconnectLastsOneTickAndReleasesEverything",
     {{pad0(0), true, {0, 0, 0, 1, 0}},
      {pad0(kPadA), true, {0, kButtonA, kButtonA, 1, 0}},
      {kNoPad, true, {-1, 0, 0, 0, 1}},
      {kNoPad, true, {-1, 0, 0, 0, 0}}}},
    {"HeldStartOnReconnectCannotActUntilPressedAfresh",
     {{pad0(0), true, {0, 0, 0, 1, 0}},
      {kNoPad, true, {-1, 0, 0, 0, 1}},
      {pad0(kPadStart), true, {0, 0, 0, 0, 0}},
      {pad0(kPadStart), true, {0, 0, 0, 0, 0}},
      {pad0(0), true, {0, 0, 0, 1, 0}},
      {pad0(kPadStart), true, {0, kButtonStart, kButtonStart, 1, 0}},
      {pad0(kPadStart), true, {0, kButtonStart, 0, 1, 0}}}},
    {"SwitchingPadsIsADisconnect",
     {{pad0(0), true, {0, 0, 0, 1, 0}},
      {pad0(kPadB), true, {0, kButtonB, kButtonB, 1, 0}},
      {pad1(kPadB), true, {1, 0, 0, 0, 1}},
      {pad1(0), true, {1, 0, 0, 1, 0}}}},
    {"FocusLossDisarmsAndAHeldButtonWaitsForARelease",
     {{pad0(0), true, {0, 0, 0, 1, 0}},
      {pad0(kPadStart), true, {0, kButtonStart, kButtonStart, 1, 0}},
      {pad0(kPadStart), false, {0, 0, 0, 0, 0}},
      {pad0(kPadStart), true, {0, 0, 0, 0, 0}},
      {pad0(kPadStart), true, {0, 0, 0, 0, 0}},
      {pad0(0), true, {0, 0, 0, 1, 0}}}},
    {"UnfocusedWhenFoundStaysDisarmed",
     {{pad0(0), false, {0, 0, 0, 0, 0}}, {pad0(kPadA), true, {0, 0, 0, 0, 0}}, {pad0(0), true, {0, 0, 0, 1, 0}}}},
    {"DisconnectWhileUnfocused",
     {{pad0(0), true, {0, 0, 0, 1, 0}}, {pad0(0), false, {0, 0, 0, 0, 0}}, {kNoPad, false, {-1, 0, 0, 0, 1}}}},
};

// Test names come from the table; print the case by its name too.
void PrintTo(const PadScenario& c, std::ostream* out) { *out << c.name; }

class PadScenarioTest : public ::testing::TestWithParam<PadScenario> {};

TEST_P(PadScenarioTest, HeldPressedArmedAndDisconnectFollowEachTick) {
    // Starts out as no pad and carries over from step to step; a fresh one per tick would lose
    // arming and the edges that pressed depends on.
    PadInput pad;
    int tick = 0;
    for (const PadStep& step : GetParam().steps) {
        mapPadState(pad, step.reading, step.focused);
        // The fields are printed by hand so that a failure shows which one differs and at which
        // tick.
        EXPECT_EQ(pad, step.after) << "tick " << tick << ": index " << pad.index << " held " << pad.held << " pressed "
                                   << pad.pressed << " armed " << int(pad.armed) << " disconnected "
                                   << int(pad.disconnected);
        ++tick;
    }
}

// The scenario's name ends up in the test's name, so letters and digits only, and no two alike.
INSTANTIATE_TEST_SUITE_P(PadMapping, PadScenarioTest, ::testing::ValuesIn(kPadScenarios),
                         [](const ::testing::TestParamInfo<PadScenario>& s) { return s.param.name; });

// Pads 0 to 3 of the platform's pad service; a slot without a sample does not answer.
struct FakePads {
    bool loaded = true;
    std::array<std::optional<PadSample>, 4> slots{};
    // Logs the slots asked for, in order, including those that do not answer.
    std::vector<std::int32_t> reads;

    bool available() { return loaded; }
    // The index is used unchecked, so a caller must stay within 0 to 3.
    std::optional<PadSample> read(std::int32_t index) {
        reads.push_back(index);
        return slots[static_cast<std::size_t>(index)];
    }
};
static_assert(PadSource<FakePads>);

// Keeps one reader across polls, since the pad in use and the time of the next search live there
// and are what these tests are about.
struct PollFixture {
    PadReader reader;
    FakePads pads;
    std::uint64_t now = 0;
    int clockReads = 0;

    // Clears the log of reads first, so each check sees this poll alone. The count of clock reads
    // is not cleared and grows over the whole test.
    RawPadState pollAt(std::uint64_t milliseconds) {
        now = milliseconds;
        pads.reads.clear();
        // The clock is handed over as a function, not a value, so a poll that needs no time can be
        // seen not to ask for it.
        return pollPad(reader, pads, [this] {
            ++clockReads;
            return now;
        });
    }
};

TEST(PadSearch, WithoutThePadServiceNothingIsReadOrTimed) {
    PollFixture f;
    f.pads.loaded = false;
    // This slot would answer if it were read, so the empty result shows that availability is
    // checked before anything else.
    f.pads.slots[0] = PadSample{kPadA, 0, 0};
    EXPECT_EQ(f.pollAt(5000), RawPadState{});
    EXPECT_TRUE(f.pads.reads.empty());
    EXPECT_EQ(f.clockReads, 0);
}

// The search at 0 finds nothing and sets the next one to 1000. A pad plugged in after that stays
// unseen at 999, with no slot read, and is found at 1000 in the last slot.
TEST(PadSearch, SearchesAllFourSlotsInOrderAtMostOnceASecond) {
    PollFixture f;
    EXPECT_EQ(f.pollAt(0), RawPadState{});
    EXPECT_EQ(f.pads.reads, (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(f.reader.nextSearchMs, 1000u);
    f.pads.slots[3] = PadSample{kPadB, -5, 7};
    EXPECT_EQ(f.pollAt(999), RawPadState{});
    EXPECT_TRUE(f.pads.reads.empty());
    EXPECT_EQ(f.pollAt(1000), (RawPadState{3, kPadB, -5, 7}));
    EXPECT_EQ(f.pads.reads, (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(f.reader.padInUse, 3);
}

TEST(PadSearch, TheFirstAnsweringPadIsKeptAndReadAloneUntilItFails) {
    PollFixture f;
    f.pads.slots[1] = PadSample{kPadStart, 100, -100};
    f.pads.slots[2] = PadSample{kPadA, 0, 0};
    EXPECT_EQ(f.pollAt(200), (RawPadState{1, kPadStart, 100, -100}));
    // The search stops at the first answer: slot 2 holds a pad as well but is not read.
    EXPECT_EQ(f.pads.reads, (std::vector<std::int32_t>{0, 1}));
    const int clockReadsAfterSearch = f.clockReads;
    // Changed in place, so the next poll must show the new button word with the stick as it was.
    f.pads.slots[1]->buttons = 0;
    EXPECT_EQ(f.pollAt(210), (RawPadState{1, 0, 100, -100}));
    EXPECT_EQ(f.pads.reads, std::vector<std::int32_t>{1});
    EXPECT_EQ(f.clockReads, clockReadsAfterSearch) << "reading the pad in use needs no clock";

    f.pads.slots[1].reset();
    // A failed read ends the poll without searching the other slots, so the pad in slot 2 waits.
    // The next search is set half a second ahead, 5000 to 5500, where a search itself sets it a
    // full second ahead, 5500 to 6500.
    EXPECT_EQ(f.pollAt(5000), RawPadState{}) << "the failed read drops the pad";
    EXPECT_EQ(f.pads.reads, std::vector<std::int32_t>{1});
    EXPECT_EQ(f.reader.padInUse, -1);
    EXPECT_EQ(f.reader.nextSearchMs, 5500u);
    EXPECT_EQ(f.pollAt(5499), RawPadState{});
    EXPECT_TRUE(f.pads.reads.empty());
    EXPECT_EQ(f.pollAt(5500), (RawPadState{2, kPadA, 0, 0}));
    EXPECT_EQ(f.pads.reads, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(f.reader.nextSearchMs, 6500u);
}

// ---- Loading the pad service -----------------------------------------------

constexpr const wchar_t* kNewer = L"xinput1_4.dll";
// The name tried second, after the newer one failed to load or lacked the read function.
constexpr const wchar_t* kOlder = L"xinput9_1_0.dll";

using FakeReadFunction = std::optional<PadSample> (*)(std::int32_t);

// Each module's read function answers on every pad with a button of its own,
// so a reading tells which function gave it.
std::optional<PadSample> newerReads(std::int32_t) { return PadSample{kPadA, 0, 0}; }
std::optional<PadSample> olderReads(std::int32_t) { return PadSample{kPadB, 0, 0}; }

// A module in the system folder; without a read function when it lacks one.
struct FakeModule {
    const wchar_t* name;
    FakeReadFunction getState;
};

// The order matters: the printer below uses the value as an index into its list of words.
enum class LoaderCall { kLoad, kFind, kFree };

struct LoaderStep {
    LoaderCall call;
    std::wstring module;

    // Compares the kind of call and the module's name as text, which lets whole call logs be
    // compared at once.
    bool operator==(const LoaderStep&) const = default;
};

void PrintTo(const LoaderStep& step, std::ostream* out) {
    constexpr std::array<const char*, 3> kCallNames{"load", "find", "free"};
    *out << kCallNames[static_cast<std::size_t>(step.call)] << ' ' << ::testing::PrintToString(step.module);
}

// The system folder as a list of modules. Logs every call, and fails the
// test when a module is freed that is not loaded. A call on no module is
// logged as such rather than followed, so that it fails the test instead of
// crashing the run.
struct FakeLoader {
    using Module = const FakeModule*;
    using Function = FakeReadFunction;

    // Loading hands out pointers into this list, and the load counts are keyed by them, so it must
    // not change once a module has been loaded.
    std::vector<FakeModule> folder;
    std::vector<LoaderStep> calls;
    std::map<Module, int> loaded;  // loads not yet freed, by module

    // Logs before looking, so an attempt at a missing module shows in the calls too. Loading the
    // same module twice counts twice.
    Module load(const wchar_t* name) {
        calls.push_back({LoaderCall::kLoad, name});
        for (const FakeModule& module : folder) {
            if (std::wstring_view(module.name) != name) continue;
            ++loaded[&module];
            return &module;
        }
        return nullptr;
    }
    // Answers for one function name only, so asking for any other looks the same as a module that
    // lacks it. The log keeps the module's name, not the function's.
    Function find(Module module, const char* name) {
        calls.push_back({LoaderCall::kFind, nameOf(module)});
        if (module == nullptr) return nullptr;
        return std::string_view(name) == "XInputGetState" ? module->getState : nullptr;
    }
    void free(Module module) {
        calls.push_back({LoaderCall::kFree, nameOf(module)});
        // Looking up an unknown module, or none at all, adds it with a count of 0, so such a free
        // is reported here as well. The count then falls to -1, which a later check for 0 also
        // catches.
        if (loaded[module] == 0) ADD_FAILURE() << "freed without a load to match: " << nameOf(module);
        --loaded[module];
    }
    static const wchar_t* nameOf(Module module) { return module == nullptr ? L"no module" : module->name; }
};
static_assert(ModuleLoader<FakeLoader>);

// The pad service as the platform keeps it once loaded: usable with a read
// function only.
struct LoadedPads {
    // Null when loading found nothing usable; read calls it without a check, so available has to
    // be asked first.
    FakeReadFunction getState;

    bool available() const { return getState != nullptr; }
    std::optional<PadSample> read(std::int32_t index) const { return getState(index); }
};
static_assert(PadSource<LoadedPads>);

struct LoadCase {
    const char* name;
    std::vector<FakeModule> folder;
    std::vector<LoaderStep> calls;  // while loading
    const wchar_t* kept;            // the module kept loaded; none without a pad
    FakeReadFunction getState;      // the read function kept
    RawPadState firstReading;       // of the first poll through it
};

// These three only shorten the expected logs in the table below.
constexpr LoaderStep loads(const wchar_t* module) { return {LoaderCall::kLoad, module}; }
constexpr LoaderStep finds(const wchar_t* module) { return {LoaderCall::kFind, module}; }
constexpr LoaderStep frees(const wchar_t* module) { return {LoaderCall::kFree, module}; }

// A missing module is loaded in vain and gets no find. One without the function is freed before
// the next is tried, so no more than one is held at a time. Where nothing is kept, the first
// reading is the default one, which means no pad.
const LoadCase kLoadCases[] = {
    {"TheNewerFirst",
     {{kNewer, newerReads}, {kOlder, olderReads}},
     {loads(kNewer), finds(kNewer)},
     kNewer,
     newerReads,
     {0, kPadA, 0, 0}},
    {"TheOlderWhenTheNewerIsMissing",
     {{kOlder, olderReads}},
     {loads(kNewer), loads(kOlder), finds(kOlder)},
     kOlder,
     olderReads,
     {0, kPadB, 0, 0}},
    {"TheOlderWhenTheNewerLacksTheFunction",
     {{kNewer, nullptr}, {kOlder, olderReads}},
     {loads(kNewer), finds(kNewer), frees(kNewer), loads(kOlder), finds(kOlder)},
     kOlder,
     olderReads,
     {0, kPadB, 0, 0}},
    {"NoPadWithoutEither", {}, {loads(kNewer), loads(kOlder)}, nullptr, nullptr, {}},
    {"NoPadWhenBothLackTheFunction",
     {{kNewer, nullptr}, {kOlder, nullptr}},
     {loads(kNewer), finds(kNewer), frees(kNewer), loads(kOlder), finds(kOlder), frees(kOlder)},
     nullptr,
     nullptr,
     {}},
    {"NoPadWhenTheNewerLacksTheFunctionAndTheOlderIsMissing",
     {{kNewer, nullptr}},
     {loads(kNewer), finds(kNewer), frees(kNewer), loads(kOlder)},
     nullptr,
     nullptr,
     {}},
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class PadServiceLoading : public ::testing::TestWithParam<LoadCase> {};

TEST_P(PadServiceLoading, TriesTheModulesInOrderAndKeepsTheOneWithTheReadFunction) {
    const LoadCase& c = GetParam();
    // The row's folder is copied into the loader, and the kept module points into that copy, so
    // the loader has to outlive it.
    FakeLoader loader{c.folder, {}, {}};
    PadModule<FakeLoader> pad;
    EXPECT_NO_THROW(pad = loadPadModule(loader));
    EXPECT_EQ(loader.calls, c.calls);
    // Compares the names as text; two null pointers count as equal, which covers the rows that
    // keep nothing.
    EXPECT_STREQ(pad.module == nullptr ? nullptr : pad.module->name, c.kept);
    EXPECT_EQ(pad.getState, c.getState) << "the found function is the one kept";

    PadReader reader;
    LoadedPads pads{pad.getState};
    // Index -2 comes from no poll, so a reading that was never assigned cannot pass for the no-pad
    // result of -1.
    RawPadState reading{-2, 0, 0, 0};
    // A new reader searches at time 0 already, so one poll is enough. The fake functions answer
    // for every slot, hence index 0, and the button tells which module's function was called.
    EXPECT_NO_THROW(reading = pollPad(reader, pads, [] { return std::uint64_t{0}; }));
    EXPECT_EQ(reading, c.firstReading);
}

TEST_P(PadServiceLoading, ReleaseFreesTheKeptModuleOnceAndNothingElse) {
    const LoadCase& c = GetParam();
    FakeLoader loader{c.folder, {}, {}};
    PadModule<FakeLoader> pad = loadPadModule(loader);
    std::vector<LoaderStep> expected = c.calls;
    // When nothing was kept, the log must end exactly as loading left it.
    if (c.kept != nullptr) expected.push_back(frees(c.kept));
    releasePadModule(loader, pad.module);
    // Release clears the caller's pointer, and that is what makes the second call below do
    // nothing.
    EXPECT_EQ(pad.module, nullptr);
    releasePadModule(loader, pad.module);
    EXPECT_EQ(loader.calls, expected) << "a second release frees nothing";
    // Covers modules freed during loading as well as the kept one: each count must be back at
    // exactly 0.
    for (const auto& [module, loads] : loader.loaded)
        EXPECT_EQ(loads, 0) << FakeLoader::nameOf(module) << " is still loaded";
}

// Every row runs through both tests above, so the six rows make twelve tests.
INSTANTIATE_TEST_SUITE_P(PadService, PadServiceLoading, ::testing::ValuesIn(kLoadCases),
                         [](const ::testing::TestParamInfo<LoadCase>& c) { return c.param.name; });

}  // namespace
}  // namespace quorvel
