/*
 * Gets the executable's directory and the split command line from the system, and shows the error
 * box for a failed run.
 */
#include "host/win32_startup.h"

#include <windows.h>
// windows.h first: the shell header builds on its types.
#include <shellapi.h>

#include <memory>
#include <string_view>

#include "host/host_mode.h"

namespace quorvel {
namespace {

// CommandLineToArgvW puts the pointer array and its strings in one block, so one LocalFree
// releases both.
struct LocalFreer {
    void operator()(LPWSTR* arguments) const { LocalFree(arguments); }
};

}  // namespace

std::wstring executableDirectoryOfProcess() {
    std::wstring buffer(kModulePathCapacity, L'\0');
    // A length of 0 means failure, the full capacity a truncated path.
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(kModulePathCapacity));
    return executableDirectory(std::wstring_view(buffer.data(), length));
}

std::vector<std::wstring> commandLineArguments() { return splitCommandLine(GetCommandLineW()); }

std::vector<std::wstring> splitCommandLine(const wchar_t* commandLine) {
    int count = 0;
    // Released when the copies are made, before the run begins.
    const std::unique_ptr<LPWSTR, LocalFreer> split(CommandLineToArgvW(commandLine, &count));
    // A failed split gives an empty list, without even the program's name.
    if (!split) return {};
    return std::vector<std::wstring>(split.get(), split.get() + count);
}

void showErrorBox(const char* text) {
    const std::string caption(HostTexts::errorCaption);
    MessageBoxA(nullptr, text, caption.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace quorvel
