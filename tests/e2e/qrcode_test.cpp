// QR Code symbols from line-mode bytes through the sample host (the core,
// the real plug-ins and the converter) and the preview, read back from the
// pictures by two independent readers. Model 1, which neither reader knows,
// is compared dot for dot with the encoder's matrix.
#include "e2e_support.h"

#include "PngFile.h"
#include "QrCodeEncoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using com::veskora::preview::Page;
using com::veskora::preview::readPng;
using com::veskora::qrcode::QrBlockStruct;
using com::veskora::qrcode::QrCodeStruct;

namespace {

const std::string kPrint = "\x1B\x1DyP";
// The literal is split so that "a" is not taken as another hex digit of \x1D; kCut is split before
// "d" for the same reason.
const std::string kCentre = "\x1B\x1D" "a\x01";
const std::string kCut = "\x1B" "d0";

// The value goes out as one raw byte. Callers pass either the number or its digit character: the
// tests expect 3 and '3' to select the same cell size, and likewise the same level.
std::string setting(char which, uint8_t value) {
    return std::string("\x1B\x1DyS") + which + static_cast<char>(value);
}

std::string automatic(const std::string& data) {
    // The NUL is added as a char because a string literal converted to std::string would end at
    // it. The length counts the data bytes alone.
    return std::string("\x1B\x1DyD1") + '\0' + e2e::twoBytes(data.size()) + data;
}

std::string manual(const std::vector<std::pair<uint8_t, std::string> >& blocks) {
    // The block count is a single byte, so a list may hold at most 255 blocks. Each block then
    // carries its mode byte, its own length and its data.
    std::string out = std::string("\x1B\x1DyD2") + static_cast<char>(blocks.size());
    for (const auto& b : blocks) out += static_cast<char>(b.first) + e2e::twoBytes(b.second.size()) + b.second;
    return out;
}

// Shift JIS Kanji pairs from the first rows of the Kanji table.
std::string kanji(size_t n) {
    std::string out;
    // Each pair is a lead byte 0x88 to 0x8F and a trail byte 0x9F to 0xFC. Pair 0 is 88 9F, pair
    // 93 is 88 FC and pair 94 moves on to 89 9F; after 752 pairs the sequence repeats.
    for (size_t i = 0; i < n; ++i) {
        out += static_cast<char>(0x88 + i / 94 % 8);
        out += static_cast<char>(0x9F + i % 94);
    }
    return out;
}

struct Symbol {
    std::string name;
    std::string commands;  // settings and data
    std::string bytes;     // what the symbol holds
    // Dots along one side of a module. Here and in level, the expected value may come from an
    // earlier symbol's settings.
    uint32_t cell;
    std::string level;
};

// The job: every symbol centred with a blank line above and below, on a
// page of its own. Answers the picture of each page.
std::vector<Page> printPages(const std::vector<std::string>& symbols) {
    std::string job = kCentre;
    // All symbols share one job, so a setting made for one stays in force for those after it. The
    // blank lines leave no dots, so the symbol is the only ink on its page.
    for (const std::string& s : symbols) job += "\n" + s + kPrint + "\n\n" + kCut;
    const std::string input = e2e::scratchPath("qrcode.bin");
    const std::string stream = e2e::scratchPath("qrcode.prn");
    const std::string prefix = e2e::scratchPath("qrcode");
    e2e::writeFile(input, job);
    std::vector<Page> pages;
    if (e2e::emulate({input}, stream) != 0 || e2e::preview(stream, prefix) != 0) {
        ADD_FAILURE() << "the job did not run";
        // The empty result makes the callers' size assertions stop the test before they index a
        // page.
        return pages;
    }
    for (size_t i = 1; i <= symbols.size(); ++i) {
        Page page;
        std::string message;
        EXPECT_TRUE(readPng(prefix + "-" + std::to_string(i) + ".png", page, message)) << message;
        // A page that could not be read is still added, so that index i keeps matching symbol i.
        pages.push_back(page);
    }
    return pages;
}

// Takes an index from 0 while the picture files count from 1, and must use the same prefix as
// printPages.
std::string pagePath(size_t index) {
    return e2e::scratchPath("qrcode") + "-" + std::to_string(index + 1) + ".png";
}

// The box of the page's marked dots: x, y, width, height (0 wide when blank).
struct Box {
    size_t x, y, width, height;
};

Box inkBox(const Page& page) {
    // The edges start crossed over, so the first marked dot sets all four. Marks in columns 10 to
    // 84 give x 10 and width 75.
    size_t left = page.width, top = page.height, right = 0, bottom = 0;
    for (size_t y = 0; y < page.height; ++y) {
        for (size_t x = 0; x < page.width; ++x) {
            if (page.at(x, y) == Page::whiteDot) continue;
            if (x < left) left = x;
            if (x > right) right = x;
            if (y < top) top = y;
            if (y > bottom) bottom = y;
        }
    }
    if (left > right) return Box{0, 0, 0, 0};
    return Box{left, top, right - left + 1, bottom - top + 1};
}

TEST(QrCodeTest, Model2SymbolsReadBack) {
    const std::string text = "Order 20240517: 3 x WIDGET, see https://example.org/o?id=42";
    std::string everyByte;
    // An int counter is needed to reach 256. The data starts with a NUL byte, and its length, 256,
    // does not fit in one byte.
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    std::string longData;
    for (int i = 0; i < 1200; ++i) longData += static_cast<char>("0123456789abcdefXYZ %"[i % 21]);
    const std::string mixedKanji = kanji(5);
    // The order of the rows matters, because a row without a setting inherits it. "digits" expects
    // the 4-dot cells set by "level H", and the Kanji rows expect the 3-dot cells and level L left
    // by the rows before them. The manual row also expects "lower" from its mode 2 block to read
    // back as "LOWER".
    const std::vector<Symbol> symbols = {
        {"1-dot cells, level L", setting('2', 1) + setting('1', 0) + automatic(text), text, 1, "L"},
        {"3-dot cells, level M", setting('2', '3') + setting('1', '1') + automatic(text), text, 3, "M"},
        {"8-dot cells, level Q", setting('2', 8) + setting('1', '2') + automatic(text), text, 8, "Q"},
        {"level H", setting('2', 4) + setting('1', 3) + automatic(text), text, 4, "H"},
        {"digits", setting('1', 0) + automatic("31415926535897932384626433"),
         "31415926535897932384626433", 4, "L"},
        {"every byte value", setting('2', 3) + automatic(everyByte), everyByte, 3, "L"},
        {"Kanji, automatic", automatic(kanji(12)), kanji(12), 3, "L"},
        {"manual blocks of every mode",
         manual({{1, "0123456789"}, {2, "ABC $%*+-./:"}, {3, "bytes\x01\xFE"}, {4, mixedKanji},
                 {2, "lower"}}),
         "0123456789ABC $%*+-./:bytes\x01\xFE" + mixedKanji + "LOWER", 3, "L"},
        {"a Kanji block", manual({{4, kanji(30)}}), kanji(30), 3, "L"},
        {"many codewords", setting('2', 2) + setting('1', 1) + automatic(longData), longData, 2, "M"},
    };
    std::vector<std::string> jobs;
    std::string settings = setting('0', 2);
    for (const Symbol& s : symbols) {
        jobs.push_back(settings + s.commands);
        settings.clear();  // the model stays
    }
    const std::vector<Page> pages = printPages(jobs);
    ASSERT_EQ(symbols.size(), pages.size());
    for (size_t i = 0; i < symbols.size(); ++i) {
        const Symbol& s = symbols[i];
        SCOPED_TRACE(s.name);
        // The symbol's size in modules, from its box and the cell size.
        const Box box = inkBox(pages[i]);
        // Finder patterns in three corners put ink on all four edges, so the box of the ink is the
        // full symbol.
        EXPECT_EQ(box.width, box.height);
        EXPECT_EQ(0u, box.width % s.cell);
        const size_t modules = box.width / s.cell;
        // A QR Code of version v has 17 + 4v modules a side, from 21 at version 1 to 177 at
        // version 40. A box 75 dots wide with 3-dot cells gives 25 modules, version 2.
        EXPECT_TRUE(modules >= 21 && modules <= 177 && (modules - 17) % 4 == 0) << modules;
        EXPECT_GE(box.x, 4 * s.cell);  // a quiet zone on the left

        const std::vector<e2e::Reading> readings = e2e::zxingRead(pagePath(i), "QRCode");
        // Fatal, because the checks below read the first entry.
        ASSERT_EQ(1u, readings.size());
        EXPECT_EQ(s.bytes, readings[0].bytes);
        EXPECT_EQ(s.level, readings[0].level);
        EXPECT_EQ(s.bytes, e2e::zbarRead(pagePath(i)));
    }
}

// The encoder's Model 1 matrix for automatic data.
std::unique_ptr<QrCodeStruct> model1(uint8_t level, const std::string& data) {
    // Static because the returned structure keeps a pointer to it. Each call reuses the same
    // block, so finish with one result before asking for the next.
    static QrBlockStruct blocks[1];
    std::unique_ptr<QrCodeStruct> qr(new QrCodeStruct());
    qr->lpBlock = blocks;
    qr->wBlock = 1;
    qr->byModel = com::veskora::qrcode::model1Model;
    qr->byLevel = level;
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. The length is passed in 16 bits, so data must stay below 65536 bytes.
    EXPECT_TRUE(com::veskora::qrcode::MakeQrCodeEx(
        qr.get(), reinterpret_cast<const uint8_t*>(data.data()), static_cast<uint16_t>(data.size())));
    return qr;
}

TEST(QrCodeTest, Model1SymbolsMatchTheEncoder) {
    // The defaults are Model 1, level L and 3-dot cells.
    struct Row {
        std::string commands;
        uint8_t level;
        uint32_t cell;
        std::string data;
    };
    // The row without settings has to come first: after the second row's commands the defaults
    // would no longer be in force.
    const Row rows[] = {
        {"", 0, 3, "MODEL 1 DEFAULTS"},
        {setting('1', '3') + setting('2', 2), 3, 2, "Model 1 at level H, 2-dot cells, 0123456789"},
    };
    std::vector<std::string> jobs;
    for (const Row& row : rows) jobs.push_back(row.commands + automatic(row.data));
    const std::vector<Page> pages = printPages(jobs);
    ASSERT_EQ(2u, pages.size());
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(rows[i].data);
        std::unique_ptr<QrCodeStruct> qr = model1(rows[i].level, rows[i].data);
        const Box box = inkBox(pages[i]);
        const uint32_t cell = rows[i].cell;
        // Once both sides match, the loops below stay within the page and the encoder's matrix.
        ASSERT_EQ(cell * qr->bySize, box.width);
        ASSERT_EQ(cell * qr->bySize, box.height);
        size_t wrong = 0;
        for (size_t y = 0; y < box.height; ++y) {
            for (size_t x = 0; x < box.width; ++x) {
                // Modules are packed eight to a byte, highest bit first. With 2-dot cells, x = 29
                // falls in module 14, which is byte 1, bit 1.
                const bool module = (qr->sbyCell[y / cell][x / cell / 8] >> (7 - x / cell % 8)) & 1;
                // Mismatches are counted so that a shifted or wrong symbol gives one failure with
                // a total, not one for each dot.
                if ((pages[i].at(box.x + x, box.y + y) == Page::blackDot) != module) ++wrong;
            }
        }
        EXPECT_EQ(0u, wrong);
    }
}

}  // namespace
