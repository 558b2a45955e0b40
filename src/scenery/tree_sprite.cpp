/*
 * Draws a tree that stands upright or wobbles after a hit, with its leaves on top.
 * refresh_upright() makes the scaled picture from which the still drawing, the turned pictures and
 * the wobble's bounds derive, so a change of image, scale or flip discards them all. reach() must
 * be asked before draw(), because draw() uses up a wobble frame and may leave the tree upright.
 */
#include "scenery/tree_sprite.h"

#include "drawing/fast_paths.h"
#include "drawing/image_transforms.h"
#include "drawing/surfaces.h"
#include "world/glimmet.h"

#include <cstdlib>

namespace glimmet {

TreeSprite::TreeSprite(Glimmet& game, SDL_Surface* image, int x, int y, int scale, int flip, SDL_Surface* surf)
    : game(&game), image(image), x(x), y(y), scale(scale), flip(flip), surf(surf) {
    leafs.emplace_back(game, surf, spawn_center());
    leafs.emplace_back(game, surf, spawn_center());
}

void TreeSprite::shake() {
    RandomSource& random = game->random();
    // A hit during a wobble neither prolongs it nor changes its magnitude, but it sheds leaves
    // again.
    if (!wobbling()) {
        shaking = 10;
        shaking_magnitude = random.between(0, 10);
    }
    // Half the magnitude, rounded down: 7 sheds three leaves, 0 or 1 none. Each starts within 18
    // px per axis of the tree's spawn centre, 10 from here and 8 from the leaf's own scatter.
    for (int i = 0; i < shaking_magnitude / 2; ++i) {
        const int a = random.between(-10, 10);
        const int b = random.between(-10, 10);
        leafs.emplace_back(*game, surf, SDL_Point{x + 25 + a, y + 25 + b}, 1);
    }
}

int TreeSprite::rotate() {
    if (!wobbling()) {
        return 0;
    }
    // Counted down before the angle is drawn: the last wobble frame still turns the picture,
    // though wobbling() is already false when this returns.
    --shaking;
    return game->random().between(-shaking_magnitude, shaking_magnitude);
}

void TreeSprite::refresh_upright() {
    // The image is compared by address, so drawing over its pixels does not remake the picture.
    if (upright_ && upright_image_ == image && upright_scale_ == scale && upright_flip_ == flip) {
        return;
    }
    upright_ = scale_nearest(image, scale, scale);
    if (flip == 1) {
        upright_ = mirror_left_right(upright_.get());
    }
    upright_image_ = image;
    upright_scale_ = scale;
    upright_flip_ = flip;
    upright_content_ = content_of(upright_.get());
    forget_turned();
    // The bounds were measured on the old content, so the same magnitude must not find them again.
    reach_magnitude_ = -1;
}

TreeSprite::Content TreeSprite::content_of(SDL_Surface* picture) {
    const SDL_Rect content = content_rect(picture);
    if (content.w == 0) {
        return {};
    }
    return {BlendedImage(crop(picture, content)), {content.x, content.y}};
}

SDL_Rect TreeSprite::reach() {
    refresh_upright();
    if (!wobbling()) {
        const SDL_Rect content = upright_content_.rect();
        return {x + content.x, y + content.y, content.w, content.h};
    }
    const int magnitude = std::abs(shaking_magnitude);
    // From 45 degrees on a square's turned box holds the picture at any angle.
    if (magnitude >= 45) {
        const SDL_Point size = rotated_size(scale, scale, 45);
        return {x, y, size.x, size.y};
    }
    if (reach_magnitude_ != magnitude) {
        const SDL_Rect content = upright_content_.rect();
        reach_ = {};
        // The angle is not drawn yet, so the bounds join every whole degree it can take: magnitude
        // 2 joins -2, -1, 0, 1 and 2.
        for (int angle = -magnitude; angle <= magnitude; ++angle) {
            const SDL_Rect part = rotated_part_bound(scale, scale, content, angle);
            SDL_UnionRect(&reach_, &part, &reach_);
        }
        reach_magnitude_ = magnitude;
    }
    return {x + reach_.x, y + reach_.y, reach_.w, reach_.h};
}

void TreeSprite::draw_content(const Content& content) { content.image.draw(surf, x + content.at.x, y + content.at.y); }

void TreeSprite::forget_turned() {
    turned_.clear();
    turned_magnitude_ = -1;
}

void TreeSprite::draw() {
    if (felled()) {
        return;
    }
    refresh_upright();
    const int angle = rotate();
    if (!fast_paths()) {
        const SurfaceHandle turned = angle == 0 ? nullptr : rotate_degrees(upright_.get(), angle);
        draw_at(angle == 0 ? upright_.get() : turned.get(), surf, x, y);
    } else if (angle == 0) {
        draw_content(upright_content_);
    } else {
        // A wobble shows at most 21 angles: each is turned once while it lasts. The
        // transparent margins are cut off, as blending them changes nothing.
        const int magnitude = std::abs(shaking_magnitude);
        if (turned_magnitude_ != magnitude) {
            turned_.clear();
            // One slot for each whole degree, zero included: magnitude 10 gives 21 slots, and
            // angle -3 lands in slot 7. Slots stay empty until their angle comes up.
            turned_.resize(2 * static_cast<std::size_t>(magnitude) + 1);
            turned_magnitude_ = magnitude;
        }
        const int slot = angle + magnitude;  // from 0, for -magnitude
        Content& turned = turned_[static_cast<std::size_t>(slot)];
        if (!turned.image) {
            turned = content_of(rotate_degrees(upright_.get(), angle).get());
        }
        draw_content(turned);
    }
    // True after the last wobble frame too, so the turned pictures are released as soon as the
    // wobble ends.
    if (!wobbling()) {
        forget_turned();
    }
    for (Leaf& leaf : leafs) {
        leaf.draw();
    }
}

}  // namespace glimmet
