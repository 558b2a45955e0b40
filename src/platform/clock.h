#pragma once

#include <array>
#include <cstddef>

namespace glimmet {

// Frames per second averaged over the ten most recent ticks; 0 until ten have come.
class FrameRateMeter {
public:
    void record(double milliseconds);
    [[nodiscard]] double fps() const;

private:
    std::array<double, 10> recent_{};
    std::size_t count_ = 0;
};

// Paces the frame loop. tick(rate) waits until 1000/rate ms have passed since the
// previous tick (since start() for the first) and returns the whole milliseconds
// between the two.
class Clock {
public:
    virtual ~Clock() = default;
    virtual void start() = 0;
    virtual int tick(int rate) = 0;
    [[nodiscard]] virtual double fps() const = 0;
};

// The real clock: sleeps (never spins) on the high-resolution counter.
class SystemClock : public Clock {
public:
    void start() override;
    int tick(int rate) override;
    [[nodiscard]] double fps() const override;

private:
    double last_tick_ms_ = 0;
    FrameRateMeter meter_;
};

}  // namespace glimmet
