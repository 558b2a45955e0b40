/*
 * Runs overlays, buttons and the main menu inside a WorldHarness and checks them by screen pixels,
 * click counts, open flags and trace lines. The overlay and button tests call draw() directly,
 * with is_open or the world's event list set by hand, while the main menu tests queue input and
 * run whole frames. Order matters in those: input must be queued before the frame that handles it,
 * and a menu opened during play is drawn only from the following frame. Each test builds its own
 * world, so frame counts start afresh.
 */
#include "harness/sdl_events.h"
#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace glimmet::testing {
namespace {

constexpr Colour white{255, 255, 255};
// Expected wherever nothing covers the background; the veil test's 255 and 247 are its green and
// blue.
constexpr Colour sky{0, 255, 247};

// Replaces the drawing hook with a counter, so a test sees whether draw() reached the hook, and
// the pixels that change come from the base class alone.
class CountingMenu : public Menu {
public:
    using Menu::Menu;
    void _draw() override { ++hook_calls; }
    int hook_calls = 0;
};

// Reads row by row, so two results from areas of the same size compare pixel for pixel.
std::vector<Uint32> region(SDL_Surface* surface, SDL_Rect area) {
    std::vector<Uint32> pixels;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            pixels.push_back(pixel_at(surface, x, y));
        }
    }
    return pixels;
}

SDL_Event press(int x, int y, Uint8 button) { return testing::mouse_button_event(SDL_MOUSEBUTTONDOWN, button, x, y); }

TEST(Overlay, ClosedOverlayDrawsNothingAndSkipsItsHook) {
    WorldHarness h;
    h.frame();
    CountingMenu menu(*h.world);
    // Taken after a full frame, so that a stray veil or title would show up against a drawn
    // picture.
    const std::vector<Uint32> before = pixels_of(h.world->screen);
    menu.draw();
    EXPECT_EQ(menu.hook_calls, 0);
    EXPECT_EQ(pixels_of(h.world->screen), before);

    menu.is_open = true;
    menu.draw();
    EXPECT_EQ(menu.hook_calls, 1);
    EXPECT_NE(pixels_of(h.world->screen), before);
}

TEST(Overlay, TransparentVeilChangesOnlyTheTitle) {
    WorldHarness h;
    h.start_playing();
    h.frame();
    // 32 is the title's font size, used again for the expected picture below, and 0 is the veil's
    // alpha.
    CountingMenu menu(*h.world, "menu", 32, 0);
    menu.is_open = true;
    const std::vector<Uint32> before = pixels_of(h.world->screen);
    menu.draw();
    const std::vector<Uint32> after = pixels_of(h.world->screen);
    // The minimum starts at the far corner and the maximum at 0, so the first changed pixel sets
    // both. If nothing changed, right stays 0 and the check that it exceeds changed.x fails.
    SDL_Rect changed{h.world->screen->w, h.world->screen->h, 0, 0};
    int right = 0;
    int bottom = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] != after[i]) {
            // Turns the index back into a position: on a 1920 wide screen, 19210 gives x = 10 and
            // y = 10.
            const int x = static_cast<int>(i) % h.world->screen->w;
            const int y = static_cast<int>(i) / h.world->screen->w;
            changed.x = std::min(changed.x, x);
            changed.y = std::min(changed.y, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    // Only the title's ink, at (10, 10) and a few dozen pixels wide and high.
    EXPECT_GE(changed.x, 10);
    EXPECT_GE(changed.y, 10);
    EXPECT_GT(right, changed.x);
    EXPECT_LT(right, 100);
    EXPECT_LT(bottom, 40);

    // Exactly the title blended on at (10, 10) through the clear layer.
    SurfaceHandle layer = make_alpha_surface(1920, 1080);
    fill(layer.get(), Colour{0, 0, 0, 0});
    draw_at(h.world->fonts().at(32).render("menu", white).get(), layer.get(), 10, 10);
    SurfaceHandle expected = make_opaque_surface(1920, 1080);
    // One copy is enough only while the rows have no padding and both surfaces share a pixel
    // format.
    std::memcpy(expected->pixels, before.data(), before.size() * sizeof(Uint32));
    draw_at(layer.get(), expected.get(), 0, 0);
    EXPECT_TRUE(pixels_of(expected.get()) == after);
}

TEST(Overlay, DefaultVeilDimsTheScene) {
    WorldHarness h;
    h.start_playing();
    h.hold(SDLK_e);
    h.frame();  // opens the inventory overlay
    // The first frame only opens the overlay, so this one is needed to draw it. The key is still
    // held and must not close it again.
    h.frame();
    ASSERT_TRUE(h.world->inventory_menu.is_open);
    EXPECT_EQ(h.world->inventory_menu.alpha, 225);
    // Sky under a black veil of alpha 225 keeps 30/255 of its colour.
    const Colour dimmed = h.screen_pixel(1500, 200);
    EXPECT_EQ(dimmed.r, 0);
    // Green should come to 30 and blue to about 29.06; the margin allows for rounding in the
    // blend.
    EXPECT_NEAR(dimmed.g, 255.0 * 30 / 255, 1.5);
    EXPECT_NEAR(dimmed.b, 247.0 * 30 / 255, 1.5);
}

TEST(Button, PressesCountOnlyStrictlyInsideTheRectangle) {
    WorldHarness h;
    SurfaceHandle layer = make_alpha_surface(1920, 1080);
    fill(layer.get(), Colour{0, 0, 0, 0});
    int clicks = 0;
    Button button(*h.world, layer.get(), "Go", 860, 300, 200, 50, [&clicks] { ++clicks; });
    struct Case {
        SDL_Point at;
        bool inside;
    };
    // With the button at (860, 300) and 200 by 50 in size, x from 861 to 1059 and y from 301 to
    // 349 count. The edges 860, 1060, 300 and 350 do not.
    const Case cases[] = {
        {{860, 325}, false}, {{1060, 325}, false}, {{861, 325}, true}, {{1059, 349}, true},
        {{960, 300}, false}, {{960, 350}, false},  {{960, 301}, true}, {{1059, 325}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.at.x << ", " << c.at.y << ")");
        EXPECT_EQ(button.is_clicked(c.at), c.inside);
        // Replaces the whole list, so a press from the case before cannot count again when draw()
        // goes through the events.
        h.world->events = {press(c.at.x, c.at.y, SDL_BUTTON_LEFT)};
        clicks = 0;
        button.draw();
        EXPECT_EQ(clicks, c.inside ? 1 : 0);
    }

    // The white area itself starts on the first row and column.
    EXPECT_EQ(colour_at(layer.get(), 860, 300), white);
    EXPECT_EQ(colour_at(layer.get(), 1059, 349), white);
    // Past the edges the layer keeps its clear fill: 1060 is 860 + 200 and 350 is 300 + 50, the
    // first column and row outside.
    EXPECT_EQ(colour_at(layer.get(), 859, 325).a, 0);
    EXPECT_EQ(colour_at(layer.get(), 1060, 325).a, 0);
    EXPECT_EQ(colour_at(layer.get(), 960, 350).a, 0);
    // The black label sits around the centre.
    EXPECT_LT(colour_at(layer.get(), 960, 325).r + colour_at(layer.get(), 955, 325).r +
                  colour_at(layer.get(), 965, 325).r + colour_at(layer.get(), 960, 320).r,
              4 * 255);
}

TEST(Button, EveryMouseButtonCountsAndEachPressCallsAgain) {
    WorldHarness h;
    SurfaceHandle layer = make_alpha_surface(1920, 1080);
    int clicks = 0;
    Button button(*h.world, layer.get(), "Go", 860, 300, 200, 50, [&clicks] { ++clicks; });
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Three of the five events count: the wheel is no button press, and (100, 100) lies outside
    // the button.
    h.world->events = {press(900, 320, SDL_BUTTON_LEFT), wheel, press(900, 320, SDL_BUTTON_MIDDLE),
                       press(100, 100, SDL_BUTTON_LEFT), press(1000, 340, SDL_BUTTON_RIGHT)};
    button.draw();
    EXPECT_EQ(clicks, 3);
}

TEST(MainMenu, WritesTheFrameCounterOncePerOpenFrameAndNothingWhileClosed) {
    WorldHarness h;
    h.frames(3);
    h.click(960, 325);
    h.frame();
    h.release_mouse();
    EXPECT_FALSE(h.world->main_menu.is_open);
    h.frames(3);
    h.hold(SDLK_ESCAPE);
    h.frame();  // normal play opens the menu; it draws from the next frame on
    h.release_all_keys();
    h.frames(2);
    // Frames 0 to 2 draw the open menu, and frame 3 still writes its number although its click
    // closes the menu. Frames 4 to 6 are closed, Escape reopens it in frame 7, and drawing resumes
    // with 8 and 9.
    EXPECT_EQ(h.trace_lines(), (std::vector<std::string>{"0", "1", "2", "3", "8", "9"}));
}

TEST(MainMenu, ClickIsShownInItsFrameThenGoneAndAlsoReachesNormalPlay) {
    WorldHarness h;
    h.frame();
    // Five pixels in from the button's corner and clear of its centred label, so white here means
    // the button is drawn.
    EXPECT_EQ(h.screen_pixel(865, 305), white);
    h.click(960, 325, SDL_BUTTON_RIGHT, false);  // a quick right click, released in the same frame
    h.frame();
    EXPECT_FALSE(h.world->main_menu.is_open);
    EXPECT_EQ(h.screen_pixel(865, 305), white);  // still shown in the frame of the click
    // Normal play ran in the same frame and built where the pointer is.
    ASSERT_EQ(h.world->blocks.size(), 1U);
    // The pointer (960, 325) less 2 is (958, 323), which rounds down to multiples of 16 as (944,
    // 320).
    EXPECT_EQ(h.world->blocks.begin()->first, "([944, 320],)");
    EXPECT_EQ(h.trace_lines().back(), "{'([944, 320],)': Block('plank-bottom', (944, 320))}");

    h.point_at(100, 900);
    h.frame();
    EXPECT_EQ(h.screen_pixel(865, 305), sky);
}

TEST(MainMenu, TwoPressesInOneFrameToggleTwice) {
    WorldHarness h;
    h.frame();
    // Drops the line of frame 0, leaving only what the frame with the two clicks writes.
    h.clear_trace();
    h.click(960, 325);
    h.click(1000, 340);
    h.frame();
    // The first press closes the menu and the second opens it again. The label stays, since frame
    // 1 comes before the change at frame 100.
    EXPECT_TRUE(h.world->main_menu.is_open);
    EXPECT_EQ(h.world->main_menu.button_text, "Start Game");
    EXPECT_EQ(h.trace_lines(), (std::vector<std::string>{"1"}));
}

// The label the menu's layer shows when Escape reopens it after a click in frame n.
struct Reopened {
    std::string text;
    std::vector<Uint32> label;
    std::vector<Uint32> first_label;
};

// Runs until the counter reaches frame, then clicks, so the click falls in that frame. One frame
// has already run by then, so frame should be at least 1.
Reopened reopen_after_click_at(long long frame) {
    const SDL_Rect label_area{860, 300, 200, 50};
    WorldHarness h;
    h.frame();
    Reopened result{"", {}, region(h.world->main_menu.surf.get(), label_area)};
    while (h.world->frames < frame) {
        h.frame();
    }
    h.click(960, 325);
    h.frame();
    h.release_mouse();
    h.frame();
    h.hold(SDLK_ESCAPE);
    h.frame();
    h.release_all_keys();
    // The reopened menu repaints its layer only in this frame; read earlier, the layer would not
    // yet show the label of the reopened menu.
    h.frame();
    EXPECT_TRUE(h.world->main_menu.is_open);
    result.text = h.world->main_menu.button_text;
    result.label = region(h.world->main_menu.surf.get(), label_area);
    return result;
}

TEST(MainMenu, LabelFollowsTheFrameOfTheLastClick) {
    const Reopened early = reopen_after_click_at(40);
    const Reopened late = reopen_after_click_at(100);
    // Frames 99 and 100 pin the exact point where the label changes.
    const Reopened just_before = reopen_after_click_at(99);
    EXPECT_EQ(early.text, "Start Game");
    EXPECT_EQ(just_before.text, "Start Game");
    EXPECT_EQ(late.text, "Continue");
    // Comparing pixels as well as text shows that the layer itself was repainted, not just the
    // string changed.
    EXPECT_EQ(early.label, early.first_label);
    EXPECT_NE(late.label, late.first_label);
}

// A new label is damaged as the button's rows, which hold it only while it is no taller.
TEST(MainMenu, EitherLabelIsNoTallerThanTheButton) {
    WorldHarness h;
    const Button button = h.world->main_menu.start_button_shape();
    for (const char* text : {"Start Game", "Continue"}) {
        EXPECT_LE(button.font->line(text, Colour{0, 0, 0})->h, static_cast<int>(button.h)) << text;
    }
}

TEST(MainMenu, ClosingByKeyKeepsTheLabel) {
    WorldHarness h;
    h.frame();
    h.hold(SDLK_ESCAPE);
    // Escape is held for one frame at the start and after every twentieth, up to 140. Going past
    // frame 100 matters, because a click that late would have changed the label.
    while (h.world->frames < 150) {
        h.frame();
        h.release_all_keys();
        if (h.world->frames % 20 == 0) {
            h.hold(SDLK_ESCAPE);
        }
    }
    const std::vector<std::string> lines = h.trace_lines();
    // Without these lines the label check could pass with the key never having done anything.
    EXPECT_GE(std::count(lines.begin(), lines.end(), "opens"), 3);
    EXPECT_EQ(h.world->main_menu.button_text, "Start Game");
}

}  // namespace
}  // namespace glimmet::testing
