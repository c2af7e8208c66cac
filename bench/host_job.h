// One job as a host runs it: a Tolvane_emulate call, the output blocks walked
// segment by segment as a host that sends them would, every handle released.
#ifndef VESKORA_BENCH_HOST_JOB_H
#define VESKORA_BENCH_HOST_JOB_H

#include <benchmark/benchmark.h>

#include <veskora/hurvel/HurvelExports.h>
#include <veskora/tolvane/TolvaneExports.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// The output bytes of input on emulator. A call that gives no output ends the
// program, naming it.
inline size_t hostJob(void* emulator, const std::string& input, const char* program) {
    void* result = Tolvane_emulate(emulator, reinterpret_cast<const unsigned char*>(input.data()),
                                   uint32_t(input.size()));
    if (!result) {
        std::fprintf(stderr, "%s: a receipt gave no output\n", program);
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
