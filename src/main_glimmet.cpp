#include "platform/sdl_handles.h"
#include "world/glimmet.h"

#include <cstdio>
#include <exception>
#include <iostream>

int main(int /*argc*/, char* /*argv*/[]) {
    // Trace lines reach a pipe or a log file as they happen, not when a buffer fills.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    try {
        glimmet::Glimmet world;
        world.run();
    } catch (const glimmet::NoDisplay& error) {
        std::cerr << error.what() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "glimmet: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
