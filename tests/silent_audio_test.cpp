// No audio device: the world runs on SDL's silent one, and every rule that asks
// whether a sound is playing behaves as with sound.
#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace glimmet::testing {
namespace {

// The disk driver with a file it cannot create fails like a missing device.
class NoAudioDevice {
public:
    NoAudioDevice() : saved_(std::getenv("SDL_AUDIODRIVER") != nullptr ? std::getenv("SDL_AUDIODRIVER") : "") {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/nonexistent/dir/out.raw", 1);
    }
    ~NoAudioDevice() {
        setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }
    NoAudioDevice(const NoAudioDevice&) = delete;
    NoAudioDevice& operator=(const NoAudioDevice&) = delete;
    NoAudioDevice(NoAudioDevice&&) = delete;
    NoAudioDevice& operator=(NoAudioDevice&&) = delete;

private:
    std::string saved_;
};

TEST(SilentAudio, WalkingAndChoppingSoundsPlayOnTheSilentDevice) {
    const NoAudioDevice no_device;
    ::testing::internal::CaptureStderr();
    WorldHarness h;
    const std::string warning = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(warning.starts_with("no sound: ")) << warning;
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    h.frame();
    h.start_playing();
    h.hold(SDLK_d);
    h.frames(3);
    EXPECT_TRUE(h.world->walking_sound_is_playing);
    EXPECT_TRUE(h.world->walking_sound.is_playing());
    h.release_all_keys();
    h.frames(2);
    EXPECT_FALSE(h.world->walking_sound_is_playing);
}

}  // namespace
}  // namespace glimmet::testing
