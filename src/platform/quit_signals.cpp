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

void note_quit_signal(int /*signal*/) { quit_asked() = 1; }

}  // namespace

void catch_quit_signals() {
    // Set before SDL starts, which then leaves SIGINT and SIGTERM to this handler.
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
        struct sigaction action {};
        action.sa_handler = note_quit_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
}

bool quit_signal_came() { return quit_asked() != 0; }

void ignore_closed_output() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace glimmet
