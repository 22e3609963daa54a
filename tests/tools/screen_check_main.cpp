// Checks a virtual screen's dump for the game's picture at a whole scale,
// showing more than one shade: the window of an interactive start is drawn,
// not blank or black.
#include <exception>
#include <iostream>
#include <string>

#include "tools/screen_picture.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: screen-check SCREEN.xwd\n";
        return 2;
    }
    try {
        const quorvel::testing::ScreenImage screen = quorvel::testing::readWindowDump(argv[1]);
        std::string why;
        const auto picture = quorvel::testing::findScreenPicture(screen, why);
        if (!picture) {
            std::cerr << "screen-check: no game picture on the " << screen.width << " x " << screen.height
                      << " screen: " << why << '\n';
            return 1;
        }
        std::cout << "game picture at (" << picture->left << ", " << picture->top << "), scale " << picture->scale
                  << ", " << picture->shadesShown << " shades\n";
        if (picture->shadesShown < 2) {
            std::cerr << "screen-check: the picture is one flat shade\n";
            return 1;
        }
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << "screen-check: " << failure.what() << '\n';
        return 1;
    }
}
