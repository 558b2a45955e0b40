#include "platform/platform_session.h"

#include "platform/environment.h"
#include "platform/quiet_stderr.h"
#include "platform/screen_failure.h"
#include "platform/sdl_defaults.h"
#include "platform/sdl_handles.h"
#include "platform/video_driver.h"

#include <iostream>
#include <string>

// The audio drivers a player of this system would try.
#ifdef _WIN32
#define GLIMMET_AUDIO_DRIVER_EXAMPLES "wasapi or directsound"
#else
#define GLIMMET_AUDIO_DRIVER_EXAMPLES "pulseaudio or alsa"
#endif

namespace glimmet {

namespace {

void start_sdl() {
    set_sdl_defaults();
    int started = 0;
    {
        // Without a Wayland session libwayland prints its own complaints; the game says it in one line.
        const QuietStderr quiet;
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_JOYSTICK);
    }
    if (started != 0) {
        fail_without_screen(std::string("SDL cannot open a window (") + SDL_GetError() + ")");
    }
    if (on_headless_video_driver() && !set_in_environment("SDL_VIDEODRIVER")) {
        fail_without_screen(std::string("SDL found no screen to open the window on and fell back to its \"") +
                            SDL_GetCurrentVideoDriver() + "\" video driver, which shows nothing");
    }
}

int open_audio() {
    // Without a sound card ALSA prints its own complaints; the game says it in one line.
    const QuietStderr quiet;
    // The mixer's own defaults: 44.1 kHz, 16-bit, stereo.
    return Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 2048);
}

// SDL's silent driver: every sound still loads and plays, so the rules that ask
// whether one is playing behave as with sound.
void open_silent_audio() {
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (open_audio() != 0) {
        fail("cannot open even a silent audio device", Mix_GetError());
    }
}

}  // namespace

PlatformSession::PlatformSession() {
    try {
        start_sdl();
        sdl_started_ = true;
        if (TTF_Init() != 0) {
            fail("cannot start the font engine", TTF_GetError());
        }
        ttf_started_ = true;
        Mix_Init(MIX_INIT_MP3);
        if (open_audio() != 0) {
            std::cerr << "no sound: the audio device cannot be opened (" << Mix_GetError()
                      << "), so the game plays silently; SDL_AUDIODRIVER chooses another audio driver"
                         " (e.g. SDL_AUDIODRIVER=" GLIMMET_AUDIO_DRIVER_EXAMPLES ")\n";
            open_silent_audio();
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
