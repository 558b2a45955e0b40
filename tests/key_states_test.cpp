#include "platform/key_states.h"

#include <gtest/gtest.h>

#include <array>

namespace glimmet::testing {
namespace {

struct KeyCase {
    SDL_Keycode key;
    SDL_Scancode layout_answer;
    SDL_Scancode expected;
};

// The layout's answer is trusted for a character it places; a key with a fixed
// place is found there even when the layout answers 0, as sdl2-compat does for F3.
TEST(KeyStates, EveryKeyWithAPlaceIsFoundWhateverTheLayoutAnswers) {
    const std::array cases{
        KeyCase{SDLK_F1, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_F1},
        KeyCase{SDLK_F3, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_F3},
        KeyCase{SDLK_F11, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_F11},
        KeyCase{SDLK_F12, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_F12},
        KeyCase{SDLK_F3, SDL_SCANCODE_F3, SDL_SCANCODE_F3},
        KeyCase{SDLK_LEFT, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_LEFT},
        KeyCase{SDLK_ESCAPE, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_ESCAPE},
        // An AZERTY layout types "a" with the key in Q's US place.
        KeyCase{SDLK_a, SDL_SCANCODE_Q, SDL_SCANCODE_Q},
        KeyCase{SDLK_a, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_A},
        KeyCase{SDLK_z, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_Z},
        KeyCase{SDLK_9, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_9},
        KeyCase{SDLK_0, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_0},
        KeyCase{SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN},
        KeyCase{SDLK_EXCLAIM, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(scancode_for_key(c.key, c.layout_answer), c.expected)
            << SDL_GetKeyName(c.key) << " with the layout answering " << c.layout_answer;
    }
}

// What SDL reports held, as a scancode array, reads as held for each function key.
TEST(KeyStates, EachFunctionKeyHeldInSdlsStatesIsHeld) {
    const std::array<SDL_Keycode, 12> keys{SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                                           SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
    for (std::size_t n = 0; n < keys.size(); ++n) {
        std::array<Uint8, SDL_NUM_SCANCODES> states{};
        states[static_cast<std::size_t>(SDL_SCANCODE_F1) + n] = 1;
        const KeyStates held(states.data(), static_cast<int>(states.size()));
        for (std::size_t other = 0; other < keys.size(); ++other) {
            EXPECT_EQ(held.held(keys[other]), other == n) << "F" << n + 1 << " held, asking F" << other + 1;
        }
    }
}

}  // namespace
}  // namespace glimmet::testing
