/*
 * Hands hand-built SDL events one at a time to closes_box, together with a fixed button rectangle,
 * and checks its yes or no for each. Key and mouse events come from the harness, while the two
 * helpers here make the window events and those told by their type alone. Cases share nothing but
 * the rectangle, so their order is free.
 */
#include "cli/box_answer.h"

#include "harness/sdl_events.h"

#include <gtest/gtest.h>

namespace glimmet {
namespace {

using testing::key_event;
using testing::mouse_button_event;

// SDL_Event is a union whose members all begin with the type, so setting event.type also sets the
// one event.window sees. The fields left alone are zero.
SDL_Event window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event of_type(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// The button's far edges are exclusive: 100 + 88 = 188 and 50 + 32 = 82 are the first x and y
// outside it, so a click at 187, 81 closes the box and one at x 188 or y 82 does not. Keys count
// when pressed, the mouse button when let go.
TEST(BoxAnswer, ClosedByTheButtonTheKeysAndTheWindowsClose) {
    const SDL_Rect button{100, 50, 88, 32};  // x 100 to 187, y 50 to 81
    const struct {
        const char* name;
        SDL_Event event;
        bool closes;
    } cases[] = {
        {"Return", key_event(SDL_KEYDOWN, SDLK_RETURN), true},
        {"keypad Enter", key_event(SDL_KEYDOWN, SDLK_KP_ENTER), true},
        {"Escape", key_event(SDL_KEYDOWN, SDLK_ESCAPE), true},
        {"Space", key_event(SDL_KEYDOWN, SDLK_SPACE), true},
        {"another key", key_event(SDL_KEYDOWN, SDLK_a), false},
        {"Return let go", key_event(SDL_KEYUP, SDLK_RETURN), false},
        {"a click on the button", mouse_button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 144, 66), true},
        {"a click on its top left pixel", mouse_button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 50), true},
        {"a click on its bottom right pixel", mouse_button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 187, 81), true},
        {"a click just right of it", mouse_button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 188, 66), false},
        {"a click just below it", mouse_button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 144, 82), false},
        {"a click just left of it", mouse_button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 99, 66), false},
        {"a right click on it", mouse_button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 144, 66), false},
        {"the press before the click", mouse_button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 144, 66), false},
        {"the window's close", window(SDL_WINDOWEVENT_CLOSE), true},
        {"the window shown again", window(SDL_WINDOWEVENT_EXPOSED), false},
        {"SDL's quit", of_type(SDL_QUIT), true},
        {"the pointer moving", of_type(SDL_MOUSEMOTION), false},
    };
    for (const auto& [name, event, closes] : cases) {
        EXPECT_EQ(closes_box(event, button), closes) << name;
    }
}

}  // namespace
}  // namespace glimmet
