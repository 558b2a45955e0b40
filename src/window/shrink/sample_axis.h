#pragma once

#include <cstdint>

namespace glimmet {

// How one axis of the window samples the frame, the same for the whole frame and
// for any piece of it, so that a piece shows exactly what the whole would. Window
// pixel i is centred at frame position (i + 0.5) * frame / window and blends the
// frame pixels whose centres lie within one frame pixel of it, each by its
// closeness: linear filtering. Shrunk to less than half, that reach widens to
// the shrink less one frame pixel, so that every frame pixel still counts.
class SampleAxis {
public:
    // Pixels [begin, end) of one axis.
    struct Span {
        int begin = 0;
        int end = 0;
    };

    SampleAxis(int frame_length, int window_length);

    [[nodiscard]] int frame_length() const { return frame_; }
    [[nodiscard]] int window_length() const { return window_; }

    // The frame pixels window pixel i blends.
    [[nodiscard]] Span taps(int i) const;
    // How much frame pixel j counts in window pixel i, in arbitrary units: 0 outside taps(i).
    [[nodiscard]] std::int64_t closeness(int i, int j) const;
    // The window pixels that blend any of these frame pixels.
    [[nodiscard]] Span reach(Span frame_pixels) const;

private:
    int frame_;
    int window_;
    // In units of 1 / (2 * window) frame pixels, where centres are whole numbers.
    std::int64_t radius_;
};

}  // namespace glimmet
