#pragma once

#include <optional>

namespace glimmet {

// When a kept world is snapshotted: after a change that matters, at most once
// every two seconds of play. Time is the frames' own, so a test's clock rules it.
class SaveSchedule {
public:
    static constexpr long long every_ms = 2000;

    void changed() { pending_ = true; }
    // This frame's time has passed; true when a snapshot is due now.
    bool due_after(long long frame_ms);
    [[nodiscard]] bool pending() const { return pending_; }

private:
    bool pending_ = false;
    std::optional<long long> since_last_ms_;  // none before the first snapshot of the run
};

}  // namespace glimmet
