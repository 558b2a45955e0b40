#pragma once

#include <SDL.h>

#include <array>

namespace glimmet {

// The scancode whose state says whether key is held, given the layout's own answer
// (SDL_GetScancodeFromKey): a key that types no character has a fixed place, and a
// character the layout does not place is looked for at its US place; 0 only for a
// key that has no place.
[[nodiscard]] SDL_Scancode scancode_for_key(SDL_Keycode key, SDL_Scancode layout_answer);

// Which keys are held in this frame, looked up by key code under the current
// keyboard layout (A is the key that types "a").
class KeyStates {
public:
    KeyStates() = default;
    explicit KeyStates(const Uint8* scancode_states, int count);

    [[nodiscard]] bool held(SDL_Keycode key) const;
    void press(SDL_Keycode key);

private:
    std::array<bool, SDL_NUM_SCANCODES> held_{};
};

}  // namespace glimmet
