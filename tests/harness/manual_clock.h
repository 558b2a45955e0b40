#pragma once

#include "platform/clock.h"

namespace glimmet::testing {

// A clock that never sleeps: every tick returns the milliseconds the test asks for.
class ManualClock : public Clock {
public:
    void start() override { ++starts; }
    int tick(int /*rate*/) override {
        ++ticks;
        meter_.record(next_tick_ms);
        return next_tick_ms;
    }
    [[nodiscard]] double fps() const override { return meter_.fps(); }

    int next_tick_ms = 16;
    int ticks = 0;
    int starts = 0;

private:
    FrameRateMeter meter_;
};

}  // namespace glimmet::testing
