#include <exception>
#include <iostream>

#include "tools/synthetic/synthetic_packages.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write-packages DIR\n";
        return 64;
    }
    try {
        const auto written = quorvel::tools::writePackages(argv[1]);
        for (const auto name : written) std::cout << name << '\n';
        std::cout << written.size() << " packages written to " << argv[1] << '\n';
    } catch (const std::exception& failure) {
        std::cerr << "write-packages: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
