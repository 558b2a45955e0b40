#include "drawing/exact/cutout_copy.h"

#include "damage/clip_region.h"
#include "damage/draw_recorder.h"
#include "drawing/exact/fast_path_use.h"
#include "drawing/surface_pixels.h"
#include "drawing/surfaces.h"
#include "platform/sdl_handles.h"

#include <algorithm>

namespace glimmet {

namespace {

// Whether SDL's blend onto a target of this format writes an opaque pixel as it is
// and leaves a transparent one alone. SDL's blitters differ on the unused top
// byte (SDL 3 sets it to ff even under a clear pixel), so SDL is asked once, and
// that byte, never shown, is left out.
bool sdl_blend_copies_cutouts(Uint32 target_format) {
    constexpr Uint32 opaque = 0xFF336699U;
    constexpr Uint32 transparent = 0x00CC9933U;
    constexpr Uint32 under = 0x5A123456U;
    const SurfaceHandle source{SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, alpha_format)};
    const SurfaceHandle target{SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, target_format)};
    if (!source || !target) {
        return false;
    }
    row_of(source.get(), 0)[0] = opaque;
    row_of(source.get(), 0)[1] = transparent;
    row_of(target.get(), 0)[0] = under;
    row_of(target.get(), 0)[1] = under;
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND);
    if (SDL_BlitSurface(source.get(), nullptr, target.get(), nullptr) != 0) {
        return false;
    }
    const Uint32 shown = shown_bits(target->format);
    return ((row_of(target.get(), 0)[0] ^ opaque) & shown) == 0 && ((row_of(target.get(), 0)[1] ^ under) & shown) == 0;
}

}  // namespace

bool sdl_blend_copies_cutouts_onto(const SDL_Surface* target) {
    static const bool onto_opaque = sdl_blend_copies_cutouts(opaque_format);
    static const bool onto_alpha = sdl_blend_copies_cutouts(alpha_format);
    switch (target->format->format) {
        case opaque_format:
            return onto_opaque;
        case alpha_format:
            return onto_alpha;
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
    ++fast_path_use().cutouts;
    return true;
}

}  // namespace glimmet
