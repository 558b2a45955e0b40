/*
 * Asks the X server for the window's geometry where it can, and otherwise falls back on SDL's
 * figures.
 */
#include "platform/reported_size.h"

#include "platform/x11_library.h"

namespace glimmet {

SDL_Rect reported_window_rect(SDL_Window* window) {
    SDL_Rect rect{};
#if defined(SDL_VIDEO_DRIVER_X11)
    const X11Library* x11 = x11_library();
    Display* display = nullptr;
    Window xwindow = 0;
    XWindowAttributes attributes{};
    Window child = 0;
    // Order matters: x11_window_of fills display and xwindow, and the attributes give the root
    // window, against which the inside's corner (0, 0) becomes a screen position.
    if (x11 != nullptr && x11_window_of(window, display, xwindow) &&
        x11->get_window_attributes(display, xwindow, &attributes) != 0 &&
        x11->translate_coordinates(display, xwindow, attributes.root, 0, 0, &rect.x, &rect.y, &child) != 0) {
        rect.w = attributes.width;
        rect.h = attributes.height;
        return rect;
    }
#endif
    SDL_GetWindowPosition(window, &rect.x, &rect.y);
    SDL_GetWindowSize(window, &rect.w, &rect.h);
    return rect;
}

}  // namespace glimmet
