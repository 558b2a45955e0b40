/*
 * Draws whole numbers from one engine, so the same seed and the same order of calls repeat the
 * same results.
 */
#include "platform/random_source.h"

namespace glimmet {

RandomSource::RandomSource() : engine_(std::random_device{}()) {}

RandomSource::RandomSource(std::uint64_t seed) : engine_(seed) {}

// low must not be greater than high.
int RandomSource::between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }

}  // namespace glimmet
