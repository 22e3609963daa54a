#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/capture_runner.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        return quorvel::tools::runCaptureTool(arguments, std::cout, std::cerr);
    } catch (const std::exception& failure) {
        // A missing package or an image that cannot be written ends the run
        // like the game's error box.
        std::cerr << "capture: " << failure.what() << '\n';
        return 1;
    }
}
