/*
 * Hands out images by a position that wraps after the last.
 */
#include "world/player_frame_cycle.h"

namespace glimmet {

PlayerFrameCycle::PlayerFrameCycle(std::vector<SurfaceHandle> images) : images_(std::move(images)) {}

SDL_Surface* PlayerFrameCycle::next() {
    // An empty list throws here, before the modulo by zero.
    SDL_Surface* taken = entry(position_);
    position_ = (position_ + 1) % length();
    return taken;
}

}  // namespace glimmet
