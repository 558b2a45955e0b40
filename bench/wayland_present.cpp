// Two ways to show a 1920 x 1080 frame on a driver without a window framebuffer
// (SDL's Wayland driver), each frame changing as normal play changes it: a
// 64 x 64 sprite walking across a still meadow, two small rectangles a frame.
//
//   wayland_present framebuffer SECONDS   what the game does: its window surface,
//       which SDL's texture framebuffer uploads whole and draws whole each present
//   wayland_present renderer SECONDS      its own SDL_Renderer and a streaming
//       texture that gets only the changed rectangles, drawn whole each present
//
// bench/process_figures.sh runs both under one compositor and reads their CPU.
#include "platform/sdl_handles.h"

#include <SDL.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using RendererHandle = std::unique_ptr<SDL_Renderer, glimmet::SdlDeleter<SDL_Renderer, SDL_DestroyRenderer>>;
using TextureHandle = std::unique_ptr<SDL_Texture, glimmet::SdlDeleter<SDL_Texture, SDL_DestroyTexture>>;

constexpr int width = 1920;
constexpr int height = 1080;
constexpr int sprite = 64;
constexpr Uint32 frame_ms = 16;

// The meadow, then the sprite's old place painted back and its new one drawn: what changed.
std::vector<SDL_Rect> step(SDL_Surface* frame, int index) {
    const int y = height / 2;
    const SDL_Rect old_place{(index - 1) * 4 % (width - sprite), y, sprite, sprite};
    const SDL_Rect new_place{index * 4 % (width - sprite), y, sprite, sprite};
    SDL_FillRect(frame, &old_place, SDL_MapRGB(frame->format, 0, 255, 247));
    SDL_FillRect(frame, &new_place, SDL_MapRGB(frame->format, 200, 60, 40));
    return {old_place, new_place};
}

int run_framebuffer(SDL_Window* window, SDL_Surface* frame, Uint32 until) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    SDL_Surface* shown = nullptr;
    for (int i = 1; SDL_GetTicks() < until; ++i) {
        SDL_PumpEvents();
        const std::vector<SDL_Rect> changed = step(frame, i);
        // SDL replaces the window surface when the compositor resizes the window, as the game's presenter knows.
        SDL_Surface* now = SDL_GetWindowSurface(window);
        if (now == nullptr) {
            std::fprintf(stderr, "no window surface: %s\n", SDL_GetError());
            return 1;
        }
        if (now != shown) {
            shown = now;
            SDL_BlitSurface(frame, nullptr, shown, nullptr);
            SDL_UpdateWindowSurface(window);
        } else {
            for (SDL_Rect rect : changed) {
                SDL_BlitSurface(frame, &rect, shown, &rect);
            }
            SDL_UpdateWindowSurfaceRects(window, changed.data(), static_cast<int>(changed.size()));
        }
        SDL_Delay(frame_ms);
    }
    return 0;
}

int run_renderer(SDL_Window* window, SDL_Surface* frame, Uint32 until) {
    const RendererHandle renderer{SDL_CreateRenderer(window, -1, 0)};
    const TextureHandle texture{
        renderer ? SDL_CreateTexture(renderer.get(), frame->format->format, SDL_TEXTUREACCESS_STREAMING, width, height)
                 : nullptr};
    if (!texture) {
        std::fprintf(stderr, "no renderer or texture: %s\n", SDL_GetError());
        return 1;
    }
    SDL_UpdateTexture(texture.get(), nullptr, frame->pixels, frame->pitch);
    for (int i = 1; SDL_GetTicks() < until; ++i) {
        SDL_PumpEvents();
        for (SDL_Rect rect : step(frame, i)) {
            const std::ptrdiff_t offset = std::ptrdiff_t{rect.y} * frame->pitch + std::ptrdiff_t{rect.x} * 4;
            const auto* pixels = static_cast<const Uint8*>(frame->pixels) + offset;
            SDL_UpdateTexture(texture.get(), &rect, pixels, frame->pitch);
        }
        SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
        SDL_RenderPresent(renderer.get());
        SDL_Delay(frame_ms);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "framebuffer") != 0 && std::strcmp(argv[1], "renderer") != 0)) {
        std::fprintf(stderr, "usage: wayland_present framebuffer|renderer SECONDS\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    int status = 1;
    {
        const glimmet::WindowHandle window{SDL_CreateWindow("wayland_present", SDL_WINDOWPOS_CENTERED,
                                                            SDL_WINDOWPOS_CENTERED, width, height,
                                                            SDL_WINDOW_FULLSCREEN_DESKTOP)};
        const glimmet::SurfaceHandle frame{
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)};
        if (window && frame) {
            SDL_FillRect(frame.get(), nullptr, SDL_MapRGB(frame->format, 0, 255, 247));
            const Uint32 until = SDL_GetTicks() + static_cast<Uint32>(std::atoi(argv[2])) * 1000;
            status = std::strcmp(argv[1], "renderer") == 0 ? run_renderer(window.get(), frame.get(), until)
                                                           : run_framebuffer(window.get(), frame.get(), until);
        } else {
            std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        }
    }
    SDL_Quit();
    return status;
}
