#pragma once

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace glimmet::testing {

struct RumbleRequest {
    Uint16 low;
    Uint16 high;
    Uint64 at_ms;
};

// What the device was asked, and what it answers to say a request succeeded.
struct Motors {
    std::vector<RumbleRequest> requests;
    int success = 0;
};

struct ControllerShape {
    int axes = 6;
    int buttons = 10;
    int hats = 1;
};

// A virtual SDL joystick, attached while it lives. It keeps its own handle to set
// values (SDL shares one joystick object between every opener of a device) and
// records what the motors are asked to do. SDL must be started first, so make
// one after the world and let it go before the world.
class VirtualController {
public:
    explicit VirtualController(ControllerShape shape = {}) : log_(std::make_unique<Motors>()) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        // Not a game controller: SDL would rest axes 4 and 5 at -32768 as triggers.
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = static_cast<Uint16>(shape.axes);
        desc.nbuttons = static_cast<Uint16>(shape.buttons);
        desc.nhats = static_cast<Uint16>(shape.hats);
        desc.name = "test pad";
        desc.userdata = log_.get();
        desc.Rumble = [](void* userdata, Uint16 low, Uint16 high) {
            auto* motors = static_cast<Motors*>(userdata);
            motors->requests.push_back({low, high, SDL_GetTicks64()});
            return motors->success;
        };
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) {
            throw std::runtime_error(std::string("cannot attach a virtual joystick: ") + SDL_GetError());
        }
        handle_ = SDL_JoystickOpen(index);
        if (handle_ == nullptr) {
            throw std::runtime_error(std::string("cannot open the virtual joystick: ") + SDL_GetError());
        }
        id_ = SDL_JoystickInstanceID(handle_);
        learn_success();
    }
    ~VirtualController() { detach(); }
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;
    VirtualController(VirtualController&&) = delete;
    VirtualController& operator=(VirtualController&&) = delete;

    // Pulls the device out; the removal reaches the game with the next frame.
    void detach() {
        if (handle_ == nullptr) {
            return;
        }
        SDL_JoystickClose(handle_);
        handle_ = nullptr;
        // Device indices shift as devices come and go; find this one's by its id.
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == id_) {
                SDL_JoystickDetachVirtual(index);
                return;
            }
        }
    }

    [[nodiscard]] SDL_JoystickID id() const { return id_; }
    void axis(int index, Sint16 value) { SDL_JoystickSetVirtualAxis(handle_, index, value); }
    void button(int index, bool held) { SDL_JoystickSetVirtualButton(handle_, index, held ? 1 : 0); }
    void hat(int index, Uint8 position) { SDL_JoystickSetVirtualHat(handle_, index, position); }

    // The motor requests that reached the device since the last call.
    std::vector<RumbleRequest> take_rumbles() {
        std::vector<RumbleRequest> taken;
        taken.swap(log_->requests);
        return taken;
    }
    // Stops the motors and forgets it, so that the next identical request reaches
    // the device again (SDL only extends a running rumble of the same strength).
    void stop_motors() {
        SDL_JoystickRumble(handle_, 0, 0, 0);
        log_->requests.clear();
    }

private:
    // SDL 2 reads a rumble callback's 0 as success; SDL 3 under sdl2-compat passes
    // the callback on as its own, which answers true, and takes 0 for a failure, so
    // that it neither keeps the strength nor stops the motors when the time is up.
    void learn_success() {
        if (SDL_JoystickRumble(handle_, 1, 0, 0) != 0 && !log_->requests.empty()) {
            log_->success = 1;
        } else {
            SDL_JoystickRumble(handle_, 0, 0, 0);
        }
        log_->requests.clear();
    }

    std::unique_ptr<Motors> log_;
    SDL_Joystick* handle_ = nullptr;
    SDL_JoystickID id_ = -1;
};

}  // namespace glimmet::testing
