#include "frame/game.h"

#include "drawing/surfaces.h"
#include "platform/compositor_watch.h"
#include "platform/quit_signals.h"
#include "window/window_size.h"
#include "window/window_surface.h"

#include <iostream>

namespace glimmet {

namespace {

WindowHandle open_window(SDL_Point frame) {
    const SDL_Point size = initial_window_size(frame);
    // Captioned with its own source path, relative to the source tree (the build maps it);
    // hidden until it is fitted to the frame the window manager gives it. No position of its own: the
    // fitter places it once the borders are known, and SDL over SDL3 moves a window that has one again
    // as it maps it, a placement more.
    WindowHandle window{SDL_CreateWindow(__FILE__, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.x, size.y,
                                         SDL_WINDOW_HIDDEN)};
    if (!window) {
        fail("cannot open the game window", SDL_GetError());
    }
    ready_window_surface(window.get());
    return window;
}

}  // namespace

FrameSeams FrameSeams::real() {
    return FrameSeams{std::make_unique<SdlInputSource>(), std::make_unique<SystemClock>(), &std::cout};
}

Game::Game() : Game(FrameSeams::real()) {}

Game::Game(FrameSeams seams)
    : input_(std::move(seams.input)),
      trace_(seams.trace),
      window_(open_window(frame_size)),
      shown_size_(window_.get()),
      fitter_(window_.get(), frame_size),
      presenter_(window_.get()),
      frame_(make_opaque_surface(frame_size.x, frame_size.y)),
      screen(frame_.get()),
      clock(std::move(seams.clock)) {
    fitter_.show();
    shown_size_.watch();
    input_->attach(window_.get());
    clock->start();
}

Game::~Game() = default;

void Game::run() {
    // Only while the loop runs: after it, the world's last save must not be cut short.
    const CompositorWatch compositor(window_.get(), world_in_use_);
    while (running) {
        run_frame();
    }
    SDL_HideWindow(window_.get());
}

void Game::run_frame() {
    if (CompositorWatch::compositor_gone()) {
        return;  // the watch ends the game; SDL would only spin or crash now
    }
    events = input_->drain_events();
    should_quit();
    handle_window_events();
    reset_screen();
    keys = input_->key_states();
    damage = Damage::whole_frame();
    {
        const std::lock_guard world_changing(world_in_use_);
        game();
    }
    if (!CompositorWatch::compositor_gone()) {
        presenter_.present(screen, damage);
    }
    elapsed = TimeStep::from_milliseconds(clock->tick(60));
    ++frames;
}

void Game::game() {
    // The first frame keeps the whole-frame damage, so the bare frame is presented in full once.
    if (frames > 0) {
        damage = Damage::none();
    }
}

void Game::should_quit() {
    if (quit_signal_came()) {
        running = false;
    }
    for (const SDL_Event& event : events) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
            window_closed_ = true;
        } else if (event.type == SDL_QUIT) {
            running = false;
            display_lost_ = !window_closed_ && !quit_signal_came();
        }
    }
}

void Game::handle_window_events() {
    if (shown_size_.update(events)) {
        presenter_.show_whole_next();
    }
    if (fitter_.update(events)) {
        shown_size_.watch();
        presenter_.show_whole_next();
    }
    for (const SDL_Event& event : events) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
            toggle_fullscreen();
        } else if (event.type == SDL_WINDOWEVENT) {
            // Exposed, resized or restored: what the window shows may be stale.
            presenter_.show_whole_next();
        }
    }
}

void Game::toggle_fullscreen() {
    fitter_.toggle_full_screen();
    shown_size_.watch();
    presenter_.show_whole_next();
}

}  // namespace glimmet
