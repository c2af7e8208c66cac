// Input split across emulate calls: a command cut by the end of one call
// continues in the next, so the printed result is the same as from one call.
// Each call's output opens with its own preamble, which the comparison leaves
// out.
#include "e2e_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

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
    const std::vector<std::string> parts = e2e::pieces(receipt, cuts);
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

TEST(SplitInputTest, EveryOffsetOfTheReceipt) {
    const std::string receipt = e2e::readFile(e2e::samplePath("receipt"));
    ASSERT_FALSE(receipt.empty());
    const std::string expected = e2e::withoutPreambles(e2e::emulatePieces({receipt}));
    ASSERT_FALSE(expected.empty());
    for (size_t cut = 1; cut < receipt.size(); ++cut) {
        const std::string actual =
            e2e::withoutPreambles(e2e::emulatePieces(e2e::pieces(receipt, {cut})));
        if (actual != expected) {
            ADD_FAILURE() << "a cut at offset " << cut << " changes the output";
        }
    }
}

}  // namespace
