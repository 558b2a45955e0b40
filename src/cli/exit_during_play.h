#pragma once

#include <functional>

namespace glimmet {

// Xlib ends the process with exit(1) when the connection to the display is lost
// (the X server gone at a logout, the window killed), and SDL gives no event for
// it first. While an object of this class lives, such an exit runs last_words
// before the process ends, on the thread that called exit.
class ExitDuringPlay {
public:
    explicit ExitDuringPlay(std::function<void()> last_words);
    ~ExitDuringPlay();
    ExitDuringPlay(const ExitDuringPlay&) = delete;
    ExitDuringPlay& operator=(const ExitDuringPlay&) = delete;
    ExitDuringPlay(ExitDuringPlay&&) = delete;
    ExitDuringPlay& operator=(ExitDuringPlay&&) = delete;

private:
    std::function<void()> last_words_;
};

}  // namespace glimmet
