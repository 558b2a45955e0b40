#include "window/presenter.h"

#include "window/shown_size.h"

#include <algorithm>
#include <vector>

namespace glimmet {

namespace {

void fill_bars(SDL_Surface* shown, SDL_Point window, SDL_Rect area) {
    const Uint32 black = SDL_MapRGB(shown->format, 0, 0, 0);
    const SDL_Rect bars[] = {
        {0, 0, window.x, area.y},
        {0, area.y + area.h, window.x, window.y - area.y - area.h},
        {0, area.y, area.x, area.h},
        {area.x + area.w, area.y, window.x - area.x - area.w, area.h},
    };
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) {
            SDL_FillRect(shown, &bar, black);
        }
    }
}

}  // namespace

Presenter::Presenter(SDL_Window* window) : window_(window) {}

void Presenter::present(SDL_Surface* frame, const Damage& damage) {
    // SDL replaces the window surface when the window changes size or mode.
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (shown == nullptr) {
        whole_next_ = true;
        return;
    }
    // The window's real size, which a surface SDL made for a full screen the window never got exceeds:
    // the window shows the surface's top-left.
    const SDL_Point real = shown_size(window_);
    const SDL_Point window{std::clamp(real.x, 1, shown->w), std::clamp(real.y, 1, shown->h)};
    if (shown != shown_ || window.x != shown_size_.x || window.y != shown_size_.y) {
        shown_ = shown;
        shown_size_ = window;
        whole_next_ = true;
    }
    const FrameView view(window, {frame->w, frame->h});
    const bool whole = damage.whole || whole_next_;
    presented_.clear();
    whole_next_ = !(whole ? present_whole(frame, shown, view) : present_rects(frame, shown, view, damage));
}

bool Presenter::present_whole(SDL_Surface* frame, SDL_Surface* shown, const FrameView& view) {
    fill_bars(shown, view.window(), view.area());
    presented_.push_back({0, 0, view.window().x, view.window().y});
    return scaler_.scale(frame, view.scaled_area(), shown, view.area()) &&
           SDL_UpdateWindowSurfaceRects(window_, presented_.data(), 1) == 0;
}

// Each window pixel a damaged rectangle's samples touch is computed again, as the whole would compute it.
bool Presenter::present_rects(SDL_Surface* frame, SDL_Surface* shown, const FrameView& view, const Damage& damage) {
    if (damage.rects.empty()) {
        return true;
    }
    for (const SDL_Rect& rect : damage.rects) {
        const SDL_Rect target = view.window_rect_of(rect);
        if (target.w <= 0 || target.h <= 0) {
            continue;
        }
        if (!scaler_.scale(frame, view.scaled_area(), shown, target)) {
            return false;
        }
        presented_.push_back(target);
    }
    return presented_.empty() ||
           SDL_UpdateWindowSurfaceRects(window_, presented_.data(), static_cast<int>(presented_.size())) == 0;
}

}  // namespace glimmet
