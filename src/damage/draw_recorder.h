#pragma once

#include <SDL.h>

#include <vector>

namespace glimmet {

// The rectangles that draw_at, fill_rect and fill change on one surface while
// the recorder lives (clipped to the surface), so that the rest of the surface
// is known to be as it was.
class DrawRecorder {
public:
    explicit DrawRecorder(SDL_Surface* target);
    ~DrawRecorder();
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;
    DrawRecorder(DrawRecorder&&) = delete;
    DrawRecorder& operator=(DrawRecorder&&) = delete;

    [[nodiscard]] const std::vector<SDL_Rect>& rects() const { return rects_; }
    [[nodiscard]] SDL_Surface* target() const { return target_; }
    void clear() { rects_.clear(); }
    void watch(SDL_Surface* target) {
        target_ = target;
        rects_.clear();
    }

    // Called by the drawing helpers for every change they make.
    static void note(SDL_Surface* target, const SDL_Rect& changed);

private:
    void add(const SDL_Rect& changed);

    SDL_Surface* target_;
    std::vector<SDL_Rect> rects_;
};

}  // namespace glimmet
