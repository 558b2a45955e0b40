#include "platform/compositor_watch.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace glimmet {

namespace {

// Read by the crash handler: a lock-free flag, set once.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): a signal handler's only state
std::atomic<bool> gone{false};

// What a crash did before the watch: a sanitizer's report, or the default action.
struct CrashActions {
    struct sigaction segv {};
    struct sigaction bus {};
};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): a signal handler's only state
CrashActions before;

// A present that the hang-up overtook can crash inside Mesa: the frame's thread
// then waits here, outside the world, for the watch to end the game. Any other
// crash is handed back: a fault repeats when the handler returns, a sent signal
// is sent again.
extern "C" void wait_for_the_watch(int signal_number, siginfo_t* info, void* /*context*/) {
    if (gone.load()) {
        for (;;) {
            pause();
        }
    }
    sigaction(signal_number, signal_number == SIGSEGV ? &before.segv : &before.bus, nullptr);
    if (info->si_code <= 0) {
        raise(signal_number);
    }
}

// The socket of the window's Wayland connection, or -1 on any other driver.
int wayland_socket_of(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) {
        return -1;
    }
    // From the libwayland-client SDL already loaded, as SDL loads it: no link of the game's own.
    void* library = SDL_LoadObject("libwayland-client.so.0");
    if (library == nullptr) {
        return -1;
    }
    using GetFd = int (*)(struct wl_display*);
    const auto get_fd = reinterpret_cast<GetFd>(SDL_LoadFunction(library, "wl_display_get_fd"));
    const int socket = get_fd != nullptr ? get_fd(info.info.wl.display) : -1;
    SDL_UnloadObject(library);  // SDL keeps its own reference
    return socket;
#else
    (void)window;
    return -1;
#endif
}

}  // namespace

CompositorWatch::CompositorWatch(SDL_Window* window, std::mutex& world_in_use)
    : CompositorWatch(wayland_socket_of(window), world_in_use) {}

CompositorWatch::CompositorWatch(int connection, std::mutex& world_in_use) : world_in_use_(world_in_use) {
    if (connection < 0 || pipe(stop_.data()) != 0) {
        return;
    }
    struct sigaction action {};
    action.sa_sigaction = wait_for_the_watch;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, &before.segv);
    sigaction(SIGBUS, &action, &before.bus);
    thread_ = std::thread([this, connection] { watch(connection); });
}

CompositorWatch::~CompositorWatch() {
    if (thread_.joinable()) {
        const char stop = 0;
        while (write(stop_[1], &stop, 1) < 0 && errno == EINTR) {
        }
        thread_.join();
        sigaction(SIGSEGV, &before.segv, nullptr);
        sigaction(SIGBUS, &before.bus, nullptr);
    }
    for (const int end : stop_) {
        if (end >= 0) {
            close(end);
        }
    }
}

bool CompositorWatch::compositor_gone() { return gone.load(); }

void CompositorWatch::watch(int connection) {
    // Only a hang-up wakes it: the compositor's messages stay for SDL to read.
    std::array<pollfd, 2> fds{pollfd{connection, POLLRDHUP, 0}, pollfd{stop_[0], POLLIN, 0}};
    while (poll(fds.data(), fds.size(), -1) < 0 && errno == EINTR) {
    }
    const bool hung_up = (fds[0].revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
    if (fds[1].revents != 0 || !hung_up) {
        return;
    }
    gone = true;
    const std::lock_guard world_left_alone(world_in_use_);
    std::exit(1);
}

}  // namespace glimmet
