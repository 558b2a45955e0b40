#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

namespace glimmet {

#if defined(SDL_VIDEO_DRIVER_X11)

// The few Xlib calls the game makes itself, from the libX11 SDL already uses,
// loaded at run time as SDL loads it: a game built with SDL's X11 driver still
// starts where only Wayland is. Null when it cannot be loaded.
struct X11Library {
    Display* (*open_display)(const char*) = nullptr;
    int (*close_display)(Display*) = nullptr;
    Status (*get_window_attributes)(Display*, Window, XWindowAttributes*) = nullptr;
    int (*map_window)(Display*, Window) = nullptr;
    Status (*send_event)(Display*, Window, Bool, long, XEvent*) = nullptr;
    int (*flush)(Display*) = nullptr;
    Atom (*intern_atom)(Display*, const char*, Bool) = nullptr;
    int (*get_window_property)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                               unsigned long*, unsigned char**) = nullptr;
    Status (*query_tree)(Display*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
    int (*free)(void*) = nullptr;
    Bool (*translate_coordinates)(Display*, Window, Window, int, int, int*, int*, Window*) = nullptr;
    XErrorHandler (*set_error_handler)(XErrorHandler) = nullptr;
    int (*sync)(Display*, Bool) = nullptr;
};

// Loaded once; null where libX11 is missing.
const X11Library* x11_library();

// The window's X display and window where SDL shows it through X11; false elsewhere.
bool x11_window_of(SDL_Window* window, Display*& display, Window& xwindow);

#endif

}  // namespace glimmet
