/*
 * Runs small test blits to learn how the SDL in use blends, and keeps the answers for the life of
 * the process. One probe lays a black veil of every alpha over sample colours and compares the
 * result with what darken_row computes under each rounding. The other checks, once per target
 * format, whether opaque pixels are copied and clear ones skipped. A probe that cannot create its
 * surfaces or blit claims no match. sdl_blend runs the probes on first use, while
 * sdl_blend_learned only reports whether that has happened.
 */
#include "drawing/exact/sdl_blend.h"

#include "drawing/surface_pixels.h"
#include "drawing/surfaces.h"
#include "platform/sdl_handles.h"

#include <algorithm>
#include <cstddef>
#include <random>
#include <vector>

namespace glimmet {

namespace {

// One blit answers for every alpha: row a of the veil has alpha a, and every row
// of the scene under it holds the 256 greys and then colours drawn at random.
std::array<VeilRounding, 256> veil_roundings() {
    std::array<VeilRounding, 256> verdicts{};
    verdicts.fill(VeilRounding::unknown);
    constexpr int samples = 1024;
    constexpr int alphas = 256;
    SurfaceHandle veil{SDL_CreateRGBSurfaceWithFormat(0, samples, alphas, 32, SDL_PIXELFORMAT_ARGB8888)};
    SurfaceHandle scene{SDL_CreateRGBSurfaceWithFormat(0, samples, alphas, 32, SDL_PIXELFORMAT_RGB888)};
    if (!veil || !scene) {
        return verdicts;
    }
    // The fixed seed gives the same colours in each run, so a verdict does not vary between
    // starts.
    std::minstd_rand draws(1);
    std::vector<Uint32> before(samples);
    for (int i = 0; i < samples; ++i) {
        before[static_cast<std::size_t>(i)] =
            i < 256 ? static_cast<Uint32>(i) * 0x01010101U : static_cast<Uint32>(draws());
    }
    for (int alpha = 0; alpha < alphas; ++alpha) {
        std::fill_n(row_of(veil.get(), alpha), samples, static_cast<Uint32>(alpha) << 24);
        std::copy(before.begin(), before.end(), row_of(scene.get(), alpha));
    }
    SDL_SetSurfaceBlendMode(veil.get(), SDL_BLENDMODE_BLEND);
    if (SDL_BlitSurface(veil.get(), nullptr, scene.get(), nullptr) != 0) {
        return verdicts;
    }
    const Uint32 shown = shown_bits(scene->format);
    std::vector<Uint32> mine(samples);
    for (int alpha = 0; alpha < alphas; ++alpha) {
        const Uint32* by_sdl = row_of(scene.get(), alpha);
        // Shift is tried first and wins where both roundings fit, as at alpha 0, where darken_row
        // changes nothing. An alpha that neither fits stays unknown. The rounding is passed in
        // because darken_row must not call sdl_blend, whose static may still be initialising at
        // this point.
        for (const VeilRounding rounding : {VeilRounding::shift, VeilRounding::division}) {
            mine = before;
            darken_row(mine.data(), samples, static_cast<Uint8>(alpha), rounding);
            if (std::equal(mine.begin(), mine.end(), by_sdl,
                           [shown](Uint32 a, Uint32 b) { return ((a ^ b) & shown) == 0; })) {
                verdicts[static_cast<std::size_t>(alpha)] = rounding;
                break;
            }
        }
    }
    return verdicts;
}

// SDL's blitters differ on the unused top byte (SDL 3 sets it to ff even under a
// clear pixel), and that byte, never shown, is left out.
bool copies_cutouts(Uint32 target_format) {
    constexpr Uint32 opaque = 0xFF336699U;
    // The clear pixel has a colour and the pixel beneath has alpha 5a, so a leak of either shows
    // up in the comparison. On ARGB8888 the alpha byte counts as shown; on RGB888 it does not.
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

SdlBlend probe_sdl_blend() {
    SdlBlend blend;
    blend.veil = veil_roundings();
    blend.copies_cutouts_onto_opaque = copies_cutouts(opaque_format);
    blend.copies_cutouts_onto_alpha = copies_cutouts(alpha_format);
    return blend;
}

namespace {

bool& learned_flag() {
    static bool learned = false;
    return learned;
}

}  // namespace

const SdlBlend& sdl_blend() {
    static const SdlBlend learned = [] {
        const SdlBlend blend = probe_sdl_blend();
        // Set only after the probes return, so sdl_blend_learned stays false while they run, and
        // asking it never starts them.
        learned_flag() = true;
        return blend;
    }();
    return learned;
}

bool sdl_blend_learned() { return learned_flag(); }

}  // namespace glimmet
