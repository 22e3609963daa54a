/*
 * Opens a C stream; failure comes back as a null pointer, which callers must check.
 */
#include "foundation/file_io.h"

#include <string>

namespace quorvel {

std::FILE* openFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
    // _wfopen wants the mode wide too; widening char by char is enough for ASCII modes.
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

}  // namespace quorvel
