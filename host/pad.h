#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>

namespace quorvel {

// Bits of the pad's button word as the platform's pad service reports them.
inline constexpr std::uint32_t kPadDpadUp = 0x0001;
inline constexpr std::uint32_t kPadDpadDown = 0x0002;
inline constexpr std::uint32_t kPadDpadLeft = 0x0004;
inline constexpr std::uint32_t kPadDpadRight = 0x0008;
inline constexpr std::uint32_t kPadStart = 0x0010;
inline constexpr std::uint32_t kPadBack = 0x0020;
inline constexpr std::uint32_t kPadA = 0x1000;
inline constexpr std::uint32_t kPadB = 0x2000;

// A stick axis counts as a direction only beyond this, so +-7849 is none.
inline constexpr std::int32_t kStickDeadZone = 7849;

inline constexpr std::int32_t kPadSlots = 4;                 // pads 0 to 3 are searched in order
inline constexpr std::uint64_t kPadLostDelayMs = 500;        // after a failed read, before the next search
inline constexpr std::uint64_t kPadSearchIntervalMs = 1000;  // between searches that found nothing

// What one successful read of a pad gives.
struct PadSample {
    std::uint32_t buttons = 0;  // the pad's 16 button bits
    std::int16_t stickX = 0;    // left stick, -32768 to 32767, right positive
    std::int16_t stickY = 0;    // left stick, up positive

    bool operator==(const PadSample&) const = default;
};

// One tick's reading, handed to the mapping.
struct RawPadState {
    std::int32_t index = -1;  // the pad read; -1 none
    std::uint32_t buttons = 0;
    std::int16_t stickX = 0;
    std::int16_t stickY = 0;

    bool operator==(const RawPadState&) const = default;
};

// The pad as the handheld's buttons.
struct PadInput {
    std::int32_t index = -1;        // the pad last seen; -1 none
    std::int32_t held = 0;          // JoypadButton bits
    std::int32_t pressed = 0;       // bits newly held in this tick
    std::uint8_t armed = 0;         // set once everything was released after the pad appeared or focus returned
    std::uint8_t disconnected = 0;  // this tick lost the pad last seen

    bool operator==(const PadInput&) const = default;
};

// The search state of the pad reader; the platform keeps the loaded pad
// service beside it.
struct PadReader {
    std::int32_t padInUse = -1;
    std::uint64_t nextSearchMs = 0;  // no search before this millisecond tick count
};

// The pad table, with opposite directions cancelling each other.
[[nodiscard]] std::int32_t mapPadButtons(const RawPadState& reading);

// Once per tick: disconnect event, arming, held and newly pressed bits. A
// pad counts only after everything on it was released once since it
// appeared or since the focus came back.
void mapPadState(PadInput& pad, const RawPadState& reading, bool focused);

// The platform's pad service: whether it was loaded, and one read of a pad
// (none when that pad does not answer).
template <class Pads>
concept PadSource = requires(Pads& pads, std::int32_t index) {
    { pads.available() } -> std::same_as<bool>;
    { pads.read(index) } -> std::same_as<std::optional<PadSample>>;
};

// Once per tick: reads the pad in use, or searches for one now and then.
// `nowMs` gives the platform's millisecond tick count; it is asked only
// when a pad is dropped or a search is due.
template <PadSource Pads, std::invocable Clock>
[[nodiscard]] RawPadState pollPad(PadReader& reader, Pads& pads, Clock&& nowMs) {
    if (!pads.available()) return {};
    if (reader.padInUse >= 0) {
        if (const std::optional<PadSample> sample = pads.read(reader.padInUse)) {
            return {reader.padInUse, sample->buttons, sample->stickX, sample->stickY};
        }
        reader.padInUse = -1;
        reader.nextSearchMs = nowMs() + kPadLostDelayMs;
        return {};
    }
    const std::uint64_t now = nowMs();
    if (now < reader.nextSearchMs) return {};
    reader.nextSearchMs = now + kPadSearchIntervalMs;
    for (std::int32_t index = 0; index < kPadSlots; ++index) {
        if (const std::optional<PadSample> sample = pads.read(index)) {
            reader.padInUse = index;
            return {index, sample->buttons, sample->stickX, sample->stickY};
        }
    }
    return {};
}

// The pad service's modules, the newer first, and the read function a
// module must have to be used. The platform names its modules in wide
// characters.
inline constexpr std::array<const wchar_t*, 2> kPadModules{L"xinput1_4.dll", L"xinput9_1_0.dll"};
inline constexpr const char* kPadReadFunction = "XInputGetState";

// The platform's module loader: loads a module by name from the system
// folder only (the default Module when it cannot), finds a function in a
// loaded module (the default Function when it lacks it), and frees a
// loaded module.
template <class Loader>
concept ModuleLoader = std::regular<typename Loader::Module> && std::regular<typename Loader::Function> &&
    requires(Loader& loader, typename Loader::Module module, const wchar_t* moduleName, const char* functionName) {
    { loader.load(moduleName) } -> std::same_as<typename Loader::Module>;
    { loader.find(module, functionName) } -> std::same_as<typename Loader::Function>;
    loader.free(module);
};

// The module the pad is read through, and its read function; both the
// defaults when no module could be used.
template <ModuleLoader Loader>
struct PadModule {
    typename Loader::Module module{};
    typename Loader::Function getState{};
};

// The newer module, or the older one when the newer is missing or lacks the
// read function (the newer is freed then). Without either, the game runs on
// the keyboard alone.
template <ModuleLoader Loader>
[[nodiscard]] PadModule<Loader> loadPadModule(Loader& loader) {
    for (const wchar_t* name : kPadModules) {
        const typename Loader::Module module = loader.load(name);
        if (module == typename Loader::Module{}) continue;
        const typename Loader::Function getState = loader.find(module, kPadReadFunction);
        if (getState == typename Loader::Function{}) {
            loader.free(module);
            continue;
        }
        return {module, getState};
    }
    return {};
}

// Frees the module if one was loaded, and forgets it.
template <ModuleLoader Loader>
void releasePadModule(Loader& loader, typename Loader::Module& module) {
    if (module != typename Loader::Module{}) loader.free(module);
    module = {};
}

}  // namespace quorvel
