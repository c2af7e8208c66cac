// QR Code encoding speed: whole symbols from raw text, mode analysis
// included, for a short and a long text at both models.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "QrCodeEncoder.h"

using namespace com::veskora::qrcode;

namespace {

// Receipt-like text: words, digits and upper-case codes mixed.
std::string Text(size_t length) {
    // The unit is 60 characters, so a length of 100 takes two copies (120) cut back to 100, and
    // 2000 takes 34 copies (2040).
    const std::string unit = "Order 000123 item SKU-42X qty 3 price 19.99 EUR; thank you! ";
    std::string text;
    while (text.size() < length)
        text += unit;
    return text.substr(0, length);
}

void EncodeText(benchmark::State& state) {
    const std::string text = Text(static_cast<size_t>(state.range(0)));
    const uint8_t model = static_cast<uint8_t>(state.range(1));
    auto qr = std::make_unique<QrCodeStruct>();
    QrBlockStruct blocks[256];
    for (auto _ : state) {
        // The inputs are set again on each pass, so every call starts from the same values
        // whatever the last one left in the struct. wBlock must match the length of the blocks
        // array, which has to outlive the calls.
        qr->lpBlock = blocks;
        qr->wBlock = 256;
        qr->byModel = model;
        qr->byLevel = mediumLevel;
        // The length is passed as 16 bits, so a text above 65,535 bytes would wrap to a shorter
        // one.
        const BOOL ok = MakeQrCodeEx(qr.get(), reinterpret_cast<const uint8_t*>(text.data()),
                                     static_cast<uint16_t>(text.size()));
        benchmark::DoNotOptimize(ok);
        benchmark::ClobberMemory();
        if (!ok)
            state.SkipWithError("text does not fit");
    }
    state.counters["symbols_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                              benchmark::Counter::kIsRate);
    // Read from the last encoding, which stands for the run because text, model and level never
    // change.
    state.counters["modules_per_side"] = qr->bySize;
}

}  // namespace

BENCHMARK(EncodeText)
    ->ArgNames({"bytes", "model"})
    ->Args({100, model2Model})
    ->Args({2000, model2Model})
    ->Args({100, model1Model})
    ->Args({2000, model1Model})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
