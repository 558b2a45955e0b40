#include "window/presenter.h"

#include <vector>

namespace glimmet {

namespace {

void fill_bars(SDL_Surface* shown, SDL_Rect area) {
    const Uint32 black = SDL_MapRGB(shown->format, 0, 0, 0);
    const SDL_Rect bars[] = {
        {0, 0, shown->w, area.y},
        {0, area.y + area.h, shown->w, shown->h - area.y - area.h},
        {0, area.y, area.x, area.h},
        {area.x + area.w, area.y, shown->w - area.x - area.w, area.h},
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
    if (shown != shown_ || shown->w != shown_size_.x || shown->h != shown_size_.y) {
        shown_ = shown;
        shown_size_ = {shown->w, shown->h};
        whole_next_ = true;
    }
    const FrameView view({shown->w, shown->h}, {frame->w, frame->h});
    const bool whole = damage.whole || whole_next_;
    presented_.clear();
    whole_next_ = !(whole ? present_whole(frame, shown, view) : present_rects(frame, shown, view, damage));
}

bool Presenter::present_whole(SDL_Surface* frame, SDL_Surface* shown, const FrameView& view) {
    fill_bars(shown, view.area());
    presented_.push_back({0, 0, shown->w, shown->h});
    return scaler_.scale(frame, view, shown, view.area()) && SDL_UpdateWindowSurface(window_) == 0;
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
        if (!scaler_.scale(frame, view, shown, target)) {
            return false;
        }
        presented_.push_back(target);
    }
    return presented_.empty() ||
           SDL_UpdateWindowSurfaceRects(window_, presented_.data(), static_cast<int>(presented_.size())) == 0;
}

}  // namespace glimmet
