// The whole pipeline as a host sees it: one emulator with the default
// configuration and the real plug-ins, one Tolvane_emulate call per receipt,
// the output blocks walked and every handle released. Reports receipts per
// second, input and output bytes per second, the exceptions thrown per job,
// the resident memory before and after 10,000 jobs (it must stay flat), and
// the peak of one job, fresh and as the median of many.
// The receipt of applications (initialise, status request, bit images, two
// code pages) runs with a minimal configuration, as a new user writes one.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>
#include <veskora/hurvel/HurvelExports.h>
#include <veskora/tolvane/TolvaneExports.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PipelineJob.h"
#include "ThrowCount.h"

using veskora_test::ThrowCount;

namespace {

std::string sample(const char* name) {
    const std::string path = std::string(VESKORA_SAMPLES_DIR) + "/" + name + ".bin";
    std::ifstream file(path.c_str(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        std::fprintf(stderr, "bench_pipeline: no sample %s (build the samples target)\n",
                     path.c_str());
        std::exit(1);
    }
    return bytes;
}

void* newEmulator() { return emulatorFromFile(VESKORA_DEFAULT_CONFIG); }

// The plug-ins and the printable width only, as a new user writes it.
void* newMinimalEmulator() { return emulatorFromFile(VESKORA_MINIMAL_CONFIG); }

using com::veskora::AutoRefCounted;
using com::veskora::configuration::IConfigurationSet;
using com::veskora::configuration::ISetting;

// The default configuration with change applied, as an emulator; what names
// the configuration in a failure message.
void* emulatorWith(const char* what, void (*change)(const AutoRefCounted<IConfigurationSet>&)) {
    AutoRefCounted<IConfigurationSet> set =
        getConfigurationSetFactory()->createConfigurationSet("XMLConfigurationSet");
    std::string data;
    try {
        set->load(VESKORA_DEFAULT_CONFIG);
        change(set);
        size_t length = 0;
        try {
            set->serialize(0, 0, &length);  // measures, then reports the short buffer
        } catch (IConfigurationSet::ConfigurationSetException e) {
            if (e != IConfigurationSet::outBufferTooSmallException) throw;
        }
        data.resize(length);
        set->serialize(reinterpret_cast<unsigned char*>(&data[0]), length, &length);
        data.resize(length);
    } catch (IConfigurationSet::ConfigurationSetException) {
        std::fprintf(stderr, "bench_pipeline: cannot make the %s configuration\n", what);
        std::exit(1);
    }
    void* emulator = Tolvane_create();
    if (!emulator ||
        !Tolvane_initializeFromData(emulator, "XMLConfigurationSet",
                                    reinterpret_cast<const unsigned char*>(data.data()),
                                    data.size(), VESKORA_PLUGIN_DIR)) {
        std::fprintf(stderr, "bench_pipeline: the %s configuration does not initialise\n", what);
        std::exit(1);
    }
    return emulator;
}

// A new setting of the type inserted at key, for its value.
AutoRefCounted<ISetting> inserted(const AutoRefCounted<IConfigurationSet>& set,
                                  const std::string& key, ISetting::Type type) {
    AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
    setting->initialize(type);
    set->insertSetting(key, setting);
    return setting;
}

void insertText(const AutoRefCounted<IConfigurationSet>& set, const std::string& key,
                const std::string& value) {
    inserted(set, key, ISetting::stringType)->setValue(value);
}

// Scalable fonts on (DejaVu Sans Mono from fonts-dejavu-core).
void* newScalableEmulator() {
    return emulatorWith("scalable", [](const AutoRefCounted<IConfigurationSet>& set) {
        insertText(set, "Ambrel/ScalableFontRendering/Font",
                   "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
        AutoRefCounted<ISetting> enabled = getConfigurationSetFactory()->createSetting();
        enabled->initialize(ISetting::boolType);
        enabled->setValue(true);
        set->insertSetting("Ambrel/ScalableFontRendering/Enabled", enabled);
    });
}

// The substitution preprocessor with ten keys of text and commands that the
// sample receipt partly holds.
void* newEmulatorWithTenKeys() {
    return emulatorWith("ten-key", [](const AutoRefCounted<IConfigurationSet>& set) {
        static const char* const keys[10][2] = {
            {"\\1B\\40", "\\1B\\40"},
            {"TOTAL", "TOTAL"},
            {"Paid by card", "Paid by CARD"},
            {"\\1Bd\\00", "\\1Bd\\00"},
            {"\\0A\\0A\\0A", "\\0A\\0A"},
            {"\\1BE\\01", "\\1BE\\01"},
            {"\\1B-\\01", "\\1B-\\01"},
            {"VESKORA", "VESKORA"},
            {"\\1B\\1Dt\\01", "\\1B\\1Dt\\01"},
            {"Coffee", "Tea   "},
        };
        insertText(set, "Tolvane/PreprocessorPluginPaths/#1", "Wendrix");
        for (int i = 0; i < 10; ++i) {
            const std::string prefix = "Wendrix/Key" + std::to_string(i) + "/";
            insertText(set, prefix + "Key Type", "Text");
            insertText(set, prefix + "Search", keys[i][0]);
            insertText(set, prefix + "Substitute", keys[i][1]);
        }
    });
}

// Jobs of input on the emulator, which is released at the end.
void runJobs(benchmark::State& state, const std::string& input, void* emulator) {
    size_t output = 0;
    const uint64_t thrownBefore = ThrowCount::thrown();
    for (auto _ : state) output += job(emulator, input);
    const uint64_t thrown = ThrowCount::thrown() - thrownBefore;
    Tolvane_release(emulator);
    const double jobs = double(state.iterations());
    state.counters["exceptions/job"] = double(thrown) / jobs;
    state.counters["receipts/s"] = benchmark::Counter(jobs, benchmark::Counter::kIsRate);
    state.counters["input_MB/s"] =
        benchmark::Counter(jobs * double(input.size()) / 1e6, benchmark::Counter::kIsRate);
    state.counters["output_MB/s"] =
        benchmark::Counter(double(output) / 1e6, benchmark::Counter::kIsRate);
    state.counters["output_bytes"] = double(output) / jobs;
}

void receipts(benchmark::State& state, const char* name, void* (*create)() = newEmulator) {
    runJobs(state, sample(name), create());
}

void sampleReceipt(benchmark::State& state) { receipts(state, "receipt"); }
BENCHMARK(sampleReceipt)->Unit(benchmark::kMicrosecond);

// The sample receipt with the substitution preprocessor and ten keys in
// front of the source emulator.
void sampleReceiptTenKeys(benchmark::State& state) {
    receipts(state, "receipt", newEmulatorWithTenKeys);
}
BENCHMARK(sampleReceiptTenKeys)->Unit(benchmark::kMicrosecond);

void longReceipt(benchmark::State& state) { receipts(state, "long_receipt"); }
BENCHMARK(longReceipt)->Unit(benchmark::kMicrosecond);

// The sample receipt drawn with a scalable font instead of the bitmap fonts.
void sampleReceiptScalable(benchmark::State& state) {
    receipts(state, "receipt", newScalableEmulator);
}
BENCHMARK(sampleReceiptScalable)->Unit(benchmark::kMicrosecond);

// One barcode of each symbology, with its text shown.
void barcodeReceipt(benchmark::State& state) { receipts(state, "barcode_receipt"); }
BENCHMARK(barcodeReceipt)->Unit(benchmark::kMicrosecond);

// Two PDF417 symbols with the default sizing, one of about 300 bytes.
void pdf417Receipt(benchmark::State& state) { receipts(state, "pdf417_receipt"); }
BENCHMARK(pdf417Receipt)->Unit(benchmark::kMicrosecond);

void appReceipt(benchmark::State& state) {
    receipts(state, "app_receipt", newMinimalEmulator);
}
BENCHMARK(appReceipt)->Unit(benchmark::kMicrosecond);

// The bytes of a literal, NULs included.
template <size_t N>
std::string bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

// Jobs shaped as receipt libraries of client applications send them, with
// the minimal configuration (no ETB setting): initialise, the refused
// ESC RS a 0 most of them begin with, status requests, a raster and a column
// bit image, text, an ETB, a cut; the last adds styles, code pages,
// alignment, a barcode, a QR Code, a PDF417, a drawer kick and feeds. Each
// must run without an exception.
std::string clientJob(int shape) {
    const std::string initialise("\x1b@", 2);
    const std::string refused("\x1b\x1e" "a\0", 4);
    const std::string status("\x04\x05\x1b\x06\x01", 5);
    const std::string etb("\x17", 1);
    const std::string cut("\x1b" "d3", 3);
    std::string raster("\x1bk\x30\0", 4);  // 24 rows of 48 bytes
    for (int i = 0; i < 24 * 48; ++i) raster += char(i * 37);
    raster += '\n';
    std::string column("\x1bX\x60\0", 4);  // 96 columns of three bytes
    for (int i = 0; i < 96 * 3; ++i) column += char(i * 11);
    column += '\n';
    std::string text;
    for (int i = 0; i < 12; ++i) text += "Item " + std::to_string(i + 1) + "        1 x 2.50\n";
    switch (shape) {
        case 0:
            return initialise + refused + text + cut;
        case 1:
            return initialise + refused + status + raster + text + cut;
        case 2:
            return initialise + refused + column + text + etb + cut;
        case 3:
            return initialise + status + raster + text + etb + column + cut;
        default: {
            const std::string styles = bytes(
                "\x1b" "E" "TOTAL\n\x1b" "F\x1b-\x01" "Paid\n\x1b-\x00\x1bi\x01\x01" "Big\n"
                "\x1bi\x00\x00\x1b\x1dt\x20" "Caf\xe9\n\x1bR\x02#$@\n\x1bR\x00\x1b\x1dt\x01");
            const std::string centre = bytes("\x1b\x1d" "a\x01");
            const std::string left = bytes("\x1b\x1d" "a\x00");
            const std::string barcode = bytes("\x1b" "b\x06\x02\x02\x50" "No 2026-0042\x1e");
            const std::string qr = bytes(
                "\x1b\x1dyS0\x02\x1b\x1dyS1\x01\x1b\x1dyS2\x03"
                "\x1b\x1dyD1\x00\x1f\x00" "https://example.org/r/2026-0042\x1b\x1dyP");
            const std::string pdf417 =
                bytes("\x1b\x1dxS1\x02\x1b\x1dxS2\x02\x1b\x1dxD\x14\x00" "TICKET 2026-0042-003"
                      "\x1b\x1dxP");
            const std::string drawer = bytes("\x07\x1b\x07\x14\x14");
            const std::string feeds = bytes("\x1b" "a\x02\x1bJ\x10\x1bz\x01");
            return initialise + refused + status + styles + text + centre + barcode + qr +
                   pdf417 + left + drawer + feeds + etb + cut;
        }
    }
}

void clientReceipt(benchmark::State& state) {
    runJobs(state, clientJob(int(state.range(0))), newMinimalEmulator());
}
BENCHMARK(clientReceipt)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The settings of the filtered receipts: crop 2.5 mm at the top and 3 mm at
// the bottom, wall mount on; the list of filters is the caller's.
void filterSettings(const AutoRefCounted<IConfigurationSet>& set) {
    const struct {
        const char* key;
        ISetting::Type type;
    } settings[] = {{"Dulvor/Enable Filter", ISetting::boolType},
                    {"Dulvor/Top Length", ISetting::floatType},
                    {"Dulvor/Bottom Length", ISetting::floatType},
                    {"Rettisk/Enable Filter", ISetting::boolType}};
    for (const auto& entry : settings) {
        AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
        setting->initialize(entry.type);
        set->insertSetting(entry.key, setting);
    }
    set->retrieveSetting("Dulvor/Enable Filter")->setValue(true);
    set->retrieveSetting("Dulvor/Top Length")->setValue(2.5f);
    set->retrieveSetting("Dulvor/Bottom Length")->setValue(3.0f);
    set->retrieveSetting("Rettisk/Enable Filter")->setValue(true);
}

void* newUnfilteredEmulator() { return emulatorWith("unfiltered", filterSettings); }

void* newCropEmulator() {
    return emulatorWith("crop", [](const AutoRefCounted<IConfigurationSet>& set) {
        insertText(set, "Tolvane/DravikFilterPluginPaths/#1", "Dulvor");
        filterSettings(set);
    });
}

void* newWallMountEmulator() {
    return emulatorWith("wall-mount", [](const AutoRefCounted<IConfigurationSet>& set) {
        insertText(set, "Tolvane/DravikFilterPluginPaths/#1", "Rettisk");
        filterSettings(set);
    });
}

void* newCropAndWallMountEmulator() {
    return emulatorWith("crop and wall-mount", [](const AutoRefCounted<IConfigurationSet>& set) {
        insertText(set, "Tolvane/DravikFilterPluginPaths/#1", "Dulvor");
        insertText(set, "Tolvane/DravikFilterPluginPaths/#2", "Rettisk");
        filterSettings(set);
    });
}

// The sample receipt as a document of its own (ESC US p 0 before it) through
// the filters. Crop and wall mount hold a page until the next document
// starts, so every job prints the receipt before it; a first job fills the
// pipeline.
void filteredReceipts(benchmark::State& state, void* (*create)()) {
    const std::string input = std::string("\x1b\x1f" "p") + '\0' + sample("receipt");
    void* emulator = create();
    void* first = Tolvane_emulate(emulator, reinterpret_cast<const unsigned char*>(input.data()),
                                  uint32_t(input.size()));
    if (first) HurvelVector_release(first);
    runJobs(state, input, emulator);
}

void sampleReceiptUnfiltered(benchmark::State& state) {
    filteredReceipts(state, newUnfilteredEmulator);
}
BENCHMARK(sampleReceiptUnfiltered)->Unit(benchmark::kMicrosecond);

void sampleReceiptCrop(benchmark::State& state) { filteredReceipts(state, newCropEmulator); }
BENCHMARK(sampleReceiptCrop)->Unit(benchmark::kMicrosecond);

void sampleReceiptWallMount(benchmark::State& state) {
    filteredReceipts(state, newWallMountEmulator);
}
BENCHMARK(sampleReceiptWallMount)->Unit(benchmark::kMicrosecond);

void sampleReceiptCropAndWallMount(benchmark::State& state) {
    filteredReceipts(state, newCropAndWallMountEmulator);
}
BENCHMARK(sampleReceiptCropAndWallMount)->Unit(benchmark::kMicrosecond);

// The per-job merge: the preprocessor gives each receipt the image of a key
// that it holds (emphasis off) and ends the receipt's entry at its cut; the
// merge filter holds each receipt until the next one starts.
void* newPerJobMergeEmulator() {
    return emulatorWith("per-job merge", [](const AutoRefCounted<IConfigurationSet>& set) {
        insertText(set, "Tolvane/PreprocessorPluginPaths/#1", "Wendrix");
        insertText(set, "Tolvane/DravikFilterPluginPaths/#1", "Zanlow");
        insertText(set, "Wendrix/Key0/Key Type", "Merge");
        insertText(set, "Wendrix/Key0/Search", "\\1BF");
        insertText(set, "Wendrix/Key0/Merge Action", "Modify");
        insertText(set, "Wendrix/Key0/Merge Image", "lines");
        insertText(set, "Wendrix/Key1/Key Type", "Delimiter");
        insertText(set, "Wendrix/Key1/Search", "\\1Bd");
        inserted(set, "Wendrix/Key1/Match Header Only", ISetting::boolType)->setValue(true);
        inserted(set, "Wendrix/Key1/Substitute Header Only", ISetting::boolType)->setValue(true);
        // 576 x 16 dots, every fourth row black.
        inserted(set, "Images/ImageNames/lines", ISetting::uint32Type)->setValue(uint32_t(1));
        inserted(set, "Images/Image1/Width", ISetting::uint32Type)->setValue(uint32_t(576));
        inserted(set, "Images/Image1/Height", ISetting::uint32Type)->setValue(uint32_t(16));
        AutoRefCounted<ISetting> data = inserted(set, "Images/Image1/Black Data", ISetting::binaryType);
        size_t length = 72 * 16;
        data->resizeBinaryBuffer(&length);
        unsigned char* bytes = 0;
        data->getBinaryBuffer(&bytes, &length);
        for (size_t i = 0; i < length; ++i) bytes[i] = (i / 72) % 4 == 0 ? 0xFF : 0;
    });
}

// Receipts that each begin a document and never end it, merged per job.
void sampleReceiptPerJobMerge(benchmark::State& state) {
    filteredReceipts(state, newPerJobMergeEmulator);
}
BENCHMARK(sampleReceiptPerJobMerge)->Unit(benchmark::kMicrosecond);

// A field of /proc/self/status in kB (VmRSS, VmHWM).
double statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':') {
            return std::atof(line.c_str() + length + 1);
        }
    }
    return 0;
}

// 10,000 jobs on one emulator, alternating the two inputs: the resident set
// after the first 100 and after all of them, and the peak.
void memoryOver10000(benchmark::State& state, void* (*create)(), const std::string (&inputs)[2]) {
    for (auto _ : state) {
        void* emulator = create();
        for (int i = 0; i < 100; ++i) job(emulator, inputs[i & 1]);
        const double before = statusKiB("VmRSS");
        for (int i = 100; i < 10000; ++i) job(emulator, inputs[i & 1]);
        const double after = statusKiB("VmRSS");
        Tolvane_release(emulator);
        state.counters["rss_before_KiB"] = before;
        state.counters["rss_after_KiB"] = after;
        state.counters["rss_peak_KiB"] = statusKiB("VmHWM");
    }
}

void memoryOver10000Jobs(benchmark::State& state) {
    const std::string inputs[2] = {sample("receipt"), sample("long_receipt")};
    memoryOver10000(state, newEmulator, inputs);
}
BENCHMARK(memoryOver10000Jobs)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same receipts, each a document that is never ended, merged per job.
void memoryOver10000PerJobMergeJobs(benchmark::State& state) {
    const std::string start = std::string("\x1b\x1f" "p") + '\0';
    const std::string inputs[2] = {start + sample("receipt"), start + sample("long_receipt")};
    memoryOver10000(state, newPerJobMergeEmulator, inputs);
}
BENCHMARK(memoryOver10000PerJobMergeJobs)->Iterations(1)->Unit(benchmark::kMillisecond);

// Resets the kernel's peak of the resident set to the resident set now, in
// kB.
double resetPeakKiB() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusKiB("VmRSS");
}

// The peak resident set of one job above the one before it, in kB. Freed
// memory is handed back to the system first, so that the peak counts what
// the job itself holds at once rather than what the allocator kept.
double jobPeakKiB(void* emulator, const std::string& input) {
    malloc_trim(0);
    const double start = resetPeakKiB();
    job(emulator, input);
    return statusKiB("VmHWM") - start;
}

// The memory of one job of a receipt: the peak of the first job of a fresh
// emulator (with everything it makes on first use), and the median peak of
// the 101 jobs after it.
void memoryOfOneJob(benchmark::State& state, const char* name) {
    const std::string input = sample(name);
    for (auto _ : state) {
        void* emulator = newEmulator();
        const double fresh = jobPeakKiB(emulator, input);
        std::vector<double> peaks;
        for (int i = 0; i < 101; ++i) peaks.push_back(jobPeakKiB(emulator, input));
        Tolvane_release(emulator);
        std::nth_element(peaks.begin(), peaks.begin() + 50, peaks.end());
        state.counters["fresh_job_peak_KiB"] = fresh;
        state.counters["median_job_peak_KiB"] = peaks[50];
    }
}
BENCHMARK_CAPTURE(memoryOfOneJob, receipt, "receipt")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(memoryOfOneJob, long_receipt, "long_receipt")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(memoryOfOneJob, barcode_receipt, "barcode_receipt")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One emulate call of about 5 MB of receipts: the output, and the peak
// resident set above the one before the call (the kernel's peak is reset
// first), also as a multiple of the output.
void memoryOfOneBigCall(benchmark::State& state) {
    const std::string pair = sample("receipt") + sample("long_receipt");
    std::string input;
    while (input.size() < 5 * 1024 * 1024) input += pair;
    for (auto _ : state) {
        void* emulator = newEmulator();
        job(emulator, pair);
        const double start = resetPeakKiB();
        const double output = double(job(emulator, input)) / 1024;
        const double peak = statusKiB("VmHWM") - start;
        Tolvane_release(emulator);
        state.counters["output_KiB"] = output;
        state.counters["peak_above_start_KiB"] = peak;
        state.counters["peak_per_output"] = peak / output;
    }
}
BENCHMARK(memoryOfOneBigCall)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
