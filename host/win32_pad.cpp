#include "host/win32_pad.h"

#include <array>

namespace quorvel {
namespace {

constexpr std::array<const wchar_t*, 2> kPadModules{L"xinput1_4.dll", L"xinput9_1_0.dll"};

}  // namespace

std::optional<PadSample> Win32PadService::read(std::int32_t index) const {
    XINPUT_STATE state{};
    if (getState(static_cast<DWORD>(index), &state) != ERROR_SUCCESS) return std::nullopt;
    return PadSample{state.Gamepad.wButtons, state.Gamepad.sThumbLX, state.Gamepad.sThumbLY};
}

void loadPadReader(Win32PadReader& reader) {
    reader = Win32PadReader{};
    for (const wchar_t* name : kPadModules) {
        const HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (module == nullptr) continue;
        const FARPROC function = GetProcAddress(module, "XInputGetState");
        if (function == nullptr) {
            FreeLibrary(module);
            continue;
        }
        reader.service.module = module;
        // Through the generic function type: the platform hands back an untyped entry point.
        reader.service.getState = reinterpret_cast<Win32PadService::GetState>(reinterpret_cast<void (*)()>(function));
        return;
    }
}

void releasePadReader(Win32PadReader& reader) {
    if (reader.service.module != nullptr) FreeLibrary(reader.service.module);
    reader.service = Win32PadService{};
}

RawPadState pollPad(Win32PadReader& reader) {
    return pollPad(reader.search, reader.service, [] { return static_cast<std::uint64_t>(GetTickCount64()); });
}

}  // namespace quorvel
