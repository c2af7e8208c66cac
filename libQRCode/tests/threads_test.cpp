// Symbols encoded on several threads at once come out as they do on one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "QrCodeEncoder.h"
#include "QrTestSupport.h"

using namespace com::veskora::qrcode;
using namespace com::veskora::qrcode::test;

namespace {

// The matrix of a text at a level, through the mode analysis.
std::vector<uint8_t> Encode(const std::string& text, uint8_t level) {
    Record record(model2Model, level);
    record.qr->wBlock = 8;
    // Failure is returned as an empty vector, while a success holds at least the size byte, so the
    // two can't be confused.
    if (!MakeQrCodeEx(record.qr.get(), Bytes(text), static_cast<uint16_t>(text.size())))
        return std::vector<uint8_t>();
    const uint8_t* cells = &record.qr->sbyCell[0][0];
    // The whole cell array is copied, not just the bySize by bySize corner, so a stray write
    // outside the symbol also counts as a difference.
    std::vector<uint8_t> out(cells, cells + sizeof(record.qr->sbyCell));
    out.push_back(record.qr->bySize);
    return out;
}

TEST(ThreadsTest, ConcurrentSymbolsMatchTheirReferences) {
    const size_t kThreads = 4;
    std::vector<std::string> texts;
    std::vector<std::vector<uint8_t> > references;
    for (size_t t = 0; t < kThreads; ++t) {
        // Text lengths are 59, 209, 359 and 509 characters, each with its own level, so the
        // threads encode different symbols at once.
        texts.push_back(std::string(40 + 150 * t, static_cast<char>('A' + t)) + "0123456789 thread " +
                        std::to_string(t));
        // References are made before a thread starts, so they show single-threaded results.
        references.push_back(Encode(texts[t], static_cast<uint8_t>(t % 4)));
        ASSERT_FALSE(references.back().empty());
    }
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while threads run; each thread writes
        // just its own mismatches slot, so no lock is needed.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i)
                if (Encode(texts[t], static_cast<uint8_t>(t % 4)) != references[t])
                    ++mismatches[t];
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (size_t t = 0; t < kThreads; ++t)
        EXPECT_EQ(0, mismatches[t]) << "thread " << t;
}

}  // namespace
