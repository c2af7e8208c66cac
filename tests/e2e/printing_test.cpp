// Printed pages checked from line-mode bytes through the real plug-ins and
// the preview's reading of the printer stream: glyphs that must differ or
// agree, glyph records drawn at their real row stride, and text after a
// hardware reset whatever the host's buffer boundaries.
#include "e2e_support.h"

#include <gtest/gtest.h>

namespace {

using com::veskora::AutoRefCounted;
using com::veskora::configuration::IConfigurationSet;
using com::veskora::configuration::ISetting;
using com::veskora::preview::Page;

// The first page printed from bytes in one call; an empty page when none.
Page printed(const std::string& bytes, const std::string& config = VESKORA_DEFAULT_CONFIG) {
    const std::vector<Page> result = e2e::pages(e2e::emulatePieces({bytes}, config));
    return result.empty() ? Page{0, 0, {}} : result[0];
}

bool same(const Page& a, const Page& b) {
    return a.width == b.width && a.height == b.height && a.dots == b.dots;
}

bool inked(const Page& page) {
    for (uint8_t dot : page.dots) {
        if (dot != Page::whiteDot) return true;
    }
    return false;
}

const char* const kFontB = "\x1b\x1e" "F\x01";

std::string codePage(uint8_t number) { return std::string("\x1b\x1d" "t") + char(number); }

TEST(PrintedGlyphsTest, LookAlikesDifferAndRelatedCodesAgree) {
    struct Case {
        const char* name;
        std::string first, second;
        bool same;
    };
    for (const std::string& font : {std::string(), std::string(kFontB)}) {
        std::vector<Case> cases = {
            {"0 and O", "0", "O", false},
            {"1 and l", "1", "l", false},
            {"1 and I", "1", "I", false},
            {"l and I", "l", "I", false},
            {"5 and S", "5", "S", false},
            {"8 and B", "8", "B", false},
            // Code page 18 prints Windows 1253: the euro sign of 1252, the
            // capital alpha with tonos of 869, a blank for an undefined code.
            {"cp18 euro", codePage(18) + "\x80", codePage(32) + "\x80", true},
            {"cp18 alpha tonos", codePage(18) + "\xA2", codePage(17) + "\x86", true},
            {"cp18 undefined", codePage(18) + "\x81", " ", true},
            // An ordinary letter of code page 96 is inverted by ESC 4.
            {"cp96 letter inverted", codePage(96) + "\x1b" "4\x8C", codePage(96) + "\x8C", false},
        };
        // Code page 96's block graphics 0x80-0x8B are never inverted.
        for (char code = '\x80'; code <= '\x8B'; ++code) {
            cases.push_back({"cp96 block graphic", codePage(96) + "\x1b" "4" + code,
                             codePage(96) + code, true});
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (font.empty() ? " font A" : " font B"));
            const Page first = printed(font + c.first + "\n");
            const Page second = printed(font + c.second + "\n");
            ASSERT_TRUE(inked(first) || c.first.back() == '\x81');
            EXPECT_EQ(c.same, same(first, second));
        }
    }
}

TEST(PrintedGlyphsTest, NarrowRecordsKeepTheirRowStride) {
    // Blank code page records whose header gives widths of 8 dots or less,
    // with dots beyond the width set: rows are still 2 bytes apart, and only
    // the dots within the width print.
    for (uint8_t width : {1, 5, 8, 9}) {
        SCOPED_TRACE(static_cast<int>(width));
        const std::string config =
            e2e::configurationWith("narrow" + std::to_string(width),
                                   [&](const AutoRefCounted<IConfigurationSet>& set) {
            AutoRefCounted<ISetting> setting =
                e2e::insertSetting(set, "Ambrel/Defaults/Blank Code Page", ISetting::binaryType);
            size_t length = 128 * 52;
            setting->resizeBinaryBuffer(&length);
            unsigned char* buffer = 0;
            setting->getBinaryBuffer(&buffer, &length);
            for (size_t r = 0; r < 128; ++r) {
                unsigned char* record = buffer + 52 * r;
                record[0] = width;
                record[1] = 20;
                record[2] = 4;
                record[3] = 0;
                for (int y = 0; y < 24; ++y) {
                    record[4 + 2 * y] = static_cast<unsigned char>(0x80 >> (y % 8));
                    record[5 + 2 * y] = 0xFF;
                }
            }
        });
        const Page page = printed(codePage(255) + "\x80\n", config);
        ASSERT_GE(page.height, 24u);
        for (size_t y = 0; y < 24; ++y) {
            for (size_t x = 0; x < 16; ++x) {
                const bool expected = x < width && (x < 8 ? x == y % 8 : true);
                EXPECT_EQ(expected, page.at(x, y) != Page::whiteDot) << x << "," << y;
            }
        }
    }
}

TEST(HardwareResetTest, TextAfterTheRequestPrintsWhateverTheSplit) {
    const std::string nul(1, '\0');
    const struct {
        const char* name;
        std::string request;
    } requests[] = {
        {"ESC ? @", "\x1b?@\n" + nul},
        {"ESC ? !", "\x1b?!\n" + nul},
        {"ESC GS # W", "\x1b\x1d#W00000\n" + nul},
        {"ESC GS # T", "\x1b\x1d#T00000\n" + nul},
    };
    for (const auto& r : requests) {
        SCOPED_TRACE(r.name);
        const std::string input = "x\x1b" "E" + r.request + "A\x1b" "EB\n" + "C";
        const std::string whole = e2e::emulatePieces({input, "\n"});
        ASSERT_TRUE(inked(e2e::pages(whole).at(0)));
        const std::string expected = e2e::withoutPreambles(whole);
        ASSERT_FALSE(expected.empty());
        for (size_t cut = 1; cut < input.size(); ++cut) {
            std::vector<std::string> parts = e2e::pieces(input, {cut});
            parts.push_back("\n");
            EXPECT_TRUE(expected == e2e::withoutPreambles(e2e::emulatePieces(parts)))
                << "a cut at offset " << cut << " changes the output";
        }
        std::vector<std::string> bytes;
        for (char c : input + "\n") bytes.push_back(std::string(1, c));
        EXPECT_TRUE(expected == e2e::withoutPreambles(e2e::emulatePieces(bytes)));
    }
    // The text of the request's own call prints when the next call ends its line.
    const std::string request = "\x1b?@\n" + nul + "A";
    EXPECT_TRUE(same(e2e::pages(e2e::emulatePieces({request + "\n"})).at(0),
                     e2e::pages(e2e::emulatePieces({request, "\n"})).at(0)));
    EXPECT_TRUE(same(printed("A\n"), e2e::pages(e2e::emulatePieces({request, "\n"})).at(0)));
}

}  // namespace
