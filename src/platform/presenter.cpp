/*
 * Copies the frame to the window's surface and has SDL show it: all of it, only the damaged
 * rectangles, or nothing when there are none.
 */
#include "platform/presenter.h"

#include "platform/sdl_handles.h"

#include <vector>

namespace glimmet {

Presenter::Presenter(SDL_Window* window) : window_(window) {}

void Presenter::present(SDL_Surface* frame, const Damage& damage) {
    // Fetched at each present because resizing the window makes SDL's earlier surface invalid.
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (shown == nullptr) {
        fail("cannot draw into the game window", SDL_GetError());
    }
    if (damage.whole) {
        SDL_BlitSurface(frame, nullptr, shown, nullptr);
        SDL_UpdateWindowSurface(window_);
        return;
    }
    if (damage.rects.empty()) {
        return;
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(damage.rects.size());
    for (SDL_Rect rect : damage.rects) {
        // The blit clips its destination rectangle in place, so the source needs its own copy.
        SDL_Rect source = rect;
        SDL_BlitSurface(frame, &source, shown, &rect);
        rects.push_back(rect);  // clipped by the blit
    }
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

}  // namespace glimmet
