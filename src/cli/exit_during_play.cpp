#include "cli/exit_during_play.h"

#include <cstdlib>
#include <utility>

namespace glimmet {

namespace {

// The words of the one object alive, if any.
std::function<void()>*& armed() {
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): atexit passes its hook no data
    static std::function<void()>* words = nullptr;
    return words;
}

void run_armed() {
    std::function<void()>* const last_words = std::exchange(armed(), nullptr);
    if (last_words != nullptr) {
        (*last_words)();
    }
}

}  // namespace

ExitDuringPlay::ExitDuringPlay(std::function<void()> last_words) : last_words_(std::move(last_words)) {
    static const bool registered = std::atexit(run_armed) == 0;
    if (registered) {
        armed() = &last_words_;
    }
}

ExitDuringPlay::~ExitDuringPlay() { armed() = nullptr; }

}  // namespace glimmet
