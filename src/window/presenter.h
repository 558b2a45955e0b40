// The window: its size and place on the desktop, how the frame shows in it
// (1:1, shrunk or full screen) and the pointer mapped between window and frame.
#pragma once

#include "damage/damage.h"
#include "window/frame_view.h"
#include "window/shrink/frame_scaler.h"

#include <SDL.h>

#include <vector>

namespace glimmet {

// Shows the game's frame in the window: copies what changed on the frame into
// the window's surface and presents just that. In a window of another size the
// frame is scaled to fit and centred, with black bars where the shapes differ;
// there the window pixels a change can reach are scaled again, each exactly as
// scaling the whole frame would give it. The whole frame is shown again
// whenever the window's surface was replaced or resized, or a present failed.
class Presenter {
public:
    explicit Presenter(SDL_Window* window);

    void present(SDL_Surface* frame, const Damage& damage);
    // The next present shows the whole frame (the window was exposed, resized or changed mode).
    void show_whole_next() { whole_next_ = true; }
    // The window rectangles the last present handed to SDL to show: what a real screen updates.
    [[nodiscard]] const std::vector<SDL_Rect>& presented() const { return presented_; }

private:
    bool present_whole(SDL_Surface* frame, SDL_Surface* shown, const FrameView& view);
    bool present_rects(SDL_Surface* frame, SDL_Surface* shown, const FrameView& view, const Damage& damage);

    SDL_Window* window_;
    FrameScaler scaler_;
    SDL_Surface* shown_ = nullptr;  // the window surface last presented into
    SDL_Point shown_size_{};
    bool whole_next_ = true;
    std::vector<SDL_Rect> presented_;
};

}  // namespace glimmet
