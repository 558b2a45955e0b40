/*
 * Paces frames by sleeping against SDL's performance counter and averages their lengths into a
 * frame rate. start() has to come before the first tick(), which would otherwise measure from 0;
 * each tick's end is then the next one's start.
 */
#include "platform/clock.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <numeric>
#include <thread>

namespace glimmet {

namespace {

double now_ms() {
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

void FrameRateMeter::record(double milliseconds) {
    // Once the ring is full the oldest entry is overwritten: the eleventh record, with count_ at
    // 10, lands in slot 0.
    recent_[count_ % recent_.size()] = milliseconds;
    ++count_;
}

double FrameRateMeter::fps() const {
    if (count_ < recent_.size()) {
        return 0.0;
    }
    const double total = std::accumulate(recent_.begin(), recent_.end(), 0.0);
    return total > 0.0 ? 1000.0 * static_cast<double>(recent_.size()) / total : 0.0;
}

void SystemClock::start() { last_tick_ms_ = now_ms(); }

int SystemClock::tick(int rate) {
    const double frame_ms = 1000.0 / rate;
    // The wait is measured again after each sleep, so one that falls short on this counter is
    // followed by another for the rest.
    for (double waited = now_ms() - last_tick_ms_; waited < frame_ms; waited = now_ms() - last_tick_ms_) {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(frame_ms - waited));
    }
    // Read once for both results: a tick from 100.6 to 117.3 ms returns 117 - 100 = 17, while the
    // meter gets 16.7.
    const double now = now_ms();
    // Counted between whole-millisecond timestamps, so that no fraction is lost and
    // the ticks add up to the time that passed.
    const auto passed = static_cast<int>(std::floor(now) - std::floor(last_tick_ms_));
    meter_.record(now - last_tick_ms_);
    last_tick_ms_ = now;
    return passed;
}

double SystemClock::fps() const { return meter_.fps(); }

}  // namespace glimmet
