// Input split across emulate calls: a command cut by the end of one call
// continues in the next, so the printed result is the same as from one call.
// Each call's output opens with its own preamble, which the comparison leaves
// out.
#include "e2e_support.h"

#include <veskora/hurvel/HurvelExports.h>
#include <veskora/tolvane/TolvaneExports.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The receipt's bytes cut at the given offsets (in order) into one string per call.
std::vector<std::string> pieces(const std::string& bytes, const std::vector<size_t>& cuts) {
    std::vector<std::string> result;
    size_t from = 0;
    for (size_t cut : cuts) {
        result.push_back(bytes.substr(from, cut - from));
        from = cut;
    }
    result.push_back(bytes.substr(from));
    return result;
}

// Offset of the first occurrence of pattern in bytes, plus skip.
size_t inside(const std::string& bytes, const std::string& pattern, size_t skip) {
    const size_t at = bytes.find(pattern);
    EXPECT_NE(std::string::npos, at) << "the sample has no " << pattern;
    return at == std::string::npos ? 0 : at + skip;
}

TEST(SplitInputTest, SampleHostOverPiecesCutMidCommand) {
    const std::string receipt = e2e::readFile(e2e::samplePath("receipt"));
    ASSERT_FALSE(receipt.empty());
    std::vector<size_t> cuts = {
        inside(receipt, "\x1b" "i", 1),            // after ESC of the magnification
        inside(receipt, "\x1b" "i", 3),            // between its two parameters
        inside(receipt, "Harbour", 3),             // inside a word
        inside(receipt, "\x1b\x1d" "a", 2),        // after ESC GS
        inside(receipt, "\x1b" "D", 3),            // inside the tab list
        inside(receipt, "\x1b" "E", 1),            // after ESC of emphasis
        inside(receipt, "\x1b\x1e" "c", 2),        // after ESC RS of the colour
        inside(receipt, "\x1b\x1d" "t", 3),        // before the code page number
        inside(receipt, "\x1b" "d", 2),            // before the cut's parameter
    };
    std::sort(cuts.begin(), cuts.end());
    std::vector<std::string> files;
    const std::vector<std::string> parts = pieces(receipt, cuts);
    for (size_t i = 0; i < parts.size(); ++i) {
        files.push_back(e2e::scratchPath("piece" + std::to_string(i) + ".bin"));
        e2e::writeFile(files.back(), parts[i]);
    }
    const std::string whole = e2e::scratchPath("whole.prn");
    const std::string split = e2e::scratchPath("split.prn");
    ASSERT_EQ(0, e2e::emulate({e2e::samplePath("receipt")}, whole));
    ASSERT_EQ(0, e2e::emulate(files, split, true));
    const std::string expected = e2e::withoutPreambles(e2e::readFile(whole));
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(expected == e2e::withoutPreambles(e2e::readFile(split)));
}

// The stream of one emulator over the pieces, through the exported functions.
std::string emulatePieces(const std::vector<std::string>& parts) {
    void* emulator = Tolvane_create();
    std::string stream;
    if (!Tolvane_initializeFromFile(emulator, VESKORA_DEFAULT_CONFIG, VESKORA_PLUGIN_DIR)) {
        ADD_FAILURE() << "the default configuration does not initialise";
        Tolvane_release(emulator);
        return stream;
    }
    for (const std::string& part : parts) {
        void* result = Tolvane_emulate(emulator, reinterpret_cast<const unsigned char*>(
                                                     part.data()), uint32_t(part.size()));
        if (!result) continue;
        for (size_t i = 0; i < HurvelVector_getSize(result); ++i) {
            void* data = HurvelVector_getTargetOutputDataAt(result, uint32_t(i));
            if (!data) continue;
            void* block = TargetOutputData_getBinaryDataBlock(data);
            for (uint32_t s = 0; s < BinaryDataBlock_getNumDataBuffers(block); ++s) {
                uint32_t length = 0;
                const unsigned char* bytes = BinaryDataBlock_getDataBuffer(block, s, &length);
                stream.append(reinterpret_cast<const char*>(bytes), length);
            }
            BinaryDataBlock_release(block);
            TargetOutputData_release(data);
        }
        HurvelVector_release(result);
    }
    Tolvane_release(emulator);
    return stream;
}

TEST(SplitInputTest, EveryOffsetOfTheReceipt) {
    const std::string receipt = e2e::readFile(e2e::samplePath("receipt"));
    ASSERT_FALSE(receipt.empty());
    const std::string expected = e2e::withoutPreambles(emulatePieces({receipt}));
    ASSERT_FALSE(expected.empty());
    for (size_t cut = 1; cut < receipt.size(); ++cut) {
        const std::string actual = e2e::withoutPreambles(emulatePieces(pieces(receipt, {cut})));
        if (actual != expected) {
            ADD_FAILURE() << "a cut at offset " << cut << " changes the output";
        }
    }
}

}  // namespace
