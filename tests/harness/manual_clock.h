#pragma once

#include "platform/clock.h"

namespace glimmet::testing {

// A clock that never sleeps: every tick returns the milliseconds the test asks for
// and notes the frame rate it was asked to keep.
class ManualClock : public Clock {
public:
    void start() override { ++starts; }
    int tick(int rate) override {
        ++ticks;
        asked_rate = rate;
        meter_.record(next_tick_ms);
        return next_tick_ms;
    }
    [[nodiscard]] double fps() const override { return meter_.fps(); }

    int next_tick_ms = 16;
    int ticks = 0;
    int asked_rate = 0;  // by the last tick
    int starts = 0;

private:
    FrameRateMeter meter_;
};

}  // namespace glimmet::testing
