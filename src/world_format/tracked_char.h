#pragma once

#include <cstddef>
#include <iterator>

namespace glimmet {

// Thrown when the reading comes to the stop set for it.
struct PastStop {};

// A pointer into the text that tells how far the reader has read: the reader
// pulls one character at a time, so at each value it has just read that value
// (and, after a number, the one character that ends it).
class TrackedChar {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // Reading up to stop, where given, throws PastStop.
    TrackedChar(const char* at, const char** read, const char* stop = nullptr) : at_(at), read_(read), stop_(stop) {}
    reference operator*() const { return *at_; }
    TrackedChar& operator++() {
        ++at_;
        *read_ = at_;
        if (at_ == stop_) {
            throw PastStop{};
        }
        return *this;
    }
    TrackedChar operator++(int) {
        TrackedChar before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackedChar& other) const { return at_ == other.at_; }

private:
    const char* at_;
    const char** read_;
    const char* stop_;
};

}  // namespace glimmet
