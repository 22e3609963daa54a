#pragma once

#include <windows.h>
// windows.h first: the pad header builds on its types.
#include <xinput.h>

#include <cstdint>
#include <optional>

#include "host/pad.h"

namespace quorvel {

// The platform's pad service, loaded at run time: without it the game runs
// on the keyboard alone.
struct Win32PadService {
    using GetState = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

    HMODULE module = nullptr;
    GetState getState = nullptr;

    [[nodiscard]] bool available() const { return getState != nullptr; }
    [[nodiscard]] std::optional<PadSample> read(std::int32_t index) const;
};
static_assert(PadSource<Win32PadService>);

struct Win32PadReader {
    PadReader search;
    Win32PadService service;
};

// Loads the pad service from the system folder only, never from the
// executable's folder or the search path: the newer module first, the older
// one when the newer is missing or lacks the read function.
void loadPadReader(Win32PadReader& reader);
void releasePadReader(Win32PadReader& reader);

// The interactive run's pad reading of one tick, on the platform's
// millisecond tick count.
[[nodiscard]] RawPadState pollPad(Win32PadReader& reader);

}  // namespace quorvel
