/*
 * Starts SDL's video, then the font engine, noting each in a flag that shut_down() reads, so the
 * destructor and a failed font start share one clean-up.
 */
#include "platform/video_session.h"

#include "platform/quiet_stderr.h"
#include "platform/sdl_defaults.h"
#include "platform/sdl_handles.h"

#include <string>

namespace glimmet {

VideoSession::VideoSession() {
    set_sdl_defaults();
    int started = 0;
    {
        // Without a Wayland session libwayland prints its own complaints; the caller has its own words.
        const QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (started != 0) {
        fail("SDL cannot start its video", SDL_GetError());
    }
    video_started_ = true;
    if (TTF_Init() != 0) {
        // Copied first, because shutting down may overwrite the error text behind the pointer.
        const std::string reason = TTF_GetError();
        // The destructor does not run when a constructor throws, so the video is shut down here.
        shut_down();
        fail("cannot start the font engine", reason.c_str());
    }
    ttf_started_ = true;
}

VideoSession::~VideoSession() { shut_down(); }

void VideoSession::shut_down() noexcept {
    // Reverse order of starting; cleared flags make a second call do nothing.
    if (ttf_started_) {
        TTF_Quit();
        ttf_started_ = false;
    }
    if (video_started_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        video_started_ = false;
    }
}

}  // namespace glimmet
