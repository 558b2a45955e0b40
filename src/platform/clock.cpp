#include "platform/clock.h"

#include <SDL.h>

#include <chrono>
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
    const double waited = now_ms() - last_tick_ms_;
    if (waited < frame_ms) {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(frame_ms - waited));
    }
    const double now = now_ms();
    const double passed = now - last_tick_ms_;
    last_tick_ms_ = now;
    meter_.record(passed);
    return static_cast<int>(passed);
}

double SystemClock::fps() const { return meter_.fps(); }

}  // namespace glimmet
