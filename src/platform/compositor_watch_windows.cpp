#include "platform/compositor_watch.h"

namespace glimmet {

// Windows has no Wayland compositor to lose.
CompositorWatch::CompositorWatch(SDL_Window* /*window*/, std::mutex& world_in_use) : world_in_use_(world_in_use) {}

CompositorWatch::CompositorWatch(int /*connection*/, std::mutex& world_in_use) : world_in_use_(world_in_use) {}

CompositorWatch::~CompositorWatch() = default;

bool CompositorWatch::compositor_gone() { return false; }

void CompositorWatch::watch(int /*connection*/) {}

}  // namespace glimmet
