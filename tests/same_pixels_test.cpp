// The drawing shortcuts must not change a single pixel: every scene is played
// twice from the same seed and input, with the shortcuts on and off, and the
// screen, the world surface, the overlay layers and what the window shows are
// compared after each frame. Each is played in a 1:1 window, a shrunk one, in
// full screen and at 2x, where what the window shows after the partial presents
// must also be one whole scaling of the frame.
#include "damage/clip_region.h"
#include "drawing/exact/cutout_copy.h"
#include "drawing/exact/fast_path_use.h"
#include "drawing/exact/veil_blend.h"
#include "drawing/fast_paths.h"
#include "drawing/image_transforms.h"
#include "drawing/surfaces.h"
#include "frame/number_text.h"
#include "harness/manual_clock.h"
#include "harness/scripted_input.h"
#include "harness/virtual_controller.h"
#include "harness/whole_shrink.h"
#include "harness/world_harness.h"
#include "world/glimmet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace glimmet::testing {
namespace {

// A seeded world with scripted input and a manual clock. Its trace is kept from
// the first played frame on: placing thousands of blocks in a set-up prints the
// whole block map every time.
struct Scene {
    Scene() {
        use_headless_drivers();
        auto scripted = std::make_unique<ScriptedInput>();
        auto manual = std::make_unique<ManualClock>();
        input = scripted.get();
        clock = manual.get();
        FrameSeams frame{std::move(scripted), std::move(manual), &trace};
        world = std::make_unique<Glimmet>(false, WorldSeams{std::move(frame), source_assets(), 11});
    }

    void keep_trace() { trace.rdbuf(&traced); }
    std::string take_trace() {
        std::string text = traced.str();
        traced.str("");
        return text;
    }

    void click(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        input->queued.push_back(event);
        input->pointer_at = {x, y};
    }

    void start_playing() {
        click(960, 325);
        world->run_frame();
        input->pointer_at = {300, 800};
        world->run_frame();
    }

    void place_at(int x, int y) {
        input->pointer_at = {x + 2, y + 2};
        world->place_block();
    }

    void keep_shaking(int round) {
        for (const auto& tree : world->trees) {
            if (round % 5 == 0) {
                tree->shake();
            }
            tree->shaking = 10;
            tree->shaking_magnitude = 10;
        }
    }

    std::stringbuf traced;
    std::ostream trace{nullptr};  // writes nothing until keep_trace()
    ScriptedInput* input = nullptr;
    ManualClock* clock = nullptr;
    std::unique_ptr<Glimmet> world;
    std::unique_ptr<VirtualController> pad;  // let go before the world
};

struct Play {
    std::function<void(Scene&)> set_up;
    std::function<void(Scene&, int)> before_frame;  // given the frame's number
    int frames;
};

std::vector<SDL_Surface*> compared_surfaces(Glimmet& world) {
    return {world.screen,
            world.background.get(),
            world.debug_menu.surf.get(),
            world.inventory_menu.surf.get(),
            world.main_menu.surf.get(),
            SDL_GetWindowSurface(world.window())};
}

struct Recording {
    std::vector<std::vector<std::size_t>> hashes;  // per frame, per compared surface
    std::vector<std::vector<Uint32>> last_frame;   // the pixels of the last frame, to say where they differ
    std::vector<std::string> traces;               // per frame
    std::vector<int> widths;                       // of the compared surfaces
    std::vector<std::string> unlike_whole;         // per frame, where the window differs from one whole scaling
};

// The windows a scene is played in. The dummy display is 1024 x 768, so its full
// screen shows the frame shrunk between bars; a 4K screen's full screen holds it at
// exactly 2x, in blocks, as a 3840 x 2160 window does. (Other windows larger than the
// frame are left to the scaled window tests.)
struct WindowShape {
    const char* name;
    SDL_Point size;
    bool full_screen;
};
const WindowShape one_to_one{"1:1 window", {1920, 1080}, false};
const WindowShape window_shapes[] = {
    one_to_one,
    {"1365 x 768 window", {1365, 768}, false},
    {"full screen", {}, true},
    {"3840 x 2160, a 4K full screen", {3840, 2160}, false},
};

Recording record(const Play& play, bool fast, const WindowShape& shape = one_to_one) {
    set_fast_paths(fast);
    Scene scene;
    SDL_Window* window = scene.world->window();
    if (shape.full_screen) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowSize(window, shape.size.x, shape.size.y);
    }
    play.set_up(scene);
    scene.keep_trace();
    Recording recording;
    WholeShrink whole;
    for (int frame = 0; frame < play.frames; ++frame) {
        if (play.before_frame) {
            play.before_frame(scene, frame);
        }
        scene.world->run_frame();
        recording.traces.push_back(scene.take_trace());
        std::vector<std::size_t> hashes;
        for (SDL_Surface* surface : compared_surfaces(*scene.world)) {
            const std::vector<Uint32> pixels = pixels_of(surface);
            hashes.push_back(std::hash<std::string_view>{}(
                std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(Uint32))));
            if (frame + 1 == play.frames) {
                recording.last_frame.push_back(pixels);
                recording.widths.push_back(surface->w);
            }
        }
        recording.hashes.push_back(hashes);
        if (fast) {
            SDL_Surface* shown = SDL_GetWindowSurface(window);
            recording.unlike_whole.push_back(first_difference(shown, whole.like(scene.world->screen, shown)));
        }
    }
    set_fast_paths(true);
    return recording;
}

void expect_same_pixels(const Play& play, bool with_blocks = false) {
    for (const WindowShape& shape : window_shapes) {
        SCOPED_TRACE(shape.name);
        const FastPathUse before = fast_path_use();
        const Recording fast = record(play, true, shape);
        const FastPathUse after = fast_path_use();
        // Otherwise the comparison below would prove nothing.
        EXPECT_GT(after.damaged_frames, before.damaged_frames);
        EXPECT_GT(after.veiled_layers, before.veiled_layers);
        EXPECT_GT(after.cutouts, before.cutouts);
        EXPECT_EQ(after.blocks_from_index > before.blocks_from_index, with_blocks);
        const Recording plain = record(play, false, shape);
        const char* names[] = {"screen",          "world surface",   "debug layer",
                               "inventory layer", "main menu layer", "window"};
        for (std::size_t surface = 0; surface < fast.last_frame.size(); ++surface) {
            EXPECT_EQ(first_difference(fast.last_frame[surface], plain.last_frame[surface], fast.widths[surface]), "")
                << names[surface] << " of the last frame";
        }
        ASSERT_EQ(fast.hashes.size(), plain.hashes.size());
        for (std::size_t frame = 0; frame < fast.hashes.size(); ++frame) {
            ASSERT_EQ(fast.traces[frame], plain.traces[frame]) << "trace of frame " << frame;
            ASSERT_EQ(fast.unlike_whole[frame], "") << "window against one whole scaling in frame " << frame;
            for (std::size_t surface = 0; surface < fast.hashes[frame].size(); ++surface) {
                ASSERT_EQ(fast.hashes[frame][surface], plain.hashes[frame][surface])
                    << names[surface] << " differs in frame " << frame;
            }
        }
    }
}

void no_set_up(Scene& /*scene*/) {}

TEST(SamePixels, MainMenuAtStart) { expect_same_pixels({no_set_up, nullptr, 6}); }

Play chopping_and_walking() {
    return {[](Scene& s) { s.start_playing(); },
            [](Scene& s, int frame) {
                s.input->buttons = 0;
                s.clock->next_tick_ms = 16 + frame % 3;
                // Fell the first tree, then chop along the band of trees; walk a little.
                const TreeSprite& first = *s.world->trees.front();
                if (frame < 24 && frame % 2 == 0) {
                    s.click(first.x + 10, first.y + 10);
                } else if (frame % 2 == 0) {
                    s.click(40 + frame * 37 % 1880, 390 + frame * 13 % 150);
                }
                s.input->keys = KeyStates();
                if (frame % 7 < 3) {
                    s.input->keys.press(SDLK_d);
                }
            },
            40};
}

TEST(SamePixels, NormalPlayWhileChoppingAndWalking) { expect_same_pixels(chopping_and_walking()); }

// Leaves whose images the shortcuts cannot keep or copy are drawn by SDL, and
// their damage still follows them.
TEST(SamePixels, LeavesWithUnusualImages) {
    expect_same_pixels({[](Scene& s) {
                            s.start_playing();
                            for (const auto& tree : s.world->trees) {
                                Leaf& large = tree->leafs[0];
                                large.img = scale_nearest(large.img.get(), 12, 12);
                                Leaf& half_clear = tree->leafs[1];
                                half_clear.img = scale_nearest(half_clear.img.get(), 4, 4);
                                fill_rect(half_clear.img.get(), {1, 1, 2, 1}, Colour{250, 10, 10, 128});
                            }
                        },
                        [](Scene& s, int frame) { s.clock->next_tick_ms = 16 + frame % 3; }, 30});
}

// A damaged rectangle left out on purpose leaves old pixels on the screen, which the comparison sees.
TEST(SamePixels, MissedDamageShows) {
    Play play = chopping_and_walking();
    play.set_up = [set_up = play.set_up](Scene& s) {
        set_up(s);
        s.world->drop_a_damage_rect = true;
    };
    const Recording fast = record(play, true);
    const Recording plain = record(play, false);
    ASSERT_EQ(fast.hashes.size(), plain.hashes.size());
    int differing_screens = 0;
    for (std::size_t frame = 0; frame < fast.hashes.size(); ++frame) {
        differing_screens += fast.hashes[frame][0] != plain.hashes[frame][0] ? 1 : 0;
        EXPECT_EQ(fast.hashes[frame][1], plain.hashes[frame][1]) << "world surface differs in frame " << frame;
    }
    EXPECT_GT(differing_screens, 0);
}

// Where the bee's picture stands against its place, as a test can move it.
const SDL_Point bee_picture_offsets[] = {{0, 0}, {1, 0}, {0, 1}, {-1, -1}};

// The bee moves in its own draw, after the frame's damage is known: wherever it
// lands must already lie in that damage, frame after frame, wherever its picture sits.
TEST(SamePixels, BeeStaysInsideTheDamageItWasGiven) {
    for (const SDL_Point offset : bee_picture_offsets) {
        SCOPED_TRACE(::testing::Message() << "picture offset " << offset.x << ", " << offset.y);
        Scene s;
        s.start_playing();
        s.world->bee.picture_offset = offset;
        const SDL_Surface* bee = s.world->bee.bee.get();
        int checked = 0;
        for (int frame = 0; frame < 400; ++frame) {
            s.world->run_frame();
            const Damage& damage = s.world->damage;
            if (damage.whole) {
                continue;
            }
            const int left = truncate(s.world->x + s.world->bee.x - bee->w / 2.0 + offset.x);
            const int top = truncate(s.world->y + s.world->bee.y - bee->h / 2.0 + offset.y);
            for (int y = top; y < top + bee->h; ++y) {
                for (int x = left; x < left + bee->w; ++x) {
                    const SDL_Point pixel{x, y};
                    const bool inside =
                        std::any_of(damage.rects.begin(), damage.rects.end(),
                                    [&](const SDL_Rect& rect) { return SDL_PointInRect(&pixel, &rect); });
                    ASSERT_TRUE(inside) << "bee pixel (" << x << ", " << y << ") outside the damage in frame " << frame;
                }
            }
            ++checked;
        }
        EXPECT_GT(checked, 300);
    }
}

// The damage asks the bee where it draws: with its picture a pixel off its place,
// the screen still comes out as the plain drawing's. (The picture's outer columns
// are clear, so only a move that has a row to show is seen here.)
TEST(SamePixels, DamageFollowsABeePictureMovedByAPixel) {
    for (const SDL_Point offset : {SDL_Point{0, 1}, SDL_Point{-1, -1}}) {
        SCOPED_TRACE(::testing::Message() << "picture offset " << offset.x << ", " << offset.y);
        expect_same_pixels({[offset](Scene& s) {
                                s.start_playing();
                                s.world->bee.picture_offset = offset;
                            },
                            [](Scene& s, int frame) { s.clock->next_tick_ms = 16 + frame % 3; }, 30});
    }
}

// The cursor moves by mouse and by controller and changes its item, blocks land
// on blocks, and the main menu is clicked twice in one frame late in the run,
// which leaves it open with a new label.
TEST(SamePixels, CursorBlocksControllerAndMenuLabel) {
    expect_same_pixels({[](Scene& s) {
                            s.start_playing();
                            s.pad = std::make_unique<VirtualController>();
                            s.world->frames = 120;
                        },
                        [](Scene& s, int frame) {
                            if (frame < 10) {
                                s.input->pointer_at = {200 + frame * 45, 600 + frame * 17 % 300};
                            }
                            s.pad->axis(3, frame >= 10 && frame < 16 ? 32767 : 0);
                            if (frame % 3 == 0) {
                                s.world->hotbar.next(frame % 2 == 0 ? 1 : 8);
                            }
                            if (frame % 4 == 1) {
                                const SDL_Point pointer = s.input->pointer_at;
                                s.place_at(640 + frame % 8 * 16, 480 + frame % 3 * 16);
                                s.input->pointer_at = pointer;
                            }
                            if (frame == 18) {
                                s.world->main_menu.is_open = true;
                            }
                            if (frame == 20) {
                                s.click(960, 325);
                                s.click(960, 325);
                            }
                            if (frame == 23) {
                                s.click(960, 325);
                            }
                            s.world->inventory_menu.is_open = frame >= 25 && frame < 27;
                        },
                        30},
                       true);
}

// Keys walk the player a step at a time, so that it also takes a new image where
// it stands, and K changes the item under a pointer that stands still.
TEST(SamePixels, KeysWalkAndChangeTheItemUnderAStillPointer) {
    expect_same_pixels({[](Scene& s) { s.start_playing(); },
                        [](Scene& s, int frame) {
                            s.input->keys = KeyStates();
                            if (frame % 4 == 0) {
                                s.input->keys.press(frame % 8 == 0 ? SDLK_w : SDLK_a);
                            }
                            if (frame % 3 == 1) {
                                s.input->keys.press(SDLK_k);
                            }
                        },
                        24});
}

// Leaves that drifted out of their tree's picture go when the tree is felled.
TEST(SamePixels, FelledTreeTakesItsDriftedLeaves) {
    expect_same_pixels({[](Scene& s) {
                            s.start_playing();
                            TreeSprite& tree = *s.world->trees.front();
                            tree.health = 10;
                            for (Leaf& leaf : tree.leafs) {
                                leaf.x = tree.x - 30;
                            }
                        },
                        [](Scene& s, int frame) {
                            const TreeSprite& tree = *s.world->trees.front();
                            if (frame == 3) {
                                s.click(tree.x + 10, tree.y + 10);
                            }
                        },
                        8});
}

TEST(SamePixels, EveryTreeWobblingAndShedding) {
    expect_same_pixels({[](Scene& s) { s.start_playing(); }, [](Scene& s, int frame) { s.keep_shaking(frame); }, 25});
}

TEST(SamePixels, ThreeOverlaysOverWobblingTrees) {
    expect_same_pixels({[](Scene& s) {
                            s.start_playing();
                            s.world->debug_menu.is_open = true;
                            s.world->inventory_menu.is_open = true;
                            s.world->main_menu.is_open = true;
                        },
                        [](Scene& s, int frame) {
                            s.keep_shaking(frame);
                            s.input->pointer_at = {frame * 97 % 1920, frame * 53 % 1080};
                            s.clock->next_tick_ms = 15 + frame % 4;
                            // Overlays open and close, so layers are reused after other content.
                            s.world->inventory_menu.is_open = frame % 6 < 4;
                            s.world->debug_menu.is_open = frame % 5 != 2;
                        },
                        16});
}

TEST(SamePixels, DebugOverlayAloneInPlay) {
    expect_same_pixels({[](Scene& s) {
                            s.start_playing();
                            s.world->debug_menu.is_open = true;
                        },
                        [](Scene& s, int frame) {
                            s.input->pointer_at = {100 + frame * 211 % 1700, 700};
                        },
                        10});
}

TEST(SamePixels, TwoThousandBlocksOfTwoKinds) {
    expect_same_pixels({[](Scene& s) {
                            s.start_playing();
                            std::mt19937 cells(3);
                            std::uniform_int_distribution<int> column(-5, 1920 / 16 + 1);
                            std::uniform_int_distribution<int> row(-5, 1080 / 16 + 1);
                            for (int i = 0; i < 2000; ++i) {
                                if (i % 300 == 0) {
                                    s.world->hotbar.next(1);  // plank-bottom, plank-top, then empty slots
                                }
                                s.place_at(column(cells) * 16, row(cells) * 16);
                            }
                        },
                        [](Scene& s, int frame) {
                            // Blocks keep coming, some over old ones of another kind.
                            s.world->hotbar.next(frame % 2 == 0 ? 1 : -1);
                            s.place_at(frame * 48 % 1920, frame * 80 % 1080);
                            s.input->pointer_at = {frame * 131 % 1920, frame * 71 % 1080};
                        },
                        8},
                       true);
}

TEST(SamePixels, EveryCellCoveredByBlocks) {
    expect_same_pixels({[](Scene& s) {
                            s.start_playing();
                            // Bottom-up and right to left, so later blocks cover earlier ones from the
                            // top-left; every cell of one patch gets a block of its own corner.
                            for (int y = 1072; y >= -48; y -= 32) {
                                for (int x = 1904; x >= -48; x -= 32) {
                                    s.place_at(x, y);
                                }
                            }
                            s.world->hotbar.next(1);
                            for (int y = 600; y < 900; y += 16) {
                                for (int x = 1500; x < 1920; x += 16) {
                                    s.place_at(x, y);
                                }
                            }
                        },
                        nullptr, 3},
                       true);
}

// The veil arithmetic against SDL itself: every alpha, many colours, and the unused top byte.
TEST(SamePixels, DarkeningMatchesSdlForEveryAlpha) {
    constexpr int width = 1031;  // not a multiple of the vector width, so the tails are used too
    std::mt19937 colours(5);
    for (int alpha = 0; alpha < 256; ++alpha) {
        SurfaceHandle scene = make_opaque_surface(width, 2);
        SurfaceHandle veil = make_alpha_surface(width, 2);
        fill(veil.get(), Colour{0, 0, 0, static_cast<Uint8>(alpha)});
        for (int y = 0; y < 2; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(scene->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * scene->pitch);
            for (int x = 0; x < width; ++x) {
                row[x] = y == 0 && x < 256 ? static_cast<Uint32>(x) * 0x01010101U : static_cast<Uint32>(colours());
            }
        }
        SurfaceHandle by_sdl{SDL_ConvertSurface(scene.get(), scene->format, 0)};
        SDL_BlitSurface(veil.get(), nullptr, by_sdl.get(), nullptr);
        ASSERT_TRUE(darken_like_sdl(scene.get(), SDL_Rect{0, 0, width, 2}, static_cast<Uint8>(alpha)));
        ASSERT_EQ(first_difference(pixels_of(scene.get()), pixels_of(by_sdl.get()), width), "") << "alpha " << alpha;
    }
}

// A layer with drawn rectangles anywhere, overlapping and past the edges, against SDL's blit of it.
TEST(SamePixels, VeiledLayerMatchesSdlBlit) {
    std::mt19937 draws(9);
    for (int alpha : {0, 1, 128, 225, 254, 255}) {
        SurfaceHandle layer = make_alpha_surface(640, 360);
        fill(layer.get(), Colour{0, 0, 0, static_cast<Uint8>(alpha)});
        std::vector<SDL_Rect> drawn;
        for (int i = 0; i < 12; ++i) {
            const SDL_Rect rect{static_cast<int>(draws() % 700) - 30, static_cast<int>(draws() % 400) - 20,
                                static_cast<int>(draws() % 120) + 1, static_cast<int>(draws() % 60) + 1};
            fill_rect(layer.get(), rect,
                      Colour{static_cast<Uint8>(draws()), static_cast<Uint8>(draws()), static_cast<Uint8>(draws()),
                             static_cast<Uint8>(draws())});
            drawn.push_back(rect);
        }
        SurfaceHandle fast = make_opaque_surface(640, 360);
        auto* pixels = static_cast<Uint32*>(fast->pixels);
        for (int i = 0; i < 640 * 360; ++i) {
            pixels[i] = static_cast<Uint32>(draws());
        }
        SurfaceHandle plain{SDL_ConvertSurface(fast.get(), fast->format, 0)};
        SurfaceHandle fast_area{SDL_ConvertSurface(fast.get(), fast->format, 0)};
        SurfaceHandle plain_area{SDL_ConvertSurface(fast.get(), fast->format, 0)};
        SDL_BlitSurface(layer.get(), nullptr, plain.get(), nullptr);
        ASSERT_TRUE(blend_veiled_layer(layer.get(), static_cast<Uint8>(alpha), drawn, fast.get()));
        ASSERT_EQ(first_difference(pixels_of(fast.get()), pixels_of(plain.get()), 640), "") << "alpha " << alpha;
        // Within one area only, which may reach past the edges.
        for (SDL_Rect area : {SDL_Rect{100, 50, 333, 177}, SDL_Rect{-20, 300, 700, 90}}) {
            SDL_Rect to = area;
            SDL_BlitSurface(layer.get(), &area, plain_area.get(), &to);
            ASSERT_TRUE(blend_veiled_layer(layer.get(), static_cast<Uint8>(alpha), drawn, fast_area.get(), area));
        }
        ASSERT_EQ(first_difference(pixels_of(fast_area.get()), pixels_of(plain_area.get()), 640), "")
            << "areas, alpha " << alpha;
    }
}

// A small picture of opaque and clear pixels, drawn by hand, against SDL's blend of
// the same image: onto both display formats, past the edges, inside a clip
// rectangle and inside a clip region.
TEST(SamePixels, CutoutPictureMatchesSdlBlit) {
    struct Case {
        const char* name;
        Uint32 format;
        SDL_Point at;
        SDL_Rect clip;  // the target's clip rectangle
        std::vector<SDL_Rect> region;
    };
    const Case cases[] = {
        {"opaque target", SDL_PIXELFORMAT_RGB888, {3, 2}, {0, 0, 16, 12}, {}},
        {"alpha target", SDL_PIXELFORMAT_ARGB8888, {3, 2}, {0, 0, 16, 12}, {}},
        {"past the top left", SDL_PIXELFORMAT_RGB888, {-3, -4}, {0, 0, 16, 12}, {}},
        {"past the bottom right", SDL_PIXELFORMAT_RGB888, {13, 9}, {0, 0, 16, 12}, {}},
        {"clip rectangle", SDL_PIXELFORMAT_RGB888, {3, 2}, {5, 3, 3, 9}, {}},
        {"clip region", SDL_PIXELFORMAT_RGB888, {3, 2}, {0, 0, 16, 12}, {{0, 0, 5, 4}, {6, 4, 10, 2}}},
    };
    std::mt19937 colours(3);
    SmallPicture picture;
    picture.w = 6;
    picture.h = 5;
    for (int i = 0; i < picture.w * picture.h; ++i) {
        picture.pixels[static_cast<std::size_t>(i)] = (colours() & 0xFFFFFFU) | (i % 3 == 0 ? 0U : 0xFF000000U);
    }
    SurfaceHandle image = make_alpha_surface(picture.w, picture.h);
    std::memcpy(image->pixels, picture.pixels.data(), sizeof(Uint32) * 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SurfaceHandle fast{SDL_CreateRGBSurfaceWithFormat(0, 16, 12, 32, c.format)};
        auto* pixels = static_cast<Uint32*>(fast->pixels);
        for (int i = 0; i < 16 * 12; ++i) {
            pixels[i] = static_cast<Uint32>(colours());
        }
        const SurfaceHandle plain{SDL_ConvertSurface(fast.get(), fast->format, 0)};
        SDL_SetClipRect(fast.get(), &c.clip);
        SDL_SetClipRect(plain.get(), &c.clip);
        if (c.region.empty()) {
            ASSERT_TRUE(draw_cutout(picture, fast.get(), c.at.x, c.at.y));
            SDL_Rect to{c.at.x, c.at.y, 0, 0};
            SDL_BlitSurface(image.get(), nullptr, plain.get(), &to);
        } else {
            {
                const ClipRegion region(fast.get(), c.region);
                ASSERT_TRUE(draw_cutout(picture, fast.get(), c.at.x, c.at.y));
            }
            const ClipRegion region(plain.get(), c.region);
            draw_at(image.get(), plain.get(), c.at.x, c.at.y);
        }
        EXPECT_EQ(first_difference(pixels_of(fast.get()), pixels_of(plain.get()), 16), "");
    }
    // One half-transparent pixel, however nearly clear or opaque, makes SDL's blend
    // arithmetic count: left to SDL.
    for (const Uint32 alpha : {1U, 128U, 254U}) {
        picture.pixels[29] = (alpha << 24) | 0xFFFFFFU;
        const SurfaceHandle target = make_opaque_surface(16, 12);
        const std::vector<Uint32> before = pixels_of(target.get());
        EXPECT_FALSE(draw_cutout(picture, target.get(), 3, 2)) << alpha;
        EXPECT_EQ(pixels_of(target.get()), before);
    }
}

TEST(SamePixels, UnusualLayersAreLeftToSdl) {
    SurfaceHandle layer = make_alpha_surface(64, 64);
    SurfaceHandle target = make_opaque_surface(64, 64);
    SDL_SetSurfaceAlphaMod(layer.get(), 100);
    EXPECT_FALSE(blend_veiled_layer(layer.get(), 225, {}, target.get()));
    SurfaceHandle smaller = make_opaque_surface(32, 64);
    SDL_SetSurfaceAlphaMod(layer.get(), 255);
    EXPECT_FALSE(blend_veiled_layer(layer.get(), 225, {}, smaller.get()));
}

}  // namespace
}  // namespace glimmet::testing
