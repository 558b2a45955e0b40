#include "platform/sdl_handles.h"
#include "world/glimmet.h"

#include <exception>
#include <iostream>

int main(int /*argc*/, char* /*argv*/[]) {
    try {
        glimmet::Glimmet world;
        world.run();
    } catch (const std::exception& error) {
        std::cerr << "glimmet: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
