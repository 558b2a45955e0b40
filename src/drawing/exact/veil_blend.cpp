/*
 * Darkens pixels directly to the values SDL gives when it blends a black veil over them, in the
 * rounding that the probes found for that alpha. Both drawing functions ask veil_rounding_for
 * first and return false before touching a pixel when no rounding is known, so the caller can fall
 * back on SDL. darken_row takes four pixels at a time with SSE2 where available and ends the row
 * with scalar code, so the two must agree bit for bit. blend_veiled_layer cuts its area into bands
 * and spans so that each pixel is either blitted or darkened, once.
 */
#include "drawing/exact/veil_blend.h"

#include "drawing/exact/fast_path_use.h"
#include "drawing/exact/sdl_blend.h"
#include "drawing/surface_pixels.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace glimmet {

namespace {

// The unused top byte of an XRGB pixel: written differently by each SDL, and shown by none.
constexpr Uint32 unused_byte = 0xff000000U;

// SDL 2's blend of ARGB8888 (0, 0, 0, a) onto an RGB888 pixel: each colour
// channel becomes d * (255 - a) >> 8; the unused top byte is blended as if the
// source had 255 there (2.26; 2.32 gives it one more).
Uint32 darkened_by_shift(Uint32 d, unsigned a) {
    const unsigned keep = 255 - a;
    const Uint32 b = ((d & 0xffU) * keep) >> 8;
    const Uint32 g = (((d >> 8) & 0xffU) * keep) >> 8;
    const Uint32 r = (((d >> 16) & 0xffU) * keep) >> 8;
    // The two terms add up to at most 254, so the sum stays in its byte: with a = 100 and an old
    // top byte of 255 they are 99 + 154 = 253.
    const Uint32 x = ((a * 255) >> 8) + (((d >> 24) * keep) >> 8);
    return b | g << 8 | r << 16 | x << 24;
}

// SDL 3's blend (sdl2-compat): d * (255 - a) / 255 rounded to nearest, with the
// unused byte set to ff.
Uint32 divided(Uint32 channel, unsigned keep) {
    // Divides by 255 using shifts and drops the fraction. With keep = 155, a channel of 200 gives
    // x = 31001 and (31001 + 121) >> 8 = 121; 255 gives 155, where the shift rounding gives 154.
    const Uint32 x = channel * keep + 1;
    return (x + (x >> 8)) >> 8;
}

Uint32 darkened_by_division(Uint32 d, unsigned a) {
    const unsigned keep = 255 - a;
    return divided(d & 0xffU, keep) | divided((d >> 8) & 0xffU, keep) << 8 | divided((d >> 16) & 0xffU, keep) << 16 |
           unused_byte;
}

#ifdef __SSE2__
// Lanes hold d << 8, so the high half of d * 256 * keep is d * keep >> 8.
int darken_by_shift_sse2(Uint32* pixels, int count, unsigned a) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - a));
    const auto top = static_cast<short>((a * 255) >> 8);
    // Lanes 3 and 7 hold the unused byte of their pixels, so only they receive the veil's own
    // share, as x does in the scalar version.
    const __m128i add = _mm_set_epi16(top, 0, 0, 0, top, 0, 0, 0);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(pixels + i);
        const __m128i v = _mm_loadu_si128(at);
        const __m128i lo = _mm_add_epi16(_mm_mulhi_epu16(_mm_unpacklo_epi8(zero, v), keep), add);
        const __m128i hi = _mm_add_epi16(_mm_mulhi_epu16(_mm_unpackhi_epi8(zero, v), keep), add);
        _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
    }
    return i;
}

// Each lane d * keep + 1 fits 16 bits; the unused byte is set after.
__m128i divided_sse2(__m128i lanes, __m128i keep) {
    // The product plus one reaches 255 * 254 + 1 = 64771, as darken_row returns early for alpha 0.
    // That is above the signed 16-bit range, so the shifts have to be logical ones.
    const __m128i x = _mm_add_epi16(_mm_mullo_epi16(lanes, keep), _mm_set1_epi16(1));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

int darken_by_division_sse2(Uint32* pixels, int count, unsigned a) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - a));
    const __m128i top = _mm_set1_epi32(static_cast<int>(unused_byte));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(pixels + i);
        const __m128i v = _mm_loadu_si128(at);
        const __m128i lo = divided_sse2(_mm_unpacklo_epi8(v, zero), keep);
        const __m128i hi = divided_sse2(_mm_unpackhi_epi8(v, zero), keep);
        _mm_storeu_si128(at, _mm_or_si128(_mm_packus_epi16(lo, hi), top));
    }
    return i;
}
#endif

}  // namespace

// Expects a known rounding: anything but shift is worked as division, so the caller must screen
// out unknown.
void darken_row(Uint32* pixels, int count, Uint8 alpha, VeilRounding rounding) {
    if (alpha == 0) {
        return;
    }
    if (alpha == 255) {
        // Both SDLs give black here; the unused byte as 2.26 writes it.
        std::fill_n(pixels, count, unused_byte);
        return;
    }
    const bool by_shift = rounding == VeilRounding::shift;
    int i = 0;
#ifdef __SSE2__
    i = by_shift ? darken_by_shift_sse2(pixels, count, alpha) : darken_by_division_sse2(pixels, count, alpha);
#endif
    for (; i < count; ++i) {
        pixels[i] = by_shift ? darkened_by_shift(pixels[i], alpha) : darkened_by_division(pixels[i], alpha);
    }
}

namespace {

VeilRounding veil_rounding_for(SDL_Surface* target, Uint8 alpha) {
    // Rows are written straight through row_of, so a surface that needs locking is refused, as is
    // every format but RGB888. The first query to get past this test runs the probes, unless they
    // have run already.
    if (target->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(target)) {
        return VeilRounding::unknown;
    }
    return sdl_blend().veil[alpha];
}

}  // namespace

bool darken_like_sdl(SDL_Surface* target, SDL_Rect area, Uint8 alpha) {
    const VeilRounding rounding = veil_rounding_for(target, alpha);
    if (rounding == VeilRounding::unknown) {
        return false;
    }
    const SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect inside{};
    if (SDL_IntersectRect(&area, &whole, &inside) == SDL_FALSE) {
        // Nothing overlaps, so the caller has nothing left to draw: this counts as done, not as
        // refused.
        return true;
    }
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        darken_row(row_of(target, y) + inside.x, inside.w, alpha, rounding);
    }
    return true;
}

bool blend_veiled_layer(SDL_Surface* layer, Uint8 alpha, const std::vector<SDL_Rect>& drawn, SDL_Surface* target) {
    return blend_veiled_layer(layer, alpha, drawn, target, {0, 0, target->w, target->h});
}

bool blend_veiled_layer(SDL_Surface* layer, Uint8 alpha, const std::vector<SDL_Rect>& drawn, SDL_Surface* target,
                        const SDL_Rect& area) {
    // Modulation would change the veil's alpha or colour, and a narrower clip would bind the blits
    // but not darken_row. Equal sizes let one rectangle serve as both source and destination. That
    // the layer really is (0, 0, 0, alpha) outside drawn is a precondition and is not tested.
    const bool layer_ok = layer->format->format == SDL_PIXELFORMAT_ARGB8888 &&
                          blend_mode(layer) == SDL_BLENDMODE_BLEND && plain_modulation(layer) &&
                          layer->w == target->w && layer->h == target->h && whole_surface_clip(target);
    const VeilRounding rounding = layer_ok ? veil_rounding_for(target, alpha) : VeilRounding::unknown;
    if (rounding == VeilRounding::unknown) {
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
    // With inside running from y 0 to 10 and one part from 2 to 5, the edges 0, 2, 5, 10 give
    // three bands. No part starts or ends within a band, so each part spans it fully or misses it.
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
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    // Horizontal bands in which the same columns were drawn on: blit those, darken the rest.
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const int top = edges[band];
        const int bottom = edges[band + 1];
        spans.clear();
        for (const SDL_Rect& part : parts) {
            if (part.y <= top && bottom <= part.y + part.h) {
                spans.emplace_back(part.x, part.x + part.w);
            }
        }
        std::sort(spans.begin(), spans.end());
        const int right = inside.x + inside.w;
        int x = inside.x;
        std::size_t next = 0;
        // For x from 0 to 100 and spans 10-30, 20-40 and 60-70, this darkens to 10, blits 10-40,
        // darkens to 60, blits to 70 and darkens to 100. Overlapping spans are merged because
        // blitting a pixel twice would blend it twice.
        while (x < right) {
            if (next < spans.size() && spans[next].first <= x) {
                int end = spans[next].second;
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
            const int end = next < spans.size() ? spans[next].first : right;
            for (int y = top; y < bottom; ++y) {
                darken_row(row_of(target, y) + x, end - x, alpha, rounding);
            }
            x = end;
        }
    }
    ++fast_path_use().veiled_layers;
    return true;
}

}  // namespace glimmet
