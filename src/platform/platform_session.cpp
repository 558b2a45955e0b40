#include "platform/platform_session.h"

#include "platform/sdl_handles.h"

namespace glimmet {

PlatformSession::PlatformSession() {
    try {
        // Every pixel is drawn on the CPU, so a GPU texture framebuffer only adds a full-frame upload and
        // a GL context (11 ms a present under Xvfb against 1.7 ms); the environment can still ask for it.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_JOYSTICK) != 0) {
            fail("cannot start SDL (no display?)", SDL_GetError());
        }
        sdl_started_ = true;
        if (TTF_Init() != 0) {
            fail("cannot start the font engine", TTF_GetError());
        }
        ttf_started_ = true;
        Mix_Init(MIX_INIT_MP3);
        // The mixer's own defaults: 44.1 kHz, 16-bit, stereo.
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 2048) != 0) {
            fail("cannot open the audio device", Mix_GetError());
        }
        mixer_started_ = true;
    } catch (...) {
        shut_down();
        throw;
    }
}

PlatformSession::~PlatformSession() { shut_down(); }

void PlatformSession::shut_down() noexcept {
    if (mixer_started_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        mixer_started_ = false;
    }
    Mix_Quit();
    if (ttf_started_) {
        TTF_Quit();
        ttf_started_ = false;
    }
    if (sdl_started_) {
        SDL_Quit();
        sdl_started_ = false;
    }
}

}  // namespace glimmet
