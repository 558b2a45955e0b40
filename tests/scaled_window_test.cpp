// Presenting the frame, also in a window of another size (the dummy driver's window is
// resized like a small screen's) and SDL's pointer mapped to the frame.
#include "drawing/surface_pixels.h"
#include "harness/whole_shrink.h"
#include "harness/world_harness.h"
#include "window/frame_view.h"
#include "window/input_source.h"
#include "window/presenter.h"
#include "window/shrink/blend_lines.h"
#include "window/shrink/frame_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace glimmet::testing {
namespace {

SDL_Surface* window_surface(const WorldHarness& h) { return SDL_GetWindowSurface(h.world->window()); }

Colour shown_at(const WorldHarness& h, SDL_Point window_position) {
    return colour_at(window_surface(h), window_position.x, window_position.y);
}

bool near(const Colour& a, const Colour& b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

bool black(const Colour& c) { return c.r == 0 && c.g == 0 && c.b == 0; }

// Flat spots of the first frame: the meadow's sky and grass, an empty hot-bar slot's grey.
const SDL_Point flat_spots[] = {{200, 60}, {1700, 1000}, {30, 1060}, {1890, 1060}};

// The flat spots show their own colour, and every window pixel is what one whole scaling gives.
void expect_frame_shown_in(const WorldHarness& h, const FrameView& view) {
    for (const SDL_Point spot : flat_spots) {
        const SDL_Point at = view.to_window(spot);
        EXPECT_EQ(shown_at(h, at), h.screen_pixel(spot.x, spot.y)) << "frame (" << spot.x << ", " << spot.y << ")";
    }
    WholeShrink whole;
    EXPECT_EQ(first_difference(window_surface(h), whole.like(h.world->screen, window_surface(h))), "");
}

TEST(ScaledWindow, TheWholeFrameIsShrunkIntoASmallWindowAndBackToOneToOne) {
    WorldHarness h;
    h.frame();
    SDL_SetWindowSize(h.world->window(), 1366, 768);
    h.frame();
    ASSERT_EQ(window_surface(h)->w, 1366);
    expect_frame_shown_in(h, FrameView({1366, 768}, frame_size));
    // The last column of the frame's area is drawn; the one beside it is the bar.
    EXPECT_FALSE(black(shown_at(h, {1364, 700})));
    EXPECT_TRUE(black(shown_at(h, {1365, 700})));
    EXPECT_EQ(h.world->screen->w, 1920);

    SDL_SetWindowSize(h.world->window(), 1920, 1080);
    h.frame();
    EXPECT_EQ(pixels_of(window_surface(h)), pixels_of(h.world->screen));
}

TEST(ScaledWindow, BarsAreBlackWhereTheShapesDiffer) {
    WorldHarness h;
    SDL_SetWindowSize(h.world->window(), 1024, 768);
    h.frame();
    const FrameView view({1024, 768}, frame_size);
    expect_frame_shown_in(h, view);
    for (const SDL_Point bar : {SDL_Point{0, 0}, SDL_Point{1023, 95}, SDL_Point{0, 672}, SDL_Point{1023, 767}}) {
        EXPECT_TRUE(black(shown_at(h, bar))) << bar.x << ", " << bar.y;
    }
    EXPECT_FALSE(black(shown_at(h, {0, 96})));
    EXPECT_FALSE(black(shown_at(h, {1023, 671})));
}

TEST(ScaledWindow, OnlyTheDamagedRegionsAreScaledUntilTheWindowChanges) {
    WorldHarness h;
    h.frame();
    SDL_Window* window = h.world->window();
    SDL_SetWindowSize(window, 1366, 768);
    Presenter presenter(window);
    SDL_Surface* frame = h.world->screen;
    presenter.present(frame, Damage::whole_frame());
    const FrameView view({1366, 768}, frame_size);

    const Colour red{255, 0, 0};
    const Colour blue{0, 0, 255};
    fill_rect(frame, {100, 100, 60, 60}, red);
    fill_rect(frame, {1500, 700, 60, 60}, blue);  // changed, but not said to be
    Damage damage = Damage::none();
    damage.add({100, 100, 60, 60});
    presenter.present(frame, damage);
    EXPECT_EQ(shown_at(h, view.to_window({130, 130})), red);
    EXPECT_FALSE(near(shown_at(h, view.to_window({1530, 730})), blue));
    EXPECT_EQ(shown_at(h, view.to_window({300, 300})), h.screen_pixel(300, 300));

    presenter.present(frame, Damage::none());
    EXPECT_FALSE(near(shown_at(h, view.to_window({1530, 730})), blue));

    // A new window surface: everything is shown again, whatever the damage says.
    SDL_SetWindowSize(window, 1365, 768);
    presenter.present(frame, Damage::none());
    EXPECT_EQ(shown_at(h, FrameView({1365, 768}, frame_size).to_window({1530, 730})), blue);
}

// A window of each shape the frame is shown in but 1:1: shrunk, to less than half too
// (where a window pixel reads more than two frame pixels), between bars, grown, and
// unscaled between bars at the sides or above and below.
const SDL_Point scaled_windows[] = {{1365, 768}, {1280, 720},  {1024, 576},  {1024, 768}, {800, 450},
                                    {640, 360},  {2560, 1440}, {2560, 1080}, {1920, 1200}};

// The meadow in play, so that trees and the hot bar have edges to blend.
SDL_Surface* played_frame(WorldHarness& h) {
    h.start_playing();
    h.frames(3);
    return h.world->screen;
}

TEST(ScaledWindow, ARectangleShownAgainOnAnUnchangedFrameChangesNoPixel) {
    WorldHarness h;
    SDL_Surface* frame = played_frame(h);
    SDL_Window* window = h.world->window();
    SDL_SetWindowSize(window, 1365, 768);
    Presenter presenter(window);
    presenter.present(frame, Damage::whole_frame());
    const std::vector<Uint32> before = pixels_of(window_surface(h));
    for (const SDL_Rect rect : {SDL_Rect{1001, 501, 16, 16}, SDL_Rect{0, 0, 16, 16}, SDL_Rect{1904, 1064, 16, 16},
                                SDL_Rect{413, 300, 16, 16}, SDL_Rect{800, 1044, 16, 16}}) {
        Damage damage = Damage::none();
        damage.add(rect);
        presenter.present(frame, damage);
        EXPECT_EQ(first_difference(pixels_of(window_surface(h)), before, 1365), "")
            << rect.x << ", " << rect.y << ", " << rect.w << ", " << rect.h;
    }
}

// Rectangles of fresh noise anywhere, past the edges too, each shown as it is drawn:
// after every present the window is what one whole scaling of the frame gives.
std::vector<Uint32> pixels_of(SDL_Surface* surface) {
    std::vector<Uint32> pixels;
    for (int y = 0; y < surface->h; ++y) {
        pixels.insert(pixels.end(), row_of(surface, y), row_of(surface, y) + surface->w);
    }
    return pixels;
}

// The first window pixel that changed from before but lies in none of the presented rectangles, or "".
std::string changed_outside(const std::vector<Uint32>& before, SDL_Surface* now, const std::vector<SDL_Rect>& shown) {
    for (int y = 0; y < now->h; ++y) {
        for (int x = 0; x < now->w; ++x) {
            const SDL_Point at{x, y};
            if (row_of(now, y)[x] != before[static_cast<std::size_t>(y) * static_cast<std::size_t>(now->w) +
                                            static_cast<std::size_t>(x)] &&
                std::none_of(shown.begin(), shown.end(),
                             [&](const SDL_Rect& rect) { return SDL_PointInRect(&at, &rect) == SDL_TRUE; })) {
                return std::string("(")
                    .append(std::to_string(x))
                    .append(", ")
                    .append(std::to_string(y))
                    .append(") changed but was not presented");
            }
        }
    }
    return "";
}

TEST(ScaledWindow, PartialPresentsShowWhatOneWholeScalingWould) {
    WorldHarness h;
    SDL_Surface* frame = played_frame(h);
    SDL_Window* window = h.world->window();
    std::mt19937 draws(8);
    WholeShrink whole;
    for (const SDL_Point size : scaled_windows) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        SDL_SetWindowSize(window, size.x, size.y);
        Presenter presenter(window);
        presenter.present(frame, Damage::whole_frame());
        for (int round = 0; round < 25; ++round) {
            Damage damage = Damage::none();
            for (int n = 0; n < 3; ++n) {
                const SDL_Rect rect{static_cast<int>(draws() % 1960) - 20, static_cast<int>(draws() % 1120) - 20,
                                    static_cast<int>(draws() % 48) + 1, static_cast<int>(draws() % 48) + 1};
                SDL_Rect inside{};
                const SDL_Rect whole_frame{0, 0, frame->w, frame->h};
                if (SDL_IntersectRect(&rect, &whole_frame, &inside) == SDL_TRUE) {
                    for (int y = inside.y; y < inside.y + inside.h; ++y) {
                        for (int x = inside.x; x < inside.x + inside.w; ++x) {
                            row_of(frame, y)[x] = static_cast<Uint32>(draws()) & 0xFFFFFFU;
                        }
                    }
                }
                damage.add(rect);
            }
            const std::vector<Uint32> before = pixels_of(window_surface(h));
            presenter.present(frame, damage);
            ASSERT_EQ(first_difference(window_surface(h), whole.like(frame, window_surface(h))), "")
                << "after round " << round;
            // A real screen updates only the rectangles handed to SDL: every changed pixel lies in one.
            ASSERT_EQ(changed_outside(before, window_surface(h), presenter.presented()), "") << "after round " << round;
        }
    }
}

// A window surface starts black, so bars never drawn would pass for filled: here it
// holds another colour first, and a whole present makes every bar black.
TEST(ScaledWindow, AWholePresentBlackensTheBarsWhateverTheWindowHeld) {
    WorldHarness h;
    SDL_Surface* frame = played_frame(h);
    SDL_Window* window = h.world->window();
    WholeShrink whole;
    for (const SDL_Point size : scaled_windows) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        SDL_SetWindowSize(window, size.x, size.y);
        Presenter presenter(window);
        fill(window_surface(h), Colour{200, 40, 160});
        presenter.present(frame, Damage::whole_frame());
        EXPECT_EQ(first_difference(window_surface(h), whole.like(frame, window_surface(h))), "");
    }
}

// The most any channel of a whole scaling into a window of this size differs from
// SDL's own linear stretch of the frame into the view's area.
int worst_from_sdls_stretch(SDL_Surface* frame, SDL_Point size) {
    const FrameView view(size, frame_size);
    SurfaceHandle ours = make_opaque_surface(size.x, size.y);
    SurfaceHandle sdls = make_opaque_surface(view.area().w, view.area().h);
    EXPECT_TRUE(FrameScaler().scale(frame, view.scaled_area(), ours.get(), view.area()));
    EXPECT_EQ(SDL_SoftStretchLinear(frame, nullptr, sdls.get(), nullptr), 0);
    int worst = 0;
    for (int y = 0; y < sdls->h; ++y) {
        for (int x = 0; x < sdls->w; ++x) {
            const Colour a = colour_at(ours.get(), view.area().x + x, view.area().y + y);
            const Colour b = colour_at(sdls.get(), x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    }
    return worst;
}

// A whole scaling blends the frame pixels as SDL's own linear stretch does, give or take
// rounding. Below half the size SDL's stretch still reads only the two nearest frame
// pixels each way, skipping the rest, so there the two differ at every sharp edge.
TEST(ScaledWindow, AWholeScalingBlendsAsSdlsLinearStretch) {
    WorldHarness h;
    SDL_Surface* frame = played_frame(h);
    for (const SDL_Point size : scaled_windows) {
        if (FrameView(size, frame_size).area().w * 2 >= frame_size.x) {
            EXPECT_LE(worst_from_sdls_stretch(frame, size), 4) << size.x << " x " << size.y;
        }
    }
}

// On a frame without sharp edges every linear blend agrees, however far it reaches: there
// a whole scaling gives SDL's linear stretch, give or take rounding, at every size.
TEST(ScaledWindow, WhereTheFrameIsSmoothAWholeScalingBlendsAsSdlsLinearStretchAtAnySize) {
    SurfaceHandle frame = make_opaque_surface(frame_size.x, frame_size.y);
    for (int y = 0; y < frame->h; ++y) {
        for (int x = 0; x < frame->w; ++x) {
            const double wave = 127.5 + 127.5 * std::sin(x / 150.0 + y / 90.0);
            row_of(frame.get(), y)[x] =
                SDL_MapRGB(frame->format, static_cast<Uint8>(x * 255 / (frame->w - 1)),
                           static_cast<Uint8>(y * 255 / (frame->h - 1)), static_cast<Uint8>(std::lround(wave)));
        }
    }
    for (const SDL_Point size : scaled_windows) {
        EXPECT_LE(worst_from_sdls_stretch(frame.get(), size), 4) << size.x << " x " << size.y;
    }
}

// Limits the blends' kernels for as long as it lives.
class KernelsLimited {
public:
    explicit KernelsLimited(BlendKernels kernels) { set_blend_kernels(kernels); }
    ~KernelsLimited() { set_blend_kernels(BlendKernels::fastest); }
    KernelsLimited(const KernelsLimited&) = delete;
    KernelsLimited& operator=(const KernelsLimited&) = delete;
    KernelsLimited(KernelsLimited&&) = delete;
    KernelsLimited& operator=(KernelsLimited&&) = delete;
};

// The fastest kernels and SSE2's alone give exactly the plain loops' pixels, whatever
// this processor has. On noise, so that nearly every blend rounds.
TEST(ScaledWindow, EveryBlendKernelGivesThePlainLoopsPixels) {
    SurfaceHandle frame = make_opaque_surface(frame_size.x, frame_size.y);
    std::mt19937 draws(12);
    for (int y = 0; y < frame->h; ++y) {
        std::generate(row_of(frame.get(), y), row_of(frame.get(), y) + frame->w,
                      [&] { return static_cast<Uint32>(draws()) | 0xFF000000U; });
    }
    WholeShrink whole;
    for (const SDL_Point size : scaled_windows) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        std::vector<Uint32> plain;
        {
            const KernelsLimited limited(BlendKernels::plain);
            plain = pixels_of(whole.of(frame.get(), size, opaque_format));
        }
        for (const BlendKernels kernels : {BlendKernels::fastest, BlendKernels::sse2}) {
            const KernelsLimited limited(kernels);
            EXPECT_EQ(first_difference(pixels_of(whole.of(frame.get(), size, opaque_format)), plain, size.x), "")
                << (kernels == BlendKernels::sse2 ? "SSE2" : "fastest");
        }
    }
}

// A window surface of another layout shows the same colours, opaque.
TEST(ScaledWindow, EveryWindowFormatShowsTheSameColours) {
    WorldHarness h;
    SDL_Surface* frame = played_frame(h);
    WholeShrink whole;
    const std::vector<Uint32> in_frame_format = pixels_of(whole.of(frame, {1365, 768}, SDL_PIXELFORMAT_RGB888));
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_BGR888,
                                SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_ARGB2101010}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SurfaceHandle expected{SDL_CreateRGBSurfaceWithFormat(0, 1365, 768, 32, SDL_PIXELFORMAT_RGB888)};
        std::memcpy(expected->pixels, in_frame_format.data(), in_frame_format.size() * sizeof(Uint32));
        SurfaceHandle converted{SDL_ConvertSurfaceFormat(expected.get(), format, 0)};
        EXPECT_EQ(first_difference(whole.of(frame, {1365, 768}, format), converted.get()), "");
    }
}

TEST(Presenting, APresentThatFailsIsFollowedByAWholeOne) {
    WorldHarness h;
    h.frame();
    SDL_Window* window = h.world->window();
    Presenter presenter(window);
    SDL_Surface* frame = h.world->screen;
    presenter.present(frame, Damage::whole_frame());

    const Colour red{255, 0, 0};
    const Colour blue{0, 0, 255};
    fill_rect(frame, {100, 100, 60, 60}, red);
    fill_rect(frame, {1500, 700, 60, 60}, blue);
    Damage damage = Damage::none();
    damage.add({100, 100, 60, 60});
    // SDL refuses to blit from a locked surface, so this present fails.
    ASSERT_EQ(SDL_LockSurface(frame), 0);
    presenter.present(frame, damage);
    SDL_UnlockSurface(frame);
    EXPECT_NE(shown_at(h, {130, 130}), red);

    presenter.present(frame, Damage::none());
    EXPECT_EQ(shown_at(h, {130, 130}), red);
    EXPECT_EQ(shown_at(h, {1530, 730}), blue);
}

long long not_black_in(SDL_Surface* shown, SDL_Rect box) {
    long long count = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            count += black(colour_at(shown, x, y)) ? 0 : 1;
        }
    }
    return count;
}

// Full screen as the player sees it: the window fills the display, the frame is
// scaled to its width or height and centred, with black bars on the other sides.
// Where the bars go is worked out here, not by the game's FrameView.
void expect_letterboxed_full_screen(const WorldHarness& h, SDL_Rect display) {
    SDL_Surface* shown = window_surface(h);
    ASSERT_EQ(shown->w, display.w);
    ASSERT_EQ(shown->h, display.h);
    const bool wider = display.w * frame_size.y > display.h * frame_size.x;
    const int across = wider ? display.h * frame_size.x / frame_size.y : display.w * frame_size.y / frame_size.x;
    const int before = ((wider ? display.w : display.h) - across) / 2;
    const SDL_Rect area = wider ? SDL_Rect{before, 0, across, display.h} : SDL_Rect{0, before, display.w, across};
    const SDL_Rect bars[] = {
        wider ? SDL_Rect{0, 0, area.x, display.h} : SDL_Rect{0, 0, display.w, area.y},
        wider ? SDL_Rect{area.x + area.w, 0, display.w - area.x - area.w, display.h}
              : SDL_Rect{0, area.y + area.h, display.w, display.h - area.y - area.h},
    };
    for (const SDL_Rect& bar : bars) {
        ASSERT_GT(bar.w * bar.h, 0) << "the dummy display is 4:3, so there are bars";
        EXPECT_EQ(not_black_in(shown, bar), 0) << "bar at " << bar.x << ", " << bar.y;
    }
    // The frame reaches the bars on both sides: its first and last rows and columns are drawn.
    const SDL_Rect edges[] = {{area.x, area.y, area.w, 1},
                              {area.x, area.y + area.h - 1, area.w, 1},
                              {area.x, area.y, 1, area.h},
                              {area.x + area.w - 1, area.y, 1, area.h}};
    for (const SDL_Rect& edge : edges) {
        EXPECT_GT(not_black_in(shown, edge), edge.w * edge.h * 9 / 10) << "edge at " << edge.x << ", " << edge.y;
    }
    // The meadow's sky above the player, in the middle of the display.
    EXPECT_EQ(colour_at(shown, display.w / 2, area.y + area.h * 200 / frame_size.y), Glimmet::sky);
}

TEST(ScaledWindow, F11TogglesDesktopFullScreenAndBack) {
#ifdef _WIN32
    GTEST_SKIP() << "under wine, SDL's dummy display keeps the window surface 1920 wide in desktop full screen";
#endif
    WorldHarness h;
    h.frame();
    h.start_playing();
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    h.input.queued.push_back(f11);
    h.frame();
    EXPECT_EQ(SDL_GetWindowFlags(h.world->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
    SDL_Rect display{};
    SDL_GetDisplayBounds(0, &display);
    h.frame();
    expect_letterboxed_full_screen(h, display);
    expect_frame_shown_in(h, FrameView({display.w, display.h}, frame_size));

    f11.key.repeat = 1;  // a held key's repeats change nothing
    h.input.queued.push_back(f11);
    h.frame();
    EXPECT_NE(SDL_GetWindowFlags(h.world->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0U);

    f11.key.repeat = 0;
    h.input.queued.push_back(f11);
    h.frame();
    h.frame();
    EXPECT_EQ(SDL_GetWindowFlags(h.world->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0U);
    // The dummy driver leaves the window at the display's size; the frame still fits it.
    expect_frame_shown_in(h, FrameView({window_surface(h)->w, window_surface(h)->h}, frame_size));
}

// SDL's own input source on the world's window, shrunk to 1365 x 768.
class ShrunkWindowInput : public ::testing::Test {
protected:
    ShrunkWindowInput() {
        SDL_SetWindowSize(h.world->window(), 1365, 768);
        input.attach(h.world->window());
        input.drain_events();
    }

    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = SDL_BUTTON_LEFT;
        }
        return event;
    }

    static SDL_Point window_pointer() {
        SDL_Point at{};
        SDL_GetMouseState(&at.x, &at.y);
        return at;
    }

    WorldHarness h;
    SdlInputSource input;
};

TEST_F(ShrunkWindowInput, MouseEventsArriveInFramePixelsAtBothEnds) {
    SDL_Event events[] = {mouse(SDL_MOUSEBUTTONDOWN, 0, 0), mouse(SDL_MOUSEBUTTONUP, 1364, 767),
                          mouse(SDL_MOUSEMOTION, 682, 383)};
    for (SDL_Event& event : events) {
        SDL_PushEvent(&event);
    }
    const std::vector<SDL_Event> drained = input.drain_events();
    ASSERT_EQ(drained.size(), 3U);
    EXPECT_EQ(drained[0].button.x, 0);
    EXPECT_EQ(drained[0].button.y, 0);
    EXPECT_EQ(drained[1].button.x, 1919);
    EXPECT_EQ(drained[1].button.y, 1079);
    EXPECT_EQ(drained[2].motion.x, 960);
    EXPECT_EQ(drained[2].motion.y, 539);
}

TEST_F(ShrunkWindowInput, ThePointerSetReadsBackExactlyUntilNewMotion) {
    SDL_WarpMouseInWindow(h.world->window(), 1364, 767);
    input.drain_events();
    EXPECT_EQ(input.pointer().x, 1919);
    EXPECT_EQ(input.pointer().y, 1079);

    // 1001 shows at window pixel 712, which reads back as 1002.
    input.move_pointer({1001, 501});
    EXPECT_EQ(input.pointer().x, 1001);
    EXPECT_EQ(input.pointer().y, 501);
    EXPECT_EQ(window_pointer().x, 712);
    input.move_pointer({1003, 503});  // two moves in one frame: the first one's echo is no new motion
    input.drain_events();
    EXPECT_EQ(input.pointer().x, 1003);
    EXPECT_EQ(input.pointer().y, 503);

    SDL_WarpMouseInWindow(h.world->window(), 100, 200);  // the player moves the mouse
    input.drain_events();
    EXPECT_EQ(input.pointer().x, 141);
    EXPECT_EQ(input.pointer().y, 281);
}

TEST_F(ShrunkWindowInput, APointerMoveIsKeptInsideTheFrame) {
    input.move_pointer({-50, 5000});
    EXPECT_EQ(input.pointer().x, 0);
    EXPECT_EQ(input.pointer().y, 1079);
    EXPECT_EQ(window_pointer().x, 0);
    EXPECT_EQ(window_pointer().y, 767);
}

}  // namespace
}  // namespace glimmet::testing
