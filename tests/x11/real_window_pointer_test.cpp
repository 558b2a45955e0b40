// The real world with SDL's own input source in a real X window (run in an Xvfb
// display), moved by virtual controllers; X itself says where the pointer is.
#include "harness/manual_clock.h"
#include "harness/virtual_controller.h"
#include "harness/world_harness.h"
#include "window/frame_view.h"
#include "window/input_source.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace glimmet::testing {
namespace {

constexpr Sint16 half = 16384;
constexpr Sint16 full = 32767;

std::string run(const std::string& command) {
    std::string output;
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        output += buffer;
    }
    return output;
}

SDL_Point x_pointer() {
    SDL_Point at{-1, -1};
    std::sscanf(run("xdotool getmouselocation").c_str(), "x:%d y:%d", &at.x, &at.y);
    return at;
}

class RealWindow : public ::testing::Test {
public:
    RealWindow() {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        world = std::make_unique<Glimmet>(
            false, WorldSeams{FrameSeams{std::make_unique<SdlInputSource>(), std::make_unique<ManualClock>(), &trace},
                              source_assets(), 1});
        world->run_frame();
        world->main_menu.is_open = false;
        pads[0] = std::make_unique<VirtualController>();
        pads[1] = std::make_unique<VirtualController>();
        world->run_frame();  // the pads arrive
        SDL_GetWindowPosition(world->window(), &origin.x, &origin.y);
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(world->window(), &width, &height);
        view = std::make_unique<FrameView>(SDL_Point{width, height}, frame_size);
    }
    ~RealWindow() override {
        pads[0].reset();
        pads[1].reset();
        world.reset();
    }
    RealWindow(const RealWindow&) = delete;
    RealWindow& operator=(const RealWindow&) = delete;
    RealWindow(RealWindow&&) = delete;
    RealWindow& operator=(RealWindow&&) = delete;

protected:
    [[nodiscard]] SDL_Point on_screen(SDL_Point frame_position) const {
        const SDL_Point at = view->to_window(frame_position);
        return {origin.x + at.x, origin.y + at.y};
    }

    // Runs frames until the condition holds, for at most two seconds.
    template <typename Condition>
    bool frames_until(Condition condition) {
        for (int i = 0; i < 400; ++i) {
            if (condition()) {
                return true;
            }
            SDL_Delay(5);
            world->run_frame();
        }
        return condition();
    }

    // Runs frames until the X server's pointer sits on the screen pixel that shows frame pixel `at`.
    bool x_pointer_shows(SDL_Point at) {
        const SDL_Point wanted = on_screen(at);
        return frames_until([&] {
            const SDL_Point x = x_pointer();
            return x.x == wanted.x && x.y == wanted.y;
        });
    }

    void set_axis(int axis, Sint16 value) {
        pads[0]->axis(axis, value);
        pads[1]->axis(axis, value);
    }

    std::ostringstream trace;
    std::unique_ptr<Glimmet> world;
    std::unique_ptr<VirtualController> pads[2];
    SDL_Point origin{};
    std::unique_ptr<FrameView> view;
};

TEST_F(RealWindow, TwoControllersMoveThePointerTheirWholeStepsInOneFrameAndXFollows) {
    ASSERT_EQ(world->joysticks.size(), 2U);
    // 900 shows at a window pixel that reads back as itself, shrunk or not; 932, shrunk, reads back as 933.
    const SDL_Point start = on_screen({900, 540});
    run("xdotool mousemove " + std::to_string(start.x) + " " + std::to_string(start.y));
    ASSERT_TRUE(frames_until([&] { return world->input().pointer().x == 900 && world->input().pointer().y == 540; }))
        << world->input().pointer().x << ", " << world->input().pointer().y;

    set_axis(3, half);
    world->run_frame();
    set_axis(3, 0);
    EXPECT_EQ(world->input().pointer().x, 932);  // 16 frame pixels for each pad
    EXPECT_EQ(world->input().pointer().y, 540);
    const SDL_Point moved = on_screen({932, 540});
    EXPECT_TRUE(x_pointer_shows({932, 540}))
        << x_pointer().x << ", " << x_pointer().y << " on the screen, not " << moved.x << ", " << moved.y;
    // The warp's own motion comes back within these frames: no new motion, the position set still reads back.
    for (int i = 0; i < 10; ++i) {
        SDL_Delay(5);
        world->run_frame();
    }
    EXPECT_EQ(world->input().pointer().x, 932);
}

TEST_F(RealWindow, AControllerKeepsThePointerInsideTheFrame) {
    const SDL_Point start = on_screen({1900, 1060});
    run("xdotool mousemove " + std::to_string(start.x) + " " + std::to_string(start.y));
    // The frame pixel under the window pixel's centre: in a shrunk window, near 1900.
    const int read_x = view->to_frame(view->to_window({1900, 1060})).x;
    ASSERT_TRUE(frames_until([&] { return world->input().pointer().x == read_x; })) << world->input().pointer().x;
    pads[0]->axis(3, full);
    pads[0]->axis(4, full);
    world->run_frame();
    world->run_frame();
    pads[0]->axis(3, 0);
    pads[0]->axis(4, 0);
    EXPECT_EQ(world->input().pointer().x, 1919);
    EXPECT_EQ(world->input().pointer().y, 1079);
    EXPECT_TRUE(x_pointer_shows({1919, 1079})) << x_pointer().x << ", " << x_pointer().y;
}

}  // namespace
}  // namespace glimmet::testing
