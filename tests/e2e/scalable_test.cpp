// Scalable-font rendering through the whole pipeline: a page drawn with an
// outline font from Debian is read back by OCR (tesseract), and a font file
// that cannot be opened prints exactly what the bitmap fonts print.
#include "e2e_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using com::veskora::AutoRefCounted;
using com::veskora::configuration::IConfigurationSet;
using com::veskora::configuration::ISetting;

const char* const kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// The default configuration drawing with the font file.
std::string scalableConfiguration(const std::string& name, const std::string& file) {
    return e2e::configurationWith(name, [&](const AutoRefCounted<IConfigurationSet>& set) {
        e2e::insertSetting(set, "Ambrel/ScalableFontRendering/Font", ISetting::stringType)
            ->setValue(file);
        e2e::insertSetting(set, "Ambrel/ScalableFontRendering/Enabled", ISetting::boolType)
            ->setValue(true);
    });
}

TEST(ScalableFontTest, OcrReadsThePage) {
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
    EXPECT_EQ(text + "Receipt 2048\n", e2e::tesseractRead(prefix + "-1.png"));
    // Not what the bitmap fonts print.
    EXPECT_FALSE(e2e::withoutPreambles(e2e::readFile(stream)) ==
                 e2e::withoutPreambles(e2e::emulatePieces({input})));
}

TEST(ScalableFontTest, AFontThatCannotBeOpenedLeavesTheBitmapFonts) {
    const std::string receipt = e2e::readFile(e2e::samplePath("receipt"));
    ASSERT_FALSE(receipt.empty());
    const std::string expected = e2e::emulatePieces({receipt});
    ASSERT_FALSE(expected.empty());
    // A FIFO without a writer is never waited on.
    const std::string fifo = e2e::scratchPath("font.fifo");
    ::unlink(fifo.c_str());
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    for (const std::string& file : {std::string("/nonexistent/font.ttf"),
                                    std::string("/etc/hostname"), fifo}) {
        SCOPED_TRACE(file);
        const std::string config = scalableConfiguration("unusable", file);
        EXPECT_TRUE(expected == e2e::emulatePieces({receipt}, config));
    }
    ::unlink(fifo.c_str());
}

}  // namespace
