/*
 * Darkens pixels as SDL would by blending a black veil over them, and blends layers that are such
 * a veil except where something was drawn. Each alpha is first tried out against SDL itself, and a
 * mismatch makes the public functions return false with the target untouched. blend_veiled_layer
 * hands the drawn rectangles to SDL's blit and darkens the rest without reading the layer. The
 * caller must therefore list every place where the layer differs from plain black at that alpha.
 */
#include "drawing/exact/veil_blend.h"

#include "drawing/exact/fast_path_use.h"
#include "drawing/surface_pixels.h"
#include "platform/sdl_handles.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <random>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace glimmet {

namespace {

// SDL 2.26's blend of ARGB8888 (0, 0, 0, a) onto an RGB888 pixel: each colour
// channel becomes d * (255 - a) >> 8; the unused top byte is blended as if the
// source had 255 there.
Uint32 darkened(Uint32 d, unsigned a) {
    // The formula would not leave the pixel alone: 200 * 255 >> 8 is 199.
    if (a == 0) {
        return d;
    }
    // Set apart because the formula would give a top byte of 255 * 255 >> 8 = 254.
    if (a == 255) {
        return 0xff000000U;
    }
    // With a = 128, keep is 127 and a channel of 200 becomes 25400 >> 8 = 99.
    const unsigned keep = 255 - a;
    const Uint32 b = ((d & 0xffU) * keep) >> 8;
    const Uint32 g = (((d >> 8) & 0xffU) * keep) >> 8;
    const Uint32 r = (((d >> 16) & 0xffU) * keep) >> 8;
    const Uint32 x = ((a * 255) >> 8) + (((d >> 24) * keep) >> 8);
    return b | g << 8 | r << 16 | x << 24;
}

void darken_row(Uint32* pixels, int count, unsigned a) {
    if (a == 0) {
        return;
    }
    int i = 0;
    if (a != 255) {
#ifdef __SSE2__
        // Lanes hold d << 8, so the high half of d * 256 * keep is d * keep >> 8.
        const __m128i zero = _mm_setzero_si128();
        const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - a));
        const auto top = static_cast<short>((a * 255) >> 8);
        // Lanes are listed from the highest down, so the addend lands in the top byte of both
        // pixels and the colours get 0.
        const __m128i add = _mm_set_epi16(top, 0, 0, 0, top, 0, 0, 0);
        for (; i + 4 <= count; i += 4) {
            auto* at = reinterpret_cast<__m128i*>(pixels + i);
            const __m128i v = _mm_loadu_si128(at);
            const __m128i lo = _mm_add_epi16(_mm_mulhi_epu16(_mm_unpacklo_epi8(zero, v), keep), add);
            const __m128i hi = _mm_add_epi16(_mm_mulhi_epu16(_mm_unpackhi_epi8(zero, v), keep), add);
            // The sums stay at 254 or below, so the saturating pack does not alter them.
            _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
        }
#endif
    }
    // Takes the last pixels that do not fill a group of four, or the whole row for alpha 255 or
    // without SSE2.
    for (; i < count; ++i) {
        pixels[i] = darkened(pixels[i], a);
    }
}

// Whether this SDL blends a black veil of this alpha onto this format exactly
// as darkened() does; asked of SDL itself once per alpha.
bool veil_matches_sdl(Uint8 alpha, SDL_PixelFormat* format) {
    // 0 means not asked yet, 1 a match and -1 a mismatch. The alpha alone is enough as index
    // because veil_supported lets a single format through.
    static std::array<signed char, 256> known{};
    signed char& verdict = known[alpha];
    if (verdict != 0) {
        return verdict > 0;
    }
    constexpr int samples = 4096;
    SurfaceHandle veil{SDL_CreateRGBSurfaceWithFormat(0, samples, 1, 32, SDL_PIXELFORMAT_ARGB8888)};
    SurfaceHandle scene{SDL_CreateRGBSurfaceWithFormat(0, samples, 1, 32, format->format)};
    if (!veil || !scene) {
        // No verdict is stored here, so the next call tries again.
        return false;
    }
    SDL_SetSurfaceBlendMode(veil.get(), SDL_BLENDMODE_BLEND);
    SDL_FillRect(veil.get(), nullptr, SDL_MapRGBA(veil->format, 0, 0, 0, alpha));
    std::minstd_rand draws(alpha + 1U);
    std::vector<Uint32> before(samples);
    // The first 256 samples put each byte value in all four channels at once, 200 as 0xC8C8C8C8;
    // the rest are pseudo-random, with a seed that makes them the same in every run.
    for (int i = 0; i < samples; ++i) {
        before[static_cast<std::size_t>(i)] =
            i < 256 ? static_cast<Uint32>(i) * 0x01010101U : static_cast<Uint32>(draws());
    }
    std::memcpy(scene->pixels, before.data(), before.size() * std::size_t{sizeof(Uint32)});
    bool same = SDL_BlitSurface(veil.get(), nullptr, scene.get(), nullptr) == 0;
    std::vector<Uint32> mine = before;
    // Goes through darken_row, so that the vector loop is put to the test where it is built in.
    darken_row(mine.data(), samples, alpha);
    same = same && std::memcmp(mine.data(), row_of(scene.get(), 0), mine.size() * sizeof(Uint32)) == 0;
    verdict = same ? 1 : -1;
    return same;
}

bool veil_supported(SDL_Surface* target, Uint8 alpha) {
    return target->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(target) &&
           veil_matches_sdl(alpha, target->format);
}

}  // namespace

bool darken_like_sdl(SDL_Surface* target, SDL_Rect area, Uint8 alpha) {
    if (!veil_supported(target, alpha)) {
        return false;
    }
    const SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect inside{};
    if (SDL_IntersectRect(&area, &whole, &inside) == SDL_FALSE) {
        // An area wholly off the target needs no darkening, which counts as done.
        return true;
    }
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        darken_row(row_of(target, y) + inside.x, inside.w, alpha);
    }
    return true;
}

bool blend_veiled_layer(SDL_Surface* layer, Uint8 alpha, const std::vector<SDL_Rect>& drawn, SDL_Surface* target) {
    return blend_veiled_layer(layer, alpha, drawn, target, {0, 0, target->w, target->h});
}

bool blend_veiled_layer(SDL_Surface* layer, Uint8 alpha, const std::vector<SDL_Rect>& drawn, SDL_Surface* target,
                        const SDL_Rect& area) {
    // Layer and target must be the same size because one set of coordinates serves both.
    const bool layer_ok = layer->format->format == SDL_PIXELFORMAT_ARGB8888 &&
                          blend_mode(layer) == SDL_BLENDMODE_BLEND && plain_modulation(layer) &&
                          layer->w == target->w && layer->h == target->h && whole_surface_clip(target);
    if (!layer_ok || !veil_supported(target, alpha)) {
        return false;
    }
    const SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect inside{};
    if (SDL_IntersectRect(&area, &whole, &inside) == SDL_FALSE) {
        ++fast_path_use().veiled_layers;
        return true;
    }
    // Called for every damaged rectangle of every overlay: the lists keep their storage.
    thread_local std::vector<SDL_Rect> parts;
    thread_local std::vector<int> edges;
    thread_local std::vector<std::pair<int, int>> spans;
    parts.clear();
    // The area's own top and bottom are edges too, so rows above and below the drawn parts get
    // bands of their own.
    edges.assign({inside.y, inside.y + inside.h});
    for (const SDL_Rect& rect : drawn) {
        SDL_Rect part{};
        if (SDL_IntersectRect(&rect, &inside, &part) == SDL_TRUE) {
            parts.push_back(part);
            edges.push_back(part.y);
            edges.push_back(part.y + part.h);
        }
    }
    std::sort(edges.begin(), edges.end());
    // Without duplicates no band has zero height.
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    // Horizontal bands in which the same columns were drawn on: blit those, darken the rest.
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const int top = edges[band];
        const int bottom = edges[band + 1];
        spans.clear();
        for (const SDL_Rect& part : parts) {
            // Each part's top and bottom are edges, so a part either spans a band fully or misses
            // it. In an area of rows 0 to 100, parts over 10 to 30 and 20 to 50 give bands split
            // at 10, 20, 30 and 50.
            if (part.y <= top && bottom <= part.y + part.h) {
                spans.emplace_back(part.x, part.x + part.w);
            }
        }
        std::sort(spans.begin(), spans.end());
        const int right = inside.x + inside.w;
        int x = inside.x;
        std::size_t next = 0;
        while (x < right) {
            if (next < spans.size() && spans[next].first <= x) {
                int end = spans[next].second;
                // Spans that overlap or touch become one blit, as a pixel blended twice would come
                // out too dark: 5 to 20 and 15 to 30 are blitted once as 5 to 30.
                for (++next; next < spans.size() && spans[next].first <= end; ++next) {
                    end = std::max(end, spans[next].second);
                }
                if (end > x) {
                    SDL_Rect from{x, top, end - x, bottom - top};
                    SDL_Rect to = from;
                    SDL_BlitSurface(layer, &from, target, &to);
                    x = end;
                }
                continue;
            }
            // The gap runs to the next span or to the area's right edge.
            const int end = next < spans.size() ? spans[next].first : right;
            for (int y = top; y < bottom; ++y) {
                darken_row(row_of(target, y) + x, end - x, alpha);
            }
            x = end;
        }
    }
    ++fast_path_use().veiled_layers;
    return true;
}

}  // namespace glimmet
