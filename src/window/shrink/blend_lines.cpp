/*
 * Blends frame rows into a line of 16-bit channels, then that line into packed window pixels. Both
 * passes hand a running index from the widest kernel allowed to narrower ones and at last to a
 * plain loop, so a kernel may stop early and the next goes on from there. The kernels must agree
 * bit for bit: each multiplies by the weights, adds half and drops the low 8 bits. One setting,
 * shared by both passes, limits which kernels run.
 */
#include "window/shrink/blend_lines.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <immintrin.h>
#endif

namespace glimmet {

namespace {

// Added before the shift by 8, it rounds to nearest instead of down: a sum of 384, one and a half,
// becomes 512 and gives 2.
constexpr unsigned half = AxisWeights::one / 2;

// A pixel's four channels as 16-bit lanes of one 64-bit word.
constexpr std::uint64_t channel_lanes = 0x00FF00FF00FF00FFULL;
constexpr std::uint64_t half_in_lanes = 0x0080008000800080ULL;

BlendKernels& allowed_kernels() {
    static BlendKernels allowed = BlendKernels::fastest;
    return allowed;
}

#ifdef __SSE2__
bool sse2_allowed() { return allowed_kernels() != BlendKernels::plain; }
#endif

// Closes the gaps between the lanes in two steps: 0x00DD00CC00BB00AA becomes 0x0000DDCC0000BBAA,
// then 0xDDCCBBAA in the low 32 bits. The upper byte of each lane must be 0 on entry.
Uint32 packed(std::uint64_t channels) {
    const std::uint64_t pairs = (channels | channels >> 8) & 0x0000FFFF0000FFFFULL;
    return static_cast<Uint32>(pairs | pairs >> 16);
}

Uint32 blend_pixel(const Uint16* taps_from, const Uint16* weights, int taps) {
    std::uint64_t sum = half_in_lanes;
    for (int k = 0; k < taps; ++k) {
        std::uint64_t channels = 0;
        std::memcpy(&channels, taps_from + static_cast<std::ptrdiff_t>(k) * 4, sizeof channels);
        // One multiplication weighs all four channels. No lane carries into the next, as channels
        // are at most 255 and the weights add up to 256: 255 * 256 + 128 = 65408, below 65536.
        sum += weights[k] * channels;
    }
    // The shift also brings the low byte of each higher lane into the top of the one below; the
    // mask clears it.
    return packed(sum >> 8 & channel_lanes);
}

#if defined(__GNUC__) && defined(__x86_64__) && defined(__SSE2__)
#define GLIMMET_HAS_AVX2_PATH 1

// The processor is asked once, but the setting is read on each call, so a change takes effect at
// the next blend.
bool avx2_allowed() {
    static const bool avx2 = __builtin_cpu_supports("avx2") != 0;
    return avx2 && allowed_kernels() == BlendKernels::fastest;
}

// Returns how many bytes it has done, a multiple of 16; the caller finishes the rest.
__attribute__((target("avx2"))) int blend_rows_avx2(const Uint8* const* rows, const Uint16* weights, int taps,
                                                    int count, Uint16* line) {
    const __m256i rounding = _mm256_set1_epi16(static_cast<short>(half));
    int n = 0;
    // Two rows get a loop of their own, with both weights set up once outside it; the result is
    // that of the general loop below.
    if (taps == 2) {
        const Uint8* upper = rows[0];
        const Uint8* lower = rows[1];
        const __m256i upper_weight = _mm256_set1_epi16(static_cast<short>(weights[0]));
        const __m256i lower_weight = _mm256_set1_epi16(static_cast<short>(weights[1]));
        for (; n + 16 <= count; n += 16) {
            const __m256i a = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + n)));
            const __m256i b = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + n)));
            const __m256i sum = _mm256_add_epi16(
                _mm256_add_epi16(_mm256_mullo_epi16(a, upper_weight), _mm256_mullo_epi16(b, lower_weight)), rounding);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(line + n), _mm256_srli_epi16(sum, 8));
        }
        return n;
    }
    for (; n + 16 <= count; n += 16) {
        __m256i sum = rounding;
        for (int k = 0; k < taps; ++k) {
            const __m256i bytes = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + n)));
            // Keeping only the low 16 bits of each product loses nothing while the weights add up
            // to 256. Sums can pass 32767, so the shift that follows must be the logical one,
            // which doesn't take the top bit for a sign.
            sum = _mm256_add_epi16(sum, _mm256_mullo_epi16(bytes, _mm256_set1_epi16(static_cast<short>(weights[k]))));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(line + n), _mm256_srli_epi16(sum, 8));
    }
    return n;
}

// Two taps a pixel, four pixels at a time: each pixel's two taps side by side in one
// 128-bit lane, times their weights, the halves added.
__attribute__((target("avx2"))) int blend_pairs_avx2(const Uint16* line, int line_start, const int* first,
                                                     const Uint16* lanes, int count, Uint32* out, Uint32 opaque) {
    const __m256i rounding = _mm256_set1_epi16(static_cast<short>(half));
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(opaque));
    // After packing, the 32-bit slots 0, 1, 4 and 5 hold pixels x, x + 2, x + 1 and x + 3, so
    // picking 0, 4, 1, 5 puts them in window order.
    const __m256i in_order = _mm256_setr_epi32(0, 4, 1, 5, 0, 4, 1, 5);
    // Loads eight channels, the pixel at this column and the one after it, so the line must hold
    // both.
    const auto taps_at = [line, line_start](int column) {
        return _mm_loadu_si128(
            reinterpret_cast<const __m128i*>(line + static_cast<std::ptrdiff_t>(column - line_start) * 4));
    };
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m256i taps01 =
            _mm256_inserti128_si256(_mm256_castsi128_si256(taps_at(first[x])), taps_at(first[x + 1]), 1);
        const __m256i taps23 =
            _mm256_inserti128_si256(_mm256_castsi128_si256(taps_at(first[x + 2])), taps_at(first[x + 3]), 1);
        // Two taps of four channels make eight weights a pixel, so one 256-bit load covers two
        // pixels.
        const auto* weights = reinterpret_cast<const __m256i*>(lanes + static_cast<std::ptrdiff_t>(x) * 8);
        __m256i sums01 = _mm256_mullo_epi16(taps01, _mm256_loadu_si256(weights));
        __m256i sums23 = _mm256_mullo_epi16(taps23, _mm256_loadu_si256(weights + 1));
        // The byte shift works within each 128-bit lane and lays the second tap over the first;
        // only the lower half of each lane is a finished sum.
        sums01 = _mm256_add_epi16(sums01, _mm256_srli_si256(sums01, 8));
        sums23 = _mm256_add_epi16(sums23, _mm256_srli_si256(sums23, 8));
        // Pixels x and x + 2 in the low lane, x + 1 and x + 3 in the high one.
        const __m256i sums = _mm256_srli_epi16(_mm256_add_epi16(_mm256_unpacklo_epi64(sums01, sums23), rounding), 8);
        const __m256i pixels = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(sums, sums), in_order);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm256_castsi256_si128(pixels), alpha));
    }
    return x;
}
#endif

}  // namespace

void set_blend_kernels(BlendKernels kernels) { allowed_kernels() = kernels; }

void blend_rows(const Uint8* const* rows, const Uint16* weights, int taps, int count, Uint16* line) {
    int n = 0;
#ifdef GLIMMET_HAS_AVX2_PATH
    if (avx2_allowed()) {
        n = blend_rows_avx2(rows, weights, taps, count, line);
    }
#endif
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i rounding = _mm_set1_epi16(static_cast<short>(half));
    // AVX2 leaves fewer than 16 bytes, so this loop runs only where that kernel did not.
    for (; sse2_allowed() && n + 16 <= count; n += 16) {
        __m128i low = rounding;
        __m128i high = rounding;
        for (int k = 0; k < taps; ++k) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + n));
            const __m128i weight = _mm_set1_epi16(static_cast<short>(weights[k]));
            // Interleaving with zero widens the bytes to 16 bits, the first eight here and the
            // last eight below.
            low = _mm_add_epi16(low, _mm_mullo_epi16(_mm_unpacklo_epi8(bytes, zero), weight));
            high = _mm_add_epi16(high, _mm_mullo_epi16(_mm_unpackhi_epi8(bytes, zero), weight));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line + n), _mm_srli_epi16(low, 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line + n + 8), _mm_srli_epi16(high, 8));
    }
#endif
    // Takes up to 15 bytes after a vector kernel, or the whole line when none ran.
    for (; n < count; ++n) {
        unsigned sum = half;
        for (int k = 0; k < taps; ++k) {
            sum += unsigned{weights[k]} * rows[k][n];
        }
        line[n] = static_cast<Uint16>(sum >> 8);
    }
}

void blend_columns(const Uint16* line, int line_start, const AxisWeights& columns, int begin, int count, Uint32* out,
                   Uint32 opaque) {
    const int taps = columns.taps();
    const int* first = columns.first() + begin;
    // first holds frame columns, while the line begins at line_start: column 12 of a line starting
    // at 10 is found 8 channels in.
    const auto taps_from = [&](int x) { return line + static_cast<std::ptrdiff_t>(first[x] - line_start) * 4; };
    int x = 0;
#ifdef __SSE2__
    if (taps == 2 && sse2_allowed()) {
        const Uint16* lanes = columns.in_lanes(begin);
#ifdef GLIMMET_HAS_AVX2_PATH
        // Up to three pixels remain for the SSE2 loop below, which goes on from x.
        if (avx2_allowed()) {
            x = blend_pairs_avx2(line, line_start, first, lanes, count, out, opaque);
        }
#endif
        const __m128i rounding = _mm_set1_epi16(static_cast<short>(half));
        const __m128i alpha = _mm_cvtsi32_si128(static_cast<int>(opaque));
        for (; x < count; ++x) {
            const __m128i both = _mm_loadu_si128(reinterpret_cast<const __m128i*>(taps_from(x)));
            const __m128i weights = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + std::ptrdiff_t{x} * 8));
            const __m128i products = _mm_mullo_epi16(both, weights);
            const __m128i sum = _mm_add_epi16(_mm_add_epi16(products, _mm_srli_si128(products, 8)), rounding);
            // Only the low four bytes are kept, and they come from the shifted sum; the second
            // operand merely fills the upper half.
            const __m128i bytes = _mm_packus_epi16(_mm_srli_epi16(sum, 8), sum);
            out[x] = static_cast<Uint32>(_mm_cvtsi128_si32(_mm_or_si128(bytes, alpha)));
        }
    }
#endif
    // Runs for other tap counts or with vector kernels off; after the two-tap loop above x already
    // equals count.
    for (; x < count; ++x) {
        out[x] = blend_pixel(taps_from(x), columns.of(begin + x), taps) | opaque;
    }
}

}  // namespace glimmet
