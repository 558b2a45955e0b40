// The walking sound and the player's walk animation follow the player's movement.
#include "world/glimmet.h"

namespace glimmet {

void Glimmet::make_sound() {
    if (!last_x) {
        last_x = x;
    }
    if (!last_y) {
        last_y = y;
    }
    const bool moving = x != *last_x || y != *last_y;  // exact: any movement counts
    if (!moving && walking_sound_is_playing) {
        walking_sound.stop();
        walking_sound_is_playing = false;
    }
    if (moving && !walking_sound_is_playing) {
        walking_sound.play_once();
        walking_sound_is_playing = true;
    }
    if (moving && debounce_walk_img < 0) {
        glimmet = glimmets.next();
        debounce_walk_img = 0.15;
    }
    last_x = x;
    last_y = y;
}

}  // namespace glimmet
