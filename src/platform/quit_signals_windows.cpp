#include "platform/quit_signals.h"

#include <csignal>
#include <initializer_list>

namespace glimmet {

namespace {

// Zero-initialised before anything runs, so the handler may touch it at any time.
volatile std::sig_atomic_t& quit_asked() {
    static volatile std::sig_atomic_t asked = 0;
    return asked;
}

void note_quit_signal(int signal) {
    quit_asked() = 1;
    // Windows puts the default back before calling a handler: catch the next one too.
    std::signal(signal, note_quit_signal);
}

}  // namespace

// Windows has no hang-up; Ctrl+C and Ctrl+Break in a console come as SIGINT and SIGBREAK,
// and a logout reaches the window as SDL's quit.
void catch_quit_signals() {
    for (const int signal : {SIGTERM, SIGINT, SIGBREAK}) {
        std::signal(signal, note_quit_signal);
    }
}

bool quit_signal_came() { return quit_asked() != 0; }

// A write to a closed pipe fails with EPIPE there; no signal ends the game.
void ignore_closed_output() {}

}  // namespace glimmet
