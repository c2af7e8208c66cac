// Several emulators in one process, one per thread: 8 threads each create,
// initialise and use emulators of their own on a mix of receipts with status
// requests, bit images and feeds, while the others do the same. Every output
// must equal the single-threaded output of the same job. VESKORA_STRESS_JOBS
// sets the jobs per thread.
#include "e2e_support.h"

#include <veskora/tolvane/TolvaneExports.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

const unsigned kThreads = 8;
const unsigned kJobsPerEmulator = 500;

// The output of one job, with a mark for each status.
std::string run(void* emulator, const std::string& input) {
    void* result = Tolvane_emulate(emulator, reinterpret_cast<const unsigned char*>(input.data()),
                                   uint32_t(input.size()));
    if (!result) return "no result";
    std::string output;
    e2e::appendResult(result, output, "<status>");
    return output;
}

void* newEmulator() {
    void* emulator = Tolvane_create();
    if (emulator &&
        Tolvane_initializeFromFile(emulator, VESKORA_DEFAULT_CONFIG, VESKORA_PLUGIN_DIR)) {
        return emulator;
    }
    if (emulator) Tolvane_release(emulator);
    return 0;
}

// Jobs that begin with a printer initialise and end with a cut, so that
// each prints the same whatever job came before it.
std::vector<std::string> jobs() {
    const std::string eot = "\x04", enq = "\x05", multiByte = "\x1b\x06\x01";
    const std::string cut = "\x1b" "a\x02\x1b" "d3";
    // ESC K with 8 column bytes; ESC a n feeds n lines.
    const std::string bitImage =
        std::string("\x1bK\x08\x00", 4) + "\x81\x42\x24\x18\x18\x24\x42\x81";
    return {
        "\x1b@" + eot + "Status first\n" + enq + cut,
        e2e::readFile(e2e::samplePath("receipt")),
        "\x1b@" + bitImage + "\n" + multiByte + "\x1b" "a\x01" + bitImage + "\n" + cut,
        "\x1b@" + multiByte + eot + enq + cut,
        e2e::readFile(e2e::samplePath("long_receipt")),
        e2e::readFile(e2e::samplePath("app_receipt")),
    };
}

TEST(ThreadsTest, EmulatorsOfTheirOwnGiveTheSingleThreadedOutput) {
    const std::vector<std::string> inputs = jobs();
    for (const std::string& input : inputs) ASSERT_FALSE(input.empty());
    const char* configured = std::getenv("VESKORA_STRESS_JOBS");
    const unsigned jobsPerThread = configured ? unsigned(std::atoi(configured)) : 2000;

    // The first call after an initialisation also carries the print
    // engine's preparatory actions: a printer initialise of its own.
    const std::string first = "\x1b@";
    std::vector<std::string> expected;
    void* reference = newEmulator();
    ASSERT_TRUE(reference != 0);
    const std::string expectedFirst = run(reference, first);
    for (const std::string& input : inputs) expected.push_back(run(reference, input));
    // The same jobs in the other order print the same.
    for (size_t i = inputs.size(); i-- > 0;) ASSERT_EQ(expected[i], run(reference, inputs[i]));
    Tolvane_release(reference);

    std::atomic<unsigned> waiting(kThreads);
    std::atomic<unsigned> mismatches(0);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Every thread starts at once, so the emulators initialise together.
            --waiting;
            while (waiting.load() != 0) std::this_thread::yield();
            void* emulator = 0;
            for (unsigned job = 0; job < jobsPerThread; ++job) {
                // A new emulator now and then, so initialisations overlap jobs.
                if (job % kJobsPerEmulator == 0) {
                    if (emulator) Tolvane_release(emulator);
                    emulator = newEmulator();
                    if (!emulator) {
                        ++mismatches;
                        return;
                    }
                    if (run(emulator, first) != expectedFirst) ++mismatches;
                }
                const size_t i = (job + t) % inputs.size();
                if (run(emulator, inputs[i]) != expected[i]) ++mismatches;
            }
            Tolvane_release(emulator);
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(0u, mismatches.load());
}

}  // namespace
