/*
 * Draws one tumbling leaf and moves it along for the next frame. draw() shows the picture at the
 * present place and angle first and moves the leaf afterwards, so rect() and at() describe a frame
 * only when asked before its draw(). picture() keeps the turned image between the two, which saves
 * turning it twice.
 */
#include "scenery/leaf.h"

#include "drawing/exact/cutout_copy.h"
#include "drawing/fast_paths.h"
#include "drawing/image_transforms.h"
#include "drawing/surfaces.h"
#include "frame/number_text.h"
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
    // restart() spends a life at once: a lifespan of 1 drops to 0 there and gets no new place, so
    // the leaf needs its place from here.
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

const SmallPicture* Leaf::picture() {
    if (kept_from_.get() != img.get()) {
        kept_from_ = keep_alive(img.get());
        kept_ = SmallPicture::copy_of(img.get(), source_);
        // The new source must be turned even when r still equals turned_r_.
        turned_ = false;
    }
    // A resting leaf keeps its picture; a moving one is turned again.
    if (kept_ && (!turned_ || turned_r_ != r)) {
        turned_ = rotate_degrees_into(source_, r, picture_);
        turned_r_ = r;
    }
    return kept_ && turned_ ? &picture_ : nullptr;
}

SDL_Point Leaf::at() const { return {truncate(x), truncate(y)}; }

SDL_Rect Leaf::rect() {
    const SDL_Point place = at();
    if (const SmallPicture* small = picture()) {
        return {place.x, place.y, small->w, small->h};
    }
    const SDL_Point size = rotated_size(img->w, img->h, r);
    return {place.x, place.y, size.x, size.y};
}

void Leaf::draw() {
    const SDL_Point place = at();
    const SmallPicture* small = fast_paths() ? picture() : nullptr;
    if (small == nullptr || !draw_cutout(*small, surf, place.x, place.y)) {
        const SurfaceHandle turned = rotate_degrees(img.get(), r);
        draw_at(turned.get(), surf, place.x, place.y);
    }

    const double elapsed = game->elapsed;
    RandomSource& random = game->random();
    // Down to 40 px below the spawn centre the leaf never rises: with speed 3 and elapsed 1 it
    // falls 0 to 3.75 px. The last 5 px are a slower flutter that can lift it a little.
    if (y < sy + 40) {
        y += (random.between(0, 5) / 4.0) * speed * elapsed;
        x += (random.between(-15, 5) / 10.0) * speed * elapsed;
        r += (random.between(-10, 10) * speed / 3.0) * elapsed;
    } else if (y < sy + 45) {
        y += (random.between(-2, 5) / 10.0) * speed * elapsed;
        x += (random.between(-18, 2) / 10.0) * speed * elapsed;
        r += random.between(-10, 25) * speed * elapsed;
    } else {
        // A used-up leaf keeps its place here, so it comes back to this branch each frame and lies
        // still.
        restart();
    }
    if (x > sx + 100) {
        restart();
    }
}

}  // namespace glimmet
