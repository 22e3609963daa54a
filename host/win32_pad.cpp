/*
 * Reads game pads through a system library loaded at run time instead of linked. loadPadReader
 * stores the module and its entry point in the reader's service, which pollPad then uses together
 * with the reader's search state until releasePadReader frees the module.
 */
#include "host/win32_pad.h"

namespace quorvel {

Win32ModuleLoader::Module Win32ModuleLoader::load(const wchar_t* name) const {
    // Only the system directory is searched, so a library of the same name beside the executable
    // is not picked up.
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

Win32ModuleLoader::Function Win32ModuleLoader::find(Module module, const char* name) const {
    return GetProcAddress(module, name);
}

void Win32ModuleLoader::free(Module module) const { FreeLibrary(module); }

std::optional<PadSample> Win32PadService::read(std::int32_t index) const {
    XINPUT_STATE state{};
    // Every error code, a disconnected pad included, becomes an empty result.
    if (getState(static_cast<DWORD>(index), &state) != ERROR_SUCCESS) return std::nullopt;
    return PadSample{state.Gamepad.wButtons, state.Gamepad.sThumbLX, state.Gamepad.sThumbLY};
}

void loadPadReader(Win32PadReader& reader) {
    reader = Win32PadReader{};
    Win32ModuleLoader loader;
    const PadModule<Win32ModuleLoader> loaded = loadPadModule(loader);
    reader.service.module = loaded.module;
    // Through the generic function type: the platform hands back an untyped entry point.
    reader.service.getState =
        reinterpret_cast<Win32PadService::GetState>(reinterpret_cast<void (*)()>(loaded.getState));
}

void releasePadReader(Win32PadReader& reader) {
    Win32ModuleLoader loader;
    releasePadModule(loader, reader.service.module);
    // Clearing the service drops the entry point, which would otherwise point into the freed
    // module.
    reader.service = Win32PadService{};
}

RawPadState pollPad(Win32PadReader& reader) {
    return pollPad(reader.search, reader.service, [] { return static_cast<std::uint64_t>(GetTickCount64()); });
}

}  // namespace quorvel
