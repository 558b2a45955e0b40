#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace glimmet::testing {
namespace {

SDL_Event quit_event() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

// A frame that records what the loop handed it.
class RecordingFrame : public Game {
public:
    explicit RecordingFrame(FrameSeams seams) : Game(std::move(seams)) {}
    void game() override {
        seen_frames.push_back(frames);
        seen_steps.push_back(elapsed);
        seen_measured.push_back(elapsed.measured());
        held_in_game.push_back(keys.held(SDLK_d));
    }
    void reset_screen() override { resets.push_back({frames, running, keys.held(SDLK_d)}); }

    struct Reset {
        long long frame;
        bool running;
        bool d_held;
        bool operator==(const Reset&) const = default;
    };
    std::vector<long long> seen_frames;
    std::vector<double> seen_steps;
    std::vector<bool> seen_measured;
    std::vector<bool> held_in_game;
    std::vector<Reset> resets;
};

struct Frame {
    std::ostringstream trace;
    ScriptedInput* input;
    ManualClock* clock;
    std::unique_ptr<RecordingFrame> game;

    Frame() {
        auto scripted = std::make_unique<ScriptedInput>();
        auto manual = std::make_unique<ManualClock>();
        input = scripted.get();
        clock = manual.get();
        game = std::make_unique<RecordingFrame>(FrameSeams{std::move(scripted), std::move(manual), &trace});
    }
};

TEST(FrameLoop, FirstFrameRunsWithWholeZeroStepAndCounterZero) {
    Frame f;
    EXPECT_EQ(f.clock->starts, 1);  // by the constructor, so that the first tick covers a subclass's set-up
    f.game->run_frame();
    EXPECT_EQ(f.clock->starts, 1);
    ASSERT_EQ(f.game->seen_frames.size(), 1U);
    EXPECT_EQ(f.game->seen_frames[0], 0);
    EXPECT_EQ(f.game->seen_steps[0], 0.0);
    EXPECT_FALSE(f.game->seen_measured[0]);
    EXPECT_EQ(f.game->frames, 1);
    EXPECT_EQ(f.game->elapsed.text(), "0.16");
}

TEST(FrameLoop, AsksForTheFullFrameSize) {
    Frame f;
    EXPECT_EQ(f.game->screen_size, (std::pair<int, int>{1920, 1080}));
    EXPECT_EQ(f.game->screen->w, 1920);
    EXPECT_EQ(f.game->screen->h, 1080);
}

// The hook comes once a frame, once the quit is noted and before the key states are taken.
TEST(FrameLoop, ResetScreenHookComesAfterTheQuitCheckAndBeforeTheKeyStates) {
    Frame f;
    f.game->run_frame();
    f.input->keys.press(SDLK_d);
    f.input->queued = {quit_event()};
    f.game->run_frame();
    using Reset = RecordingFrame::Reset;
    EXPECT_EQ(f.game->resets, (std::vector<Reset>{{0, true, false}, {1, false, false}}));
    EXPECT_EQ(f.game->held_in_game, (std::vector<bool>{false, true}));
}

// The caption is the frame's own source path, the same from whichever folder it was built.
TEST(FrameLoop, CaptionIsTheFramesSourcePathInTheSourceTree) {
    Frame f;
    EXPECT_STREQ(SDL_GetWindowTitle(f.game->window()), "src/frame/game.cpp");
}

TEST(FrameLoop, AsksTheClockForSixtyFramesASecond) {
    Frame f;
    f.game->run_frame();
    f.game->run_frame();
    EXPECT_EQ(f.clock->asked_rate, 60);
}

// The bare frame draws nothing: after its first frame it presents nothing, until
// the window asks for the whole frame again. What it presents shows on the
// window surface, where a spoiled pixel stays spoiled until then.
TEST(FrameLoop, BareFramePresentsOnlyItsFirstFrameUntilTheWindowAsksAgain) {
    use_headless_drivers();
    auto scripted = std::make_unique<ScriptedInput>();
    ScriptedInput* input = scripted.get();
    std::ostringstream trace;
    Game bare(FrameSeams{std::move(scripted), std::make_unique<ManualClock>(), &trace});
    SDL_Surface* shown = SDL_GetWindowSurface(bare.window());
    ASSERT_NE(shown, nullptr);
    const Uint32 spoiled = SDL_MapRGB(shown->format, 255, 0, 255);
    SDL_FillRect(shown, nullptr, spoiled);
    const auto spoiled_left = [&] { return pixel_at(shown, shown->w / 2, shown->h / 2) == spoiled; };
    bare.run_frame();
    EXPECT_FALSE(spoiled_left()) << "the first frame is presented whole";
    SDL_FillRect(shown, nullptr, spoiled);
    bare.run_frame();
    bare.run_frame();
    EXPECT_TRUE(spoiled_left()) << "a frame that changed nothing presented something";
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    input->queued = {exposed};
    bare.run_frame();
    EXPECT_FALSE(spoiled_left()) << "an exposed window is shown the whole frame";
}

TEST(FrameLoop, QuitEventCompletesItsFrameAndNoFurtherFrameStarts) {
    Frame f;
    f.game->run_frame();
    f.game->run_frame();
    // Two quit events in frame 3 act as one.
    f.input->queued = {quit_event(), quit_event()};
    f.game->run();
    EXPECT_FALSE(f.game->running);
    EXPECT_EQ(f.game->seen_frames, (std::vector<long long>{0, 1, 2}));
    EXPECT_EQ(f.game->frames, 3);
    EXPECT_EQ(f.clock->ticks, 3);
}

TEST(FrameLoop, TimeStepIsPreviousFramesMillisecondsOverHundredUncapped) {
    Frame f;
    f.clock->next_tick_ms = 500;
    f.game->run_frame();
    f.clock->next_tick_ms = 17;
    f.game->run_frame();
    f.game->run_frame();
    EXPECT_EQ(f.game->seen_steps, (std::vector<double>{0.0, 5.0, 0.17}));
}

TEST(FrameLoop, EventsOfOneFrameAreNotSeenAgain) {
    Frame f;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    f.input->queued = {wheel};
    const auto wheels = [&f] {
        return std::count_if(f.game->events.begin(), f.game->events.end(),
                             [](const SDL_Event& e) { return e.type == SDL_MOUSEWHEEL; });
    };
    f.game->run_frame();
    EXPECT_EQ(wheels(), 1);
    f.game->run_frame();
    EXPECT_EQ(wheels(), 0);
    EXPECT_TRUE(f.game->running);
}

TEST(FrameRateMeter, HasNoFigureBeforeTenTicksThenAveragesTheLastTen) {
    FrameRateMeter meter;
    for (int i = 0; i < 9; ++i) {
        meter.record(20);
    }
    EXPECT_EQ(meter.fps(), 0.0);
    meter.record(20);
    EXPECT_DOUBLE_EQ(meter.fps(), 50.0);
    for (int i = 0; i < 10; ++i) {
        meter.record(10);
    }
    EXPECT_DOUBLE_EQ(meter.fps(), 100.0);
}

TEST(SystemClock, SleepsToAtMostSixtyTicksPerSecond) {
    SDL_Init(SDL_INIT_TIMER);
    SystemClock clock;
    clock.start();
    const Uint64 before = SDL_GetTicks64();
    for (int i = 0; i < 6; ++i) {
        EXPECT_GE(clock.tick(60), 16);  // whole milliseconds of at least a 60th of a second
    }
    EXPECT_GE(SDL_GetTicks64() - before, 99U);  // six ticks cannot come sooner than 6/60 s
    SDL_Quit();
}

double wall_ms() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double cpu_ms() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

TEST(SystemClock, TicksAddUpToTheTimeThatPassedAndSleepThroughIt) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows' clock() counts the time that passed, not the processor's";
#endif
    SDL_Init(SDL_INIT_TIMER);
    SystemClock clock;
    const double wall_before = wall_ms();
    const double cpu_before = cpu_ms();
    clock.start();
    constexpr int ticks = 12;
    int total = 0;
    for (int i = 0; i < ticks; ++i) {
        total += clock.tick(60);
    }
    const double cpu = cpu_ms() - cpu_before;
    const double wall = wall_ms() - wall_before;
    // Twelve 60ths of a second are 200 ms; none of the time is lost to rounding.
    EXPECT_GE(total, 199);
    EXPECT_LE(total, wall + 1);
    EXPECT_LT(cpu, wall / 2) << "the clock waits by spinning";
    SDL_Quit();
}

}  // namespace
}  // namespace glimmet::testing
