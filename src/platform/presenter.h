#pragma once

#include "platform/damage.h"

#include <SDL.h>

namespace glimmet {

// Shows the game's frame in the window: copies what changed on the frame into
// the window's surface and presents just that.
class Presenter {
public:
    explicit Presenter(SDL_Window* window);

    void present(SDL_Surface* frame, const Damage& damage);

private:
    SDL_Window* window_;
};

}  // namespace glimmet
