// What a part of the scene says it covers is what its draw touches, edge rows and
// columns included: the damage is built from these places, and a place one row
// or column short leaves a stale edge wherever that edge's pixels change.
#include "damage/draw_recorder.h"
#include "harness/world_harness.h"
#include "menus/button.h"

#include <gtest/gtest.h>

#include <vector>

namespace glimmet::testing {
namespace {

SDL_Rect hull(const std::vector<SDL_Rect>& rects) {
    SDL_Rect box{};
    for (const SDL_Rect& rect : rects) {
        SDL_UnionRect(&box, &rect, &box);
    }
    return box;
}

::testing::AssertionResult same_rect(const SDL_Rect& seen, const SDL_Rect& expected) {
    if (SDL_RectEquals(&seen, &expected) == SDL_TRUE) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "drew on (" << seen.x << ", " << seen.y << ", " << seen.w << ", " << seen.h
                                         << "), says (" << expected.x << ", " << expected.y << ", " << expected.w
                                         << ", " << expected.h << ")";
}

TEST(DrawnPlaces, HotBarDrawsOnItsRectangle) {
    WorldHarness h;
    h.start_playing();
    h.frame();
    const DrawRecorder recorder(h.world->screen);
    h.world->hotbar.draw();
    EXPECT_TRUE(same_rect(hull(recorder.rects()), h.world->hotbar.rect()));
}

TEST(DrawnPlaces, BeeDrawsWhereItSaysItDrew) {
    WorldHarness h;
    h.start_playing();
    for (const SDL_Point offset : {SDL_Point{0, 0}, SDL_Point{1, 0}, SDL_Point{-1, -1}}) {
        h.world->bee.picture_offset = offset;
        for (int frame = 0; frame < 20; ++frame) {
            const DrawRecorder recorder(h.world->screen);
            h.world->bee.draw(h.world->screen, h.world->x + frame * 3, h.world->y);
            EXPECT_TRUE(same_rect(hull(recorder.rects()), h.world->bee.drawn())) << "frame " << frame;
        }
    }
}

// A button taller than its label, and one its label stands out of.
TEST(DrawnPlaces, ButtonDrawsWithinItsRowsEdgeToEdge) {
    WorldHarness h;
    SDL_Surface* layer = h.world->main_menu.surf.get();
    for (const double height : {50.0, 10.0}) {
        Button button(*h.world, layer, "Start Game", 860, 300, 200, height);
        const DrawRecorder recorder(layer);
        button.draw();
        const SDL_Rect drawn = hull(recorder.rects());
        const SDL_Rect rows = button.rows();
        EXPECT_TRUE(same_rect({0, drawn.y, layer->w, drawn.h}, rows)) << "button " << height << " high";
    }
}

}  // namespace
}  // namespace glimmet::testing
