#include "scenery/leaf.h"

#include "platform/cutout_copy.h"
#include "platform/fast_paths.h"
#include "platform/image_transforms.h"
#include "platform/number_text.h"
#include "platform/surfaces.h"
#include "world/glimmet.h"

namespace glimmet {

Leaf::Leaf(Glimmet& game, SDL_Surface* surf, SDL_Point center, std::optional<int> lifespan)
    : surf(surf),
      game(&game),
      center(center),
      sx(center.x),
      sy(center.y),
      img(scale_nearest(game.get_img("leaf"), 4, 4)),
      lifespan(lifespan),
      r(game.random().between(0, 360)) {
    place_near_center();
    restart();
}

void Leaf::place_near_center() {
    x = center.x + game->random().between(-8, 8);
    y = center.y + game->random().between(-8, 8);
}

void Leaf::restart() {
    // A used-up leaf stays at 0 however often it rests.
    if (lifespan && *lifespan > 0) {
        --*lifespan;
    }
    if (!lifespan || *lifespan > 0) {
        r = game->random().between(0, 360);
        place_near_center();
    }
}

void Leaf::look_again() {
    if (kept_from_.get() != img.get()) {
        static std::uint64_t kept_so_far = 0;
        kept_from_ = keep_alive(img.get());
        kept_ = SmallPicture::copy_of(img.get(), source_);
        kept_id_ = ++kept_so_far;
        looked_ = false;
    }
    // A resting leaf keeps its look; a moving one is looked up again.
    if (kept_ && (!looked_ || looked_r_ != r)) {
        pattern_ = TurnTable::of_size(source_.w, source_.h).pattern_for(r);
        turned_ = pattern_ == nullptr && rotate_degrees_into(source_, r, picture_);
        looked_r_ = r;
        looked_ = true;
    }
}

const TurnTable::Pattern* Leaf::pattern() {
    look_again();
    return kept_ ? pattern_ : nullptr;
}

const SmallPicture* Leaf::picture() {
    look_again();
    return kept_ && turned_ ? &picture_ : nullptr;
}

SDL_Point Leaf::at() const { return {truncate(x), truncate(y)}; }

void Leaf::draw() {
    const SDL_Point place = at();
    bool drawn = false;
    if (fast_paths()) {
        if (const TurnTable::Pattern* turn = pattern()) {
            drawn = draw_cutout(source_, *turn, surf, place.x, place.y);
        } else if (const SmallPicture* small = picture()) {
            drawn = draw_cutout(*small, surf, place.x, place.y);
        }
    }
    if (!drawn) {
        const SurfaceHandle turned = rotate_degrees(img.get(), r);
        draw_at(turned.get(), surf, place.x, place.y);
    }

    const double elapsed = game->elapsed;
    RandomSource& random = game->random();
    if (y < sy + 40) {
        y += (random.between(0, 5) / 4.0) * speed * elapsed;
        x += (random.between(-15, 5) / 10.0) * speed * elapsed;
        r += (random.between(-10, 10) * speed / 3.0) * elapsed;
    } else if (y < sy + 45) {
        y += (random.between(-2, 5) / 10.0) * speed * elapsed;
        x += (random.between(-18, 2) / 10.0) * speed * elapsed;
        r += random.between(-10, 25) * speed * elapsed;
    } else {
        restart();
    }
    if (x > sx + 100) {
        restart();
    }
}

}  // namespace glimmet
