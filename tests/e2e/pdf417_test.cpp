// PDF417 symbols from line-mode bytes to paper: the job runs through the
// core's exported functions with the real plug-ins (line mode and the raster
// converter), the preview draws the printer stream, and ZXingReader reads
// the picture. The
// data must come back byte for byte, with the error-correction level asked.
#include "e2e_support.h"

#include "PngFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using com::veskora::preview::Page;
using com::veskora::preview::writePng;

const std::string kIntroducer = "\x1b\x1dx";
const std::string kPrint = kIntroducer + "P";
const std::string kInitialize = "\x1b@";
const std::string kCentre = "\x1b\x1d" "a" "\x01";

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

std::string aspect(int p1, int p2) { return kIntroducer + "S0" + bytes({0, p1, p2}); }
std::string fixedSize(int rows, int columns) {
    return kIntroducer + "S0" + bytes({1, rows, columns});
}
std::string level(int n) { return kIntroducer + "S1" + bytes({n}); }
std::string moduleWidth(int n) { return kIntroducer + "S2" + bytes({n}); }
std::string rowHeight(int n) { return kIntroducer + "S3" + bytes({n}); }
std::string data(const std::string& content) {
    return kIntroducer + "D" +
           bytes({static_cast<int>(content.size() % 256), static_cast<int>(content.size() / 256)}) +
           content;
}

// n bytes of every value, in a scrambled order.
std::string content(size_t n, uint32_t seed = 1) {
    std::string out;
    uint32_t x = seed;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        out += static_cast<char>(x >> 24);
    }
    return out;
}

// The job on a line of its own, centred, with blank paper around it; what
// ZXingReader finds on the first printed page.
std::vector<e2e::Reading> printAndRead(const std::string& job) {
    const std::vector<Page> pages =
        e2e::pages(e2e::emulatePieces({"\n" + kCentre + job + "\n\n"}));
    if (pages.empty()) {
        ADD_FAILURE() << "nothing printed";
        return std::vector<e2e::Reading>();
    }
    const std::string picture = e2e::scratchPath("page.png");
    std::string message;
    if (!writePng(pages[0], picture, message)) {
        ADD_FAILURE() << "cannot write " << picture << ": " << message;
        return std::vector<e2e::Reading>();
    }
    return e2e::zxingRead(picture, "PDF417");
}

struct Case {
    const char* name;
    std::string settings;
    size_t length;
    int level;  // the level the reader must report
};

TEST(Pdf417Test, SymbolsReadBackByteForByte) {
    const Case cases[] = {
        {"level 0", level(0), 100, 0},
        {"level 2", level(2), 100, 2},
        {"level 5", level(5), 100, 5},
        {"level 8", level(8) + moduleWidth(1), 100, 8},
        {"default settings", "", 40, 1},
        {"fixed rows and columns", fixedSize(20, 5) + level(3), 50, 3},
        {"fixed columns", fixedSize(0, 8), 120, 1},
        {"fixed rows", fixedSize(30, 0), 120, 1},
        {"tall aspect", aspect(3, 1), 60, 1},
        {"wide aspect", aspect(1, 6) + moduleWidth(1), 60, 1},
        {"module width 1", moduleWidth(1), 80, 1},
        {"module width 3", moduleWidth(3), 80, 1},
        {"module width 4", moduleWidth(4) + fixedSize(0, 3), 30, 1},
        {"row height 1", rowHeight(1) + moduleWidth(3), 80, 1},
        {"row height 2", rowHeight(2), 80, 1},
        {"row height 4", rowHeight(4), 80, 1},
        {"row height 5", rowHeight(5), 80, 1},
        {"one byte", "", 1, 1},
        {"1024 bytes", fixedSize(0, 29) + level(2) + moduleWidth(1), 1024, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected = content(c.length, static_cast<uint32_t>(c.length));
        const std::vector<e2e::Reading> symbols =
            printAndRead(c.settings + data(expected) + kPrint);
        ASSERT_EQ(1u, symbols.size());
        EXPECT_EQ(expected, symbols[0].bytes);
        EXPECT_EQ(std::to_string(c.level), symbols[0].level);
    }
}

// Refused settings and data leave the record as it was, so P prints what
// stood before; a printer initialise drops the data, so P prints nothing.
TEST(Pdf417Test, RefusedCommandsKeepTheRecord) {
    const std::string before = content(30, 7);
    const std::string base = level(4) + data(before);
    const struct {
        const char* name;
        std::string job;
        size_t symbols;
        std::string bytes;
        int level;
    } cases[] = {
        {"31 x 30 cells", base + fixedSize(31, 30) + kPrint, 1, before, 4},
        {"rows and columns 0", base + fixedSize(0, 0) + kPrint, 1, before, 4},
        {"two rows", base + fixedSize(2, 5) + kPrint, 1, before, 4},
        {"level as a digit", base + level('1') + kPrint, 1, before, 4},
        {"1025 data bytes", base + data(content(1025, 9)) + kPrint, 1, before, 4},
        {"initialise between D and P", base + kInitialize + kPrint, 0, "", 0},
        {"initialise then new data", base + kInitialize + kCentre + data("new") + kPrint, 1,
         "new", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<e2e::Reading> symbols = printAndRead(c.job);
        ASSERT_EQ(c.symbols, symbols.size());
        if (c.symbols == 0) continue;
        EXPECT_EQ(c.bytes, symbols[0].bytes);
        EXPECT_EQ(std::to_string(c.level), symbols[0].level);
    }
}

}  // namespace
