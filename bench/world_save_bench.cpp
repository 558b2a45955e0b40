// What keeping the fullest world costs off the frame's thread: formatting it, and
// writing it atomically (temporary file, fsync, rename, folder fsync, backup).
// Also reading it back, which happens once at start-up.
#include "harness/hostile_worlds.h"
#include "harness/temp_dir.h"
#include "harness/world_samples.h"
#include "save/world_file.h"

#include <benchmark/benchmark.h>

namespace {

using glimmet::testing::fullest_world;
using glimmet::testing::sample_rules;

void format_fullest(benchmark::State& state) {
    const glimmet::WorldRecord world = fullest_world();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = glimmet::format_world(world);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["blocks"] = static_cast<double>(world.blocks.size());
}

void save_fullest(benchmark::State& state) {
    const glimmet::testing::TempDir dir;
    glimmet::WorldFile file(dir.path() / "world.json");
    const glimmet::WorldRecord world = fullest_world();
    file.save(world);  // from here on every save also keeps a backup
    for (auto _ : state) {
        file.save(world);
    }
}

void parse_fullest(benchmark::State& state) {
    const std::string text = glimmet::format_world(fullest_world());
    const glimmet::WorldRules rules = sample_rules();
    for (auto _ : state) {
        benchmark::DoNotOptimize(glimmet::parse_world(text, rules));
    }
}

// The worst files the reader meets, up to the 16 MiB cap, each refused as it
// reads: set beside parse_fullest. Those wrong from their first field end there,
// in a few milliseconds; those the shape's limits refuse read up to the limit.
void refuse_hostile(benchmark::State& state) {
    const auto hostile = glimmet::testing::hostile_worlds();
    const auto& bad = hostile.at(static_cast<std::size_t>(state.range(0)));
    const glimmet::WorldRules rules = sample_rules();
    for (auto _ : state) {
        try {
            glimmet::parse_world(bad.text, rules);
        } catch (const glimmet::BadWorld& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
    state.SetLabel(bad.name);
    state.counters["bytes"] = static_cast<double>(bad.text.size());
}

// The same worst files as the world, its backup and the backup's temporary name,
// refused at start-up: each is read once at most, each refused as it reads.
void refuse_hostile_with_backups(benchmark::State& state) {
    const auto hostile = glimmet::testing::hostile_worlds();
    const auto& bad = hostile.at(static_cast<std::size_t>(state.range(0)));
    const glimmet::testing::TempDir dir;
    const auto file = dir.path() / "world.json";
    for (const char* suffix : {"", ".bak"}) {
        glimmet::testing::write_text(file.string() + suffix, bad.text);
    }
    const glimmet::WorldRules rules = sample_rules();
    for (auto _ : state) {
        state.PauseTiming();
        glimmet::testing::write_text(file.string() + ".bak.tmp", bad.text);  // the start puts it away
        state.ResumeTiming();
        try {
            glimmet::WorldFile(file).load(rules);
        } catch (const glimmet::BadWorld& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
    state.SetLabel(bad.name);
}

BENCHMARK(format_fullest)->Unit(benchmark::kMillisecond);
BENCHMARK(save_fullest)->Unit(benchmark::kMillisecond);
BENCHMARK(parse_fullest)->Unit(benchmark::kMillisecond);
BENCHMARK(refuse_hostile)->DenseRange(0, 17)->Unit(benchmark::kMillisecond);
BENCHMARK(refuse_hostile_with_backups)->DenseRange(8, 9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
