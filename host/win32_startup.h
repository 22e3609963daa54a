#pragma once

#include <string>
#include <vector>

namespace quorvel {

// The directory of the running executable, keeping its last separator.
// Throws std::runtime_error "Executable path is too long." when the system
// gives no path or one that fills the whole buffer.
[[nodiscard]] std::wstring executableDirectoryOfProcess();

// The process's command line as the platform splits it, the program first.
[[nodiscard]] std::vector<std::wstring> commandLineArguments();
// The same split of any command line.
[[nodiscard]] std::vector<std::wstring> splitCommandLine(const wchar_t* commandLine);

// The error box every run ends with when an exception reaches the entry
// function: no owner window, the exception's text, an error icon.
void showErrorBox(const char* text);

}  // namespace quorvel
