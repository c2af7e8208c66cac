// Stored logos through the whole pipeline: one emulator with the default
// configuration and the real plug-ins, jobs of ESC FS q commands. Each job
// holds 100 commands, so that the per-command cost (logos/s, us/command)
// stands out of the cost of a job; a job of one command is measured too.
// Definitions of one 8 x 8 logo, deletion of all logos (ESC FS q 0), and a
// definition of all 255 slots, whose cost must follow the logos' bytes.
#include <benchmark/benchmark.h>

#include <veskora/hurvel/HurvelExports.h>
#include <veskora/tolvane/TolvaneExports.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "PipelineJob.h"

namespace {

const int kCommandsPerJob = 100;

// ESC FS q defining count logos of 8 x 8 dots.
std::string defineLogos(int count) {
    std::string command("\x1b\x1c" "q");
    command += static_cast<char>(count);
    for (int i = 0; i < count; ++i) {
        command += std::string("\x01\x00\x01\x00", 4);
        for (int b = 0; b < 8; ++b) command += static_cast<char>(0x81 + i + b);
    }
    return command;
}

const std::string kDeleteAll("\x1b\x1c" "q\x00", 4);

void* newEmulator() { return emulatorFromFile(VESKORA_DEFAULT_CONFIG); }

// One job; whether it gave output (a job of logo definitions alone gives
// none).
bool jobRan(void* emulator, const std::string& input) {
    void* result = Tolvane_emulate(emulator, reinterpret_cast<const unsigned char*>(input.data()),
                                   uint32_t(input.size()));
    if (!result) return false;
    HurvelVector_release(result);
    return true;
}

// Jobs of the command repeated times; the emulator starts with the logos
// that before defines.
void commandJobs(benchmark::State& state, const std::string& command, int repeated,
                 const std::string& before = std::string()) {
    void* emulator = newEmulator();
    if (!before.empty()) jobRan(emulator, before);
    std::string input;
    for (int i = 0; i < repeated; ++i) input += command;
    // The commands are taken, not refused as a failed job: with a line of
    // text after them the job prints.
    if (!jobRan(emulator, input + "x\n")) {
        std::fprintf(stderr, "bench_logo: a job of logo commands failed\n");
        std::exit(1);
    }
    for (auto _ : state) jobRan(emulator, input);
    Tolvane_release(emulator);
    const double commands = double(state.iterations()) * repeated;
    state.counters["commands/s"] = benchmark::Counter(commands, benchmark::Counter::kIsRate);
    state.counters["us/command"] = benchmark::Counter(
        commands / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void defineOneLogo(benchmark::State& state) {
    commandJobs(state, defineLogos(1), kCommandsPerJob);
}
BENCHMARK(defineOneLogo)->Unit(benchmark::kMicrosecond);

void defineOneLogoAlone(benchmark::State& state) { commandJobs(state, defineLogos(1), 1); }
BENCHMARK(defineOneLogoAlone)->Unit(benchmark::kMicrosecond);

void deleteAllLogos(benchmark::State& state) { commandJobs(state, kDeleteAll, kCommandsPerJob); }
BENCHMARK(deleteAllLogos)->Unit(benchmark::kMicrosecond);

// All 255 slots defined, then all deleted (their 765 keys removed), in one
// job.
void defineFullSetThenDeleteAll(benchmark::State& state) {
    commandJobs(state, defineLogos(255) + kDeleteAll, 1);
}
BENCHMARK(defineFullSetThenDeleteAll)->Unit(benchmark::kMicrosecond);

// All 255 slots, 2,040 data bytes, in one command.
void defineFullSet(benchmark::State& state) {
    commandJobs(state, defineLogos(255), 10);
    state.counters["us/logo"] = benchmark::Counter(
        double(state.iterations()) * 10 * 255 / 1e6,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(defineFullSet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
