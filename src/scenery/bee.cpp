#include "scenery/bee.h"

#include "drawing/surfaces.h"
#include "frame/number_text.h"
#include "platform/random_source.h"

#include <algorithm>

namespace glimmet {

namespace {

// Far-off positions kept where adding the step cannot overflow.
int clamped(long long value) {
    constexpr long long far = 1LL << 30;
    return static_cast<int>(std::clamp(value, -far, far));
}

}  // namespace

Bee::Bee(const std::filesystem::path& asset_root, RandomSource& random)
    : bee(load_image(asset_root / "bee/idle/1.png")), random_(&random) {}

SDL_Rect Bee::rect(double x, double y) const {
    return {truncate(x + this->x - bee->w / 2.0 + picture_offset.x),
            truncate(y + this->y - bee->h / 2.0 + picture_offset.y), bee->w, bee->h};
}

// The offset moves by whole pixels, so the truncated corner moves no further
// than the step (less where it crosses zero).
SDL_Rect Bee::reach(double x, double y) const {
    const SDL_Rect now = rect(x, y);
    return {clamped(static_cast<long long>(now.x) - step), clamped(static_cast<long long>(now.y) - step),
            now.w + 2 * step, now.h + 2 * step};
}

void Bee::draw(SDL_Surface* screen, double x, double y) {
    this->x += random_->between(-step, step);
    this->y += random_->between(-step, step);
    drawn_ = rect(x, y);
    draw_at(bee.get(), screen, drawn_.x, drawn_.y);
}

}  // namespace glimmet
