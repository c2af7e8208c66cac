// The logo commands through the line-mode source emulator: the keys that
// ESC FS q writes and removes in the system set, the dots that ESC FS p
// prints at each scale and in two colours, and the definitions it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Logo.h"
#include "interp_support.h"

using namespace interp;
using com::veskora::ambrel::Command;
using com::veskora::ambrel::IRenderable;
using com::veskora::ambrel::Logo;

namespace {

const std::string kStem = "Ambrel/LogoStore/Logo";

struct LogoData {
    uint32_t columns8;  // width / 8 (xL + 256 xH)
    uint32_t rows8;     // height / 8 (yL + 256 yH)
    std::string data;   // width x height / 8 bytes, column by column
};

// Data of a logo whose bytes count up from seed.
LogoData pattern(uint32_t columns8, uint32_t rows8, uint8_t seed) {
    LogoData logo = {columns8, rows8, std::string()};
    for (uint32_t i = 0; i < columns8 * 8 * rows8; ++i) logo.data += static_cast<char>(seed + i * 37);
    return logo;
}

std::string defineLogos(const std::vector<LogoData>& logos) {
    std::string out = std::string("\x1B\x1Cq") + static_cast<char>(logos.size());
    for (const LogoData& logo : logos) {
        out += twoBytes(logo.columns8) + twoBytes(logo.rows8) + logo.data;
    }
    return out;
}

std::string printLogo(uint8_t n, uint8_t m) { return std::string("\x1B\x1Cp") + char(n) + char(m); }

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Empty when the logo's slot is saved with the logo's sizes and data, or,
// for a null logo, when none of its keys is there; else what differs.
std::string savedAs(const AutoRefCounted<IConfigurationSet>& set, const std::string& nn,
                    const LogoData* logo) {
    const bool width = hasKey(set, kStem + nn + "Width");
    const bool height = hasKey(set, kStem + nn + "Height");
    const bool data = hasKey(set, kStem + nn + "Data");
    if (!logo) return width || height || data ? "keys of " + nn + " left" : "";
    if (!width || !height || !data) return "keys of " + nn + " missing";
    if (uint32Value(set, kStem + nn + "Width") != 8 * logo->columns8) return "width of " + nn;
    if (uint32Value(set, kStem + nn + "Height") != 8 * logo->rows8) return "height of " + nn;
    if (binaryValue(set, kStem + nn + "Data") != bytesOf(logo->data)) return "data of " + nn;
    return "";
}

// The rasters of the actions (the colour mode adds print head actions).
std::vector<AutoRefCounted<IGenericRaster> > rasters(const AutoRefCounted<IDravikVector>& actions) {
    std::vector<AutoRefCounted<IGenericRaster> > out;
    for (uint32_t i = 0; i < actions->getSize(); ++i) {
        if (actions->getAt(i)->getType() == IDravik::rasterActionType) out.push_back(rasterAt(actions, i));
    }
    return out;
}

// Empty when the plane of the raster holds the logo at the left edge, each
// dot xMag x yMag, and nothing else (or nothing at all for a null logo).
std::string compare(const AutoRefCounted<IGenericRaster>& raster, const LogoData* logo,
                    uint32_t xMag, uint32_t yMag,
                    IRasterWindow::ColorPlaneKey plane = IRasterWindow::blackColorPlaneKey) {
    AutoRefCounted<const IRasterWindow> w = raster->getWindow(
        0, 0, raster->getWidth(), raster->getHeight(), IRasterWindow::normalRotation, plane);
    for (uint32_t y = 0; y < raster->getHeight(); ++y) {
        for (uint32_t x = 0; x < raster->getWidth(); ++x) {
            bool expected = false;
            if (logo) {
                const uint32_t lx = x / xMag, ly = y / yMag;
                if (lx < 8 * logo->columns8 && ly < 8 * logo->rows8) {
                    const uint8_t byte = static_cast<uint8_t>(logo->data[lx * logo->rows8 + ly / 8]);
                    expected = (byte >> (7 - ly % 8)) & 1;
                }
            }
            if (w->getPixel(x, y) != expected) return "dot " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return "";
}

TEST(PagecompLogoTest, DefinitionsReplaceTheWholeSet) {
    const LogoData one = pattern(1, 1, 1);
    const LogoData two = pattern(2, 3, 2);
    const LogoData three = pattern(1, 2, 3);
    Printer printer;
    AutoRefCounted<IConfigurationSet> system = printer.system();
    EXPECT_EQ(Actions(), printer.feed(defineLogos({one, two, three})));
    EXPECT_EQ("", savedAs(system, "01", &one));
    EXPECT_EQ("", savedAs(system, "02", &two));
    EXPECT_EQ("", savedAs(system, "03", &three));
    EXPECT_TRUE(system->checkModified());

    // ESC FS q 1 1 0 1 0 and 8 bytes: logo 1 of 8 x 8 dots; 2 and 3 go.
    const LogoData eight = {1, 1, "\x01\x02\x03\x04\x05\x06\x07\x08"};
    EXPECT_EQ(Actions(), printer.feed(std::string("\x1B\x1Cq\x01\x01\x00\x01\x00", 8) + eight.data));
    EXPECT_EQ("", savedAs(system, "01", &eight));
    EXPECT_EQ("", savedAs(system, "02", 0));
    EXPECT_EQ("", savedAs(system, "03", 0));

    // A logo of size 0 ends the command: ESC FS q 2 0 0 1 0 defines nothing.
    printer.feed(defineLogos({one, two}));
    EXPECT_EQ(Actions(), printer.feed(std::string("\x1B\x1Cq\x02\x00\x00\x01\x00", 8)));
    EXPECT_EQ("", savedAs(system, "01", 0));
    EXPECT_EQ("", savedAs(system, "02", 0));
    // The logos before it stay.
    EXPECT_EQ(Actions(), printer.feed(defineLogos({one, LogoData{0, 5, ""}})));
    EXPECT_EQ("", savedAs(system, "01", &one));
    EXPECT_EQ("", savedAs(system, "02", 0));

    // ESC FS q 0 deletes every logo.
    printer.feed(defineLogos({one, two}));
    EXPECT_EQ(Actions(), printer.feed(std::string("\x1B\x1Cq\x00", 4)));
    EXPECT_EQ("", savedAs(system, "01", 0));
    EXPECT_EQ("", savedAs(system, "02", 0));
    EXPECT_EQ(0u, system->getSettingCount());
}

TEST(PagecompLogoTest, DefinitionsCutAcrossBlocks) {
    const LogoData one = pattern(1, 2, 9);
    const LogoData two = pattern(2, 1, 7);
    const std::string whole = defineLogos({one, two});
    for (size_t cut = 1; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        Printer printer;
        EXPECT_EQ(Actions(), printer.feed(Blocks{whole.substr(0, cut), whole.substr(cut)}));
        EXPECT_EQ("", savedAs(printer.system(), "01", &one));
        EXPECT_EQ("", savedAs(printer.system(), "02", &two));
    }
}

TEST(PagecompLogoTest, PrintingAtEachScale) {
    const LogoData logo = pattern(2, 3, 5);  // 16 x 24 dots
    struct Row {
        uint8_t m;
        uint32_t xMag, yMag;
    };
    const Row rows[] = {{0, 1, 1}, {1, 2, 1}, {2, 1, 2}, {3, 2, 2},
                        {'0', 1, 1}, {'1', 2, 1}, {'2', 1, 2}, {'3', 2, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.m));
        Printer printer;
        printer.feed(defineLogos({logo}));
        // The logo's line is fed by exactly its height: one raster, no feed.
        AutoRefCounted<IDravikVector> actions = printer.run(printLogo(1, row.m));
        ASSERT_EQ(1u, actions->getSize());
        EXPECT_EQ(24u * row.yMag, rasterAt(actions, 0)->getHeight());
        EXPECT_EQ("", compare(rasterAt(actions, 0), &logo, row.xMag, row.yMag));
        EXPECT_FALSE(rasterAt(actions, 0)->getProtectFromMerge());
    }

    // A pending line prints first, with its line feed.
    Printer reference;
    const Actions text = reference.feed("AB\n");
    Printer printer;
    printer.feed(defineLogos({logo}));
    const Actions logoLine = printer.feed(printLogo(1, 0));
    EXPECT_EQ(concat(text, logoLine), printer.feed("AB" + printLogo(1, 0)));
    // An empty slot, logo 0 and a scale of 4 print only the pending line; the
    // refused commands take all their bytes.
    EXPECT_EQ(text, printer.feed("AB" + printLogo(2, 0)));
    EXPECT_EQ(Actions(), printer.feed(printLogo(1, '4') + printLogo(1, 4) + printLogo(0, 0)));
    EXPECT_EQ(text, printer.feed("AB" + printLogo(0, 0) + "\n"));
}

TEST(PagecompLogoTest, TwoColoursPrintTheLogoAndItsPartner) {
    std::vector<LogoData> logos;
    for (uint32_t i = 0; i < 255; ++i) logos.push_back(pattern(1, 1 + i % 3, static_cast<uint8_t>(i)));
    struct Row {
        uint8_t n;
        int partner;  // logo number on the alternate plane, 0 for none
    };
    const Row rows[] = {{3, 4}, {4, 3}, {1, 2}, {254, 253}, {255, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.n));
        Printer printer;
        printer.feed(defineLogos(logos));
        std::vector<AutoRefCounted<IGenericRaster> > lines =
            rasters(printer.run("\x1B\x1E" "C\x01" + printLogo(row.n, 1)));  // ESC RS C 1
        ASSERT_EQ(1u, lines.size());
        EXPECT_EQ(3u, lines[0]->getColorPlanes());
        EXPECT_EQ("", compare(lines[0], &logos[row.n - 1], 2, 1));
        EXPECT_EQ("", compare(lines[0], row.partner ? &logos[row.partner - 1] : 0, 2, 1,
                              IRasterWindow::alternateColorPlaneKey));
    }
    // Outside the two-colour mode only the logo prints, on the black plane.
    Printer printer;
    printer.feed(defineLogos(logos));
    std::vector<AutoRefCounted<IGenericRaster> > lines = rasters(printer.run(printLogo(3, 0)));
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(1u, lines[0]->getColorPlanes());
    EXPECT_EQ("", compare(lines[0], &logos[2], 1, 1));
}

TEST(PagecompLogoTest, LogosTooLargeAreReadAndDropped) {
    // 1,024 x 8,192 dots is the largest logo kept (1 MiB); 8 rows more is
    // refused, its bytes are read to the end and the next logo follows.
    const LogoData largest = pattern(128, 1024, 1);
    const LogoData tooLarge = pattern(128, 1025, 2);
    const LogoData small = pattern(1, 1, 3);
    ASSERT_EQ(Logo::sd_maxLogoDataLength, largest.data.size());
    Printer printer;
    EXPECT_EQ(Actions(), printer.feed(defineLogos({largest, tooLarge, small})));
    EXPECT_EQ("", savedAs(printer.system(), "01", &largest));
    EXPECT_EQ("", savedAs(printer.system(), "02", 0));
    EXPECT_EQ("", savedAs(printer.system(), "03", &small));
    EXPECT_EQ(Actions(), printer.feed(printLogo(2, 0)));

    // A logo of 65,535 x 65,535 x 8 bytes, more than 32 bits count: the
    // command goes on taking bytes and nothing of them prints.
    Rig rig;
    const std::string head = std::string("\x1B\x1Cq\x01\xFF\xFF\xFF\xFF");
    AutoRefCounted<IBinaryDataBlock> input = block(head + std::string(1 << 20, '\xFF'));
    uint32_t consumed = 0;
    EXPECT_TRUE(!rig.parser()->produceCommand(input, 0, &consumed));
    EXPECT_EQ(input->getTotalLength(), consumed);
    rig.parser()->initialize();
}

TEST(PagecompLogoTest, CommandAndRenderableContract) {
    AutoRefCounted<Logo> logo(new Logo);
    AutoRefCounted<ICommand> command = static_pointer_cast<ICommand>(logo);
    uint32_t length = 0;
    EXPECT_THROW(command->getCommandHeader(&length), ICommand::CommandException);

    Logo::InitializeData record;
    record.d_command = 'p';
    expectOccurrence(command, record,
                     {"\x1B\x1Cp", ICommand::parameterType, {2, 1, 0}, std::string("\x01\x00", 2)});
    const uint32_t open = Command::sd_openLength;
    record.d_command = 'q';
    expectOccurrence(command, record,
                     {"\x1B\x1Cq", ICommand::variableLengthType, {1, open, open, open, open, 0},
                      std::string("\x01\x00\x00\x00\x00", 5)});

    record.d_command = 'p';
    command->setCommandData(&record, sizeof(record));
    command->addData(block(std::string(1, '\0')), 0);
    expectAbortedAsUnstarted(command);

    IRenderable* renderable = logo.operator->();
    EXPECT_EQ(IRenderable::topAlignment, renderable->getVerticalAlignment());
    EXPECT_FALSE(renderable->isHorizontalPositionFixed());
    EXPECT_FALSE(renderable->canCauseLineWrap());
    EXPECT_FALSE(renderable->protectFromMerge());
    EXPECT_FALSE(renderable->protectFromCompress());
    EXPECT_EQ(0u, renderable->getDepth());
    EXPECT_EQ(1u, renderable->getHeightMag());
}

}  // namespace
