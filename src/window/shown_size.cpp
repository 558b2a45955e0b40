#include "window/shown_size.h"

#include "platform/reported_size.h"
#include "platform/video_driver.h"

#include <algorithm>

namespace glimmet {

namespace {

constexpr const char* key = "glimmet.shown_size";
constexpr int watched_frames = 60;
constexpr int read_interval = 30;

}  // namespace

SDL_Point shown_size(SDL_Window* window) {
    SDL_Point size{};
    const auto* kept = static_cast<const SDL_Point*>(SDL_GetWindowData(window, key));
    if (kept != nullptr && kept->x > 0 && kept->y > 0) {
        return *kept;
    }
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

// SDL stores the bare pointer, so the size must outlive its stay here.
void keep_shown_size(SDL_Window* window, SDL_Point* size) { SDL_SetWindowData(window, key, size); }

// The headless drivers have no window system besides SDL: there SDL's size is the reported one at every moment.
ShownSize::ShownSize(SDL_Window* window) : window_(window), headless_(on_headless_video_driver()) {
    if (!headless_) {
        read();
        keep_shown_size(window_, &size_);
    }
}

ShownSize::~ShownSize() {
    if (!headless_) {
        keep_shown_size(window_, nullptr);
    }
}

void ShownSize::watch() { close_frames_ = watched_frames; }

bool ShownSize::update(const std::vector<SDL_Event>& events) {
    if (headless_) {
        return false;  // the presenter sees SDL's size change itself
    }
    if (std::any_of(events.begin(), events.end(), [](const SDL_Event& e) { return e.type == SDL_WINDOWEVENT; })) {
        watch();
    }
    const bool due = close_frames_ > 0 || ++frames_since_read_ >= read_interval;
    close_frames_ = std::max(close_frames_ - 1, 0);
    return due && read();
}

bool ShownSize::read() {
    frames_since_read_ = 0;
    const SDL_Rect reported = reported_window_rect(window_);
    const SDL_Point now{reported.w, reported.h};
    if (now.x <= 0 || now.y <= 0) {
        return false;
    }
    // SDL's window surface has SDL's size: where the window is larger (a tile that refused a smaller
    // size), SDL is told the size the window already has, so that its surface covers it.
    SDL_Point sdl{};
    SDL_GetWindowSize(window_, &sdl.x, &sdl.y);
    const bool full_screen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full_screen && (now.x > sdl.x || now.y > sdl.y)) {
        SDL_SetWindowSize(window_, now.x, now.y);
    }
    if (now.x == size_.x && now.y == size_.y) {
        return false;
    }
    size_ = now;
    return true;
}

}  // namespace glimmet
