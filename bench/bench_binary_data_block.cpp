// Byte block costs: sequential byte reads over many segments, appending
// segments (counting heap allocations) and inserting in the middle.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "veskora/tolvane/IBinaryDataBlock.h"
#include "veskora/tolvane/ITolvaneFactory.h"

namespace {

using com::veskora::AutoRefCounted;
using com::veskora::IRefCounted;
using com::veskora::tolvane::IBinaryDataBlock;

// Raised by operator new below, without synchronisation. Readers take differences of it, so what
// was allocated before a measurement does not matter.
size_t sd_allocations = 0;

AutoRefCounted<IBinaryDataBlock> newBlock() {
    return getTolvaneFactory()->createBinaryDataBlock();
}

// The block is built once, outside the timed loop, so only the indexed reads are measured. 16
// segments of 64 bytes make 1,024 reads per iteration, 10,000 segments make 640,000; if finding a
// byte's segment took longer with more segments, the two byte rates would drift apart.
void sequentialGetByte(benchmark::State& state) {
    const uint32_t segments = uint32_t(state.range(0));
    const uint32_t segmentLength = 64;
    std::vector<unsigned char> data(segmentLength, 0x5a);
    AutoRefCounted<IBinaryDataBlock> block = newBlock();
    for (uint32_t i = 0; i < segments; ++i) block->addDataCopy(data.data(), segmentLength);
    const IBinaryDataBlock& reader = *block;
    const uint32_t total = reader.getTotalLength();
    for (auto _ : state) {
        unsigned sum = 0;
        for (uint32_t i = 0; i < total; ++i) sum += reader.getByte(i);
        // Uses the sum, or the compiler could drop the reads.
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * total);
}
BENCHMARK(sequentialGetByte)->Arg(16)->Arg(10000);

void appendSegments(benchmark::State& state) {
    // Static, so the bytes outlive every block; the owner reference passed with them is empty and
    // keeps nothing alive.
    static const unsigned char data[8] = {0};
    const uint32_t segments = 100000;
    size_t allocations = 0;
    for (auto _ : state) {
        AutoRefCounted<IBinaryDataBlock> block = newBlock();
        // Read after newBlock, so that creating the block is timed but not counted as an
        // allocation of the appends.
        const size_t before = sd_allocations;
        for (uint32_t i = 0; i < segments; ++i) {
            block->addData(AutoRefCounted<IRefCounted>(), data, sizeof data);
        }
        allocations += sd_allocations - before;
        benchmark::DoNotOptimize(block->getNumDataBuffers());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * segments);
    // Scaled to 50 appends: 2,000 allocations in an iteration of 100,000 segments give 1, and one
    // allocation per segment would give 50.
    state.counters["allocations_per_50_segments"] =
        double(allocations) * 50 / (double(state.iterations()) * segments);
}
BENCHMARK(appendSegments)->Unit(benchmark::kMillisecond);

// Each insert goes to half the current length, which grows by 3: offsets 2048, 2049, 2051 and so
// on from the 4,096 starting bytes. Every iteration starts from a new block, as the inserts change
// it.
void insertInTheMiddle(benchmark::State& state) {
    static const unsigned char data[4096] = {0};
    const int inserts = int(state.range(0));
    for (auto _ : state) {
        AutoRefCounted<IBinaryDataBlock> block = newBlock();
        block->addData(AutoRefCounted<IRefCounted>(), data, sizeof data);
        for (int i = 0; i < inserts; ++i) {
            block->addDataCopy(block->getTotalLength() / 2, data, 3);
        }
        benchmark::DoNotOptimize(block->getByte(block->getTotalLength() / 2));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * inserts);
}
BENCHMARK(insertInTheMiddle)->Arg(100)->Arg(1000);

}  // namespace

// Every heap allocation of the process is counted, the library's included.
// The replacements pair malloc with free, which GCC cannot see through.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// Default visibility lets shared libraries bind to this definition too. A size of 0 asks for 1
// byte, because malloc(0) may return null, which would be taken here for exhausted memory.
__attribute__((visibility("default"))) void* operator new(size_t size) {
    ++sd_allocations;
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

// Forwards to the single-object form, so an array is counted once.
__attribute__((visibility("default"))) void* operator new[](size_t size) {
    return operator new(size);
}

__attribute__((visibility("default"))) void operator delete(void* p) noexcept { std::free(p); }

__attribute__((visibility("default"))) void operator delete[](void* p) noexcept { std::free(p); }

// free needs no size, so the sized forms ignore it.
__attribute__((visibility("default"))) void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

__attribute__((visibility("default"))) void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

BENCHMARK_MAIN();
