/*
 * Draws a picture by copying its opaque runs and leaving the rows with half-transparent pixels to
 * SDL. The constructor scans the pixels once to find that band and the runs outside it, so the
 * image's pixels must not change afterwards. draw() uses them when both picture and target allow
 * it, and otherwise draws the whole picture through draw_at.
 */
#include "drawing/exact/blended_image.h"

#include "damage/clip_region.h"
#include "damage/draw_recorder.h"
#include "drawing/exact/cutout_copy.h"
#include "drawing/exact/fast_path_use.h"
#include "drawing/fast_paths.h"
#include "drawing/surface_pixels.h"
#include "drawing/surfaces.h"

#include <algorithm>
#include <cstring>

namespace glimmet {

namespace {

Uint32 alpha_of(Uint32 pixel) { return pixel >> 24; }

bool half_transparent(Uint32 pixel) { return alpha_of(pixel) != 0 && alpha_of(pixel) != 255; }

}  // namespace

BlendedImage::BlendedImage(SurfaceHandle image) : image_(std::move(image)) {
    SDL_Surface* surface = image_.get();
    copyable_ = surface != nullptr && surface->format->format == alpha_format &&
                blend_mode(surface) == SDL_BLENDMODE_BLEND && plain_modulation(surface);
    if (!copyable_) {
        return;
    }
    blended_top_ = surface->h;
    for (int y = 0; y < surface->h; ++y) {
        const Uint32* row = row_of(surface, y);
        if (std::any_of(row, row + surface->w, half_transparent)) {
            // The band reaches from the first such row to the last, rows between them included:
            // rows 3 and 9 give [3, 10).
            blended_top_ = std::min(blended_top_, y);
            blended_bottom_ = y + 1;
        }
    }
    blended_top_ = std::min(blended_top_, blended_bottom_);
    for (int y = 0; y < surface->h; ++y) {
        if (y >= blended_top_ && y < blended_bottom_) {
            continue;
        }
        const Uint32* row = row_of(surface, y);
        for (int x = 0; x < surface->w;) {
            if (alpha_of(row[x]) == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < surface->w && alpha_of(row[x]) != 0) {
                ++x;
            }
            // Outside the band a pixel that is not transparent is opaque. Runs are added by rising
            // row, which the binary search in copy_runs needs.
            runs_.push_back({y, start, x - start});
        }
    }
}

void BlendedImage::draw(SDL_Surface* target, int x, int y) const {
    if (!image_) {
        return;
    }
    if (!copyable_ || !fast_paths() || SDL_MUSTLOCK(target) || !sdl_blend_copies_cutouts_onto(target)) {
        draw_at(image_.get(), target, x, y);
        return;
    }
    if (ClipRegion::for_each_drawn_part(target, {x, y, image_->w, image_->h}, [&](const SDL_Rect& part) {
            copy_runs(target, {x, y}, part);
        })) {
        ++fast_path_use().cutouts;
    }
    if (blended_top_ < blended_bottom_) {
        draw_part_at(image_.get(), {0, blended_top_, image_->w, blended_bottom_ - blended_top_}, target, x, y);
    }
}

// The runs drawn at `at` inside part, a rectangle of the target.
void BlendedImage::copy_runs(SDL_Surface* target, SDL_Point at, const SDL_Rect& part) const {
    // Target rows become picture rows by taking off at.y: a part starting at 50 with the picture
    // at 40 begins with runs in row 10.
    const auto first = std::lower_bound(runs_.begin(), runs_.end(), part.y - at.y,
                                        [](const Run& run, int row) { return run.row < row; });
    for (auto run = first; run != runs_.end() && run->row < part.y + part.h - at.y; ++run) {
        // A run at column 5 of a picture at 100, in a part starting at 108, is copied from column
        // 8 on.
        const int left = std::max(at.x + run->x, part.x);
        const int right = std::min(at.x + run->x + run->w, part.x + part.w);
        if (left < right) {
            std::memcpy(row_of(target, at.y + run->row) + left, row_of(image_.get(), run->row) + (left - at.x),
                        static_cast<std::size_t>(right - left) * sizeof(Uint32));
        }
    }
    // Notes the whole part, transparent gaps included, which may be more than was changed but not
    // less.
    DrawRecorder::note(target, part);
}

}  // namespace glimmet
