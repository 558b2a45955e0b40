#pragma once

#include "platform/sdl_handles.h"

#include <cstddef>
#include <vector>

namespace glimmet {

// The player's walk: each image stands five times in a row, and after the last
// the cycle starts again from the first, without end.
class PlayerFrameCycle {
public:
    static constexpr std::size_t repeats = 5;

    explicit PlayerFrameCycle(std::vector<SurfaceHandle> images);

    // Moves one step along the cycle and gives the image taken.
    SDL_Surface* next();
    [[nodiscard]] std::size_t length() const { return images_.size() * repeats; }
    [[nodiscard]] SDL_Surface* entry(std::size_t index) const { return images_.at(index / repeats).get(); }

private:
    std::vector<SurfaceHandle> images_;
    std::size_t position_ = 0;
};

}  // namespace glimmet
