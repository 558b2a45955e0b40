// The frame: the loop that hands every frame its events, key states and time
// step, and the text forms of its numbers.
#pragma once

#include "damage/damage.h"
#include "frame/time_step.h"
#include "platform/clock.h"
#include "platform/key_states.h"
#include "platform/platform_session.h"
#include "platform/sdl_handles.h"
#include "window/frame_view.h"
#include "window/input_source.h"
#include "window/presenter.h"
#include "window/shown_size.h"
#include "window/window_fitter.h"

#include <iosfwd>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace glimmet {

// What the frame takes from outside: input, time and the trace output. The game
// uses SDL, the system clock and standard output; tests pass scripted ones.
struct FrameSeams {
    std::unique_ptr<InputSource> input;
    std::unique_ptr<Clock> clock;
    std::ostream* trace = nullptr;

    static FrameSeams real();
};

// The frame: opens the window and runs the loop that hands every frame its
// events, key states and time step. A subclass overrides game() to draw.
class Game {
public:
    Game();
    explicit Game(FrameSeams seams);
    virtual ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    Game(Game&&) = delete;
    Game& operator=(Game&&) = delete;

    void run();
    // One pass of the loop; run() repeats it while running.
    void run_frame();

    void should_quit();
    // The quit came from SDL alone, with no window closed and no signal before it:
    // the display's connection was lost (SDL ends a Wayland session so).
    [[nodiscard]] bool display_lost() const { return display_lost_; }
    // F11 toggles desktop full screen; any window event has the next present show the whole frame.
    // The window is fitted again when its borders or the display's usable area change, and once it
    // has held still where the window manager put it, where that is not whole inside the usable area.
    void handle_window_events();
    void toggle_fullscreen();
    // The window keeps its own copy of the icon.
    void set_icon(SDL_Surface* icon) { SDL_SetWindowIcon(window_.get(), icon); }
    virtual void reset_screen() {}
    // Draws the frame and sets damage. The bare frame draws nothing, so after its
    // first frame nothing changes.
    virtual void game();

    [[nodiscard]] InputSource& input() const { return *input_; }
    [[nodiscard]] std::ostream& trace() const { return *trace_; }
    [[nodiscard]] SDL_Window* window() const { return window_.get(); }

private:
    PlatformSession session_;  // declared first: shut down after everything else is freed
    std::unique_ptr<InputSource> input_;
    std::ostream* trace_;
    WindowHandle window_;
    ShownSize shown_size_;
    WindowFitter fitter_;
    Presenter presenter_;
    SurfaceHandle frame_;
    bool window_closed_ = false;
    bool display_lost_ = false;
    std::mutex world_in_use_;  // held while game() changes the world: see CompositorWatch

public:
    std::pair<int, int> screen_size{frame_size.x, frame_size.y};  // the size asked for: the frame's
    SDL_Surface* screen = nullptr;  // the frame: every position the game reads or draws is on it
    std::unique_ptr<Clock> clock;
    bool running = true;
    TimeStep elapsed;
    long long frames = 0;
    std::vector<SDL_Event> events;
    KeyStates keys;
    // Where game() changed the screen this frame; the whole frame unless it says less.
    Damage damage;
};

}  // namespace glimmet
