// The command boundaries of the sample receipts as a preprocessor finds them:
// parse over the whole block command by command, and runs of characters in
// one step with parse between them, against the general path of the parser
// (produceCommand, then reset, every object started and fed).
// Rates are in input bytes per second.
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/tolvane/ITolvaneFactory.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "PageController.h"
#include "VeskLineModeParser.h"

namespace {

using namespace com::veskora;
using namespace com::veskora::ambrel;

const char* const sd_samples[] = {"receipt", "long_receipt", "app_receipt"};

struct Walk {
    AutoRefCounted<VeskLineModeParser> parser;
    AutoRefCounted<tolvane::IBinaryDataBlock> data;
    uint32_t length;
};

Walk newWalk(int sample) {
    const std::string path = std::string(VESKORA_SAMPLES_DIR) + "/" + sd_samples[sample] + ".bin";
    std::ifstream file(path.c_str(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        std::fprintf(stderr, "bench_boundary_walk: no sample %s\n", path.c_str());
        std::exit(1);
    }
    const configuration::IConfigurationSetFactory* factory = getConfigurationSetFactory();
    AutoRefCounted<configuration::IConfigurationSet> system =
        factory->createConfigurationSet("XMLConfigurationSet");
    system->load(VESKORA_DEFAULT_CONFIG);
    AutoRefCounted<configuration::IConfigurationSet> temp =
        factory->createConfigurationSet("ConfigurationSet");
    Walk walk;
    walk.parser = AutoRefCounted<VeskLineModeParser>(new VeskLineModeParser);
    walk.parser->setPageController(AutoRefCounted<IPageController>(new PageController));
    walk.parser->setConfiguration(system, temp);
    walk.parser->initialize();
    walk.data = getTolvaneFactory()->createBinaryDataBlock();
    walk.data->addDataCopy(0, reinterpret_cast<const unsigned char*>(bytes.data()),
                           uint32_t(bytes.size()));
    walk.length = uint32_t(bytes.size());
    return walk;
}

// Walks the sample of state.range(0) over and over; step reads what begins
// at an index and answers the bytes it used, 0 when the block ran out.
template <class Step>
void walkSample(benchmark::State& state, Step step) {
    Walk walk = newWalk(int(state.range(0)));
    for (auto _ : state) {
        uint32_t steps = 0;
        for (uint32_t index = 0; index < walk.length; ++steps) {
            const uint32_t used = step(walk, index);
            if (used == 0) break;
            index += used;
        }
        benchmark::DoNotOptimize(steps);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * walk.length);
    state.SetLabel(sd_samples[state.range(0)]);
}

uint32_t parseStep(Walk& walk, uint32_t index) {
    uint32_t consumed = 0;
    return walk.parser->parse(walk.data, index, &consumed) ? consumed : 0;
}

void BM_ParseWalk(benchmark::State& state) { walkSample(state, parseStep); }
BENCHMARK(BM_ParseWalk)->DenseRange(0, 2);

// As the preprocessor walks with the four keys of bench_preprocessor: runs
// of characters up to a byte that begins a key ('T', ESC, 'C'), parse for
// the rest.
void BM_RunWalk(benchmark::State& state) {
    uint8_t stop[32] = {};
    for (uint8_t b : {uint8_t('T'), uint8_t(0x1B), uint8_t('C')}) {
        stop[b >> 3] = uint8_t(stop[b >> 3] | 1u << (b & 7));
    }
    walkSample(state, [&stop](Walk& walk, uint32_t index) {
        const uint32_t run = walk.parser->parseCharacterRun(walk.data, index, stop);
        return run > 0 ? run : parseStep(walk, index);
    });
}
BENCHMARK(BM_RunWalk)->DenseRange(0, 2);

void BM_GeneralWalk(benchmark::State& state) {
    walkSample(state, [](Walk& walk, uint32_t index) {
        uint32_t consumed = 0;
        AutoRefCounted<ICommand> command =
            walk.parser->produceCommand(walk.data, index, &consumed);
        if (!command) return 0u;
        command->reset();
        return consumed;
    });
}
BENCHMARK(BM_GeneralWalk)->DenseRange(0, 2);

}  // namespace

BENCHMARK_MAIN();
