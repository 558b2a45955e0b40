#pragma once

#include <SDL.h>

#include <vector>

namespace glimmet {

// The size the window shows the picture at: what the window system last reported
// for it, never what was asked for. A tile, a window manager that sizes every
// window, a maximise or a full screen no window manager grants all leave SDL's own
// figure wrong for a while or for good. Without a ShownSize kept for the window
// (the headless drivers, tests) it is SDL's.
SDL_Point shown_size(SDL_Window* window);
// The place it is kept in; nullptr lets SDL's size stand again.
void keep_shown_size(SDL_Window* window, SDL_Point* size);

// Keeps the window's shown size: read again after every window event and, since a
// window manager answers a request a moment later and not always with an event SDL
// passes on, every frame for a second after one (each read asks the X server), and
// twice a second besides.
class ShownSize {
public:
    explicit ShownSize(SDL_Window* window);
    ~ShownSize();
    ShownSize(const ShownSize&) = delete;
    ShownSize& operator=(const ShownSize&) = delete;
    ShownSize(ShownSize&&) = delete;
    ShownSize& operator=(ShownSize&&) = delete;

    // True when the size changed.
    bool update(const std::vector<SDL_Event>& events);
    // Something was asked of the window system: its answer is looked for closely.
    void watch();

private:
    bool read();

    SDL_Window* window_;
    bool headless_;
    SDL_Point size_{};
    int close_frames_ = 0;
    int frames_since_read_ = 0;
};

}  // namespace glimmet
