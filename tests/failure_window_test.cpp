#include "cli/failure_window.h"

#include "drawing/surfaces.h"
#include "harness/sdl_events.h"
#include "world/asset_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace glimmet {
namespace {

const std::filesystem::path font_file = game_font_file(GLIMMET_SOURCE_ASSETS);

int dark_pixels(SDL_Surface* surface, const SDL_Rect& rect) {
    int dark = 0;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        for (int x = rect.x; x < rect.x + rect.w; ++x) {
            const Colour c = colour_at(surface, x, y);
            dark += static_cast<int>(std::max({c.r, c.g, c.b}) < 100);
        }
    }
    return dark;
}

bool is_white(Colour c) { return c.r == 255 && c.g == 255 && c.b == 255; }

// The box as the player reads it: a window titled "Glimmet" of the layout's size, which the
// desktop cannot resize, each line's text dark on the light panel, a white OK button with its label.
TEST(FailureWindow, ShowsEachLineAndAnOkButton) {
    const std::vector<std::string> lines{"glimmet: the world is refused", "", "it is left as it was"};
    const FailureWindow box(lines, font_file);
    SDL_Window* window = box.window();
    const BoxLayout& layout = box.layout();
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Glimmet");
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0U);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, layout.size.x);
    EXPECT_EQ(h, layout.size.y);
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(layout.line_tops.size(), lines.size());
    const int line_height = layout.line_tops[1].y - layout.line_tops[0].y;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SDL_Rect band{0, layout.line_tops[i].y, layout.size.x, line_height};
        if (lines[i].empty()) {
            EXPECT_EQ(dark_pixels(shown, band), 0) << "line " << i;
        } else {
            EXPECT_GT(dark_pixels(shown, band), 10 * static_cast<int>(lines[i].size())) << "line " << i;
        }
    }
    const SDL_Rect& button = layout.button;
    EXPECT_TRUE(is_white(colour_at(shown, button.x + 2, button.y + 2)));
    EXPECT_FALSE(is_white(colour_at(shown, button.x - 2, button.y - 2)));
    EXPECT_GT(dark_pixels(shown, button), 20);
}

// Closed by the first event that closes it: a key or a click that does not close it is read
// and passed over, and what came after the closing one is still waiting.
TEST(FailureWindow, WaitsUntilClosed) {
    FailureWindow box({"a line"}, font_file);
    const SDL_Rect& button = box.layout().button;
    const Uint32 after = SDL_RegisterEvents(1);
    SDL_Event after_event{};
    after_event.type = after;
    for (SDL_Event event :
         {testing::key_event(SDL_KEYDOWN, SDLK_a),
          testing::mouse_button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, button.x + button.w, button.y),
          testing::mouse_button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, button.x + 1, button.y), after_event}) {
        SDL_PushEvent(&event);
    }
    box.wait_until_closed();
    std::vector<Uint32> left;
    SDL_Event event{};
    while (SDL_PollEvent(&event) != 0) {
        if (event.type != SDL_WINDOWEVENT) {  // showing the window adds its own
            left.push_back(event.type);
        }
    }
    EXPECT_EQ(left, std::vector<Uint32>{after});
}

// The failure may be the font itself: then there is no own box, and nothing of it is left running.
TEST(FailureWindow, NoneWithoutTheGamesFont) {
    const std::filesystem::path not_fonts[] = {"/nonexistent/DejaVuSans.ttf",
                                               std::filesystem::path(GLIMMET_SOURCE_ASSETS) / "leaf.png"};
    for (const std::filesystem::path& file : not_fonts) {
        EXPECT_THROW(FailureWindow({"a line"}, file), StartupError) << file;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0U) << file;
    }
}

}  // namespace
}  // namespace glimmet
