#include "scenery/bee.h"

#include "drawing/surfaces.h"
#include "frame/number_text.h"
#include "platform/random_source.h"

namespace glimmet {

Bee::Bee(const std::filesystem::path& asset_root, RandomSource& random)
    : bee(load_image(asset_root / "bee/idle/1.png")), random_(&random) {}

void Bee::draw(SDL_Surface* screen, double x, double y) {
    this->x += random_->between(-2, 2);
    this->y += random_->between(-2, 2);
    draw_at(bee.get(), screen, truncate(x + this->x - bee->w / 2.0), truncate(y + this->y - bee->h / 2.0));
}

}  // namespace glimmet
