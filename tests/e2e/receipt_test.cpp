// The sample receipt from line-mode bytes to printer stream and picture: the
// stream equals the expected one byte for byte, the preview shows the
// expected dots where chosen characters print, and its symbols read back.
#include "e2e_support.h"

#include "DotText.h"
#include "PngFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

using com::veskora::preview::Page;
using com::veskora::preview::dotText;
using com::veskora::preview::readPng;

namespace {

const char* const kRegenerate = "(after a deliberate change, run scripts/regen-expected)";

TEST(ReceiptTest, PrinterStreamMatchesExpected) {
    const std::string output = e2e::scratchPath("receipt.prn");
    ASSERT_EQ(0, e2e::emulate({e2e::samplePath("receipt")}, output));
    const std::string actual = e2e::readFile(output);
    const std::string expected = e2e::readFile(e2e::expectedPath("receipt.prn"));
    ASSERT_FALSE(expected.empty()) << "no expected stream " << kRegenerate;
    if (actual != expected) {
        size_t at = 0;
        while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
        FAIL() << "the stream differs from byte " << at << " on (" << actual.size()
               << " bytes, expected " << expected.size() << ") " << kRegenerate;
    }
}

struct Region {
    std::string name;
    size_t page, x, y, width, height;
    std::string dots;
};

// The regions of an expected dot pattern file: a line
// "region NAME PAGE X Y WIDTH HEIGHT", then HEIGHT lines of dots.
std::vector<Region> readRegions(const std::string& path) {
    std::vector<Region> regions;
    std::ifstream file(path.c_str());
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream header(line);
        std::string word;
        Region region;
        header >> word >> region.name >> region.page >> region.x >> region.y >> region.width >>
            region.height;
        if (word != "region" || !header) {
            ADD_FAILURE() << "bad line in " << path << ": " << line;
            break;
        }
        for (size_t row = 0; row < region.height && std::getline(file, line); ++row) {
            region.dots += line + "\n";
        }
        regions.push_back(region);
    }
    return regions;
}

TEST(ReceiptTest, PreviewShowsTheExpectedDots) {
    const std::string stream = e2e::scratchPath("receipt.prn");
    ASSERT_EQ(0, e2e::emulate({e2e::samplePath("receipt")}, stream));
    const std::string prefix = e2e::scratchPath("receipt");
    ASSERT_EQ(0, e2e::preview(stream, prefix));
    const std::vector<Region> regions = readRegions(e2e::expectedPath("receipt.dots"));
    ASSERT_FALSE(regions.empty()) << "no expected dot patterns " << kRegenerate;
    std::map<size_t, Page> pages;
    std::map<std::string, std::string> seen;
    for (const Region& region : regions) {
        if (!pages.count(region.page)) {
            std::string message;
            const std::string png = prefix + "-" + std::to_string(region.page) + ".png";
            ASSERT_TRUE(readPng(png, pages[region.page], message)) << png << ": " << message;
        }
        const std::string actual = dotText(pages[region.page], region.x, region.y,
                                           region.width, region.height);
        EXPECT_EQ(region.dots, actual) << "region " << region.name << " " << kRegenerate;
        seen[region.name] = actual;
    }
    // One letter in two code pages is one glyph.
    ASSERT_TRUE(seen.count("e-acute-cp437") && seen.count("e-acute-cp1252"));
    EXPECT_EQ(seen["e-acute-cp437"], seen["e-acute-cp1252"]);
}

// The receipt's barcode and QR Code read back with independent readers: the
// Code128 receipt number and the Model 2 QR Code at level M.
TEST(ReceiptTest, SymbolsReadBack) {
    const std::string stream = e2e::scratchPath("receipt.prn");
    ASSERT_EQ(0, e2e::emulate({e2e::samplePath("receipt")}, stream));
    const std::string prefix = e2e::scratchPath("receipt");
    ASSERT_EQ(0, e2e::preview(stream, prefix));
    const std::string png = prefix + "-1.png";
    const std::string number = "2026-0042";
    const std::string qr = "VESKORA MARKET receipt 2026-0042 total 11.10";
    const std::vector<e2e::Reading> readings = e2e::zxingRead(png, "QRCode");
    ASSERT_EQ(1u, readings.size());
    EXPECT_EQ(qr, readings[0].bytes);
    EXPECT_EQ("M", readings[0].level);
    // zbarimg reads both symbols, their bytes run together in either order.
    const std::string both = e2e::zbarRead(png);
    EXPECT_TRUE(both == qr + number || both == number + qr) << both;
}

TEST(ReceiptTest, LongReceiptPrintsEveryLine) {
    const std::string stream = e2e::scratchPath("long_receipt.prn");
    ASSERT_EQ(0, e2e::emulate({e2e::samplePath("long_receipt")}, stream));
    const std::string prefix = e2e::scratchPath("long_receipt");
    ASSERT_EQ(0, e2e::preview(stream, prefix));
    Page page;
    std::string message;
    ASSERT_TRUE(readPng(prefix + "-1.png", page, message)) << message;
    EXPECT_EQ(576u, page.width);
    // 202 lines of at least 24 dots each, with line spacing between them.
    EXPECT_GE(page.height, 202u * 32u);
    std::ifstream second((prefix + "-2.png").c_str());
    EXPECT_FALSE(second.good()) << "one cut, one page";
}

}  // namespace
