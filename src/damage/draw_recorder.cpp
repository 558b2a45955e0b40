#include "damage/draw_recorder.h"

#include <cstddef>

namespace glimmet {

namespace {

// Never destroyed: recorders in static objects may outlive any static here.
std::vector<DrawRecorder*>& live_recorders() {
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): one list for the whole process
    static auto* recorders = new std::vector<DrawRecorder*>();
    return *recorders;
}

// Beyond this many rectangles a recorder keeps only their bounding box.
constexpr std::size_t most_rects = 1024;

}  // namespace

DrawRecorder::DrawRecorder(SDL_Surface* target) : target_(target) { live_recorders().push_back(this); }

DrawRecorder::~DrawRecorder() { std::erase(live_recorders(), this); }

void DrawRecorder::note(SDL_Surface* target, const SDL_Rect& changed) {
    if (changed.w <= 0 || changed.h <= 0) {
        return;
    }
    for (DrawRecorder* recorder : live_recorders()) {
        if (recorder->target_ == target) {
            recorder->add(changed);
        }
    }
}

void DrawRecorder::add(const SDL_Rect& changed) {
    if (rects_.size() < most_rects) {
        rects_.push_back(changed);
        return;
    }
    SDL_Rect box = changed;
    for (const SDL_Rect& rect : rects_) {
        SDL_UnionRect(&box, &rect, &box);
    }
    rects_.assign(1, box);
}

}  // namespace glimmet
