/*
 * Turns an axis's exact closeness values into integer weights, one row of taps_ entries for each
 * window pixel. A first pass finds the widest span, which fixes the row length, and a second fills
 * the rows.
 */
#include "window/shrink/axis_weights.h"

#include <algorithm>
#include <cstdint>

namespace glimmet {

AxisWeights::AxisWeights(const SampleAxis& axis) : frame_length_(axis.frame_length()), taps_(1) {
    const int count = axis.window_length();
    for (int i = 0; i < count; ++i) {
        const SampleAxis::Span span = axis.taps(i);
        taps_ = std::max(taps_, span.end - span.begin);
    }
    first_.assign(static_cast<std::size_t>(count), 0);
    weights_.assign(static_cast<std::size_t>(count) * taps_, 0);
    for (int i = 0; i < count; ++i) {
        const SampleAxis::Span span = axis.taps(i);
        // Kept inside the frame, so that all `taps_` pixels can be read.
        const int start = std::max(0, std::min(span.begin, frame_length_ - taps_));
        first_[static_cast<std::size_t>(i)] = start;
        Uint16* weight = weights_.data() + static_cast<std::size_t>(i) * taps_;
        std::int64_t total = 0;
        for (int j = span.begin; j < span.end; ++j) {
            total += axis.closeness(i, j);
        }
        // With nothing to share out, the first pixel read takes the whole weight.
        if (total == 0) {
            weight[0] = one;
            continue;
        }
        // Rounded as running sums, so that they add up to exactly one.
        std::int64_t running = 0;
        std::int64_t given = 0;
        for (int j = span.begin; j < span.end; ++j) {
            running += axis.closeness(i, j);
            // Closeness 1, 1, 1 gives upto 85, 171, 256, hence weights 85, 86, 85.
            const std::int64_t upto = (running * one + total / 2) / total;
            // Near the frame's end start lies before span.begin and leading weights stay 0: length
            // 5, two taps and span [4, 5) give start 3 and weights 0, 256.
            weight[j - start] = static_cast<Uint16>(upto - given);
            given = upto;
        }
    }
    in_lanes_.resize(weights_.size() * 4);
    for (std::size_t n = 0; n < in_lanes_.size(); ++n) {
        in_lanes_[n] = weights_[n / 4];
    }
}

}  // namespace glimmet
