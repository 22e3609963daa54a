#pragma once

#include <windows.h>
// windows.h first: the pad header builds on its types.
#include <xinput.h>

#include <cstdint>
#include <optional>

#include "host/pad.h"

namespace quorvel {

// Loads from the system folder only, never from the executable's folder or
// the search path.
struct Win32ModuleLoader {
    using Module = HMODULE;
    using Function = FARPROC;

    [[nodiscard]] Module load(const wchar_t* name) const;
    [[nodiscard]] Function find(Module module, const char* name) const;
    void free(Module module) const;
};
static_assert(ModuleLoader<Win32ModuleLoader>);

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

// Loads the pad service from the system folder, the newer module first, and
// starts the pad search afresh.
void loadPadReader(Win32PadReader& reader);
void releasePadReader(Win32PadReader& reader);

// The interactive run's pad reading of one tick, on the platform's
// millisecond tick count.
[[nodiscard]] RawPadState pollPad(Win32PadReader& reader);

}  // namespace quorvel
