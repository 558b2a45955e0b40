#include "frame/game.h"

#include <exception>
#include <iostream>

// The bare frame: an empty window until it is closed.
int main(int /*argc*/, char* /*argv*/[]) {
    try {
        glimmet::Game frame;
        frame.run();
    } catch (const std::exception& error) {
        std::cerr << "game: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
