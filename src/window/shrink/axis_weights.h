#pragma once

#include "window/shrink/sample_axis.h"

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace glimmet {

// One axis's samples worked out once per window size: for each window pixel the
// first frame pixel it reads and the weights of `taps()` frame pixels from
// there, in 256ths that add up to exactly 256.
class AxisWeights {
public:
    static constexpr int one = 256;

    AxisWeights() = default;
    explicit AxisWeights(const SampleAxis& axis);

    [[nodiscard]] int frame_length() const { return frame_length_; }
    [[nodiscard]] int window_length() const { return static_cast<int>(first_.size()); }
    [[nodiscard]] int taps() const { return taps_; }
    [[nodiscard]] const int* first() const { return first_.data(); }
    [[nodiscard]] int first(int i) const { return first_[static_cast<std::size_t>(i)]; }
    [[nodiscard]] const Uint16* of(int i) const { return weights_.data() + static_cast<std::size_t>(i) * taps_; }
    // Each weight of window pixel i four times over, once per channel.
    [[nodiscard]] const Uint16* in_lanes(int i) const {
        return in_lanes_.data() + static_cast<std::size_t>(i) * taps_ * 4;
    }

private:
    int frame_length_ = 0;
    int taps_ = 0;
    std::vector<int> first_;
    std::vector<Uint16> weights_;
    std::vector<Uint16> in_lanes_;
};

}  // namespace glimmet
