// Every barcode symbology from line-mode bytes through the sample host and
// the preview to a picture, read back by an independent decoder (zbarimg):
// each element width choice 1 to 3, with the HRI text off and on.
#include "e2e_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct Symbol {
    int n1;
    std::string data;
    std::string decoded;  // as zbarimg reports it
};

// Data short enough that every symbol fits the paper at the widest elements.
const std::vector<Symbol>& symbols() {
    static const std::vector<Symbol> all = {
        {0, "04210000526", "UPC-E:04252614"},  {1, "01234567890", "UPC-A:012345678905"},
        {2, "1234567", "EAN-8:12345670"},      {3, "490123456789", "EAN-13:4901234567894"},
        {4, "C39", "CODE-39:C39"},             {5, "123456", "I2/5:123456"},
        {6, "AB12", "CODE-128:AB12"},          {7, "C93a", "CODE-93:C93a"},
        {8, "A123B", "Codabar:A123B"}};
    return all;
}

std::string barcode(int n1, int n2, int n3, int n4, const std::string& data) {
    return std::string("\x1B" "b") + char(n1) + char(n2) + char(n3) + char(n4) + data + "\x1E";
}

// The symbols zbarimg finds in a picture, one "TYPE:DATA" each.
std::set<std::string> decode(const std::string& png) {
    std::string output;
    const int status = e2e::capture("zbarimg -q -Supca.enable -Supce.enable '" + png + "'", output);
    EXPECT_TRUE(status == 0 || status == 4) << "zbarimg did not run (scripts/setup installs it)";
    std::set<std::string> found;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        if (end > start) found.insert(output.substr(start, end - start));
        start = end + 1;
    }
    return found;
}

TEST(BarcodeTest, EverySymbologyDecodes) {
    for (int n3 = 1; n3 <= 3; ++n3) {
        for (int n2 : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "n3 " << n3 << ", n2 " << n2);
            std::string input = "\x1B@";
            std::set<std::string> expected;
            for (const Symbol& symbol : symbols()) {
                input += barcode(symbol.n1, n2, n3, 60, symbol.data) + "\n\n";
                expected.insert(symbol.decoded);
            }
            const std::string name = "n3_" + std::to_string(n3) + "_n2_" + std::to_string(n2);
            const std::string in = e2e::scratchPath(name + ".in");
            const std::string out = e2e::scratchPath(name + ".prn");
            e2e::writeFile(in, input);
            ASSERT_EQ(0, e2e::emulate({in}, out));
            const std::string prefix = e2e::scratchPath(name);
            ASSERT_EQ(0, e2e::preview(out, prefix));
            EXPECT_EQ(expected, decode(prefix + "-1.png"));
        }
    }
}

// The benchmark's barcode receipt: every symbol on it reads back.
TEST(BarcodeTest, BarcodeReceiptDecodes) {
    const std::string out = e2e::scratchPath("barcode_receipt.prn");
    ASSERT_EQ(0, e2e::emulate({e2e::samplePath("barcode_receipt")}, out));
    const std::string prefix = e2e::scratchPath("barcode_receipt");
    ASSERT_EQ(0, e2e::preview(out, prefix));
    const std::set<std::string> expected = {
        "UPC-E:04252614",   "UPC-A:012345678905", "EAN-8:12345670",
        "EAN-13:4901234567894", "CODE-39:VESKORA-39", "I2/5:0012345678",
        "CODE-128:No 2026-0042", "CODE-93:Code93 ok", "Codabar:A40156B"};
    EXPECT_EQ(expected, decode(prefix + "-1.png"));
}

}  // namespace
