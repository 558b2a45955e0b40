#include "scenery/tree_sprite.h"

#include "platform/fast_paths.h"
#include "platform/image_transforms.h"
#include "platform/surfaces.h"
#include "world/glimmet.h"

namespace glimmet {

TreeSprite::TreeSprite(Glimmet& game, SDL_Surface* image, int x, int y, int scale, int flip, SDL_Surface* surf)
    : game(&game), image(image), x(x), y(y), scale(scale), flip(flip), surf(surf) {
    leafs.emplace_back(game, surf, spawn_center());
    leafs.emplace_back(game, surf, spawn_center());
}

void TreeSprite::shake() {
    RandomSource& random = game->random();
    if (shaking == 0) {
        shaking = 10;
        shaking_magnitude = random.between(0, 10);
    }
    for (int i = 0; i < shaking_magnitude / 2; ++i) {
        const int a = random.between(-10, 10);
        const int b = random.between(-10, 10);
        leafs.emplace_back(*game, surf, SDL_Point{x + 25 + a, y + 25 + b}, 1);
    }
}

int TreeSprite::rotate() {
    if (shaking == 0) {
        return 0;
    }
    --shaking;
    return game->random().between(-shaking_magnitude, shaking_magnitude);
}

void TreeSprite::draw() {
    if (health <= 0) {
        return;
    }
    if (!upright_ || upright_image_ != image || upright_scale_ != scale || upright_flip_ != flip) {
        upright_ = scale_nearest(image, scale, scale);
        if (flip == 1) {
            upright_ = mirror_left_right(upright_.get());
        }
        upright_image_ = image;
        upright_scale_ = scale;
        upright_flip_ = flip;
        turned_.clear();
    }
    const int angle = rotate();
    if (angle == 0) {
        draw_at(upright_.get(), surf, x, y);
    } else if (fast_paths()) {
        // A wobble shows at most 21 angles: each is turned once while it lasts.
        SurfaceHandle& turned = turned_[angle];
        if (!turned) {
            turned = rotate_degrees(upright_.get(), angle);
        }
        draw_at(turned.get(), surf, x, y);
    } else {
        const SurfaceHandle turned = rotate_degrees(upright_.get(), angle);
        draw_at(turned.get(), surf, x, y);
    }
    if (shaking == 0) {
        turned_.clear();
    }
    for (Leaf& leaf : leafs) {
        leaf.draw();
    }
}

}  // namespace glimmet
