/*
 * Draws small pictures by copying their opaque pixels directly, where that equals SDL's blend. The
 * target's format, its locking and the picture's alpha are checked before any pixel is written, so
 * a refusal leaves the target untouched for another way of drawing.
 */
#include "drawing/exact/cutout_copy.h"

#include "damage/clip_region.h"
#include "damage/draw_recorder.h"
#include "drawing/exact/fast_path_use.h"
#include "drawing/exact/sdl_blend.h"
#include "drawing/surface_pixels.h"
#include "drawing/surfaces.h"

#include <algorithm>

namespace glimmet {

bool sdl_blend_copies_cutouts_onto(const SDL_Surface* target) {
    switch (target->format->format) {
        case opaque_format:
            return sdl_blend().copies_cutouts_onto_opaque;
        case alpha_format:
            return sdl_blend().copies_cutouts_onto_alpha;
        default:
            return false;
    }
}

namespace {

bool is_cutout(const SmallPicture& picture) {
    return std::all_of(picture.pixels.begin(), picture.pixels.begin() + picture.count(), [](Uint32 pixel) {
        const Uint32 alpha = pixel >> 24;
        return alpha == 0 || alpha == 255;
    });
}

}  // namespace

bool draw_cutout(const SmallPicture& picture, SDL_Surface* target, int x, int y) {
    if (SDL_MUSTLOCK(target) || !sdl_blend_copies_cutouts_onto(target) || !is_cutout(picture)) {
        return false;
    }
    const auto copy_part = [&](const SDL_Rect& part) {
        for (int row = 0; row < part.h; ++row) {
            // The part is in target pixels; taking away (x, y) gives the picture's own. Drawn at x
            // = -3, a part that starts at column 0 reads from column 3.
            const Uint32* from = picture.row(part.y - y + row) + (part.x - x);
            Uint32* onto = row_of(target, part.y + row) + part.x;
            for (int column = 0; column < part.w; ++column) {
                if (from[column] >> 24 != 0) {
                    onto[column] = from[column];
                }
            }
        }
        DrawRecorder::note(target, part);
    };
    ClipRegion::for_each_drawn_part(target, {x, y, picture.w, picture.h}, copy_part);
    // Counted even when clipping leaves nothing to draw, as the request is still fully handled.
    ++fast_path_use().cutouts;
    return true;
}

}  // namespace glimmet
