#pragma once

namespace glimmet {

// A toggle acts once per press however many frames the input is held: the flag
// (1 armed, 0 spent) is spent by the action and armed again only by a frame
// that sees the input released. Returns whether the action should run.
inline bool debounce_toggle(bool held, int& flag) {
    if (held && flag == 1) {
        flag = 0;
        return true;
    }
    if (!held) {
        flag = 1;
    }
    return false;
}

}  // namespace glimmet
