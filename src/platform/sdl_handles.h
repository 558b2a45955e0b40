#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace glimmet {

// Every SDL resource has exactly one owner: one of these handles.
template <typename T, void (*Free)(T*)>
struct SdlDeleter {
    void operator()(T* resource) const noexcept { Free(resource); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter<SDL_Window, SDL_DestroyWindow>>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter<SDL_Surface, SDL_FreeSurface>>;
using FontHandle = std::unique_ptr<TTF_Font, SdlDeleter<TTF_Font, TTF_CloseFont>>;
using ChunkHandle = std::unique_ptr<Mix_Chunk, SdlDeleter<Mix_Chunk, Mix_FreeChunk>>;
using JoystickHandle = std::unique_ptr<SDL_Joystick, SdlDeleter<SDL_Joystick, SDL_JoystickClose>>;

// Another owner of a surface, so that a cache may key on its address.
inline SurfaceHandle keep_alive(SDL_Surface* surface) {
    ++surface->refcount;
    return SurfaceHandle{surface};
}

// Raised when the platform cannot give what the game needs to run (a window,
// an audio device, an asset). main() prints it as one line and exits non-zero.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No display to show the window on: main() prints it as it stands, one line
// starting "no display: ".
class NoDisplay : public StartupError {
public:
    using StartupError::StartupError;
};

// Throws a StartupError naming what failed together with SDL's own reason.
[[noreturn]] void fail(const std::string& what, const char* reason);

}  // namespace glimmet
