// Plays the fuzzer's bytes as frames of input to the real world, headless.
#include "harness/virtual_controller.h"
#include "harness/world_harness.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace {

using glimmet::Glimmet;
using glimmet::testing::ControllerShape;
using glimmet::testing::VirtualController;
using glimmet::testing::WorldHarness;

// Turns the fuzzer's bytes into held keys, mouse state, events, controller changes and clock
// steps, plays them frame by frame and checks the world's invariants after each frame. One Session
// serves all inputs, so the world's state carries over from one input to the next until renew
// builds another. LLVMFuzzerInitialize selects the headless drivers before that first build.
constexpr std::array<SDL_Keycode, 16> keys{SDLK_w,    SDLK_a,     SDLK_s, SDLK_d, SDLK_UP, SDLK_DOWN,
                                           SDLK_LEFT, SDLK_RIGHT, SDLK_k, SDLK_j, SDLK_e,  SDLK_ESCAPE,
                                           SDLK_F3,   SDLK_SPACE, SDLK_q, SDLK_1};
constexpr int max_frames_per_input = 16;
constexpr std::size_t max_pads = 6;

// Built once and reused: a world takes far longer to build than an input takes to play.
struct Session {
    std::unique_ptr<WorldHarness> world;
    std::vector<std::unique_ptr<VirtualController>> pads;  // let go before the world

    // The old world is released before the new one is built; assigning straight over it would keep
    // two alive during construction. Play is started here, so inputs need not spend bytes on
    // getting there.
    void renew() {
        pads.clear();
        world.reset();
        world = std::make_unique<WorldHarness>();
        world->start_playing();
    }
};

Session& session() {
    static Session* const instance = [] {
        auto* made = new Session();  // never destroyed: outlives every input
        made->renew();
        return made;
    }();
    return *instance;
}

// Aborts because libFuzzer reports that as a crash and keeps the input; unlike assert, this also
// works in builds that define NDEBUG.
void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void check_invariants(const Glimmet& w) {
    int selected = 0;
    for (const auto& item : w.hotbar.items) {
        selected += item.selected ? 1 : 0;
    }
    check(selected == 1, "exactly one hot-bar slot selected");
    const int* logs = w.inventory.find("log");
    // A world starts with 30 trees and no logs, so 27 trees left means 30 logs. A missing entry
    // counts as zero.
    check((logs != nullptr ? *logs : 0) == 10 * (30 - static_cast<int>(w.trees.size())), "10 logs per felled tree");
    std::set<SDL_JoystickID> attached;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        attached.insert(SDL_JoystickGetDeviceInstanceID(i));
    }
    // Made-up removals may drop a device that is still attached, never the other way round.
    for (const auto& [id, pad] : w.joysticks) {
        check(attached.contains(id), "only attached controllers registered");
    }
}

// Plain events are queued for the next frame. The controller cases return early, since they act on
// a virtual device and have no event of their own to queue.
void add_event(FuzzedDataProvider& in, Session& s) {
    WorldHarness& h = *s.world;
    SDL_Event event{};
    switch (in.ConsumeIntegralInRange(0, 10)) {
        case 0:
            event.type = SDL_MOUSEWHEEL;
            event.wheel.y = in.ConsumeIntegral<Sint32>();
            break;
        case 1:
        case 2:
            event.type = SDL_MOUSEBUTTONDOWN;
            event.button.button = in.ConsumeIntegral<Uint8>();
            event.button.x = in.ConsumeIntegral<Sint32>();
            event.button.y = in.ConsumeIntegral<Sint32>();
            break;
        case 3:
            event.type = SDL_QUIT;
            break;
        case 4:
            event.type = SDL_JOYDEVICEADDED;
            event.jdevice.which = in.ConsumeIntegral<Sint32>();
            break;
        case 5:
            event.type = SDL_JOYDEVICEREMOVED;
            // Half the draws stay near the small ids that real devices get; a draw from all 32
            // bits would hardly ever hit one.
            event.jdevice.which =
                in.ConsumeBool() ? in.ConsumeIntegralInRange<Sint32>(-2, 64) : in.ConsumeIntegral<Sint32>();
            break;
        case 6:
            if (s.pads.size() < max_pads) {
                ControllerShape shape;
                shape.axes = in.ConsumeIntegralInRange(0, 10);
                shape.buttons = in.ConsumeIntegralInRange(0, 20);
                shape.hats = in.ConsumeIntegralInRange(0, 4);
                s.pads.push_back(std::make_unique<VirtualController>(shape));
            }
            return;
        case 7:
            if (!s.pads.empty()) {
                s.pads.erase(s.pads.begin() + in.ConsumeIntegralInRange<std::ptrdiff_t>(
                                                  0, static_cast<std::ptrdiff_t>(s.pads.size()) - 1));
            }
            return;
        case 8:
            if (!s.pads.empty()) {
                // The emptiness test must come first: with no pads, size() - 1 would wrap round to
                // a huge index.
                VirtualController& pad = *s.pads[in.ConsumeIntegralInRange<std::size_t>(0, s.pads.size() - 1)];
                // Reaches past what a pad may have: at most 10 axes, 20 buttons and 4 hats, so 20
                // is out of range for all three.
                const int index = in.ConsumeIntegralInRange(0, 20);
                switch (in.ConsumeIntegralInRange(0, 2)) {
                    case 0:
                        pad.axis(index, in.ConsumeIntegral<Sint16>());
                        break;
                    case 1:
                        pad.button(index, in.ConsumeBool());
                        break;
                    default:
                        pad.hat(index, in.ConsumeIntegral<Uint8>());
                        break;
                }
            }
            return;
        case 9:
            event.type = in.ConsumeBool() ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.keysym.sym = keys[in.ConsumeIntegralInRange<std::size_t>(0, keys.size() - 1)];
            break;
        default:
            event.type = in.ConsumeIntegral<Uint32>();  // whatever else may turn up
            break;
    }
    h.input.queued.push_back(event);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    glimmet::testing::use_headless_drivers();
    session();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session& s = session();
    // A fresh meadow now and then keeps trees to chop and the block map small.
    if (s.world->world->trees.size() < 5 || s.world->world->blocks.size() > 200) {
        s.renew();
    }
    FuzzedDataProvider in(data, size);
    for (int frame = 0; frame < max_frames_per_input && in.remaining_bytes() > 0; ++frame) {
        WorldHarness& h = *s.world;
        // One bit for each of the 16 keys: the value 9 has bits 0 and 3 set and holds w and d.
        // Keys are released first, so nothing stays held from the frame before.
        const auto held = in.ConsumeIntegral<std::uint16_t>();
        h.release_all_keys();
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if ((held >> k & 1U) != 0) {
                h.hold(keys[k]);
            }
        }
        h.input.buttons = in.ConsumeBool() ? in.ConsumeIntegral<Uint32>() : in.ConsumeIntegralInRange<Uint32>(0, 31);
        if (in.ConsumeBool()) {
            h.point_at(in.ConsumeIntegral<Sint16>(), in.ConsumeIntegral<Sint16>());
        }
        const int events = in.ConsumeIntegralInRange(0, 4);
        for (int e = 0; e < events; ++e) {
            add_event(in, s);
        }
        switch (in.ConsumeIntegralInRange(0, 7)) {
            case 0:
                h.clock.next_tick_ms = 0;
                break;
            case 1:
                h.clock.next_tick_ms = in.ConsumeIntegralInRange(0, INT_MAX);  // a suspended machine, a clock jump
                break;
            default:
                h.clock.next_tick_ms = in.ConsumeIntegralInRange(0, 1000);
                break;
        }
        // The tick chosen above ends this frame, so its length becomes the time step of the next
        // one, which may belong to the next input.
        h.frame();
        // The world outlives the input, so a trace left in place would pile up from frame to
        // frame.
        h.clear_trace();
        check_invariants(*h.world);
    }
    return 0;
}
