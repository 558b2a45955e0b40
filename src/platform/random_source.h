#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace glimmet {

// The game's one source of random numbers. Unseeded (unpredictable) in the
// game; tests give a seed to make a meadow repeatable.
class RandomSource {
public:
    RandomSource();
    explicit RandomSource(std::uint64_t seed);

    // A whole number from low to high, both ends included.
    int between(int low, int high);

    template <typename T>
    const T& one_of(const std::vector<T>& choices) {
        return choices.at(static_cast<std::size_t>(between(0, static_cast<int>(choices.size()) - 1)));
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace glimmet
