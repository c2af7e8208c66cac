// The substitution preprocessor's share of a job: the sample receipts through
// the default configuration with and without the preprocessor holding four
// keys (text and commands the receipts partly hold); the ratio of the two
// times is the preprocessor's cost.
#include <benchmark/benchmark.h>

#include <veskora/tolvane/TolvaneExports.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "PipelineJob.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream file(path.c_str(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        std::fprintf(stderr, "bench_preprocessor: cannot read %s\n", path.c_str());
        std::exit(1);
    }
    return bytes;
}

// The default configuration, with the preprocessor and four keys when asked.
std::string configuration(bool withKeys) {
    std::string xml = readFile(VESKORA_DEFAULT_CONFIG);
    if (!withKeys) return xml;
    static const char* const keys[4][2] = {
        {"TOTAL", "TOTAL"},
        {"\\1BE\\01", "\\1BE\\01"},
        {"\\1B\\1Dt\\01", "\\1B\\1Dt\\01"},
        {"Coffee", "Tea   "},
    };
    const std::string tolvane = "<Tolvane>";
    xml.insert(xml.find(tolvane) + tolvane.size(),
               "<PreprocessorPluginPaths><setting name=\"#1\" type=\"string\">Wendrix</setting>"
               "</PreprocessorPluginPaths>");
    std::ostringstream wendrix;
    wendrix << "<Wendrix>";
    for (int i = 0; i < 4; ++i) {
        wendrix << "<Key" << i << ">"
                << "<setting name=\"Key Type\" type=\"string\">Text</setting>"
                << "<setting name=\"Search\" type=\"string\">" << keys[i][0] << "</setting>"
                << "<setting name=\"Substitute\" type=\"string\">" << keys[i][1] << "</setting>"
                << "</Key" << i << ">";
    }
    wendrix << "</Wendrix>";
    xml.insert(xml.rfind("</configuration>"), wendrix.str());
    return xml;
}

void* newEmulator(bool withKeys) {
    const std::string xml = configuration(withKeys);
    void* emulator = Tolvane_create();
    if (!emulator ||
        !Tolvane_initializeFromData(emulator, "XMLConfigurationSet",
                                    reinterpret_cast<const unsigned char*>(xml.data()),
                                    xml.size(), VESKORA_PLUGIN_DIR)) {
        std::fprintf(stderr, "bench_preprocessor: the configuration does not initialise\n");
        std::exit(1);
    }
    return emulator;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Each iteration runs the receipt once without and once with the
// preprocessor, so that both see the same load of the machine; the time
// reported is the pair's, the counters give each side and their ratio.
void receiptPair(benchmark::State& state, const char* name) {
    const std::string input = readFile(std::string(VESKORA_SAMPLES_DIR) + "/" + name + ".bin");
    void* plain = newEmulator(false);
    void* keyed = newEmulator(true);
    double plainTime = 0;
    double keyedTime = 0;
    size_t plainOutput = 0;
    size_t keyedOutput = 0;
    for (auto _ : state) {
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        plainOutput += job(plain, input);
        plainTime += seconds(start);
        start = std::chrono::steady_clock::now();
        keyedOutput += job(keyed, input);
        keyedTime += seconds(start);
    }
    Tolvane_release(plain);
    Tolvane_release(keyed);
    const double jobs = double(state.iterations());
    state.counters["without_us"] = plainTime / jobs * 1e6;
    state.counters["four_keys_us"] = keyedTime / jobs * 1e6;
    state.counters["ratio"] = keyedTime / plainTime;
    state.counters["output_bytes"] = double(plainOutput) / jobs;
    state.counters["output_bytes_keys"] = double(keyedOutput) / jobs;
}

void sampleReceipt(benchmark::State& state) { receiptPair(state, "receipt"); }
BENCHMARK(sampleReceipt)->Unit(benchmark::kMicrosecond);

void longReceipt(benchmark::State& state) { receiptPair(state, "long_receipt"); }
BENCHMARK(longReceipt)->Unit(benchmark::kMicrosecond);

void appReceipt(benchmark::State& state) { receiptPair(state, "app_receipt"); }
BENCHMARK(appReceipt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
