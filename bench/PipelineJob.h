// What the pipeline benchmarks share: an emulator from a configuration file,
// and one job through the whole pipeline as a host runs it.
#ifndef VESKORA_BENCH_PIPELINEJOB_H
#define VESKORA_BENCH_PIPELINEJOB_H

#include <benchmark/benchmark.h>

#include <veskora/hurvel/HurvelExports.h>
#include <veskora/tolvane/TolvaneExports.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// An emulator initialised from the configuration file with the build's
// plug-ins; one that does not initialise ends the program.
inline void* emulatorFromFile(const char* config) {
    void* emulator = Tolvane_create();
    if (!emulator || !Tolvane_initializeFromFile(emulator, config, VESKORA_PLUGIN_DIR)) {
        std::fprintf(stderr, "bench: the configuration %s does not initialise\n", config);
        std::exit(1);
    }
    return emulator;
}

// One Tolvane_emulate call, the output blocks walked as a host that sends
// them would, every handle released; the number of output bytes. A job
// without output ends the program.
inline size_t job(void* emulator, const std::string& input) {
    void* result = Tolvane_emulate(emulator, reinterpret_cast<const unsigned char*>(input.data()),
                                   uint32_t(input.size()));
    if (!result) {
        std::fprintf(stderr, "bench: a job gave no output\n");
        std::exit(1);
    }
    size_t bytes = 0;
    const size_t size = HurvelVector_getSize(result);
    for (size_t i = 0; i < size; ++i) {
        void* data = HurvelVector_getTargetOutputDataAt(result, uint32_t(i));
        if (!data) continue;
        void* block = TargetOutputData_getBinaryDataBlock(data);
        const uint32_t segments = BinaryDataBlock_getNumDataBuffers(block);
        for (uint32_t s = 0; s < segments; ++s) {
            uint32_t length = 0;
            const unsigned char* segment = BinaryDataBlock_getDataBuffer(block, s, &length);
            benchmark::DoNotOptimize(segment);
            bytes += length;
        }
        BinaryDataBlock_release(block);
        TargetOutputData_release(data);
    }
    HurvelVector_release(result);
    return bytes;
}

#endif
