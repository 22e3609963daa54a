/*
 * Passes the arguments after the program name to the runner and turns an escaping std::exception
 * into a stderr message and exit status 1.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/write_packages_runner.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        return quorvel::tools::runWritePackagesTool(arguments, std::cout, std::cerr);
    } catch (const std::exception& failure) {
        std::cerr << "write-packages: " << failure.what() << '\n';
        return 1;
    }
}
