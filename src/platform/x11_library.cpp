/*
 * Resolves a handful of Xlib functions from libX11 at run time and finds the X11 handles behind an
 * SDL window. The table is filled by one constructor, run on the first call to x11_library(), and
 * the pointer given out stays good until static objects are destroyed at exit, when the library is
 * unloaded. x11_window_of asks SDL alone and does not need the table, so code that wants to make
 * Xlib calls on its handles has both results to check.
 */
#include "platform/x11_library.h"

#if defined(SDL_VIDEO_DRIVER_X11)

namespace glimmet {

namespace {

// Owns the loaded library for the program's life.
class LoadedX11 {
public:
    LoadedX11() : object_(SDL_LoadObject("libX11.so.6")) {
        if (object_ == nullptr) {
            return;
        }
        // The chain stops at the first name not found, leaving the later pointers null; usable_
        // then stays false, so calls() hands out no half-filled table.
        const bool all = load(calls_.open_display, "XOpenDisplay") && load(calls_.close_display, "XCloseDisplay") &&
                         load(calls_.get_window_attributes, "XGetWindowAttributes") &&
                         load(calls_.map_window, "XMapWindow") && load(calls_.send_event, "XSendEvent") &&
                         load(calls_.flush, "XFlush") && load(calls_.intern_atom, "XInternAtom") &&
                         load(calls_.get_window_property, "XGetWindowProperty") &&
                         load(calls_.query_tree, "XQueryTree") && load(calls_.free, "XFree") &&
                         load(calls_.translate_coordinates, "XTranslateCoordinates") &&
                         load(calls_.set_error_handler, "XSetErrorHandler") && load(calls_.sync, "XSync");
        usable_ = all;
    }
    ~LoadedX11() {
        if (object_ != nullptr) {
            SDL_UnloadObject(object_);
        }
    }
    LoadedX11(const LoadedX11&) = delete;
    LoadedX11& operator=(const LoadedX11&) = delete;
    LoadedX11(LoadedX11&&) = delete;
    LoadedX11& operator=(LoadedX11&&) = delete;

    [[nodiscard]] const X11Library* calls() const { return usable_ ? &calls_ : nullptr; }

private:
    template <typename Function>
    bool load(Function& function, const char* name) {
        function = reinterpret_cast<Function>(SDL_LoadFunction(object_, name));
        return function != nullptr;
    }

    void* object_;
    X11Library calls_;
    bool usable_ = false;
};

}  // namespace

const X11Library* x11_library() {
    static const LoadedX11 loaded;
    return loaded.calls();
}

bool x11_window_of(SDL_Window* window, Display*& display, Window& xwindow) {
    SDL_SysWMinfo info;
    // SDL reads this version to learn which layout of info the caller was built with, so it is set
    // before the query.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}

}  // namespace glimmet

#endif
