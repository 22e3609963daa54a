#include "host/sound_report.h"

#include <cstdio>

#include "foundation/file_io.h"

namespace quorvel {

std::string soundReportLine(const WaveOutput& output) {
    return std::string("Windows output device: ") + (output.deviceOpen != 0 ? "available" : "unavailable") +
           "; dropped buffers: " + std::to_string(output.droppedBuffers) + "\n";
}

void writeSoundReport(const std::filesystem::path& path, const WaveOutput& output) {
    // Text mode, as every report of the program is written.
    const FileHandle file(openFile(path, "w"));
    if (!file) return;
    std::fputs(soundReportLine(output).c_str(), file.get());
}

}  // namespace quorvel
