#pragma once

#include <filesystem>
#include <string>

#include "host/wave_output.h"

namespace quorvel {

// The automated runs' one line on the sound device: whether one was open and
// how many ticks of sound the ring dropped.
[[nodiscard]] std::string soundReportLine(const WaveOutput& output);

// Writes the line into a new file at `path`. A report that cannot be created
// is left out; the run goes on as if it had been written.
void writeSoundReport(const std::filesystem::path& path, const WaveOutput& output);

}  // namespace quorvel
