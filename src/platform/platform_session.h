// The platform: SDL's session and the devices under the game (owning handles,
// start-up and its failures, clock, random source, file listing, keys, joysticks, sound).
#pragma once

namespace glimmet {

// Starts SDL (video, events, timer, joysticks), the font engine and the mixer,
// and shuts them down again when it goes. Whatever was started before a failure
// is shut down again, so a failed start-up leaks nothing.
class PlatformSession {
public:
    PlatformSession();
    ~PlatformSession();
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;
    PlatformSession(PlatformSession&&) = delete;
    PlatformSession& operator=(PlatformSession&&) = delete;

private:
    bool sdl_started_ = false;
    bool ttf_started_ = false;
    bool mixer_started_ = false;
    void shut_down() noexcept;
};

}  // namespace glimmet
