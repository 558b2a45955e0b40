/*
 * Adds up frame time since the last snapshot; the first pending change is due at once, later ones
 * after every_ms.
 */
#include "world/save_schedule.h"

namespace glimmet {

bool SaveSchedule::due_after(long long frame_ms) {
    if (since_last_ms_) {
        *since_last_ms_ += frame_ms;
    }
    if (!pending_ || (since_last_ms_ && *since_last_ms_ < every_ms)) {
        return false;
    }
    pending_ = false;
    since_last_ms_ = 0;
    return true;
}

}  // namespace glimmet
