#include "tools/capture_runner.h"

#include <filesystem>

#include "host/capture_mode.h"
#include "host/host_objects.h"
#include "tools/selfcheck_runner.h"

namespace quorvel::tools {

int runCaptureTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    if (arguments.size() != 4 || arguments[0] != "--data" || arguments[2] != "--out") {
        err << "usage: capture --data DIR --out DIR\n";
        return kUsageError;
    }
    const std::filesystem::path outputDirectory = arguments[3];
    HostObjects objects = createHostObjects(arguments[1]);
    std::filesystem::create_directories(outputDirectory);
    runCaptureMode(captureSubjectsOf(objects), outputDirectory);
    out << kCapturePictureCount << " pictures written to " << outputDirectory.string() << '\n';
    return 0;
}

}  // namespace quorvel::tools
