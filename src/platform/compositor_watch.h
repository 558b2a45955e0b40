#pragma once

#include <SDL.h>

#include <array>
#include <mutex>
#include <thread>

namespace glimmet {

// Watches the Wayland compositor's connection from a thread of its own while the
// frame loop runs. SDL 3 learns that its compositor has gone only when it reads
// events, and then libdecor spins in its dispatch for ever and Mesa's EGL can
// crash in a present. So when the connection hangs up, the watch ends the game
// itself: once the frame's thread is outside the world (in SDL, or asleep), it
// calls exit(1), whose hooks keep the world and say so. Elsewhere it does nothing.
class CompositorWatch {
public:
    // world_in_use is held by the frame's thread while it changes the world.
    CompositorWatch(SDL_Window* window, std::mutex& world_in_use);
    // The watch on a connection's socket, for the tests.
    CompositorWatch(int connection, std::mutex& world_in_use);
    ~CompositorWatch();
    CompositorWatch(const CompositorWatch&) = delete;
    CompositorWatch& operator=(const CompositorWatch&) = delete;
    CompositorWatch(CompositorWatch&&) = delete;
    CompositorWatch& operator=(CompositorWatch&&) = delete;

    // Once true, the frame's thread leaves SDL alone: the game is ending.
    [[nodiscard]] static bool compositor_gone();

private:
    void watch(int connection);

    std::mutex& world_in_use_;
    std::array<int, 2> stop_{-1, -1};  // a pipe whose write end wakes the watch to stop
    std::thread thread_;
};

}  // namespace glimmet
