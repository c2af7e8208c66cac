// Scalable-font rendering through the whole pipeline: a page drawn with an
// outline font from Debian is read back by OCR (tesseract), and a font file
// that cannot be opened prints exactly what the bitmap fonts print.
#include "e2e_support.h"

#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

using com::veskora::AutoRefCounted;
using com::veskora::configuration::IConfigurationSet;
using com::veskora::configuration::ISetting;

const char* const kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

void put(const AutoRefCounted<IConfigurationSet>& set, const std::string& key,
         ISetting::Type type, const std::function<void(const AutoRefCounted<ISetting>&)>& value) {
    AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
    setting->initialize(type);
    value(setting);
    set->insertSetting(key, setting);
}

// The default configuration drawing with the font file.
std::string scalableConfiguration(const std::string& name, const std::string& file) {
    return e2e::configurationWith(name, [&](const AutoRefCounted<IConfigurationSet>& set) {
        put(set, "Ambrel/ScalableFontRendering/Font", ISetting::stringType,
            [&](const AutoRefCounted<ISetting>& s) { s->setValue(file); });
        put(set, "Ambrel/ScalableFontRendering/Enabled", ISetting::boolType,
            [](const AutoRefCounted<ISetting>& s) { s->setValue(true); });
    });
}

// The text tesseract reads from a picture, one line per non-empty line, or
// empty when it cannot run.
std::string ocr(const std::string& png) {
    const std::string command = "tesseract '" + png + "' stdout --psm 6 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::string();
    std::string text;
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    if (::pclose(pipe) != 0) return std::string();
    std::istringstream lines(text);
    std::string line, result;
    while (std::getline(lines, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\f')) line.pop_back();
        if (!line.empty()) result += line + "\n";
    }
    return result;
}

TEST(ScalableFontTest, OcrReadsThePage) {
    ASSERT_EQ(0, std::system("command -v tesseract >/dev/null")) << "no tesseract (run scripts/setup)";
    const std::string config = scalableConfiguration("mono", kMono);
    const std::string text =
        "VESKORA MARKET\n"
        "Coffee 3.20\n"
        "Total 11.10\n"
        "Thank you\n";
    // The last line at double width and height.
    const std::string input = text + "\x1b" "i\x01\x01" "Receipt 2048\n";
    const std::string stream = e2e::scratchPath("scalable.prn");
    e2e::writeFile(stream, e2e::emulatePieces({input}, config));
    const std::string prefix = e2e::scratchPath("scalable");
    ASSERT_EQ(0, e2e::preview(stream, prefix));
    EXPECT_EQ(text + "Receipt 2048\n", ocr(prefix + "-1.png"));
    // Not what the bitmap fonts print.
    EXPECT_FALSE(e2e::withoutPreambles(e2e::readFile(stream)) ==
                 e2e::withoutPreambles(e2e::emulatePieces({input})));
}

TEST(ScalableFontTest, AFontThatCannotBeOpenedLeavesTheBitmapFonts) {
    const std::string receipt = e2e::readFile(e2e::samplePath("receipt"));
    ASSERT_FALSE(receipt.empty());
    const std::string expected = e2e::emulatePieces({receipt});
    ASSERT_FALSE(expected.empty());
    for (const char* file : {"/nonexistent/font.ttf", "/etc/hostname"}) {
        SCOPED_TRACE(file);
        const std::string config = scalableConfiguration("unusable", file);
        EXPECT_TRUE(expected == e2e::emulatePieces({receipt}, config));
    }
}

}  // namespace
