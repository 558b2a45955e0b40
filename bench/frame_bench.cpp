// Cost of one world frame in the game's typical and worst scenes, each reported
// as a ratio to the floor: one opaque full-screen copy plus the present.
#include "drawing/fast_paths.h"
#include "harness/manual_clock.h"
#include "harness/scripted_input.h"
#include "harness/world_harness.h"
#include "world/glimmet.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using glimmet::Glimmet;
using glimmet::testing::ManualClock;
using glimmet::testing::ScriptedInput;

constexpr std::uint64_t meadow_seed = 7;
constexpr SDL_Point open_ground{300, 800};

// Swallows the trace lines: placing thousands of blocks prints the whole map each time.
std::ostream& discarded() {
    static std::ostream sink(nullptr);
    return sink;
}

struct Scene {
    Scene() {
        glimmet::testing::use_headless_drivers();
        auto scripted = std::make_unique<ScriptedInput>();
        auto manual = std::make_unique<ManualClock>();
        input = scripted.get();
        clock = manual.get();
        glimmet::FrameSeams frame{std::move(scripted), std::move(manual), &discarded()};
        world = std::make_unique<Glimmet>(
            false, glimmet::WorldSeams{std::move(frame), glimmet::testing::source_assets(), meadow_seed});
    }

    void frame() { world->run_frame(); }

    void start_playing() {
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = 960;
        click.button.y = 325;
        input->queued.push_back(click);
        input->pointer_at = {960, 325};
        frame();
        input->pointer_at = open_ground;
        frame();
    }

    void place_at(int x, int y) {
        input->pointer_at = {x + 2, y + 2};
        world->place_block();
    }

    // Every tree keeps wobbling at full magnitude and sheds leaves, as if hit again and again.
    void keep_shaking() {
        ++shake_round;
        for (const auto& tree : world->trees) {
            if (shake_round % 5 == 0) {
                tree->shake();
            }
            tree->shaking = 10;
            tree->shaking_magnitude = 10;
        }
    }

    // The leaf lists are capped so the scene stays the same size however long it
    // runs; the game itself never drops leaves, so this is not timed.
    void cap_leaves() {
        constexpr std::size_t most_leaves = 2 + 12;
        for (const auto& tree : world->trees) {
            if (tree->leafs.size() > most_leaves) {
                const auto excess = static_cast<std::ptrdiff_t>(tree->leafs.size() - most_leaves);
                tree->leafs.erase(tree->leafs.begin() + 2, tree->leafs.begin() + 2 + excess);
            }
        }
    }

    ScriptedInput* input = nullptr;
    ManualClock* clock = nullptr;
    std::unique_ptr<Glimmet> world;
    int shake_round = 0;
    std::function<void()> before_frame;    // timed with the frame
    std::function<void()> between_frames;  // upkeep of the scene, not timed
};

std::unique_ptr<Scene> menu_scene() {
    auto scene = std::make_unique<Scene>();
    scene->frame();
    return scene;
}

std::unique_ptr<Scene> play_scene() {
    auto scene = std::make_unique<Scene>();
    scene->start_playing();
    return scene;
}

// A scene shown in a laptop's 1366 x 768 window: its damage shrunk into it.
std::unique_ptr<Scene> in_small_window(std::unique_ptr<Scene> scene) {
    SDL_SetWindowSize(scene->world->window(), 1366, 768);
    scene->frame();
    return scene;
}

std::unique_ptr<Scene> small_window_scene() { return in_small_window(play_scene()); }

std::unique_ptr<Scene> shaking_scene() {
    auto scene = play_scene();
    Scene* raw = scene.get();
    scene->before_frame = [raw] { raw->keep_shaking(); };
    scene->between_frames = [raw] { raw->cap_leaves(); };
    for (int i = 0; i < 40; ++i) {
        raw->keep_shaking();
        raw->cap_leaves();
        raw->frame();
    }
    return scene;
}

std::unique_ptr<Scene> shaking_small_window_scene() { return in_small_window(shaking_scene()); }

std::unique_ptr<Scene> overlays_scene() {
    auto scene = shaking_scene();
    scene->world->debug_menu.is_open = true;
    scene->world->inventory_menu.is_open = true;
    scene->world->main_menu.is_open = true;
    return scene;
}

// The worst case: every frame whole, as the debug overlay opens or closes each frame over D.
std::unique_ptr<Scene> whole_frames_scene() {
    auto scene = overlays_scene();
    Scene* raw = scene.get();
    scene->before_frame = [raw] {
        raw->keep_shaking();
        raw->world->debug_menu.is_open = !raw->world->debug_menu.is_open;
    };
    return scene;
}

std::unique_ptr<Scene> blocks_scene() {
    auto scene = play_scene();
    std::mt19937 cells(meadow_seed);
    std::uniform_int_distribution<int> column(-2, 1920 / 16);
    std::uniform_int_distribution<int> row(-2, 1080 / 16);
    for (int i = 0; i < 2000; ++i) {
        if (i % 500 == 0) {
            scene->world->hotbar.next(1);  // mix the two plank images
        }
        scene->place_at(column(cells) * 16, row(cells) * 16);
    }
    scene->input->pointer_at = open_ground;
    return scene;
}

std::unique_ptr<Scene> covered_scene() {
    auto scene = play_scene();
    for (int y = 0; y < 1080; y += 16) {
        for (int x = 0; x < 1920; x += 16) {
            scene->place_at(x, y);
        }
    }
    scene->input->pointer_at = open_ground;
    return scene;
}

struct Scenario {
    std::string name;
    std::string title;
    std::function<std::unique_ptr<Scene>()> make;
    double target;  // the highest ratio wanted; 0 for none
};

const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> all{
        {"A_menu", "A main menu at start", menu_scene, 0.5},
        {"B_play", "B normal play, 30 trees", play_scene, 0.3},
        {"B_small", "B in a 1366x768 window", small_window_scene, 1.2},
        {"C_shaking", "C every tree wobbling, shedding", shaking_scene, 1.2},
        {"C_small", "C in a 1366x768 window", shaking_small_window_scene, 0},
        {"D_overlays", "D debug+inventory+main over C", overlays_scene, 1.5},
        {"E_blocks", "E B + 2,000 blocks", blocks_scene, 0.3},
        {"F_covered", "F every cell covered by blocks", covered_scene, 0.3},
        {"G_whole", "G whole frames: an overlay toggling over D", whole_frames_scene, 0},
    };
    return all;
}

// One scene lives at a time (one SDL session); it is kept while the same
// benchmark is run again with more iterations.
struct LiveScene {
    std::string key;
    std::unique_ptr<Scene> scene;
};

Scene& scene_for(const std::string& key, const std::function<std::unique_ptr<Scene>()>& make) {
    static LiveScene live;
    if (live.key != key) {
        live.scene.reset();
        live.scene = make();
        live.key = key;
    }
    return *live.scene;
}

// The floor: one opaque full-screen copy onto the window surface and the present.
// The game's own frame is left alone: the next frame builds on it.
void floor_once(Scene& scene) {
    SDL_BlitSurface(scene.world->background.get(), nullptr, SDL_GetWindowSurface(scene.world->window()), nullptr);
    SDL_UpdateWindowSurface(scene.world->window());
}

// Each frame is followed by one floor, timed apart, so that both see the same
// machine load and the ratio is fair on a busy machine.
void frame_cost(benchmark::State& state, const Scenario& scenario, bool fast) {
    using Clock = std::chrono::steady_clock;
    glimmet::set_fast_paths(fast);
    Scene& scene = scene_for(scenario.name, scenario.make);
    Clock::duration frames{};
    Clock::duration floors{};
    for (auto _ : state) {
        if (scene.between_frames) {
            scene.between_frames();
        }
        const auto start = Clock::now();
        if (scene.before_frame) {
            scene.before_frame();
        }
        scene.frame();
        const auto framed = Clock::now();
        floor_once(scene);
        const auto floored = Clock::now();
        frames += framed - start;
        floors += floored - framed;
        state.SetIterationTime(std::chrono::duration<double>(framed - start).count());
    }
    glimmet::set_fast_paths(true);
    if (floors.count() > 0) {
        state.counters["ratio"] = std::chrono::duration<double>(frames) / std::chrono::duration<double>(floors);
        state.counters["floor_ms"] =
            std::chrono::duration<double, std::milli>(floors).count() / static_cast<double>(state.iterations());
    }
}

// A kept world's snapshot in the fullest scene: what keeping adds to the frame that
// takes one, beside that frame and the floor, each timed in turn. The snapshot is
// handed on by moving it into a slot, as the saver takes it.
void snapshot_cost(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Scene& scene = scene_for("F_covered", covered_scene);
    std::optional<glimmet::WorldRecord> handed_on;
    Clock::duration frames{};
    Clock::duration snapshots{};
    Clock::duration floors{};
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.frame();
        const auto framed = Clock::now();
        handed_on = scene.world->snapshot();
        const auto snapped = Clock::now();
        floor_once(scene);
        const auto floored = Clock::now();
        frames += framed - start;
        snapshots += snapped - framed;
        floors += floored - snapped;
        state.SetIterationTime(std::chrono::duration<double>(snapped - framed).count());
    }
    benchmark::DoNotOptimize(handed_on);
    if (floors.count() > 0) {
        state.counters["blocks"] = static_cast<double>(handed_on ? handed_on->blocks.size() : 0);
        state.counters["ratio"] = std::chrono::duration<double>(snapshots) / std::chrono::duration<double>(floors);
        state.counters["frame_ratio"] = std::chrono::duration<double>(frames) / std::chrono::duration<double>(floors);
    }
}

void floor_cost(benchmark::State& state) {
    Scene& scene = scene_for("B_play", play_scene);
    for (auto _ : state) {
        floor_once(scene);
    }
}

// Prints as usual and keeps each benchmark's time and ratio for the summary.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Figures {
        double ms = 0;
        double ratio = 0;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!single && !median) {
                continue;
            }
            Figures& figures = times[run.run_name.function_name];
            figures.ms = run.GetAdjustedRealTime();
            const auto ratio = run.counters.find("ratio");
            figures.ratio = ratio != run.counters.end() ? ratio->second.value : 0;
        }
    }
    std::map<std::string, Figures> times;
};

void print_summary(const RatioReporter& reporter) {
    const auto floor = reporter.times.find("floor");
    if (floor != reporter.times.end()) {
        std::printf("\nfloor alone (full-screen copy + present): %.3f ms\n", floor->second.ms);
    }
    std::printf("%-44s %9s %7s %9s %9s %7s\n", "scene", "ms/frame", "ratio", "target", "plain ms", "plain/");
    for (const Scenario& scenario : scenarios()) {
        const auto fast = reporter.times.find("fast/" + scenario.name);
        if (fast == reporter.times.end()) {
            continue;
        }
        const double ratio = fast->second.ratio;
        if (scenario.target > 0) {
            std::printf("%-44s %9.3f %7.2f %6.1f %-2s", scenario.title.c_str(), fast->second.ms, ratio, scenario.target,
                        ratio <= scenario.target ? "" : "!!");
        } else {
            std::printf("%-44s %9.3f %7.2f %6s %-2s", scenario.title.c_str(), fast->second.ms, ratio, "-", "");
        }
        const auto plain = reporter.times.find("plain/" + scenario.name);
        if (plain != reporter.times.end() && fast->second.ms > 0) {
            std::printf(" %9.3f %6.1fx", plain->second.ms, plain->second.ms / fast->second.ms);
        }
        std::printf("\n");
    }
    const auto snapshot = reporter.times.find("snapshot/F_covered");
    if (snapshot != reporter.times.end()) {
        std::printf("F with a snapshot: %.3f ms more, %.3f x the floor more than the same frame (at most 0.2) %s\n",
                    snapshot->second.ms, snapshot->second.ratio, snapshot->second.ratio <= 0.2 ? "" : "!!");
    }
    const struct {
        const char* one_to_one;
        const char* small;
        const char* scene;
    } windowed[] = {{"fast/B_play", "fast/B_small", "B"}, {"fast/C_shaking", "fast/C_small", "C"}};
    for (const auto& w : windowed) {
        const auto whole = reporter.times.find(w.one_to_one);
        const auto small = reporter.times.find(w.small);
        if (whole != reporter.times.end() && small != reporter.times.end() && whole->second.ms > 0) {
            const double costlier = small->second.ms / whole->second.ms;
            std::printf("%s in a 1366x768 window: %.2f x scene %s at 1:1 (at most 1.5) %s\n", w.scene, costlier,
                        w.scene, costlier <= 1.5 ? "" : "!!");
        }
    }
    std::printf(
        "ratio: frame time over the time of a floor run right after each frame, in the same run.\n"
        "plain: the same scene with the fast paths off (GLIMMET_FAST_PATHS=0), and how much slower.\n");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("floor", floor_cost)->Unit(benchmark::kMillisecond);
    for (const char* mode : {"fast", "plain"}) {
        const bool fast = std::string(mode) == "fast";
        for (const Scenario& scenario : scenarios()) {
            benchmark::RegisterBenchmark(
                (std::string(mode) + "/" + scenario.name).c_str(),
                [&scenario, fast](benchmark::State& state) { frame_cost(state, scenario, fast); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("snapshot/F_covered", snapshot_cost)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print_summary(reporter);
    benchmark::Shutdown();
    return 0;
}
