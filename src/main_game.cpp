#include "frame/game.h"
#include "platform/sdl_handles.h"

#include <exception>
#include <iostream>

// The bare frame: an empty window until it is closed.
int main(int /*argc*/, char* /*argv*/[]) {
    try {
        glimmet::Game frame;
        frame.run();
    } catch (const glimmet::NoDisplay& error) {
        std::cerr << error.what() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "game: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
