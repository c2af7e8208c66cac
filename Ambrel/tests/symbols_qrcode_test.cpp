// QR Code commands through the line-mode source emulator: the settings and
// the data they keep, what each form consumes, and the symbol each print
// draws, compared module by module with the encoder's own matrix.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "QRCode.h"
#include "QrCodeEncoder.h"
#include "interp_support.h"

using namespace interp;
using com::veskora::ambrel::Command;
using com::veskora::ambrel::IRenderable;
using com::veskora::ambrel::QRCode;
using com::veskora::qrcode::QrBlockStruct;
using com::veskora::qrcode::QrCodeStruct;

namespace {

const std::string kPrint = "\x1B\x1DyP";

std::string setting(char which, char value) { return std::string("\x1B\x1DyS") + which + value; }

// ESC GS y D 1 with the data, announcing their length or another.
std::string automatic(const std::string& data) {
    return std::string("\x1B\x1DyD1") + '\0' + twoBytes(data.size()) + data;
}

typedef std::vector<std::pair<uint8_t, std::string> > ManualBlocks;  // mode 1-4, bytes

std::string manual(const ManualBlocks& blocks) {
    std::string out = std::string("\x1B\x1DyD2") + static_cast<char>(blocks.size());
    for (const auto& b : blocks) out += static_cast<char>(b.first) + twoBytes(b.second.size()) + b.second;
    return out;
}

// The encoder's symbol for data at a model and level: automatic analysis
// into one block, or the manual blocks (modes 1-4). Null when it fails.
std::unique_ptr<QrCodeStruct> expected(uint8_t model, uint8_t level, const std::string& data,
                                       const ManualBlocks& blocks = ManualBlocks()) {
    static QrBlockStruct storage[256];
    std::unique_ptr<QrCodeStruct> qr(new QrCodeStruct());
    qr->lpBlock = storage;
    qr->byModel = static_cast<uint8_t>(model - 1);
    qr->byLevel = level;
    bool ok;
    if (blocks.empty()) {
        qr->wBlock = 1;
        ok = com::veskora::qrcode::MakeQrCodeEx(
            qr.get(), reinterpret_cast<const uint8_t*>(data.data()), static_cast<uint16_t>(data.size()));
    } else {
        for (const auto& b : blocks) {
            storage[qr->wBlock++] = {static_cast<uint16_t>(b.second.size()), static_cast<uint8_t>(b.first - 1),
                                     reinterpret_cast<const uint8_t*>(b.second.data())};
        }
        ok = com::veskora::qrcode::MakeQrCode(qr.get());
    }
    if (!ok) qr.reset();
    return qr;
}

// Empty when the raster holds exactly the symbol at the left edge, each
// module cell x cell dots, and nothing else; else what differs.
std::string compare(const AutoRefCounted<IGenericRaster>& raster, const QrCodeStruct& qr,
                    uint32_t cell) {
    const uint32_t side = cell * qr.bySize;
    if (raster->getHeight() != side) return "height " + std::to_string(raster->getHeight());
    AutoRefCounted<const IRasterWindow> w = raster->getWindow(
        0, 0, raster->getWidth(), raster->getHeight(), IRasterWindow::normalRotation,
        IRasterWindow::blackColorPlaneKey);
    for (uint32_t y = 0; y < side; ++y) {
        for (uint32_t x = 0; x < raster->getWidth(); ++x) {
            bool module = false;
            if (x < side) module = (qr.sbyCell[y / cell][x / cell / 8] >> (7 - x / cell % 8)) & 1;
            if (w->getPixel(x, y) != module) {
                return "dot " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return "";
}

TEST(SymbolsQrCodeTest, SettingsChooseModelLevelAndCellSize) {
    const std::string data = "QR CODE 0123456789";
    struct Row {
        const char* name;
        std::string settings;
        uint8_t model, level, cell;
    };
    const Row rows[] = {
        {"defaults", "", 1, 0, 3},
        {"model 2 raw", setting('0', 2), 2, 0, 3},
        {"model 2 digit, back to 1", setting('0', '2') + setting('0', '1'), 1, 0, 3},
        {"models 0 and 3 ignored", setting('0', 2) + setting('0', 0) + setting('0', '3'), 2, 0, 3},
        {"levels", setting('1', 3), 1, 3, 3},
        {"level digit", setting('1', '2'), 1, 2, 3},
        {"level '9' ignored", setting('1', 1) + setting('1', '9') + setting('1', 4), 1, 1, 3},
        {"cell 1", setting('2', 1), 1, 0, 1},
        {"cell '8'", setting('2', '8'), 1, 0, 8},
        {"cells 0 and 9 ignored", setting('2', 5) + setting('2', 0) + setting('2', '9'), 1, 0, 5},
        {"all three", setting('0', '2') + setting('1', '3') + setting('2', '6'), 2, 3, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Printer printer;
        // Settings and data print nothing of their own.
        EXPECT_EQ(Actions(), printer.feed(row.settings + automatic(data)));
        AutoRefCounted<IDravikVector> actions = printer.run(kPrint);
        ASSERT_EQ(1u, actions->getSize());
        std::unique_ptr<QrCodeStruct> qr = expected(row.model, row.level, data);
        ASSERT_TRUE(!!qr);
        AutoRefCounted<IGenericRaster> raster = rasterAt(actions, 0);
        EXPECT_EQ("", compare(raster, *qr, row.cell));
        EXPECT_TRUE(raster->getProtectFromMerge());
        EXPECT_TRUE(raster->getProtectFromCompress());
    }
}

TEST(SymbolsQrCodeTest, DataFormsAndTheSymbolTheyPrint) {
    const std::string kanji = "\x88\x9F\x93\xFA\x96\x7B";
    struct Row {
        const char* name;
        std::string input;         // after Model 2 is chosen, before P
        std::string data;          // automatic data of the expected symbol
        ManualBlocks blocks;       // or its manual blocks
    };
    const Row rows[] = {
        {"automatic digits", automatic("0123456789"), "0123456789", {}},
        {"automatic every byte value", automatic(std::string(1, '\0') + "\x01\xFF\x80 ok"),
         std::string(1, '\0') + "\x01\xFF\x80 ok", {}},
        {"manual blocks of every mode",
         manual({{1, "0123"}, {2, "AB:C"}, {3, std::string("\0\xFF", 2)}, {4, kanji}}), "",
         {{1, "0123"}, {2, "AB:C"}, {3, std::string("\0\xFF", 2)}, {4, kanji}}},
        {"lower case in an alphanumeric block", manual({{2, "abc"}}), "", {{2, "abc"}}},
        {"an empty block ends at once and adds nothing", manual({{1, ""}, {3, "x"}, {4, ""}}), "",
         {{3, "x"}}},
        {"a later D replaces the data", automatic("first") + manual({{1, "42"}}), "", {{1, "42"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Printer printer;
        EXPECT_EQ(Actions(), printer.feed(setting('0', 2) + row.input));
        AutoRefCounted<IDravikVector> actions = printer.run(kPrint);
        ASSERT_EQ(1u, actions->getSize());
        std::unique_ptr<QrCodeStruct> qr = expected(2, 0, row.data, row.blocks);
        ASSERT_TRUE(!!qr);
        EXPECT_EQ("", compare(rasterAt(actions, 0), *qr, 3));
    }
}

TEST(SymbolsQrCodeTest, RefusedDataPrintNothing) {
    // Each refused command ends with its last byte here, so that nothing of
    // it is left to print as text.
    const std::string good = automatic("GOOD");
    const std::string oddKanji = manual({{4, "\x88"}});
    struct Row {
        const char* name;
        std::string input;
    };
    const Row rows[] = {
        {"no data since the initialise", ""},
        {"D 1 with no data", good + automatic("")},
        {"D 2 with no blocks", good + std::string("\x1B\x1DyD2") + '\0'},
        {"D 2 with only empty blocks", good + manual({{1, ""}, {2, ""}})},
        {"a letter in a numeric block", good + manual({{1, "12A"}})},
        {"a control byte in an alphanumeric block", good + manual({{2, "AB\t"}})},
        {"a mode of 5", good + manual({{5, ""}})},
        {"a mode of 0", good + manual({{0, ""}})},
        {"an odd Kanji length", good + oddKanji.substr(0, oddKanji.size() - 1)},
        {"a pair that is no Kanji", good + manual({{4, "\x88\x3F"}})},
        // Data beyond the store are read to the end of the command.
        {"more than 7,089 bytes in all",
         good + manual({{3, std::string(4000, 'a')}, {3, std::string(3090, 'b')}, {1, "12"}})},
        {"data that no version holds", setting('1', 3) + automatic(std::string(3000, '\xAA'))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Printer printer;
        EXPECT_EQ(Actions(), printer.feed(setting('0', 2) + row.input));
        EXPECT_EQ(Actions(), printer.feed(kPrint));
    }
}

TEST(SymbolsQrCodeTest, PrintingAndTheLineAroundIt) {
    Printer reference;
    const Actions textLine = reference.feed("AB\n");
    const Actions symbol = reference.feed(automatic("HELLO") + kPrint);
    ASSERT_EQ(1u, symbol.size());

    // Without data only the pending line prints, with a line feed.
    Printer printer;
    EXPECT_EQ(textLine, printer.feed("AB" + kPrint));
    // With data: the pending line, then the symbol's own line; the data stay
    // for the next P.
    EXPECT_EQ(concat(textLine, symbol), printer.feed(automatic("HELLO") + "AB" + kPrint));
    EXPECT_EQ(symbol, printer.feed(kPrint));
    // The printer initialise keeps settings and data; the interpreter's
    // initialise restores the defaults and drops the data.
    AutoRefCounted<IDravikVector> actions = printer.run(setting('2', 5) + "\x1B@" + kPrint);
    ASSERT_EQ(1u, actions->getSize());
    EXPECT_EQ(5u * 21, rasterAt(actions, 0)->getHeight());
    printer.emulator()->initialize();
    printer.run("");  // the preparatory actions
    EXPECT_EQ(Actions(), printer.feed(kPrint));
    EXPECT_EQ(symbol, printer.feed(automatic("HELLO") + kPrint));
}

TEST(SymbolsQrCodeTest, ASymbolWiderThanTheLineIsNotDrawn) {
    // 8-dot cells of a symbol of 73 modules or more pass a 576-dot line.
    Printer printer;
    const std::string data(500, 'z');
    std::unique_ptr<QrCodeStruct> qr = expected(2, 0, data);
    const uint32_t side = 8u * qr->bySize;
    ASSERT_GT(side, 576u);
    AutoRefCounted<IDravikVector> actions =
        printer.run(setting('0', 2) + setting('2', 8) + automatic(data) + kPrint);
    ASSERT_EQ(1u, actions->getSize());
    AutoRefCounted<IGenericRaster> raster = rasterAt(actions, 0);
    EXPECT_EQ(side, raster->getHeight());
    for (uint32_t y : {0u, side / 2, side - 1}) EXPECT_EQ(std::make_pair(-1, -1), inkColumns(raster, y));
}

TEST(SymbolsQrCodeTest, LengthsAndSplitBlocks) {
    // D 1 announcing 8,000 bytes takes 7,089; the parser reads the rest.
    Rig rig;
    const std::string data(8000, '7');
    AutoRefCounted<IBinaryDataBlock> input =
        block(std::string("\x1B\x1DyD1") + '\0' + twoBytes(8000) + data);
    uint32_t consumed = 0;
    AutoRefCounted<ICommand> command = rig.parser()->produceCommand(input, 0, &consumed);
    ASSERT_TRUE(!!command);
    EXPECT_EQ(ICommand::completedState, command->getCommandState());
    EXPECT_EQ(8u + 7089u, consumed);
    command->executeCommand(rig.pageController(), makeVector());
    uint32_t index = consumed;
    uint32_t commands = 0;
    while (index < input->getTotalLength()) {
        AutoRefCounted<ICommand> next = rig.parser()->produceCommand(input, index, &consumed);
        if (!next) break;
        index += consumed;
        ++commands;
        next->reset();
    }
    EXPECT_EQ(911u, commands);

    // A D 2 command cut anywhere across blocks gives the same symbol.
    const std::string whole = setting('0', 2) + manual({{1, "12"}, {1, ""}, {4, "\x88\x9F"}}) + kPrint;
    Printer reference;
    const Actions symbol = reference.feed(whole);
    ASSERT_EQ(1u, symbol.size());
    for (size_t cut = 1; cut < whole.size(); ++cut) {
        Printer printer;
        EXPECT_EQ(symbol, printer.feed(Blocks{whole.substr(0, cut), whole.substr(cut)})) << cut;
    }
}

TEST(SymbolsQrCodeTest, CommandAndRenderableContract) {
    AutoRefCounted<QRCode> qr(new QRCode);
    AutoRefCounted<ICommand> command = static_pointer_cast<ICommand>(qr);
    uint32_t length = 0;
    EXPECT_THROW(command->getCommandHeader(&length), ICommand::CommandException);
    EXPECT_THROW(command->requiredRemainingDataLength(), ICommand::CommandException);
    EXPECT_THROW(command->executeCommand(AutoRefCounted<IPageController>(), makeVector()),
                 ICommand::CommandException);

    const uint32_t open = Command::sd_openLength;
    expectOccurrence(command, QRCode::InitializeData{'P', 0},
                     {"\x1B\x1DyP", ICommand::fixedLengthType, {0}, ""});
    expectOccurrence(command, QRCode::InitializeData{'S', '1'},
                     {"\x1B\x1DyS1", ICommand::parameterType, {1, 0}, "\x02"});
    expectOccurrence(command, QRCode::InitializeData{'D', '1'},
                     {"\x1B\x1DyD1", ICommand::variableLengthType, {3, 2, 1, 2, 1, 0},
                      std::string("\0\x02\0ab", 5)});
    expectOccurrence(command, QRCode::InitializeData{'D', '2'},
                     {"\x1B\x1DyD2", ICommand::variableLengthType, {open, open, open, open, open, 0},
                      std::string("\x01\x01\x01\0" "5", 5)});

    const QRCode::InitializeData d2 = {'D', '2'};
    command->setCommandData(&d2, sizeof(d2));
    command->addData(block(std::string(1, '\0')), 0);
    expectAbortedAsUnstarted(command);

    IRenderable* renderable = qr.operator->();
    EXPECT_EQ(IRenderable::topAlignment, renderable->getVerticalAlignment());
    EXPECT_FALSE(renderable->isHorizontalPositionFixed());
    EXPECT_FALSE(renderable->canCauseLineWrap());
    EXPECT_TRUE(renderable->protectFromMerge());
    EXPECT_TRUE(renderable->protectFromCompress());
    EXPECT_EQ(IRasterWindow::blackColorPlaneKey, renderable->getRequiredColorPlanes());
    EXPECT_EQ(0u, renderable->getDepth());
    EXPECT_EQ(1u, renderable->getHeightMag());
}

}  // namespace
