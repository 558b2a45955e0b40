#pragma once

#include "platform/sdl_handles.h"

#include <filesystem>

namespace glimmet {

// The bee that jitters around the player: a random walk of up to 2 px per axis
// per frame, whatever the time step.
class Bee {
public:
    explicit Bee(const std::filesystem::path& asset_root, class RandomSource& random);

    void draw(SDL_Surface* screen, double x, double y);

    SurfaceHandle bee;
    int x = 0;
    int y = 0;

private:
    RandomSource* random_;
};

}  // namespace glimmet
