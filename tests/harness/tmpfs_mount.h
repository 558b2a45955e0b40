#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/mount.h>

namespace glimmet::testing {

// A small tmpfs mounted on a directory for one test: a disk that fills up, or
// that can be made truly read-only, also for root. Unmounted when it goes.
class TmpfsMount {
public:
    TmpfsMount(std::filesystem::path at, std::string size) : at_(std::move(at)), options_("size=" + std::move(size)) {
        std::filesystem::create_directories(at_);
        if (::mount("tmpfs", at_.c_str(), "tmpfs", 0, options_.c_str()) != 0) {
            why_not_ = std::string("cannot mount a tmpfs on ") + at_.string() + ": " + std::strerror(errno);
        }
    }
    ~TmpfsMount() {
        if (mounted()) {
            ::umount2(at_.c_str(), MNT_DETACH);
        }
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;
    TmpfsMount(TmpfsMount&&) = delete;
    TmpfsMount& operator=(TmpfsMount&&) = delete;

    [[nodiscard]] bool mounted() const { return why_not_.empty(); }
    // Why the test must be skipped, when not mounted.
    [[nodiscard]] const std::string& why_not() const { return why_not_; }

    bool make_read_only() {
        return ::mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, options_.c_str()) == 0;
    }
    bool make_writable() { return ::mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT, options_.c_str()) == 0; }

private:
    std::filesystem::path at_;
    std::string options_;
    std::string why_not_;
};

}  // namespace glimmet::testing
