// What one symbol adds to a job, beside the independent library's own work on
// the same data in the same run. The marginal cost is a job with the symbol
// less the same job without it (both through the whole pipeline, one
// emulator with the default configuration); the library's work is zint's
// encode plus a plain 1-bit raster loop that draws the modules at the same
// dot size (1-D symbols and QR Code, whose symbols zint makes too), or zint's
// encode alone (PDF417). Each iteration runs the three in turn, so drift hits
// them alike; the counters give the three times in microseconds and
// marginal / library. Targets: Code128 and EAN-13 within 4x, PDF417 within
// 5x. A last benchmark prints 10,000 PDF417 symbols of 200 bytes in one job.
#include <benchmark/benchmark.h>

#include <veskora/hurvel/HurvelExports.h>
#include <veskora/tolvane/TolvaneExports.h>

#include <zint.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PipelineJob.h"

namespace {

typedef std::chrono::steady_clock Clock;

void* newEmulator() { return emulatorFromFile(VESKORA_DEFAULT_CONFIG); }

// Receipt-like text of the given length.
std::string text(size_t length) {
    const std::string unit = "Order 000123 item SKU-42X qty 3 price 19.99 EUR; thank you! ";
    std::string out;
    while (out.size() < length) out += unit;
    return out.substr(0, length);
}

std::string lengthBytes(size_t length) {
    return std::string(1, char(length & 0xFF)) + char(length >> 8);
}

// The job around a symbol: a few lines of text before and after, and a cut.
std::string receipt(const std::string& symbol) {
    std::string out = "\x1b@VESKORA MARKET\n12 Harbour Road\n";
    out += symbol;
    out += "Thank you\n\x1b" "a\x02\x1b" "d3";
    return out;
}

// ESC b: symbology, no text, width n3, height n4, data, RS.
std::string barcode(uint8_t symbology, uint8_t n3, uint8_t height, const std::string& data) {
    return std::string("\x1b" "b") + char(symbology) + char(1) + char(n3) + char(height) + data +
           "\x1e";
}

// ESC GS x D and ESC GS x P with the default sizing.
std::string pdf417(const std::string& data) {
    return "\x1b\x1dxD" + lengthBytes(data.size()) + data + "\x1b\x1dxP";
}

// Model 2 at level M (the one model zint makes), then ESC GS y D 1 and
// ESC GS y P with the default 3-dot cells.
std::string qrCode(const std::string& data) {
    return std::string("\x1b\x1dyS0\x02\x1b\x1dyS1\x01\x1b\x1dyD1") + char(0) +
           lengthBytes(data.size()) + data + "\x1b\x1dyP";
}

struct ZintJob {
    int symbology;
    int option1;
    std::string data;
    uint32_t dot;     // dots per module across; 0: encode only
    uint32_t height;  // dot rows of a 1-D symbol; 0: dot rows per module row
};

// zint's encode, then its modules drawn into a cleared 1-bit raster of 576
// dots per row: each module row dot by dot once, copied to the dot rows below.
void zintWork(const ZintJob& work, std::vector<uint8_t>* raster) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = work.symbology;
    symbol->input_mode = DATA_MODE;
    symbol->option_1 = work.option1;
    if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(work.data.data()),
                        int(work.data.size())) >= ZINT_ERROR) {
        std::fprintf(stderr, "bench_symbols: zint refuses %s\n", symbol->errtxt);
        std::exit(1);
    }
    if (work.dot != 0) {
        const size_t rowBytes = 72;
        const uint32_t moduleRows = work.height ? 1 : uint32_t(symbol->rows);
        const uint32_t dotRows = work.height ? work.height : work.dot;
        raster->assign(rowBytes * moduleRows * dotRows, 0);
        for (uint32_t row = 0; row < moduleRows; ++row) {
            const unsigned char* modules = symbol->encoded_data[row];
            uint8_t* out = raster->data() + size_t(row) * dotRows * rowBytes;
            for (int x = 0; x < symbol->width; ++x) {
                if (!((modules[x >> 3] >> (x & 7)) & 1)) continue;
                for (uint32_t d = 0; d < work.dot; ++d) {
                    const uint32_t dot = uint32_t(x) * work.dot + d;
                    out[dot >> 3] |= uint8_t(0x80u >> (dot & 7));
                }
            }
            for (uint32_t line = 1; line < dotRows; ++line) {
                std::memcpy(out + line * rowBytes, out, rowBytes);
            }
        }
        benchmark::DoNotOptimize(raster->data());
    }
    ZBarcode_Delete(symbol);
}

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void marginal(benchmark::State& state, const std::string& symbol, const ZintJob& work) {
    void* emulator = newEmulator();
    const std::string with = receipt(symbol);
    const std::string without = receipt("");
    std::vector<uint8_t> raster;
    double withUs = 0, withoutUs = 0, libraryUs = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        job(emulator, with);
        withUs += since(start);
        start = Clock::now();
        job(emulator, without);
        withoutUs += since(start);
        start = Clock::now();
        zintWork(work, &raster);
        libraryUs += since(start);
    }
    Tolvane_release(emulator);
    const double n = double(state.iterations());
    state.counters["job_us"] = withUs / n;
    state.counters["marginal_us"] = (withUs - withoutUs) / n;
    state.counters["library_us"] = libraryUs / n;
    state.counters["marginal/library"] = (withUs - withoutUs) / libraryUs;
}

const char sd_code128Data[] = "No 2026-0042 ABCDE";  // 18 characters

void code128(benchmark::State& state) {
    marginal(state, barcode(6, 1, 80, sd_code128Data),
             ZintJob{BARCODE_CODE128, 0, sd_code128Data, 2, 80});
}
BENCHMARK(code128)->Unit(benchmark::kMicrosecond);

void ean13(benchmark::State& state) {
    marginal(state, barcode(3, 1, 80, "490123456789"),
             ZintJob{BARCODE_EANX, 0, "490123456789", 2, 80});
}
BENCHMARK(ean13)->Unit(benchmark::kMicrosecond);

void pdf417Default(benchmark::State& state) {
    const std::string data = text(size_t(state.range(0)));
    marginal(state, pdf417(data), ZintJob{BARCODE_PDF417, 1, data, 0, 0});
}
BENCHMARK(pdf417Default)->ArgName("bytes")->Arg(20)->Arg(200)->Arg(500)->Unit(
    benchmark::kMicrosecond);

void qrCodeDefault(benchmark::State& state) {
    const std::string data = text(size_t(state.range(0)));
    marginal(state, qrCode(data), ZintJob{BARCODE_QRCODE, 2, data, 3, 0});
}
BENCHMARK(qrCodeDefault)->ArgName("bytes")->Arg(20)->Arg(200)->Arg(2000)->Unit(
    benchmark::kMicrosecond);

// 10,000 PDF417 symbols of 200 bytes, each defined and printed, in one job.
void pdf417Times10000(benchmark::State& state) {
    void* emulator = newEmulator();
    const std::string one = pdf417(text(200));
    std::string input = "\x1b@";
    for (int i = 0; i < 10000; ++i) input += one;
    for (auto _ : state) job(emulator, input);
    Tolvane_release(emulator);
}
BENCHMARK(pdf417Times10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
