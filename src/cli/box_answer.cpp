/*
 * Judges each event by itself and keeps no state, so a press that began elsewhere still counts
 * once the left button is released inside the rectangle.
 */
#include "cli/box_answer.h"

namespace glimmet {

bool closes_box(const SDL_Event& event, const SDL_Rect& button) {
    switch (event.type) {
        case SDL_QUIT:
            return true;
        case SDL_WINDOWEVENT:
            return event.window.event == SDL_WINDOWEVENT_CLOSE;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_SPACE;
        }
        case SDL_MOUSEBUTTONUP: {
            const SDL_Point at{event.button.x, event.button.y};
            // SDL_PointInRect leaves out the right and bottom edges: a button at x 24, 88 wide,
            // takes x 24 to 111.
            return event.button.button == SDL_BUTTON_LEFT && SDL_PointInRect(&at, &button) == SDL_TRUE;
        }
        default:
            return false;
    }
}

}  // namespace glimmet
