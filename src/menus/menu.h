// Menus: the overlay base with its veil, the button, the main menu and the
// debug overlay.
#pragma once

#include "damage/draw_recorder.h"
#include "drawing/font.h"
#include "platform/sdl_handles.h"

#include <optional>
#include <string>

namespace glimmet {

class Glimmet;

// A window-sized overlay drawn over the scene while open: a black veil of the
// given opacity, a title top-left, and whatever a subclass draws in _draw().
class Menu {
public:
    explicit Menu(Glimmet& game, std::string title = "menu", int scale = 32, int alpha = 225);
    virtual ~Menu() = default;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
    Menu(Menu&&) = delete;
    Menu& operator=(Menu&&) = delete;

    void draw();
    virtual void _draw() {}  // NOLINT(readability-identifier-naming): the content hook's established name

    Glimmet* game;
    bool is_open = false;
    std::string title;
    int scale;
    int alpha;
    const Font* font;
    SurfaceHandle surf;

private:
    void restore_veil(bool fast, Uint8 veil);
    bool blend_veil(Uint8 veil);

    // Outside what was drawn on it since, the layer still holds its last veil.
    DrawRecorder layer_drawn_;
    std::optional<Uint32> layer_veil_;
};

}  // namespace glimmet
