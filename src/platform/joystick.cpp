/*
 * Owns one SDL joystick handle and turns its raw readings into fractions, booleans and signed
 * directions. The readings are the state SDL last took from the device, so they move on only as
 * SDL's events are handled.
 */
#include "platform/joystick.h"

#include <algorithm>
#include <string>
#include <utility>

namespace glimmet {

Joystick::Joystick(int device_index) : handle_(SDL_JoystickOpen(device_index)) {
    if (!handle_) {
        fail("cannot open game controller " + std::to_string(device_index), SDL_GetError());
    }
}

std::optional<Joystick> Joystick::open(int device_index) {
    JoystickHandle handle(SDL_JoystickOpen(device_index));
    if (!handle) {
        return std::nullopt;
    }
    // The handle just opened moves into the private constructor, so the device is not opened a
    // second time.
    return Joystick(std::move(handle));
}

SDL_JoystickID Joystick::instance_id() const { return SDL_JoystickInstanceID(handle_.get()); }

double Joystick::axis(int index) const {
    if (index < 0 || index >= SDL_JoystickNumAxes(handle_.get())) {
        return 0.0;
    }
    // The reading runs from -32768 to 32767; each side is scaled so that full deflection is exactly 1.
    const Sint16 reading = SDL_JoystickGetAxis(handle_.get(), index);
    return reading < 0 ? reading / 32768.0 : reading / 32767.0;
}

bool Joystick::button(int index) const {
    if (index < 0 || index >= SDL_JoystickNumButtons(handle_.get())) {
        return false;
    }
    return SDL_JoystickGetButton(handle_.get(), index) != 0;
}

// SDL reports a failure as a negative count; raising it to 0 lets a loop over the hats simply not
// run.
int Joystick::hat_count() const { return std::max(SDL_JoystickNumHats(handle_.get()), 0); }

HatPosition Joystick::hat(int index) const {
    const Uint8 state = SDL_JoystickGetHat(handle_.get(), index);
    HatPosition position;
    // Each direction is the difference of two bits, so a diagonal sets both: right and up together
    // give (1, 1).
    position.hx = ((state & SDL_HAT_RIGHT) != 0 ? 1 : 0) - ((state & SDL_HAT_LEFT) != 0 ? 1 : 0);
    position.hy = ((state & SDL_HAT_UP) != 0 ? 1 : 0) - ((state & SDL_HAT_DOWN) != 0 ? 1 : 0);
    return position;
}

void Joystick::rumble(double low, double high, Uint32 milliseconds) {
    // Stored before the motors are asked, so last_rumble() tells the request even when the device
    // refuses it.
    last_rumble_ = Rumble{low, high, milliseconds};
    // Fractions must lie in 0 to 1 to fit 16 bits; 0.5 gives 32767, cut toward zero from 32767.5.
    const auto strength = [](double fraction) { return static_cast<Uint16>(fraction * 0xFFFF); };
    // A controller without motors refuses; nothing to report.
    SDL_JoystickRumble(handle_.get(), strength(low), strength(high), milliseconds);
}

}  // namespace glimmet
