#include "drawing/exact/sdl_blend.h"
#include "harness/temp_assets.h"
#include "harness/temp_dir.h"
#include "harness/world_harness.h"
#include "platform/png_listing.h"
#include "platform/utf8_path.h"
#include "world/asset_root.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace glimmet::testing {
namespace {

namespace fs = std::filesystem;

// Bare sky as it stands on the background surface; on the screen the main menu's veil darkens it
// to about {0, 30, 29}.
constexpr Colour sky{0, 255, 247};

void write_solid_png(const fs::path& file, int w, int h, Colour colour) {
    const SurfaceHandle image = make_alpha_surface(w, h);
    fill(image.get(), colour);
    ASSERT_EQ(IMG_SavePNG(image.get(), utf8_of(file).c_str()), 0) << IMG_GetError();
}

// The temporary stream closes at the end of the statement, so the text is in the file before the
// caller goes on. An existing file is replaced.
void write_text(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

HarnessOptions with_assets(const fs::path& root) {
    HarnessOptions options;
    options.assets = root;
    return options;
}

// Three player images of one odd size in distinct colours, files that must
// not be taken beside them, and an invisible bee so the player stands alone.
struct ThreePlayerImages {
    TempAssets assets;
    std::vector<Colour> colours_in_listing_order;

    ThreePlayerImages() {
        const fs::path idle = assets.root() / "stev/idle";
        // The player images that came with the folder have to go, or they would join the cycle.
        // The directory goes with them and is made again.
        fs::remove_all(idle);
        fs::create_directories(idle);
        const std::vector<std::pair<std::string, Colour>> images = {
            {"walk-b.png", {200, 0, 0}}, {"walk-a.png", {0, 0, 200}}, {"walk-c.png", {200, 200, 0}}};
        for (const auto& [name, colour] : images) {
            write_solid_png(idle / name, 41, 27, colour);
        }
        // If this file were taken, the cycle would have 4 x 5 = 20 entries instead of 15, and
        // magenta would turn up among the colours.
        write_solid_png(idle / "upper.PNG", 41, 27, {255, 0, 255});
        write_text(idle / "notes.txt", "not an image");
        // Alpha 0 in every pixel: the bee still loads, but leaves no mark on the screen.
        write_solid_png(assets.root() / "bee/idle/1.png", 9, 9, {0, 0, 0, 0});

        // A directory's order is up to the file system, so the expected order is read back rather
        // than written down. This comes after the last file is made, since adding one may change
        // the order. The two files that match no name add nothing.
        for (const fs::directory_entry& file : fs::directory_iterator(idle)) {
            for (const auto& [name, colour] : images) {
                if (file.path().filename() == name) {
                    colours_in_listing_order.push_back(colour);
                }
            }
        }
    }
};

TEST(PngListing, KeepsTheDirectorysOwnOrderOfPngFilesOnly) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows' file systems list a folder sorted: its own order is the sorted one";
#endif
    const TempAssets assets;
    const fs::path directory = assets.root() / "listing";
    fs::create_directories(directory);
    for (int i = 0; i < 24; ++i) {
        write_text(directory / (std::to_string(i) + ".png"), "");
        write_text(directory / (std::to_string(i) + ".PNG"), "");
    }
    write_text(directory / "png", "");
    std::vector<fs::path> in_directory_order;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        if (entry.path().extension() == ".png") {
            in_directory_order.push_back(entry.path());
        }
    }
    ASSERT_EQ(in_directory_order.size(), 24U);
    // Otherwise a sorted listing would pass unseen.
    ASSERT_FALSE(std::is_sorted(in_directory_order.begin(), in_directory_order.end()));
    EXPECT_EQ(list_png_files(directory), in_directory_order);
}

// The shortcuts learn SDL's blend while the game starts, not in the first frame
// that needs them. A fresh process, where nothing has probed yet; under wine such
// a process cannot open the helper window SDL's start-up makes on Windows.
#ifndef _WIN32
TEST(WorldSetUp, LearnsSdlsBlendBeforeTheFirstFrame) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool before = sdl_blend_learned();
            const WorldHarness harness;
            std::exit(!before && sdl_blend_learned() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
#endif

TEST(WorldSetUp, TreesTakeTheirDrawsInOrderFromTheSeed) {
    const WorldHarness h;
    const Glimmet& world = *h.world;
    // Nothing draws before the trees; each tree draws x, y, size, image and flip,
    // then its two leaves make six draws each.
    RandomSource replay(1);
    for (const auto& tree : world.trees) {
        // The order of these checks is the order of the draws, so they cannot be rearranged. They
        // are EXPECTs, so one wrong value does not stop the replay.
        EXPECT_EQ(tree->x, replay.between(0, 1920));
        EXPECT_EQ(tree->y, replay.between(378, 540));
        EXPECT_EQ(tree->scale, replay.between(42, 86));
        // Compares addresses: the tree must point at the very surface held in tree_imgs, not at a
        // copy.
        EXPECT_EQ(tree->image, replay.one_of(world.tree_imgs).get());
        EXPECT_EQ(tree->flip, replay.between(0, 1));
        // Four rounds of three make the twelve draws of two leaves. The values are dropped, but
        // without drawing them the next tree would be compared with the wrong part of the
        // sequence.
        for (int draw = 0; draw < 4; ++draw) {
            replay.between(0, 360);
            replay.between(-8, 8);
            replay.between(-8, 8);
        }
    }
}

TEST(PlayerFrameCycle, ThreeImagesStandFiveTimesEachInListingOrderStartingWithTheFirst) {
    const ThreePlayerImages three;
    ASSERT_EQ(three.colours_in_listing_order.size(), 3U);
    WorldHarness h(with_assets(three.assets.root()));
    Glimmet& world = *h.world;
    ASSERT_EQ(world.glimmets.length(), 15U);

    // The current frame is the first entry; taking on walks the cycle and wraps after fifteen.
    std::vector<SDL_Surface*> taken{world.glimmet};
    for (int i = 0; i < 15; ++i) {
        taken.push_back(world.glimmets.next());
    }
    for (std::size_t k = 0; k < taken.size(); ++k) {
        // Entries 0 to 4 give 0, 5 to 9 give 1 and 10 to 14 give 2; entry 15 gives 0 again. The
        // pixel (20, 13) is the middle of a 41 x 27 image.
        const Colour expected = three.colours_in_listing_order[(k % 15) / 5];
        EXPECT_EQ(colour_at(taken[k], 20, 13), expected) << "entry " << k;
    }
    // The same surface, not just one of the same colour.
    EXPECT_EQ(taken[15], taken[0]);
}

TEST(WorldComposition, PlayerIsDrawnCentredOnTheMiddleOfTheScreen) {
    const ThreePlayerImages three;
    WorldHarness h(with_assets(three.assets.root()));
    // One frame and no more: from the second on, trees reach into the searched area and would
    // widen the box.
    h.frame();
    // The main menu veils everything alike, so whatever differs from the veiled sky is the player.
    const Colour veiled_sky = h.screen_pixel(1900, 150);
    // The edges start inside out, so the first differing pixel sets all four. If none differs they
    // keep these values and the checks below fail.
    int left = 1920;
    int right = -1;
    int top = 1080;
    int bottom = -1;
    for (int y = 400; y < 700; ++y) {
        for (int x = 800; x < 1120; ++x) {
            if (!(h.screen_pixel(x, y) == veiled_sky)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // 41 x 27 centred on (960.0, 540.0), corners truncated: 939.5 -> 939, 526.5 -> 526.
    EXPECT_EQ(left, 939);
    // The far edges are inclusive: 939 + 41 - 1 = 979 and 526 + 27 - 1 = 552.
    EXPECT_EQ(right, 979);
    EXPECT_EQ(top, 526);
    EXPECT_EQ(bottom, 552);
}

TEST(WorldComposition, HotBarIsDrawnOverThePlayerAndTheBee) {
    WorldHarness h;
    // The strip is compared with its own unveiled pixels, so the main menu has to be out of the
    // way.
    h.start_playing();
    Glimmet& world = *h.world;
    world.y = 1060;  // the player and the bee stand behind the strip
    h.frames(2);
    SDL_Surface* strip = world.hotbar.ui.get();
    for (int y = 0; y < strip->h; ++y) {
        for (int x = 0; x < strip->w; ++x) {
            // The strip's top left corner lies at (800, 1044). A pixel of the player or the bee
            // showing through would break the match, and ASSERT stops at the first one instead of
            // reporting thousands.
            ASSERT_EQ(h.screen_pixel(800 + x, 1044 + y), colour_at(strip, x, y)) << x << "," << y;
        }
    }
}

TEST(WorldComposition, FirstFrameShowsSkyOnlyAndTreesAppearFromTheSecondFrame) {
    WorldHarness h;
    for (int y = 0; y < 1080; y += 17) {
        for (int x = 0; x < 1920; x += 17) {
            ASSERT_EQ(h.background_pixel(x, y), sky) << x << "," << y;
        }
    }

    // The player is drawn on the screen but not on the background, so the square from 831 to 1089
    // across and 411 to 669 down is left out of the comparison.
    const auto near_the_player = [](int x, int y) { return std::abs(x - 960) < 130 && std::abs(y - 540) < 130; };
    struct Point {
        int x;
        int y;
    };
    std::vector<Point> band;
    // Trees stand at y from 378 to 540, and the rows on both sides catch what reaches beyond.
    // Every third pixel is enough to see them.
    for (int y = 370; y < 640; y += 3) {
        for (int x = 0; x < 1920; x += 3) {
            if (!near_the_player(x, y)) {
                band.push_back({x, y});
            }
        }
    }

    h.frame();
    const Colour veiled_sky = h.screen_pixel(1900, 150);
    EXPECT_EQ(veiled_sky.r, 0);
    EXPECT_NEAR(veiled_sky.g, 30, 2);  // the sky under the main menu's veil
    EXPECT_NEAR(veiled_sky.b, 29, 2);
    std::vector<bool> tree_drawn;
    int tree_points = 0;
    for (const Point& p : band) {
        // After frame 1 the two surfaces disagree on purpose: the screen is still plain sky while
        // the background already holds the trees.
        ASSERT_EQ(h.screen_pixel(p.x, p.y), veiled_sky) << "frame 1 at " << p.x << "," << p.y;
        // Kept in the order of band, so that frame 2 can be compared point by point by index.
        tree_drawn.push_back(!(h.background_pixel(p.x, p.y) == sky));
        tree_points += tree_drawn.back() ? 1 : 0;
    }
    // With hardly any tree points, a screen of bare sky could match in frame 2 as well and the
    // test would show nothing.
    ASSERT_GT(tree_points, 100);

    // Frame 2 shows the world surface that frame 1 drew: trees exactly where they were drawn.
    h.frame();
    for (std::size_t i = 0; i < band.size(); ++i) {
        const bool seen = !(h.screen_pixel(band[i].x, band[i].y) == veiled_sky);
        ASSERT_EQ(seen, tree_drawn[i]) << "frame 2 at " << band[i].x << "," << band[i].y;
    }
}

TEST(WorldSetUp, TreesLieInTheirBandWithSizesFlipsAndImagesInRange) {
    std::set<int> flips;
    // Positions in tree_imgs rather than addresses, because each seed's world loads surfaces of
    // its own.
    std::set<std::ptrdiff_t> images_used;
    // The lows start above their range and the highs below it, so the first tree replaces them
    // all.
    int min_y = 1080;
    int max_y = 0;
    int min_scale = 100;
    int max_scale = 0;
    std::set<std::pair<int, int>> first_tree_positions;
    const int seeds = 12;
    for (int seed = 1; seed <= seeds; ++seed) {
        HarnessOptions options;
        options.seed = static_cast<std::uint64_t>(seed);
        const WorldHarness h(options);
        const Glimmet& world = *h.world;
        ASSERT_EQ(world.trees.size(), 30U);
        ASSERT_EQ(world.tree_imgs.size(), 3U);
        first_tree_positions.insert({world.trees[0]->x, world.trees[0]->y});
        for (const auto& tree : world.trees) {
            EXPECT_GE(tree->x, 0);
            EXPECT_LE(tree->x, 1920);
            EXPECT_GE(tree->y, 378);
            EXPECT_LE(tree->y, 540);
            EXPECT_GE(tree->scale, 42);
            EXPECT_LE(tree->scale, 86);
            EXPECT_TRUE(tree->flip == 0 || tree->flip == 1) << tree->flip;
            const auto image =
                std::find_if(world.tree_imgs.begin(), world.tree_imgs.end(),
                             [&tree](const SurfaceHandle& candidate) { return candidate.get() == tree->image; });
            // An ASSERT, since the subtraction below means something only for an image that was
            // found.
            ASSERT_NE(image, world.tree_imgs.end());
            images_used.insert(image - world.tree_imgs.begin());
            flips.insert(tree->flip);
            min_y = std::min(min_y, tree->y);
            max_y = std::max(max_y, tree->y);
            min_scale = std::min(min_scale, tree->scale);
            max_scale = std::max(max_scale, tree->scale);
        }
    }
    // 360 draws spread over the whole ranges, and each seed lays out its own meadow.
    EXPECT_EQ(flips.size(), 2U);
    EXPECT_EQ(images_used.size(), 3U);
    // Allows 7 pixels at either end of 378 to 540, and below 2 at either end of 42 to 86. The
    // seeds are fixed, so the outcome does not vary from run to run.
    EXPECT_LE(min_y, 385);
    EXPECT_GE(max_y, 533);
    EXPECT_LE(min_scale, 44);
    EXPECT_GE(max_scale, 84);
    // At least 7 of the 12 seeds must place their first tree differently, which leaves room for a
    // chance match.
    EXPECT_GT(first_tree_positions.size(), static_cast<std::size_t>(seeds / 2));
}

TEST(WorldSetUp, StartStateAndFirstFrameInMenuMode) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug" : "no debug");
        HarnessOptions options;
        options.debug = debug;
        WorldHarness h(options);
        Glimmet& world = *h.world;

        // Copied to a vector so that the order of the entries is compared along with the counts.
        std::vector<std::pair<std::string, int>> inventory(world.inventory.begin(), world.inventory.end());
        EXPECT_EQ(inventory, (std::vector<std::pair<std::string, int>>{{"plank-bottom", 1}, {"plank-top", 1}}));
        for (const int flag :
             {world.hotbar_back_debounce, world.hotbar_forward_debounce, world.inventory_open_debounce,
              world.debug_open_debounce, world.main_open_debounce, world.controller_hotbar_back_debounce,
              world.controller_hotbar_forward_debounce, world.controller_inventory_open_debounce,
              world.controller_debug_open_debounce, world.controller_main_open_debounce}) {
            EXPECT_EQ(flag, 1);
        }
        EXPECT_EQ(world.debounce_walk_img, 0.0);
        EXPECT_EQ(world.x, 960.0);
        EXPECT_EQ(world.y, 540.0);
        // Four images standing five times each.
        EXPECT_EQ(world.glimmets.length(), 20U);  // the four committed player images
        EXPECT_EQ(world.glimmet, world.glimmets.entry(0));
        EXPECT_EQ(world.blocks.size(), 0U);
        EXPECT_EQ(world.joysticks.size(), 0U);
        EXPECT_FALSE(world.walking_sound_is_playing);
        EXPECT_TRUE(world.main_menu.is_open);
        EXPECT_FALSE(world.inventory_menu.is_open);
        EXPECT_EQ(world.debug_menu.is_open, debug);
        // Started before the set-up, so that frame 2's step covers it.
        EXPECT_EQ(h.clock.starts, 1);

        // Menu mode runs in frame 1: Escape closes the main menu, which wrote the frame counter first.
        h.hold(SDLK_ESCAPE);
        h.frame();
        // The counter line alone would mean that Escape was not handled; "opens" is what menu mode
        // adds.
        EXPECT_EQ(h.trace_lines(), (std::vector<std::string>{"0", "opens"}));
        EXPECT_FALSE(world.main_menu.is_open);
        EXPECT_EQ(h.clock.starts, 1);
    }
}

// The real clock, noting when it is started.
class StartNotingClock : public SystemClock {
public:
    explicit StartNotingClock(std::chrono::steady_clock::time_point& started) : started_(&started) {}
    void start() override {
        *started_ = std::chrono::steady_clock::now();
        SystemClock::start();
    }

private:
    // Not owned. The variable has to outlive the clock, which belongs to the world.
    std::chrono::steady_clock::time_point* started_;
};

// With the real clock, frame 2's step covers the world's set-up: the clock starts
// before the world loads anything, not in the first frame. A large tree image
// makes the set-up last several frames, and longer on a busy machine.
TEST(WorldSetUp, SecondFramesStepCoversTheSetUpWithTheRealClock) {
    const TempAssets assets;
    write_solid_png(assets.root() / "oak_trees/huge.png", 4000, 4000, {0, 120, 0});
    // SDL reads its driver choice when it starts up, so this has to come before the world is made.
    use_headless_drivers();
    std::ostringstream trace;
    // The zero time point stands for "not started".
    std::chrono::steady_clock::time_point started{};
    Glimmet world(false, WorldSeams{FrameSeams{std::make_unique<ScriptedInput>(),
                                               std::make_unique<StartNotingClock>(started), &trace},
                                    assets.root(), 1});
    ASSERT_NE(started, std::chrono::steady_clock::time_point{}) << "the clock did not start in the set-up";
    // Taken before the first frame runs, so it holds set-up time alone.
    const double set_up_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    world.run_frame();
    // Far above the tolerance of 2, so a clock started only after the loading could not pass the
    // check below unnoticed.
    ASSERT_GT(set_up_ms, 20.0) << "the clock started after the set-up";
    // Two milliseconds for the whole-millisecond step and two counters' rates.
    EXPECT_GE(world.elapsed * 100 + 2, set_up_ms);
}

TEST(WorldComposition, OpenInventoryTakesTheInputAndTheMainMenuIsDrawnOverIt) {
    WorldHarness h;
    Glimmet& world = *h.world;
    world.inventory_menu.is_open = true;

    h.hold(SDLK_ESCAPE);
    h.frame();
    EXPECT_TRUE(world.main_menu.is_open);  // Escape belongs to menu mode, which did not run
    // The counter alone, without "opens": the frame drew the main menu but did not act on the key.
    EXPECT_EQ(h.trace_lines(), (std::vector<std::string>{"0"}));
    EXPECT_EQ(h.screen_pixel(870, 305), (Colour{255, 255, 255}));  // the button stays unveiled
    // One veil leaves the sky's green near 30, so a value below 10 takes a second one.
    EXPECT_LT(h.screen_pixel(1900, 150).g, 10);                    // the sky lies under both veils

    h.release_all_keys();
    h.hold(SDLK_e);
    h.frame();
    EXPECT_FALSE(world.inventory_menu.is_open);
    EXPECT_TRUE(world.main_menu.is_open);

    h.release_all_keys();
    // A frame with no key held, so that the next Escape counts as a fresh press.
    h.frame();
    h.clear_trace();
    h.hold(SDLK_ESCAPE);
    h.frame();
    // Three frames have run as 0, 1 and 2, so this one writes 3. Clearing the trace dropped their
    // lines but did not reset the counter.
    EXPECT_EQ(h.trace_lines(), (std::vector<std::string>{"3", "opens"}));
    EXPECT_FALSE(world.main_menu.is_open);
}

TEST(ImageCache, ReadsEachFileOnceAndSharesTheImage) {
    const TempAssets assets;
    const WorldHarness h(with_assets(assets.root()));
    Glimmet& world = *h.world;
    SDL_Surface* log = world.get_img("log");
    ASSERT_NE(log, nullptr);

    // With the file gone, the second call can succeed only from memory. The other image is
    // overwritten instead, which shows that a changed file is not read again either.
    fs::remove(assets.root() / "log.png");
    EXPECT_EQ(world.get_img("log"), log);
    SDL_Surface* top = world.get_img("plank-top");
    write_text(assets.root() / "plank-top.png", "no longer a picture");
    EXPECT_EQ(world.get_img("plank-top"), top);
}

TEST(ImageCache, MissingOrBrokenImageThrowsNamingTheFileAndStoresNothing) {
    const TempAssets assets;
    write_text(assets.root() / "broken.png", "not a picture");
    const WorldHarness h(with_assets(assets.root()));
    Glimmet& world = *h.world;
    for (const std::string name : {"no-such-item", "broken"}) {
        // The second attempt must throw like the first: a failure remembered as an empty image
        // would be returned here instead.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                world.get_img(name);
                // Reached when get_img() returns at all. An exception of another type passes the
                // handler below and fails the test as well.
                ADD_FAILURE() << name << " gave an image";
            } catch (const StartupError& error) {
                EXPECT_NE(std::string(error.what()).find((assets.root() / (name + ".png")).string()), std::string::npos)
                    << error.what();
            }
            EXPECT_FALSE(world._imgs.contains(name));
        }
    }
}

// A program folder "games" under a prefix, with the assets beside it, in the data folder, in both or nowhere.
TEST(AssetRoot, IsTheFirstDirectoryOfTheAssetPlaces) {
    struct Case {
        bool beside;
        bool installed;
        const char* chosen;
    };
    for (const Case& c : {Case{true, true, "games/assets"}, Case{true, false, "games/assets"},
                          Case{false, true, "share/glimmet/assets"}, Case{false, false, "games/assets"}}) {
        const TempDir prefix;
        fs::create_directories(prefix.path() / "games");
        if (c.beside) {
            fs::create_directories(prefix.path() / "games/assets");
        }
        if (c.installed) {
            fs::create_directories(prefix.path() / "share/glimmet/assets");
        }
        const std::vector<fs::path> places = asset_places(prefix.path() / "games");
        ASSERT_EQ(places,
                  (std::vector<fs::path>{prefix.path() / "games/assets", prefix.path() / "share/glimmet/assets"}));
        EXPECT_EQ(first_asset_directory(places), prefix.path() / c.chosen) << c.beside << c.installed;
    }
}

// This test program's own file, as the system names it.
fs::path this_program() {
#ifdef _WIN32
    std::wstring name(32768, L'\0');
    name.resize(GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size())));
    return name;
#else
    return fs::read_symlink("/proc/self/exe");
#endif
}

TEST(AssetRoot, IsTheAssetsDirectoryBesideTheExecutableWhateverTheWorkingDirectory) {
    const TempAssets elsewhere;  // a working directory that has an assets directory of its own
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere.root().parent_path());
    const fs::path root = default_asset_root();
    fs::current_path(before);
    EXPECT_EQ(root, this_program().parent_path() / "assets");
    EXPECT_NE(root, elsewhere.root());
}

std::string refusal_of(const fs::path& root) {
    try {
        checked_asset_root(root);
    } catch (const StartupError& error) {
        return error.what();
    }
    return "";
}

// The test's own folder holds no assets, as an install without its data.
TEST(AssetRoot, MissingNamesEachPlaceLookedIn) {
    const TempAssets assets;
    EXPECT_EQ(checked_asset_root(assets.root()), assets.root());
    const std::vector<fs::path> places = default_asset_places();
    ASSERT_FALSE(fs::exists(places[0]));
    EXPECT_EQ(refusal_of(places[0]), "no assets directory at " + places[0].string() + ", nor at " + places[1].string());
    EXPECT_EQ(refusal_of(assets.root() / "none"), "no assets directory at " + (assets.root() / "none").string());
}

}  // namespace
}  // namespace glimmet::testing
