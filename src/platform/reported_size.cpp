#include "platform/reported_size.h"

#include "platform/x11_library.h"

namespace glimmet {

SDL_Point reported_window_size(SDL_Window* window) {
    SDL_Point size{};
#if defined(SDL_VIDEO_DRIVER_X11)
    const X11Library* x11 = x11_library();
    Display* display = nullptr;
    Window xwindow = 0;
    XWindowAttributes attributes{};
    if (x11 != nullptr && x11_window_of(window, display, xwindow) &&
        x11->get_window_attributes(display, xwindow, &attributes) != 0) {
        return {attributes.width, attributes.height};
    }
#endif
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

}  // namespace glimmet
