#pragma once

#include "platform/sdl_handles.h"

#include <filesystem>

namespace glimmet {

// A sound effect loaded from an MP3 file, played on the mixer's free channels.
class Sound {
public:
    explicit Sound(const std::filesystem::path& file);

    // Starts a new playback from the beginning, once, without cutting one still sounding.
    void play_once();
    // Stops this sound's latest playback if it is still sounding.
    void stop();

    // Whether the latest playback is still sounding in the mixer.
    [[nodiscard]] bool is_playing() const;
    // How many playbacks were asked for so far, heard or not.
    [[nodiscard]] int starts() const { return starts_; }

private:
    ChunkHandle chunk_;
    int channel_ = -1;
    int starts_ = 0;
};

}  // namespace glimmet
