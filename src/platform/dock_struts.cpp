/*
 * Collects the screen-edge bands that X11 windows reserve, by reading window properties through
 * the X11 functions loaded at run time. The root window is asked first: its work area decides
 * whether to go on, then its size, client list and children give the windows to question. Each
 * window that answers with at least four numbers becomes one Strut. Every return of false comes
 * before the first write to found, so the caller's value is then unchanged.
 */
#include "platform/dock_struts.h"

#include "platform/x11_library.h"

namespace glimmet {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// A property of 32-bit cardinals, at most `most` of them; empty when the window has none.
std::vector<long> cardinals(const X11Library& x11, Display* display, Window window, const char* name, long most) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // True asks only for an atom that already exists; if there is none, no window can carry the
    // property.
    const Atom atom = x11.intern_atom(display, name, True);
    // A missing property still returns Success, but with format 0 and no data, so the result stays
    // empty.
    if (atom == 0 || x11.get_window_property(display, window, atom, 0, most, False, AnyPropertyType, &type, &format,
                                             &count, &left, &data) != Success) {
        return values;
    }
    if (data != nullptr && format == 32) {
        const auto* longs = reinterpret_cast<const long*>(data);  // Xlib hands 32-bit items as longs
        values.assign(longs, longs + count);
    }
    // Freed whatever the format, since Xlib allocated it even when the values are not used.
    if (data != nullptr) {
        x11.free(data);
    }
    return values;
}

}  // namespace

bool read_dock_struts(SDL_Window* window, DockStruts& found) {
    const X11Library* x11 = x11_library();
    Display* display = nullptr;
    Window xwindow = 0;
    if (x11 == nullptr || !x11_window_of(window, display, xwindow)) {
        return false;
    }
    XWindowAttributes attributes{};
    if (x11->get_window_attributes(display, xwindow, &attributes) == 0) {
        return false;
    }
    const Window root = attributes.root;
    if (!cardinals(*x11, display, root, "_NET_WORKAREA", 4).empty()) {
        return false;
    }
    XWindowAttributes root_attributes{};
    x11->get_window_attributes(display, root, &root_attributes);
    found.screen = {root_attributes.width, root_attributes.height};
    found.struts.clear();
    // Docks a window manager leaves alone are the root's children; those it manages (awesome) are in its
    // client list, inside frames of its own.
    std::vector<Window> windows;
    for (const long client : cardinals(*x11, display, root, "_NET_CLIENT_LIST", 4096)) {
        windows.push_back(static_cast<Window>(client));
    }
    Window root_back = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (x11->query_tree(display, root, &root_back, &parent, &children, &count) != 0 && children != nullptr) {
        windows.insert(windows.end(), children, children + count);
        x11->free(children);
    }
    for (const Window candidate : windows) {
        std::vector<long> v = cardinals(*x11, display, candidate, "_NET_WM_STRUT_PARTIAL", 12);
        if (v.size() < 12) {
            v = cardinals(*x11, display, candidate, "_NET_WM_STRUT", 4);
        }
        // An empty or short answer means the window reserves nothing readable; four zeros still
        // give a Strut.
        if (v.size() < 4) {
            continue;
        }
        Strut strut;
        strut.left = static_cast<int>(v[0]);
        strut.right = static_cast<int>(v[1]);
        strut.top = static_cast<int>(v[2]);
        strut.bottom = static_cast<int>(v[3]);
        if (v.size() >= 12) {
            // Values 4 to 11 are start and end pairs in the order left, right, top, bottom: j = 2
            // stores v[6] in right_start. With only four values the defaults stay, spanning the
            // whole edge.
            int* spans[] = {&strut.left_start, &strut.left_end, &strut.right_start,  &strut.right_end,
                            &strut.top_start,  &strut.top_end,  &strut.bottom_start, &strut.bottom_end};
            for (std::size_t j = 0; j < 8; ++j) {
                *spans[j] = static_cast<int>(v[4 + j]);
            }
        }
        found.struts.push_back(strut);
    }
    return true;
}

#else

bool read_dock_struts(SDL_Window*, DockStruts&) { return false; }

#endif

}  // namespace glimmet
