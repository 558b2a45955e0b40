#pragma once

#include <SDL.h>

#include <array>

namespace glimmet {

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
