#include <iostream>
#include <string>
#include <vector>

#include "tools/selfcheck_runner.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return quorvel::tools::runSelfCheckTool(arguments, std::cout, std::cerr);
}
