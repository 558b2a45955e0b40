/*
 * Reads SDL's events, keys and pointer and turns window positions into frame positions.
 * move_pointer() remembers both the frame position it set and the warp it sent; drain_events()
 * then tells the warp's own motion from the player's. Until the player moves the mouse, pointer()
 * answers with the remembered position, unrounded.
 */
#include "window/input_source.h"

#include "window/shown_size.h"

#include <algorithm>

namespace glimmet {

void SdlInputSource::attach(SDL_Window* window) { window_ = window; }

// Worked out anew at each call, so a resized window needs no notice. Without a window, positions
// pass unchanged.
FrameView SdlInputSource::view() const { return {window_ != nullptr ? shown_size(window_) : frame_size, frame_size}; }

void SdlInputSource::map_to_frame(SDL_Event& event) const {
    const FrameView shown = view();
    if (shown.one_to_one()) {
        return;
    }
    if (event.type == SDL_MOUSEMOTION) {
        const SDL_Point at = shown.to_frame({event.motion.x, event.motion.y});
        event.motion.x = at.x;
        event.motion.y = at.y;
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        const SDL_Point at = shown.to_frame({event.button.x, event.button.y});
        event.button.x = at.x;
        event.button.y = at.y;
    } else if (event.type == SDL_MOUSEWHEEL) {
        const SDL_Point at = shown.to_frame({event.wheel.mouseX, event.wheel.mouseY});
        event.wheel.mouseX = at.x;
        event.wheel.mouseY = at.y;
    }
}

bool SdlInputSource::is_echo_of_warp(const SDL_MouseMotionEvent& motion) {
    const auto echoed = std::find_if(pending_warps_.begin(), pending_warps_.end(),
                                     [&](SDL_Point warp) { return warp.x == motion.x && warp.y == motion.y; });
    if (echoed == pending_warps_.end()) {
        return false;
    }
    // Older warps go as well, since their motion was skipped: with A, B and C pending, an echo of
    // B leaves only C.
    pending_warps_.erase(pending_warps_.begin(), echoed + 1);
    return true;
}

std::vector<SDL_Event> SdlInputSource::drain_events() {
    std::vector<SDL_Event> events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Compared before map_to_frame(), because pending warps are in window pixels. An echo
        // still reaches the caller as an event; it just does not end the set position.
        if (event.type == SDL_MOUSEMOTION && !is_echo_of_warp(event.motion)) {
            set_.reset();
            pending_warps_.clear();
        }
        map_to_frame(event);
        events.push_back(event);
    }
    return events;
}

// SDL refreshes this array while it pumps events, so the keys are as fresh as the last
// drain_events().
KeyStates SdlInputSource::key_states() {
    int count = 0;
    const Uint8* states = SDL_GetKeyboardState(&count);
    return KeyStates(states, count);
}

Uint32 SdlInputSource::mouse_buttons() { return SDL_GetMouseState(nullptr, nullptr); }

SDL_Point SdlInputSource::pointer() {
    if (set_) {
        return *set_;
    }
    SDL_Point position{};
    SDL_GetMouseState(&position.x, &position.y);
    return view().to_frame(position);
}

void SdlInputSource::move_pointer(SDL_Point position) {
    const SDL_Point inside{std::clamp(position.x, 0, frame_size.x - 1), std::clamp(position.y, 0, frame_size.y - 1)};
    const SDL_Point warp = view().to_window(inside);
    // A warp to where the pointer already is may send no motion at all; a few are enough to remember.
    constexpr std::size_t remembered_warps = 16;
    // Dropping the oldest keeps warps that never echo from piling up.
    if (pending_warps_.size() == remembered_warps) {
        pending_warps_.erase(pending_warps_.begin());
    }
    pending_warps_.push_back(warp);
    // The frame position itself is kept, since mapping the warp back could give a neighbouring
    // pixel.
    set_ = inside;
    SDL_WarpMouseInWindow(window_, warp.x, warp.y);
}

}  // namespace glimmet
