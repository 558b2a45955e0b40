#pragma once

#include "platform/sdl_handles.h"

#include <optional>
#include <utility>

namespace glimmet {

struct HatPosition {
    int hx = 0;  // +1 right, -1 left
    int hy = 0;  // +1 up, -1 down
};

// What a controller's motors were last asked to do.
struct Rumble {
    double low = 0;
    double high = 0;
    Uint32 milliseconds = 0;
};

// One opened game controller, read by raw axis, button and hat index.
// Indices the device does not have read as centred axes and released buttons.
class Joystick {
public:
    explicit Joystick(int device_index);
    // None when the device went before it could be opened.
    static std::optional<Joystick> open(int device_index);

    [[nodiscard]] SDL_JoystickID instance_id() const;
    [[nodiscard]] double axis(int index) const;  // -1 .. +1
    [[nodiscard]] bool button(int index) const;
    [[nodiscard]] int hat_count() const;
    [[nodiscard]] HatPosition hat(int index) const;
    void rumble(double low, double high, Uint32 milliseconds);
    [[nodiscard]] std::optional<Rumble> last_rumble() const { return last_rumble_; }

private:
    explicit Joystick(JoystickHandle handle) : handle_(std::move(handle)) {}

    JoystickHandle handle_;
    std::optional<Rumble> last_rumble_;
};

}  // namespace glimmet
