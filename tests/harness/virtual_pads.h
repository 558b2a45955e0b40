/*
 * Attaches and detaches virtual joysticks, and builds the device events a test can queue by hand.
 * Callers hold instance ids, which stay with a device, and each id is turned into a device index
 * only at the moment SDL needs one. Sets of ids let a test compare what SDL has attached with what
 * the world has registered.
 */
#pragma once

#include "harness/world_harness.h"

#include <SDL.h>

#include <algorithm>
#include <set>
#include <vector>

namespace glimmet::testing {

// SDL virtual joysticks plugged in and pulled out by instance id, as a test sees them.
struct VirtualPads {
    // Returns the new device's instance id, or -1 when SDL refuses.
    static SDL_JoystickID attach(int axes, int buttons, int hats) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        desc.name = "glimmet test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        // The index is valid only until the device list changes, so the lasting instance id is
        // handed out instead.
        return index < 0 ? -1 : SDL_JoystickGetDeviceInstanceID(index);
    }

    static int index_of(SDL_JoystickID id) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                return i;
            }
        }
        return -1;
    }

    // False when the device is already gone or SDL refuses, so a second detach of the same id does
    // no harm.
    static bool detach(SDL_JoystickID id) {
        const int index = index_of(id);
        return index >= 0 && SDL_JoystickDetachVirtual(index) == 0;
    }

    static std::set<SDL_JoystickID> attached() {
        std::set<SDL_JoystickID> ids;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            ids.insert(SDL_JoystickGetDeviceInstanceID(i));
        }
        return ids;
    }

    static void detach_all() {
        while (SDL_NumJoysticks() > 0) {
            // The remaining devices move down when one goes, so index 0 is the next to take.
            SDL_JoystickDetachVirtual(0);
        }
    }
};

inline std::set<SDL_JoystickID> registered(const Glimmet& world) {
    std::set<SDL_JoystickID> ids;
    for (const auto& [id, pad] : world.joysticks) {
        ids.insert(id);
    }
    return ids;
}

// SDL puts the instance id in `which` for a removal, but the device index for an addition, as in
// device_added().
inline SDL_Event device_removed(SDL_JoystickID id) {
    SDL_Event event{};
    event.type = SDL_JOYDEVICEREMOVED;
    event.jdevice.which = id;
    return event;
}

inline SDL_Event device_added(int index) {
    SDL_Event event{};
    event.type = SDL_JOYDEVICEADDED;
    event.jdevice.which = index;
    return event;
}

}  // namespace glimmet::testing
