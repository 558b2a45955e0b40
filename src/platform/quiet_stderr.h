#pragma once

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace glimmet {

// Silences standard error for its lifetime. The image and sound decoders print
// their own warnings there when a file is damaged; the game reports the failure
// itself, in one line. It silences the whole process, so it is for start-up only:
// the game decodes all it plays with before the save thread may write a line.
class QuietStderr {
public:
    QuietStderr() : saved_(duplicate_stderr()) {
        const int null = open_null_device();
        if (saved_ >= 0 && null >= 0) {
            ::dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            ::close(null);
        }
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
    QuietStderr(QuietStderr&&) = delete;
    QuietStderr& operator=(QuietStderr&&) = delete;

private:
    static int open_null_device() {
#ifdef _WIN32
        return ::open("NUL", O_WRONLY);
#else
        return ::open("/dev/null", O_WRONLY | O_CLOEXEC);
#endif
    }
    static int duplicate_stderr() {
        std::fflush(stderr);
        return ::dup(STDERR_FILENO);
    }

    int saved_ = -1;
};

}  // namespace glimmet
