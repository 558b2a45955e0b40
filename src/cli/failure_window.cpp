/*
 * Renders, lays out and runs a small modal window on plain SDL surfaces. The constructor renders
 * the text once, derives the layout from its sizes and opens a hidden window to fit; waiting then
 * shows that window and handles events until one closes it. Every repaint starts from the kept
 * surfaces and layout, so none renders text again.
 */
#include "cli/failure_window.h"

#include "cli/box_answer.h"
#include "drawing/surfaces.h"
#include "platform/show_window.h"
#include "window/window_surface.h"

namespace glimmet {

namespace {

constexpr int text_size = 27;  // 16 pixels: read at a glance
constexpr Colour panel{240, 240, 240};
constexpr Colour ink{28, 28, 28};
constexpr Colour button_edge{128, 128, 128};
constexpr Colour button_face{255, 255, 255};

std::vector<SurfaceHandle> rendered(const Font& font, const std::vector<std::string>& lines) {
    std::vector<SurfaceHandle> shown;
    shown.reserve(lines.size());
    for (const std::string& line : lines) {
        // SDL_ttf renders no surface for an empty line.
        shown.push_back(line.empty() ? SurfaceHandle{} : font.render(line, ink));
    }
    return shown;
}

BoxLayout layout_for(const std::vector<SurfaceHandle>& lines, const SurfaceHandle& label, int line_height) {
    std::vector<int> widths;
    widths.reserve(lines.size());
    for (const SurfaceHandle& line : lines) {
        // An empty line has no surface but still counts, with width 0, so that indices into the
        // layout's line tops match those of the lines.
        widths.push_back(line ? line->w : 0);
    }
    return lay_out_box(widths, line_height, {label->w, label->h});
}

WindowHandle open_box(SDL_Point size) {
    WindowHandle window{
        SDL_CreateWindow("Glimmet", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, SDL_WINDOW_HIDDEN)};
    if (!window) {
        fail("cannot open the failure box", SDL_GetError());
    }
    ready_window_surface(window.get());
    return window;
}

bool needs_redraw(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT &&
           (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
}

}  // namespace

// Members initialise in the order the class declares them, and each needs the ones before it: text
// the font, layout the text's sizes, window the layout's size.
FailureWindow::FailureWindow(const std::vector<std::string>& lines, const std::filesystem::path& font_file)
    : font_(font_file, text_size),
      lines_(rendered(font_, lines)),
      label_(font_.render("OK", ink)),
      layout_(layout_for(lines_, label_, font_.line_height())),
      window_(open_box(layout_.size)) {
    draw();
}

void FailureWindow::wait_until_closed() {
    show_window(window_.get());
    SDL_RaiseWindow(window_.get());
    draw();
    SDL_Event event{};
    // SDL_WaitEvent gives 0 on an error, which also ends the wait.
    while (SDL_WaitEvent(&event) != 0 && !closes_box(event, layout_.button)) {
        if (needs_redraw(event)) {
            draw();
        }
    }
}

void FailureWindow::draw() const {
    // Fetched anew for each draw, since SDL invalidates a window's surface when the window is
    // resized.
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface == nullptr) {
        return;
    }
    fill(surface, panel);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i]) {
            draw_at(lines_[i].get(), surface, layout_.line_tops[i].x, layout_.line_tops[i].y);
        }
    }
    const SDL_Rect& button = layout_.button;
    fill_rect(surface, button, button_edge);
    // Inset by one pixel a side, so an 80 by 30 button keeps a one-pixel edge around a 78 by 28
    // face.
    fill_rect(surface, {button.x + 1, button.y + 1, button.w - 2, button.h - 2}, button_face);
    draw_at(label_.get(), surface, layout_.label.x, layout_.label.y);
    SDL_UpdateWindowSurface(window_.get());
}

}  // namespace glimmet
