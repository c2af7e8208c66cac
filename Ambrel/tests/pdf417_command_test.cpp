// The PDF417 commands: what S and D leave in the page controller's record,
// the values they refuse, and what P prints through the source emulator.
#include <gtest/gtest.h>

#include <cstring>

#include "Pdf417.h"
#include "ambrel_test_emulator.h"
#include "cmds13_support.h"
#include "interp_support.h"
#include "pdf417/Pdf417Encoder.h"

using namespace cmds13;
using com::veskora::ambrel::IRenderable;
using com::veskora::ambrel::Pdf417;
using com::veskora::ambrel::test::EmulatorRig;

namespace {

typedef IPageController::PDF417Attributes Attributes;

const std::string kIntroducer = "\x1B\x1Dx";
const std::string kPrint = kIntroducer + "P";

std::string raw(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

std::string data(const std::string& content) {
    return kIntroducer + "D" +
           raw({static_cast<int>(content.size() % 256), static_cast<int>(content.size() / 256)}) +
           content;
}

Pdf417::InitializeData record(
    uint8_t command, uint8_t subCommand = 0,
    IPageController::ColorState color = IPageController::blackColorState) {
    Pdf417::InitializeData r;
    r.d_command = command;
    r.d_subCommand = subCommand;
    r.d_colorState = color;
    return r;
}

void start(ICommand& command, const Pdf417::InitializeData& r) {
    command.setCommandData(&r, sizeof(r));
}

bool sameRecord(const Attributes& a, const Attributes& b) {
    return a.d_dimType == b.d_dimType && a.d_length == b.d_length && a.d_level == b.d_level &&
           std::memcmp(a.d_buffer, b.d_buffer, a.d_length) == 0 &&
           std::memcmp(a.d_limits, b.d_limits, sizeof(a.d_limits)) == 0 &&
           a.d_module == b.d_module && a.d_aspect == b.d_aspect && a.d_row == b.d_row &&
           a.d_column == b.d_column && a.d_truncate == b.d_truncate;
}

TEST(Pdf417CommandTest, HeadersAndTypes) {
    Page page;
    AutoRefCounted<ICommand> command = page.make<Pdf417>();
    uint32_t length = 0;
    EXPECT_THROW(command->getCommandHeader(&length), ICommand::CommandException);
    const struct {
        uint8_t command, subCommand;
        std::string header;
        ICommand::CommandType type;
        uint32_t wanted;
    } cases[] = {
        {'P', 0, kIntroducer + "P", ICommand::fixedLengthType, 0},
        {'D', 0, kIntroducer + "D", ICommand::variableLengthType, 2},
        {'S', '0', kIntroducer + "S0", ICommand::parameterType, 3},
        {'S', '3', kIntroducer + "S3", ICommand::parameterType, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        start(*command, record(c.command, c.subCommand));
        const uint8_t* header = command->getCommandHeader(&length);
        EXPECT_EQ(c.header, std::string(reinterpret_cast<const char*>(header), length));
        EXPECT_EQ(c.type, command->getCommandType());
        EXPECT_EQ(c.wanted, command->requiredRemainingDataLength());
        EXPECT_THROW(command->getTerminatingCharacter(), ICommand::CommandException);
        command->reset();
    }
    // A sub-command outside '0' to '3' is refused at once.
    start(*command, record('S', '4'));
    EXPECT_EQ(ICommand::abortedState, command->getCommandState());
    try {
        command->getCommandHeader(&length);
        ADD_FAILURE() << "no exception";
    } catch (ICommand::CommandException e) {
        EXPECT_EQ(ICommand::notInitializedException, e);
    }
    command->reset();
}

TEST(Pdf417CommandTest, SettingsReachTheRecord) {
    const struct {
        const char* name;
        uint8_t subCommand;  // 0 for D
        std::string bytes;
        void (*expect)(Attributes&);
    } cases[] = {
        {"limits 05:12", '0', raw({0, 5, 12}),
         [](Attributes& a) { std::memcpy(a.d_limits, "05:12", 6); }},
        {"limits 99:01", '0', raw({0, 99, 1}),
         [](Attributes& a) { std::memcpy(a.d_limits, "99:01", 6); }},
        {"rows and columns", '0', raw({1, 20, 5}),
         [](Attributes& a) {
             a.d_dimType = IPageController::USE_FIXED;
             a.d_row = 20;
             a.d_column = 5;
         }},
        {"columns only", '0', raw({1, 0, 30}),
         [](Attributes& a) {
             a.d_dimType = IPageController::USE_FIXED;
             a.d_column = 30;
         }},
        {"30 x 30 cells", '0', raw({1, 30, 30}),
         [](Attributes& a) {
             a.d_dimType = IPageController::USE_FIXED;
             a.d_row = 30;
             a.d_column = 30;
         }},
        {"level 8", '1', raw({8}), [](Attributes& a) { a.d_level = 8; }},
        {"module 10", '2', raw({10}), [](Attributes& a) { a.d_module = 10; }},
        {"row height 1", '3', raw({1}), [](Attributes& a) { a.d_aspect = 1; }},
        {"data", 0, raw({3, 0}) + "abc",
         [](Attributes& a) {
             a.d_length = 3;
             std::memcpy(a.d_buffer, "abc", 3);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        AutoRefCounted<ICommand> command = page.make<Pdf417>();
        Attributes expected = page.controller()->getPdf417Attributes();
        c.expect(expected);
        // The bytes arrive one block each, as across input calls.
        Blocks blocks;
        for (char b : c.bytes) blocks.push_back(std::string(1, b));
        EXPECT_EQ(ICommand::completedState,
                  page.run(command, record(c.subCommand ? 'S' : 'D', c.subCommand), blocks));
        EXPECT_EQ(c.bytes.size(), page.bytesTaken());
        EXPECT_TRUE(sameRecord(expected, page.controller()->getPdf417Attributes()));
        EXPECT_TRUE(page.actions().empty());
    }
}

TEST(Pdf417CommandTest, RefusedValuesLeaveTheRecord) {
    const struct {
        const char* name;
        uint8_t subCommand;
        std::string bytes;
        uint32_t taken;
    } cases[] = {
        {"31 x 30 cells", '0', raw({1, 31, 30}), 3},
        {"rows and columns 0", '0', raw({1, 0, 0}), 3},
        {"2 rows", '0', raw({1, 2, 5}), 3},
        {"91 rows", '0', raw({1, 91, 1}), 3},
        {"31 columns", '0', raw({1, 3, 31}), 3},
        {"limit 0", '0', raw({0, 0, 5}), 3},
        {"limit 100", '0', raw({0, 1, 100}), 3},
        {"sizing 2", '0', raw({2, 1, 1}), 3},
        {"sizing as a digit", '0', raw({'1', 3, 3}), 3},
        {"level 9", '1', raw({9}), 1},
        {"level as a digit", '1', raw({'1'}), 1},
        {"module 0", '2', raw({0}), 1},
        {"module 11", '2', raw({11}), 1},
        {"row height 0", '3', raw({0}), 1},
        {"row height 11", '3', raw({11}), 1},
        {"no data", 0, raw({0, 0}) + "x", 2},
        {"1025 bytes", 0, raw({1, 4}) + std::string(1025, 'z') + "x", 1027},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        AutoRefCounted<ICommand> command = page.make<Pdf417>();
        // A record that differs from the defaults everywhere.
        Attributes before = page.controller()->getPdf417Attributes();
        before.d_length = 2;
        std::memcpy(before.d_buffer, "ok", 2);
        before.d_level = 4;
        before.d_module = 3;
        before.d_aspect = 4;
        page.controller()->setPdf417Attributes(before);
        EXPECT_EQ(ICommand::abortedState,
                  page.run(command, record(c.subCommand ? 'S' : 'D', c.subCommand),
                           Blocks{c.bytes}));
        EXPECT_EQ(c.taken, page.bytesTaken());
        EXPECT_TRUE(sameRecord(before, page.controller()->getPdf417Attributes()));
    }
}

// The emulator with its preparatory actions taken.
class Printer : public EmulatorRig {
public:
    explicit Printer(const Settings& texts = Settings()) : EmulatorRig(interp::textSet(texts)) {}

    std::vector<std::string> print(const std::string& bytes) {
        d_last = run(bytes);
        return describe(d_last);
    }

    AutoRefCounted<IGenericRaster> raster(size_t index) const { return rasterAt(d_last, index); }

private:
    AutoRefCounted<IDravikVector> d_last;
};

bool imageDot(uint32_t x, uint32_t y) {
    using namespace com::veskora::pdf417;
    return (image[y * sd_imageRowBytes + x / 8] >> (7 - x % 8)) & 1;
}

// Every dot of the symbol's raster is the encoder's module magnified.
void expectSymbol(const AutoRefCounted<IGenericRaster>& raster, uint32_t module) {
    using namespace com::veskora::pdf417;
    ASSERT_EQ(module * image_height, raster->getHeight());
    EXPECT_TRUE(raster->getProtectFromMerge());
    EXPECT_TRUE(raster->getProtectFromCompress());
    for (uint32_t y = 0; y < raster->getHeight(); ++y) {
        for (uint32_t x = 0; x < raster->getWidth(); ++x) {
            const bool expected = x < module * image_width && imageDot(x / module, y / module);
            ASSERT_EQ(expected, dot(raster, x, y)) << x << "," << y;
        }
    }
}

TEST(Pdf417CommandTest, PrintsThePendingLineThenTheSymbol) {
    Printer printer;
    const std::vector<std::string> line = printer.print("AB\n");
    ASSERT_FALSE(line.empty());

    // Without data, or with data the encoder refuses (100 bytes cannot
    // fill 3 rows of 1 column), only the pending line prints, as by a line
    // feed.
    EXPECT_EQ(line, printer.print("AB" + kPrint));
    const std::string tooSmall = kIntroducer + "S0" + raw({1, 3, 1});
    EXPECT_EQ(line, printer.print("AB" + tooSmall + data(std::string(100, 'd')) + kPrint));
    printer.print("\x1B@");

    // The symbol is a line of its own, fed by exactly its height.
    std::vector<std::string> actions = printer.print("AB" + data("symbol data") + kPrint);
    ASSERT_EQ(line.size() + 1, actions.size());
    EXPECT_EQ(line, std::vector<std::string>(actions.begin(), actions.end() - 1));
    expectSymbol(printer.raster(actions.size() - 1), 2);

    // The record lasts: P again prints the same symbol; S 2 changes only the
    // magnification.
    const std::string second = "\x1B\x1DxS2" + raw({3}) + kPrint;
    actions = printer.print(kPrint + second);
    ASSERT_EQ(2u, actions.size());
    expectSymbol(printer.raster(1), 3);
    const AutoRefCounted<IGenericRaster> first = printer.raster(0);
    const AutoRefCounted<IGenericRaster> larger = printer.raster(1);
    for (uint32_t y = 0; y < first->getHeight(); ++y) {
        for (uint32_t x = 0; x < 2 * com::veskora::pdf417::image_width; ++x) {
            ASSERT_EQ(dot(larger, x / 2 * 3, y / 2 * 3), dot(first, x, y)) << x << "," << y;
        }
    }

    // A printer initialise drops the data.
    EXPECT_TRUE(printer.print("\x1B@" + kPrint).empty());
}

TEST(Pdf417CommandTest, SizeLimitAndPrintWindow) {
    const std::string tall = kIntroducer + "S0" + raw({1, 32, 1}) + kIntroducer + "S3" +
                             raw({10}) + data("x");
    const std::string taller = kIntroducer + "S0" + raw({1, 33, 1}) + kIntroducer + "S3" +
                               raw({10}) + data("x");
    Printer printer;
    // 32 rows of 10 module heights at 2 dots: 640 rows print, 660 do not.
    EXPECT_EQ(std::vector<std::string>{"R640"}, printer.print(tall + kPrint));
    EXPECT_TRUE(printer.print("\x1B@" + taller + kPrint).empty());

    // Two columns are 103 modules: of 7 dots they pass the limit; of 6 dots
    // they fit it but not the print window, which then stays blank.
    const std::string wide =
        "\x1B@" + kIntroducer + "S0" + raw({1, 0, 2}) + data("wide") + kIntroducer + "S2";
    EXPECT_TRUE(printer.print(wide + raw({7}) + kPrint).empty());
    const std::vector<std::string> blank = printer.print(wide + raw({6}) + kPrint);
    ASSERT_EQ(1u, blank.size());
    const AutoRefCounted<IGenericRaster> raster = printer.raster(0);
    EXPECT_EQ(6 * com::veskora::pdf417::image_height, raster->getHeight());
    for (uint32_t y = 0; y < raster->getHeight(); ++y) {
        ASSERT_EQ(-1, inkColumns(raster, y).first) << y;
    }
}

TEST(Pdf417CommandTest, AlternateColourDrawsOnItsPlane) {
    AutoRefCounted<Pdf417> symbol(new Pdf417);
    start(*symbol, record('P', 0, IPageController::alternateColorState));
    EXPECT_EQ(IRasterWindow::alternateColorPlaneKey, symbol->getRequiredColorPlanes());
    symbol->reset();
    start(*symbol, record('P'));
    EXPECT_EQ(IRasterWindow::blackColorPlaneKey, symbol->getRequiredColorPlanes());
    symbol->reset();
}

}  // namespace
