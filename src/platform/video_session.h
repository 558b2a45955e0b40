#pragma once

namespace glimmet {

// Starts SDL's video and the font engine alone, for a window that shows text and plays
// nothing, and shuts them down again when it goes. A start that fails throws a StartupError,
// having shut down again whatever it had started.
class VideoSession {
public:
    VideoSession();
    ~VideoSession();
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;
    VideoSession(VideoSession&&) = delete;
    VideoSession& operator=(VideoSession&&) = delete;

private:
    bool video_started_ = false;
    bool ttf_started_ = false;
    void shut_down() noexcept;
};

}  // namespace glimmet
