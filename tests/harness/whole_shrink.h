#pragma once

#include "platform/sdl_handles.h"
#include "window/shrink/frame_scaler.h"

#include <string>
#include <vector>

namespace glimmet::testing {

// What a window shows of the frame when all of it is presented at once: the frame
// scaled whole into its view, black bars beside it. Kept for the next frame of the
// same size.
class WholeShrink {
public:
    // For a window of this size and pixel format.
    SDL_Surface* of(SDL_Surface* frame, SDL_Point window, Uint32 format);
    // For the window surface's own size and format.
    SDL_Surface* like(SDL_Surface* frame, SDL_Surface* window);

private:
    FrameScaler scaler_;
    SurfaceHandle shown_;
};

// Where two pictures of the same size first differ, or "" when they are equal.
std::string first_difference(const std::vector<Uint32>& fast, const std::vector<Uint32>& plain, int width);
std::string first_difference(SDL_Surface* fast, SDL_Surface* plain);

}  // namespace glimmet::testing
