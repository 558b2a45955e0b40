/*
 * Works out which pixels of one axis blend into which, in exact 64-bit integers. Centres are
 * scaled by twice both lengths, so no fraction arises; taps and closeness share one radius, and
 * reach answers the reverse question.
 */
#include "window/shrink/sample_axis.h"

#include <algorithm>

namespace glimmet {

namespace {

// C++ division rounds towards zero, so a negative remainder needs one less: -7 / 4 is -1, but the
// floor is -2. The denominator must be positive.
std::int64_t floor_div(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t quotient = numerator / denominator;
    return numerator % denominator < 0 ? quotient - 1 : quotient;
}

std::int64_t ceil_div(std::int64_t numerator, std::int64_t denominator) { return -floor_div(-numerator, denominator); }

int clamped(std::int64_t value, int length) { return static_cast<int>(std::clamp<std::int64_t>(value, 0, length)); }

}  // namespace

// Frame pixel j's centre lies at (2j + 1) * window and window pixel i's at (2i + 1) * frame.
SampleAxis::SampleAxis(int frame_length, int window_length)
    : frame_(std::max(frame_length, 1)),
      window_(std::max(window_length, 1)),
      radius_(2 * std::int64_t{std::max(window_, frame_ - window_)}) {}

SampleAxis::Span SampleAxis::taps(int i) const {
    // Frame 4 and window 2 give radius 4; pixel 0 has centre 4 and taps [0, 2), each with
    // closeness 2. A pixel exactly at the radius is left out, as it would count 0.
    const std::int64_t centre = (2 * std::int64_t{i} + 1) * frame_;
    // The j with |(2j + 1) * window - centre| < radius.
    const std::int64_t first = floor_div(centre - radius_ - window_, 2 * std::int64_t{window_}) + 1;
    const std::int64_t end = ceil_div(centre + radius_ - window_, 2 * std::int64_t{window_});
    return {clamped(first, frame_), clamped(end, frame_)};
}

std::int64_t SampleAxis::closeness(int i, int j) const {
    const std::int64_t distance = (2 * std::int64_t{j} + 1) * window_ - (2 * std::int64_t{i} + 1) * frame_;
    return std::max<std::int64_t>(radius_ - (distance < 0 ? -distance : distance), 0);
}

SampleAxis::Span SampleAxis::reach(Span frame_pixels) const {
    frame_pixels = {std::max(frame_pixels.begin, 0), std::min(frame_pixels.end, frame_)};
    if (frame_pixels.begin >= frame_pixels.end) {
        return {};
    }
    // The i whose taps hold frame_pixels.begin or a later pixel, and frame_pixels.end - 1 or an earlier one.
    const std::int64_t first_centre = (2 * std::int64_t{frame_pixels.begin} + 1) * window_;
    const std::int64_t last_centre = (2 * std::int64_t{frame_pixels.end} - 1) * window_;
    // The same bounds as in taps with frame and window exchanged: in that example frame pixels [0,
    // 1) reach window pixels [0, 1).
    const std::int64_t first = floor_div(first_centre - radius_ - frame_, 2 * std::int64_t{frame_}) + 1;
    const std::int64_t end = ceil_div(last_centre + radius_ - frame_, 2 * std::int64_t{frame_});
    return {clamped(first, window_), clamped(end, window_)};
}

}  // namespace glimmet
