#include "platform/sound.h"

#include "platform/quiet_stderr.h"
#include "platform/utf8_path.h"

namespace glimmet {

Sound::Sound(const std::filesystem::path& file) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        throw StartupError("missing sound " + utf8_of(file));
    }
    {
        const QuietStderr quiet;
        chunk_.reset(Mix_LoadWAV(utf8_of(file).c_str()));
    }
    if (!chunk_) {
        fail("cannot read sound " + utf8_of(file), Mix_GetError());
    }
}

void Sound::play_once() {
    ++starts_;
    // With every channel busy the mixer refuses (-1); the sound is then simply not heard.
    channel_ = Mix_PlayChannel(-1, chunk_.get(), 0);
}

bool Sound::is_playing() const {
    // The channel may have been taken over by another sound since our playback ended.
    return channel_ >= 0 && Mix_Playing(channel_) != 0 && Mix_GetChunk(channel_) == chunk_.get();
}

void Sound::stop() {
    if (is_playing()) {
        Mix_HaltChannel(channel_);
    }
    channel_ = -1;
}

}  // namespace glimmet
