#include "platform/show_window.h"

#include "platform/x11_library.h"

namespace glimmet {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

constexpr Uint32 step_ms = 50;
constexpr Uint32 ask_again_ms = 250;
constexpr Uint32 give_up_ms = 2500;

struct MapWatch {
    const X11Library* x11 = nullptr;
    const char* display_name = nullptr;
    Window window = 0;
    SDL_atomic_t shown{};
};

// SDL gives the input focus to a window it believes mapped where no window manager
// does; after our word that ends its wait, the window may not be: that one error is
// no failure, and any other goes to the handler there was.
constexpr unsigned char set_input_focus_request = 42;  // X_SetInputFocus
// Xlib's handler is the process's: the one there was is kept while ours stands.
XErrorHandler& earlier_handler() {
    static XErrorHandler earlier = nullptr;
    return earlier;
}

int ignore_focus_on_unmapped(Display* display, XErrorEvent* error) {
    if (error->request_code == set_input_focus_request && error->error_code == BadMatch) {
        return 0;
    }
    return earlier_handler() != nullptr ? earlier_handler()(display, error) : 0;
}

int watch_map(void* data) {
    auto& watch = *static_cast<MapWatch*>(data);
    const X11Library& x11 = *watch.x11;
    Display* own = x11.open_display(watch.display_name);
    if (own == nullptr) {
        return 0;
    }
    for (Uint32 waited = step_ms; SDL_AtomicGet(&watch.shown) == 0; waited += step_ms) {
        SDL_Delay(step_ms);
        XWindowAttributes attributes{};
        if (waited % ask_again_ms == 0 && x11.get_window_attributes(own, watch.window, &attributes) != 0 &&
            attributes.map_state == IsUnmapped) {
            x11.map_window(own, watch.window);
            x11.flush(own);
        }
        if (waited == give_up_ms) {
            // What SDL waits for, said by us: the game runs on, and a window manager may map it later.
            XEvent mapped{};
            mapped.xmap.type = MapNotify;
            mapped.xmap.event = watch.window;
            mapped.xmap.window = watch.window;
            x11.send_event(own, watch.window, False, StructureNotifyMask, &mapped);
            x11.flush(own);
        }
    }
    x11.close_display(own);
    return 0;
}

}  // namespace

void show_window(SDL_Window* window) {
    MapWatch watch;
    watch.x11 = x11_library();
    Display* display = nullptr;
    SDL_Thread* helper = nullptr;
    if (watch.x11 != nullptr && x11_window_of(window, display, watch.window)) {
        watch.display_name = DisplayString(display);
        helper = SDL_CreateThread(watch_map, "glimmet-map-watch", &watch);
    }
    if (helper == nullptr) {
        SDL_ShowWindow(window);
        return;
    }
    earlier_handler() = watch.x11->set_error_handler(ignore_focus_on_unmapped);
    SDL_ShowWindow(window);
    SDL_AtomicSet(&watch.shown, 1);
    SDL_WaitThread(helper, nullptr);
    watch.x11->sync(display, False);  // the focus's answer, if an error, comes while the handler stands
    watch.x11->set_error_handler(earlier_handler());
}

#else

void show_window(SDL_Window* window) { SDL_ShowWindow(window); }

#endif

}  // namespace glimmet
