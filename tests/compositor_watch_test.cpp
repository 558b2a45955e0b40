#include "platform/compositor_watch.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace glimmet::testing {
namespace {

using namespace std::chrono_literals;

// The process's last words, as the kept world's hook says them at exit.
void say_last_words() { std::fputs("last words\n", stderr); }

// A connection whose far end, the compositor's, the test holds.
struct Connection {
    int ours = -1;
    int compositors = -1;
    Connection() {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) == 0) {
            ours = ends[0];
            compositors = ends[1];
        }
    }
};

void wait_until_gone() {
    while (!CompositorWatch::compositor_gone()) {
        std::this_thread::sleep_for(1ms);
    }
}

// In a process of its own: the watch on a connection, then what the frame's
// thread does; a game the watch did not end exits 0 after five seconds.
void watched(const std::function<void(Connection&, std::mutex&)>& frame_thread) {
    std::atexit(say_last_words);
    Connection connection;
    std::mutex world;
    const CompositorWatch watch(connection.ours, world);
    frame_thread(connection, world);
    std::this_thread::sleep_for(5s);
    std::exit(0);
}

class CompositorWatchTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(CompositorWatchTest, AHangUpEndsTheGameWithItsLastWords) {
    EXPECT_EXIT(watched([](Connection& connection, std::mutex&) { close(connection.compositors); }),
                ::testing::ExitedWithCode(1), "last words");
}

TEST_F(CompositorWatchTest, TheGameEndsOnlyOnceTheWorldIsLeftAlone) {
    EXPECT_EXIT(watched([](Connection& connection, std::mutex& world) {
                    const std::lock_guard changing(world);
                    close(connection.compositors);
                    wait_until_gone();
                    std::this_thread::sleep_for(200ms);
                    std::fputs("world changed\n", stderr);
                }),
                ::testing::ExitedWithCode(1), "world changed\nlast words");
}

// Mesa's EGL can crash in a present the hang-up overtook, while the world is
// still held elsewhere: the crashed thread waits, and the game ends by the watch.
TEST_F(CompositorWatchTest, ACrashAfterTheHangUpWaitsForTheWatch) {
    EXPECT_EXIT(watched([](Connection& connection, std::mutex& world) {
                    std::thread elsewhere([&world, &connection] {
                        const std::lock_guard changing(world);
                        close(connection.compositors);
                        std::this_thread::sleep_for(300ms);
                    });
                    wait_until_gone();
                    std::raise(SIGSEGV);
                    elsewhere.join();
                }),
                ::testing::ExitedWithCode(1), "last words");
}

TEST_F(CompositorWatchTest, ACrashBeforeAnyHangUpStaysACrash) {
    EXPECT_EXIT(
        watched([](Connection&, std::mutex&) { std::raise(SIGSEGV); }), [](int status) { return WIFSIGNALED(status); },
        "");
}

// The compositor's messages are SDL's to read: they neither wake the watch nor
// go, and a hang-up after them still ends the game.
TEST_F(CompositorWatchTest, MessagesLeaveTheConnectionToSdl) {
    EXPECT_EXIT(watched([](Connection& connection, std::mutex&) {
                    const bool sent = write(connection.compositors, "configure", 9) == 9;
                    std::this_thread::sleep_for(100ms);
                    char message[16] = {};
                    const bool left =
                        !CompositorWatch::compositor_gone() && read(connection.ours, message, sizeof message) == 9;
                    std::fputs(sent && left ? "read by SDL\n" : "taken\n", stderr);
                    close(connection.compositors);
                }),
                ::testing::ExitedWithCode(1), "read by SDL\nlast words");
}

}  // namespace
}  // namespace glimmet::testing
