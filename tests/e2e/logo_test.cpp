// Stored logos through the core and the real plug-ins: defined by one
// emulator, saved with its configuration, and printed at every scale by a
// second emulator initialised from the saved file.
#include "e2e_support.h"

#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>
#include <veskora/hurvel/IHurvelVector.h>
#include <veskora/tolvane/ITolvane.h>
#include <veskora/tolvane/ITolvaneFactory.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using com::veskora::AutoRefCounted;
using com::veskora::configuration::IConfigurationSet;
using com::veskora::configuration::ISetting;
using com::veskora::preview::Page;
using com::veskora::tolvane::ITolvane;

namespace {

struct LogoData {
    uint32_t columns8;  // width / 8
    uint32_t rows8;     // height / 8
    std::string data;   // column by column, height / 8 bytes each
};

// A logo with its corner dots set and a pattern between them.
LogoData logo(uint32_t columns8, uint32_t rows8, uint8_t seed) {
    // Both sizes count eights of dots, so logo(3, 2, 11) is 24 by 16 dots and takes 3 * 8 * 2 = 48
    // bytes.
    LogoData out = {columns8, rows8, std::string()};
    const uint32_t bytes = columns8 * 8 * rows8;
    for (uint32_t i = 0; i < bytes; ++i) out.data += static_cast<char>(seed + i * 29);
    // The high bit of the first byte is the top left dot and the low bit of the last byte the
    // bottom right one. With both black, a print that is shifted or cut short cannot pass
    // unnoticed.
    out.data[0] = static_cast<char>(out.data[0] | 0x80);
    out.data[bytes - 1] = static_cast<char>(out.data[bytes - 1] | 0x01);
    return out;
}

// Builds one command for the whole list: the count in a single byte, then each logo's two sizes
// and its data with no separator. The data length must therefore agree with the sizes, or the next
// logo would be read from the wrong place.
std::string defineLogos(const std::vector<LogoData>& logos) {
    std::string out = std::string("\x1B\x1Cq") + static_cast<char>(logos.size());
    for (const LogoData& l : logos) out += e2e::twoBytes(l.columns8) + e2e::twoBytes(l.rows8) + l.data;
    return out;
}

// Each column takes rows8 bytes with its top dot in bit 7. With rows8 = 2, dot (5, 11) is in byte
// 5 * 2 + 1 = 11, shifted right by 7 - 3 = 4. The range is not checked, so callers must keep x and
// y inside the logo.
bool logoDot(const LogoData& l, uint32_t x, uint32_t y) {
    return (static_cast<uint8_t>(l.data[x * l.rows8 + y / 8]) >> (7 - y % 8)) & 1;
}

TEST(LogoTest, SavedLogosPrintAfterAReload) {
    const std::vector<LogoData> logos = {logo(3, 2, 11), logo(2, 4, 57)};
    const std::string config = e2e::configurationWith("logos", [](const AutoRefCounted<IConfigurationSet>&) {});
    const std::string saved = e2e::scratchPath("saved.xml");
    {
        AutoRefCounted<ITolvane> emulator = getTolvaneFactory()->createTolvane();
        emulator->initialize(config, VESKORA_PLUGIN_DIR);
        const std::string define = defineLogos(logos);
        emulator->emulate(reinterpret_cast<const unsigned char*>(define.data()),
                          static_cast<uint32_t>(define.size()));
        EXPECT_TRUE(emulator->checkConfigurationModified());
        emulator->saveConfiguration(saved);
    }

    // The saved file holds each logo under its keys.
    AutoRefCounted<IConfigurationSet> set =
        getConfigurationSetFactory()->createConfigurationSet("XMLConfigurationSet");
    set->load(saved);
    for (size_t i = 0; i < logos.size(); ++i) {
        // Keys count from 1 where the vector counts from 0: the first logo is under Logo01Width,
        // Logo01Height and Logo01Data.
        const std::string stem = "Ambrel/LogoStore/Logo0" + std::to_string(i + 1);
        uint32_t width = 0, height = 0;
        set->retrieveLockedSetting(stem + "Width")->getValue(&width);
        set->retrieveLockedSetting(stem + "Height")->getValue(&height);
        // The command carries eighths, the saved setting dots: 3 becomes 24.
        EXPECT_EQ(8 * logos[i].columns8, width);
        EXPECT_EQ(8 * logos[i].rows8, height);
        const unsigned char* data = 0;
        size_t length = 0;
        set->retrieveLockedSetting(stem + "Data")->getLockedBinaryBuffer(&data, &length);
        EXPECT_EQ(logos[i].data, std::string(reinterpret_cast<const char*>(data), length));
    }

    // A second emulator from the saved file prints them, each on a page.
    struct Print {
        uint8_t n, m;
        uint32_t xMag, yMag;
    };
    // m appears both as a plain number and as a digit character. The expected factors are written
    // out, not worked out from m, so the test does not share the emulator's arithmetic.
    const Print prints[] = {{1, 0, 1, 1}, {2, 1, 2, 1}, {1, '2', 1, 2}, {2, '3', 2, 2}};
    std::string job;
    for (const Print& p : prints) job += std::string("\x1B\x1Cp") + char(p.n) + char(p.m) + "\x1B" "d0";
    const std::vector<Page> pages = e2e::pages(e2e::emulatePieces({job}, saved));
    ASSERT_EQ(4u, pages.size());
    for (size_t i = 0; i < 4; ++i) {
        const Print& p = prints[i];
        SCOPED_TRACE(i);
        const LogoData& l = logos[p.n - 1];
        const uint32_t width = 8 * l.columns8 * p.xMag, height = 8 * l.rows8 * p.yMag;
        // The loops below visit only dots that the page has, so missing rows would otherwise go
        // uncounted.
        ASSERT_GE(pages[i].height, height);
        size_t wrong = 0;
        for (size_t y = 0; y < pages[i].height; ++y) {
            for (size_t x = 0; x < pages[i].width; ++x) {
                const bool inLogo = x < width && y < height;
                // Dividing by the factors leads a page dot back to the logo dot it enlarges: at
                // xMag 2, columns 6 and 7 both show logo column 3. inLogo is tested first because
                // logoDot has no range check, and it makes every dot outside the logo expected
                // blank.
                const bool expected = inLogo && logoDot(l, x / p.xMag, y / p.yMag);
                if ((pages[i].at(x, y) == Page::blackDot) != expected) ++wrong;
            }
        }
        EXPECT_EQ(0u, wrong);
    }
}

}  // namespace
