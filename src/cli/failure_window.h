#pragma once

#include "cli/box_layout.h"
#include "drawing/font.h"
#include "platform/sdl_handles.h"
#include "platform/video_session.h"

#include <filesystem>
#include <string>
#include <vector>

namespace glimmet {

// The failure box as a window of the game's own, drawn with its font: SDL gives every window
// it makes the game's class (X11's WM_CLASS, Wayland's app id), by which the desktop matches
// it to the launcher, where SDL's own message box gets none. Titled "Glimmet", sized to its
// lines, not resizable, centred, with an OK button. Throws a StartupError where it cannot
// be made: no video, no window, no surface, the font missing or unreadable.
class FailureWindow {
public:
    FailureWindow(const std::vector<std::string>& lines, const std::filesystem::path& font_file);

    // Shows the box and returns once the player has closed it.
    void wait_until_closed();

    [[nodiscard]] SDL_Window* window() const { return window_.get(); }
    [[nodiscard]] const BoxLayout& layout() const { return layout_; }

private:
    VideoSession session_;
    Font font_;
    std::vector<SurfaceHandle> lines_;  // empty for a line with no text
    SurfaceHandle label_;
    BoxLayout layout_;
    WindowHandle window_;

    void draw() const;
};

}  // namespace glimmet
