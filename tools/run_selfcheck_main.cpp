#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/selfcheck_runner.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        return quorvel::tools::runSelfCheckTool(arguments, std::cout, std::cerr);
    } catch (const std::exception& failure) {
        // A package that cannot be loaded ends the run like the game's start-up error.
        std::cerr << "run-selfcheck: " << failure.what() << '\n';
        return 1;
    }
}
