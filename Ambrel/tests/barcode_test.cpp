// The one-dimensional barcode command through the line-mode emulator: its
// parameters and data, the symbologies' worked examples, module rows against
// zint, the HRI text, line printing, refused data, the settings and the pool.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <veskora/configuration/ISetting.h>

#include "Barcode.h"
#include "VeskLineModeEmulator.h"
#include "ambrel_test_emulator.h"
#include "barcodes/Code128.h"
#include "barcodes/Code39.h"
#include "barcodes/Code93.h"
#include "barcodes/Ean13UpcA.h"
#include "barcodes/Ean8.h"
#include "barcodes/Itf.h"
#include "barcodes/Nw7.h"
#include "barcodes/SymbolData.h"
#include "barcodes/UpcE.h"
#include "cmds13_support.h"
#include "interp_support.h"

using namespace cmds13;
using com::veskora::ambrel::Barcode;
using com::veskora::ambrel::Code128;
using com::veskora::ambrel::Code39;
using com::veskora::ambrel::Code93;
using com::veskora::ambrel::HriText;
using com::veskora::ambrel::SymbolData;
using com::veskora::ambrel::SymbolRequest;
using com::veskora::ambrel::UpcE;
using com::veskora::ambrel::VeskLineModeParser;
using com::veskora::configuration::ISetting;

namespace {

const std::string RS = "\x1E";

std::string barcode(int n1, int n2, int n3, int n4, const std::string& data) {
    return std::string("\x1B" "b") + char(n1) + char(n2) + char(n3) + char(n4) + data + RS;
}

// The emulator over a system set with typed barcode settings.
class Machine : public EmulatorRig {
public:
    explicit Machine(AutoRefCounted<IConfigurationSet> system = emptySet()) : EmulatorRig(system) {}
};

// The actions of a run with the dots of every raster, to compare two runs.
std::string snapshot(const AutoRefCounted<IDravikVector>& actions) {
    std::string out;
    for (size_t i = 0; i < actions->getSize(); ++i) {
        out += describe(actions->getAt(i)) + "\n";
        if (actions->getAt(i)->getType() != IDravik::rasterActionType) continue;
        AutoRefCounted<IGenericRaster> raster = rasterAt(actions, i);
        for (uint32_t y = 0; y < raster->getHeight(); ++y) {
            for (uint32_t x = 0; x < raster->getWidth(); ++x) out += dot(raster, x, y) ? '#' : '.';
            out += '\n';
        }
    }
    return out;
}

std::string run(const std::string& bytes, AutoRefCounted<IConfigurationSet> system = emptySet()) {
    Machine machine(system);
    return snapshot(machine.run(bytes));
}

AutoRefCounted<IGenericRaster> firstRaster(const AutoRefCounted<IDravikVector>& actions) {
    for (size_t i = 0; i < actions->getSize(); ++i) {
        if (actions->getAt(i)->getType() == IDravik::rasterActionType) return rasterAt(actions, i);
    }
    return AutoRefCounted<IGenericRaster>();
}

// Row y of the raster read as count modules of unit dots, '1' for a bar.
std::string moduleRow(const AutoRefCounted<IGenericRaster>& raster, uint32_t y, uint32_t count,
                      uint32_t unit) {
    std::string bits;
    for (uint32_t m = 0; m < count; ++m) bits += dot(raster, m * unit, y) ? '1' : '0';
    return bits;
}

// The first count modules of zint's dump of a symbol.
std::string zintModules(int symbology, const std::string& data, size_t count) {
    const std::string command =
        "zint --dump -b " + std::to_string(symbology) + " -d '" + data + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string bits;
    if (!pipe) return bits;
    int c;
    while ((c = std::fgetc(pipe)) != EOF) {
        const int value = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (value < 0) continue;
        for (int bit = 3; bit >= 0; --bit) bits += (value >> bit) & 1 ? '1' : '0';
    }
    pclose(pipe);
    return bits.substr(0, std::min(count, bits.size()));
}

int inkCount(const AutoRefCounted<IGenericRaster>& raster, uint32_t y) {
    int count = 0;
    for (uint32_t x = 0; x < raster->getWidth(); ++x) count += dot(raster, x, y) ? 1 : 0;
    return count;
}

SymbolData dataOf(const std::string& text) {
    SymbolData data;
    for (char c : text) data.append(static_cast<uint8_t>(c));
    return data;
}

SymbolRequest requestOf(const SymbolData& data, bool option = false) {
    SymbolRequest request = {&data, 2, 2, 6, 40, 0, option};
    return request;
}

std::vector<int> code128Values(const std::string& text) {
    const SymbolData data = dataOf(text);
    uint8_t values[Code128::code128MaxFormattedDataLength];
    uint32_t count = 0, width = 0;
    if (!Code128::formatCode128(requestOf(data), values, &count, &width)) return {};
    return std::vector<int>(values, values + count);
}

TEST(BarcodeTest, DigitParametersEqualRawValues) {
    EXPECT_EQ(run(barcode(0, 2, 1, 50, "04210000526")),
              run(std::string("\x1B" "b") + "021" + char(50) + "04210000526" + RS));
    EXPECT_EQ(run(barcode(8, 4, 9, 30, "A12B") + "\n"),
              run(std::string("\x1B" "b") + "849" + char(30) + "A12B" + RS + "\n"));
}

TEST(BarcodeTest, RefusedParameterStaysInTheInput) {
    // Each refused byte is read again as ordinary input: the result equals the
    // bytes from it on alone.
    const std::vector<std::pair<std::string, std::string> > cases = {
        {"\x1B" "b", "\x09" "A\n"},                          // n1 9 (HT)
        {"\x1B" "b", "9A\n"},                                 // n1 '9'
        {"\x1B" "b\x01", std::string(1, '\0') + "A\n"},      // n2 0
        {"\x1B" "b\x01", "\x05" "A\n"},                      // n2 5
        {"\x1B" "b\x01\x01", "\x0A" "A\n"},                  // n3 10 (LF)
        {"\x1B" "b\x01\x01\x01", std::string(1, '\0') + "A\n"},  // n4 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + c.second);
        EXPECT_EQ(run(c.second), run(c.first + c.second));
    }
}

TEST(BarcodeTest, UnprintableSymbolsPrintNothingAndKeepTheText) {
    const std::vector<std::string> refused = {
        barcode(1, 2, 1, 40, "0123456789"),       // UPC-A too short
        barcode(1, 2, 1, 40, "0123456789012"),    // UPC-A too long
        barcode(3, 2, 1, 40, "49012345678A"),     // a letter in EAN-13
        barcode(0, 2, 1, 40, "0421000052?"),      // a non-digit in UPC-E
        barcode(2, 2, 1, 40, "12:4567"),          // and in EAN-8
        barcode(5, 2, 1, 40, "12a4"),             // and in ITF
        barcode(8, 2, 1, 40, ""),                 // NW-7 without data
        barcode(6, 2, 1, 40, ""),                 // Code128 without data
        barcode(6, 2, 1, 40, "%6\xC0"),           // nothing left to encode
        barcode(6, 2, 1, 40, std::string(98, 'a')),  // 101 values
    };
    const std::string text = run("X\n");
    for (const std::string& bytes : refused) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(text, run(bytes + "X\n"));
    }
    // 97 values fit; 600 data bytes make a symbol too wide to draw, which
    // prints nothing but keeps its place on the line.
    EXPECT_NE(text, run(barcode(6, 3, 1, 40, std::string(97, 'a')) + "X\n"));
    Machine machine;
    AutoRefCounted<IDravikVector> wide = machine.run(barcode(4, 3, 1, 40, std::string(600, 'A')) + "X\n");
    // The symbol's line is blank; X, which does not fit beyond it, starts the next.
    ASSERT_EQ(Actions({"R40", "R24", "F8"}), describe(wide));
    for (uint32_t y = 0; y < 40; ++y) EXPECT_EQ(-1, inkColumns(rasterAt(wide, 0), y).first);
    const std::string after = snapshot(wide);
    EXPECT_TRUE(after.substr(after.find("R24")) == text);
}

TEST(BarcodeTest, Code128Values) {
    EXPECT_EQ(std::vector<int>({104, 33, 34, 99, 12, 34, 102, 106}), code128Values("AB1234"));
    EXPECT_EQ(std::vector<int>({105, 12, 34, 56, 78, 47, 106}), code128Values("12345678"));
    // The START A request is dropped: set A takes none of the four digits.
    const int check = (105 + 12 * 1 + 34 * 2 + 100 * 3 + 21 * 4) % 103;
    EXPECT_EQ(std::vector<int>({105, 12, 34, 100, 21, check, 106}), code128Values("%612345"));
    // START A honoured when first and usable; a later START request is dropped.
    EXPECT_EQ(103, code128Values("%6AB").at(0));
    EXPECT_EQ(code128Values("AB"), code128Values("A%7B"));
    // No valid escape: '%' and 'a' in set B.
    EXPECT_EQ(std::vector<int>({104, 5, 65, (104 + 5 + 65 * 2) % 103, 106}), code128Values("%a"));
    // Control characters take set A.
    EXPECT_EQ(103, code128Values("%MA").at(0));
    EXPECT_EQ(77, code128Values("%MA").at(1));

    struct HriCase {
        const char* data;
        const char* hri;
    };
    const HriCase hris[] = {{"%612345", " 12345"}, {"%a", "a"}, {"%0x", "%x"}, {"%1AB%5", " AB\x7F"}, {"AB%", "AB%"}};
    for (const HriCase& c : hris) {
        std::string values, hri;
        Code128::unEscapeCode128(dataOf(c.data), &values, &hri);
        EXPECT_EQ(std::string(c.hri), hri) << c.data;
    }
}

TEST(BarcodeTest, WorkedExamples) {
    // Code93 'a': (+) 'A', C '8', K 'P', 55 modules.
    uint32_t width = 0;
    const SymbolData a = dataOf("a");
    ASSERT_TRUE(Code93::complete(requestOf(a), &width));
    EXPECT_EQ(55u * 2, width);
    std::vector<uint8_t> values;
    Code93::expandDataCode93('a', &values);
    EXPECT_EQ(std::vector<uint8_t>({46, 10}), values);

    // UPC-E zero suppression.
    EXPECT_EQ("425261", UpcE::compressUPCAtoE("04210000526"));
    EXPECT_EQ("123453", UpcE::compressUPCAtoE("01230000045"));
    EXPECT_EQ("123414", UpcE::compressUPCAtoE("01234000001"));
    EXPECT_EQ("123455", UpcE::compressUPCAtoE("01234500005"));
    EXPECT_EQ("", UpcE::compressUPCAtoE("01234567890"));
    EXPECT_EQ("", UpcE::compressUPCAtoE("24210000526"));

    // Code39 full ASCII: 'a' 'b' at n3 1 are 190 dots; 'a' '/' 'b' shows "AOB".
    const SymbolData ab = dataOf("ab");
    ASSERT_TRUE(Code39::complete(requestOf(ab, true), &width));
    EXPECT_EQ(190u, width);
    char prefix = 0, letter = 0;
    Code39::expandCharacterCode39('/', &prefix, &letter);
    EXPECT_EQ('/', prefix);
    EXPECT_EQ('O', letter);
    Code39::expandCharacterCode39('$', &prefix, &letter);
    EXPECT_EQ('D', letter);
    const SymbolData aob = dataOf("a/b");
    HriText hri;
    com::veskora::ambrel::ElementRun measure(0);
    Code39::draw(requestOf(aob, true), &measure, &hri);
    EXPECT_EQ("AOB", hri.text);

    // The HRI texts: UPC-E the six digits, UPC-A without a check digit,
    // EAN-8 and EAN-13 with the computed one (replacing a wrong one), ITF
    // without the added leading 0, Code93 with escapes resolved.
    typedef void (*Draw)(const SymbolRequest&, com::veskora::ambrel::ElementRun*, HriText*);
    struct HriCase {
        Draw draw;
        const char* data;
        const char* hri;
        com::veskora::ambrel::HRIDrawMode mode;
    };
    using namespace com::veskora::ambrel;
    const HriCase hris[] = {{UpcE::draw, "04210000526", "425261", Spread},
                            {Ean13UpcA::drawUpcA, "012345678909", "01234567890", Spread},
                            {Ean8::draw, "12345678", "12345670", Spread},
                            {Ean13UpcA::drawEan13, "4901234567891", "4901234567894", Spread},
                            {Itf::draw, "123", "123", Spread},
                            {Code93::draw, "%Ua%0", "\x15" "a%", Centre},
                            {Nw7::draw, "A1234B", "A1234B", Spread}};
    for (const HriCase& c : hris) {
        const SymbolData data = dataOf(c.data);
        HriText text = {std::string(), Centre};
        ElementRun none(0);
        c.draw(requestOf(data), &none, &text);
        EXPECT_EQ(std::string(c.hri), text.text) << c.data;
        EXPECT_EQ(c.mode, text.mode) << c.data;
    }
    // NW-7 'A' '1' '2' '3' '4' 'B': six characters and five gaps at n3 1.
    const SymbolData nw7 = dataOf("A1234B");
    ASSERT_TRUE(com::veskora::ambrel::Nw7::complete(requestOf(nw7), &width));
    EXPECT_EQ(2 * (4 * 2 + 3 * 6) + 4 * (5 * 2 + 2 * 6) + 5 * 2u, width);
    // ITF: three digits draw as four with a leading 0.
    EXPECT_EQ(run(barcode(5, 1, 1, 30, "0123")), run(barcode(5, 1, 1, 30, "123")));
}

TEST(BarcodeTest, ModuleRowsMatchZint) {
    struct Case {
        int n1;
        const char* data;
        int zintSymbology;
        const char* zintData;
        uint32_t modules;
    };
    const Case cases[] = {
        {1, "01234567890", 34, "01234567890", 95},   {1, "012345678905", 34, "01234567890", 95},
        {1, "012345678909", 34, "01234567890", 95},  {1, "90000000001", 34, "90000000001", 95},
        {0, "04210000526", 37, "0425261", 51},       {0, "01230000045", 37, "0123453", 51},
        {0, "11234000001", 37, "1123414", 51},       {0, "012345000058", 37, "0123455", 51},
        {2, "1234567", 13, "1234567", 67},           {2, "96385074", 13, "9638507", 67},
        {3, "490123456789", 13, "490123456789", 95}, {3, "4901234567891", 13, "490123456789", 95},
        {3, "978020137962", 13, "978020137962", 95}, {3, "500000000000", 13, "500000000000", 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        Machine machine;
        AutoRefCounted<IGenericRaster> raster = firstRaster(machine.run(barcode(c.n1, 1, 1, 30, c.data)));
        ASSERT_FALSE(!raster);
        const std::string expected = zintModules(c.zintSymbology, c.zintData, c.modules);
        ASSERT_EQ(c.modules, expected.size()) << "zint gave no symbol";
        EXPECT_EQ(expected, moduleRow(raster, 29, c.modules, 2));
        EXPECT_EQ(c.modules * 2, static_cast<uint32_t>(inkColumns(raster, 29).second + 1));
    }
}

TEST(BarcodeTest, HriTextPlacement) {
    Machine machine;
    // UPC-A with HRI: 26 rows more, glyphs from 2 rows under the bars,
    // eleven cells of 190 / 11 dots.
    AutoRefCounted<IGenericRaster> upca = firstRaster(machine.run(barcode(1, 2, 1, 40, "01111111111")));
    ASSERT_FALSE(!upca);
    EXPECT_EQ(66u, upca->getHeight());
    int firstText = -1;
    for (uint32_t y = 40; y < 66 && firstText < 0; ++y) {
        if (inkColumns(upca, y).first >= 0) firstText = static_cast<int>(y);
    }
    EXPECT_GE(firstText, 42);
    const uint32_t step = 190 / 11;
    // '1' and '0' glyphs: every cell holds ink of its own character only.
    for (uint32_t cell = 0; cell < 11; ++cell) {
        bool ink = false;
        for (uint32_t y = 42; y < 66; ++y) {
            for (uint32_t x = cell * step; x < (cell + 1) * step; ++x) ink = ink || dot(upca, x, y);
        }
        EXPECT_TRUE(ink) << "cell " << cell;
    }
    // Code128 text in Centre mode: the text block centred under the symbol.
    AutoRefCounted<IGenericRaster> centred = firstRaster(machine.run(barcode(6, 2, 1, 40, "ABCD")));
    ASSERT_FALSE(!centred);
    int left = 10000, right = -1;
    for (uint32_t y = 42; y < 66; ++y) {
        const std::pair<int, int> span = inkColumns(centred, y);
        if (span.first >= 0) left = std::min(left, span.first), right = std::max(right, span.second);
    }
    const int symbolWidth = (7 * 11 + 2) * 2;
    EXPECT_NEAR(symbolWidth / 2, (left + right) / 2, 6);
    // Without HRI the symbol is n4 tall.
    EXPECT_EQ(40u, firstRaster(machine.run(barcode(6, 1, 1, 40, "ABCD")))->getHeight());
}

TEST(BarcodeTest, LinePrintedOrContinued) {
    // n2 1 and 2 print the line at once, fed by exactly its height (the
    // raster's own rows, no line spacing).
    EXPECT_EQ(Actions({"R40"}), describe(Machine().run(barcode(6, 1, 1, 40, "AB"))));
    EXPECT_EQ(Actions({"R66"}), describe(Machine().run(barcode(6, 2, 1, 40, "AB"))));
    // n2 3 and 4 leave the line open: the text after it joins the same line.
    EXPECT_EQ(Actions(), describe(Machine().run(barcode(6, 3, 1, 40, "AB"))));
    Machine machine;
    AutoRefCounted<IDravikVector> joined = machine.run(barcode(6, 4, 1, 40, "AB") + "X\n");
    AutoRefCounted<IGenericRaster> line = firstRaster(joined);
    ASSERT_FALSE(!line);
    EXPECT_EQ(66u, line->getHeight());
    const uint32_t symbolWidth = (5 * 11 + 2) * 2;  // START B, A, B, check, STOP
    bool textAfter = false;
    for (uint32_t y = 0; y < line->getHeight(); ++y) textAfter = textAfter || inkColumns(line, y).second >= int(symbolWidth);
    EXPECT_TRUE(textAfter);
    // Two barcodes on one line are both drawn.
    AutoRefCounted<IGenericRaster> two = firstRaster(Machine().run(barcode(6, 3, 1, 40, "AB") + barcode(6, 1, 1, 40, "AB")));
    ASSERT_FALSE(!two);
    EXPECT_TRUE(dot(two, 0, 0));
    EXPECT_TRUE(dot(two, symbolWidth, 0));
}

TEST(BarcodeTest, DataOverSeveralBlocks) {
    const std::string bytes = barcode(4, 2, 1, 30, "CODE39") + "X\n";
    const std::string whole = run(bytes);
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        Machine machine;
        EXPECT_EQ(whole, snapshot(machine.run(Blocks({bytes.substr(0, cut), bytes.substr(cut)})))) << cut;
    }
    // Data over 500 bytes spans blocks of the data store.
    SymbolData data;
    for (uint32_t i = 0; i < 1201; ++i) data.append(static_cast<uint8_t>(i % 251));
    EXPECT_EQ(3u, data.blocks());
    bool same = data.size() == 1201;
    for (uint32_t i = 0; i < data.size(); ++i) same = same && data[i] == i % 251;
    EXPECT_TRUE(same);
    data.clear();
    EXPECT_EQ(0u, data.size());
    EXPECT_EQ(3u, data.blocks());
    // A Code128 symbol of 520 digit bytes split in 200-byte blocks: 100 values
    // at most, so 192 digits (96 values) encode and more are refused.
    const std::string digits(192, '7');
    const std::string input = barcode(6, 1, 1, 20, digits);
    Blocks blocks;
    for (size_t at = 0; at < input.size(); at += 50) blocks.push_back(input.substr(at, 50));
    Machine split;
    EXPECT_EQ(run(input), snapshot(split.run(blocks)));
    EXPECT_EQ(Actions({"R20"}), describe(Machine().run(input)));
    EXPECT_EQ(Actions(), describe(Machine().run(barcode(6, 1, 1, 20, std::string(520, '7')))));
}

TEST(BarcodeTest, Settings) {
    AutoRefCounted<IConfigurationSet> system = emptySet();
    putUInt32(system, "Ambrel/Barcodes/UPCA/Guard Bar Height", 10);
    putUInt32(system, "Ambrel/Barcodes/EAN13/Guard Bar Height", 50);
    putUInt32(system, "Ambrel/Barcodes/CODE39/Guard Bar Height", 5);
    putSetting(system, "Ambrel/Barcodes/ITF/Bearer Bars", ISetting::boolType)->setValue(true);
    putSetting(system, "Ambrel/Barcodes/Protect From Merging", ISetting::boolType)->setValue(false);
    Machine machine(system);

    // UPC-A: guard bars 40 rows, data bars 30. Module 46 is a centre guard
    // bar; the digit 3 ("1411" odd) after the first digit 0 has its wide bar
    // at module 3 + 7 + 1.
    AutoRefCounted<IGenericRaster> upca = firstRaster(machine.run(barcode(1, 1, 1, 40, "03000000000")));
    ASSERT_FALSE(!upca);
    EXPECT_EQ(std::make_pair(0, 39), inkRows(upca, 0));
    EXPECT_EQ(std::make_pair(0, 39), inkRows(upca, 2 * 46));
    EXPECT_EQ(std::make_pair(0, 29), inkRows(upca, 2 * (3 + 7 + 1)));
    EXPECT_FALSE(upca->getProtectFromMerge());
    EXPECT_TRUE(upca->getProtectFromCompress());
    // EAN-13 with a reduction of 50 on 40-row bars: data bars 1 dot tall (the
    // third digit 0, even "1123", has a bar at module 3 + 7 + 1).
    AutoRefCounted<IGenericRaster> ean = firstRaster(machine.run(barcode(3, 1, 1, 40, "400000000000")));
    ASSERT_FALSE(!ean);
    EXPECT_EQ(std::make_pair(0, 0), inkRows(ean, 2 * (3 + 7 + 1)));
    // Code39: the '*' characters full height, data characters 5 shorter.
    AutoRefCounted<IGenericRaster> c39 = firstRaster(machine.run(barcode(4, 1, 1, 40, "1")));
    ASSERT_FALSE(!c39);
    EXPECT_EQ(std::make_pair(0, 39), inkRows(c39, 0));
    EXPECT_EQ(std::make_pair(0, 34), inkRows(c39, 30 + 2));
    // ITF bearer bars: 3 narrow widths (6 dots) over the whole width, top and bottom.
    AutoRefCounted<IGenericRaster> itf = firstRaster(machine.run(barcode(5, 1, 1, 40, "12")));
    ASSERT_FALSE(!itf);
    const int itfWidth = 2 * (3 * 2 + 2 * 5) + 6 * 2 + 5;
    for (uint32_t y : {0u, 5u, 34u, 39u}) EXPECT_EQ(itfWidth, inkCount(itf, y)) << y;
    EXPECT_GT(itfWidth, inkCount(itf, 6));
    // Bearer bars only above 9 narrow widths.
    EXPECT_GT(itfWidth, inkCount(firstRaster(machine.run(barcode(5, 1, 1, 18, "12"))), 0));

    // Full ASCII: lower case encodes as '+' pairs, zero width otherwise.
    AutoRefCounted<IConfigurationSet> ascii = emptySet();
    putSetting(ascii, "Ambrel/Barcodes/CODE39/Support Full ASCII Character Set", ISetting::boolType)->setValue(true);
    EXPECT_EQ(run(barcode(4, 1, 1, 40, "+A+B")), run(barcode(4, 1, 1, 40, "ab"), ascii));
    // A setting of another type keeps the default.
    AutoRefCounted<IConfigurationSet> wrong = emptySet();
    putText(wrong, "Ambrel/Barcodes/UPCA/Guard Bar Height", "10");
    EXPECT_EQ(run(barcode(1, 1, 1, 40, "03000000000")), run(barcode(1, 1, 1, 40, "03000000000"), wrong));
    EXPECT_TRUE(firstRaster(Machine().run(barcode(1, 1, 1, 40, "03000000000")))->getProtectFromMerge());
}

TEST(BarcodeTest, AlternateColourDrawsOnTheSecondPlane) {
    Machine machine;
    AutoRefCounted<IGenericRaster> raster = firstRaster(
        machine.run("\x1B\x1E" "C\x01" "\x1B\x1E" "c\x01" + barcode(6, 1, 1, 20, "AB")));
    ASSERT_FALSE(!raster);
    EXPECT_EQ(static_cast<uint32_t>(IRasterWindow::alternateColorPlaneKey),
              static_cast<uint32_t>(raster->getColorPlanes()));
    EXPECT_TRUE(dot(raster, 0, 0, IRasterWindow::alternateColorPlaneKey));
}

TEST(BarcodeTest, ModuleWidthsForEveryN3) {
    // n3 4-9 repeat the module widths 2, 3, 4 of n3 1-3.
    const uint32_t modules[] = {2, 3, 4, 2, 3, 4, 2, 3, 4};
    for (int n3 = 1; n3 <= 9; ++n3) {
        AutoRefCounted<IGenericRaster> raster = firstRaster(Machine().run(barcode(2, 1, n3, 20, "1234567")));
        ASSERT_FALSE(!raster) << n3;
        EXPECT_EQ(int(67 * modules[n3 - 1]) - 1, inkColumns(raster, 0).second) << n3;
    }
}

TEST(BarcodeTest, BusyPoolSlotSkipsToTheRecordSeparator) {
    interp::Rig rig;
    AutoRefCounted<VeskLineModeParser> parser = rig.parser();
    const std::string one = barcode(6, 3, 1, 10, "1");
    std::string bytes;
    for (int i = 0; i < 101; ++i) bytes += one;
    AutoRefCounted<IBinaryDataBlock> data = block(bytes);
    std::vector<AutoRefCounted<ICommand> > held;
    uint32_t index = 0;
    for (int i = 0; i < 100; ++i) {
        uint32_t consumed = 0;
        AutoRefCounted<ICommand> command = parser->produceCommand(data, index, &consumed);
        ASSERT_FALSE(!command);
        ASSERT_EQ(one.size(), consumed);
        ASSERT_EQ(ICommand::completedState, command->getCommandState());
        held.push_back(command);  // as if held by the print line
        index += consumed;
    }
    // The 101st: every byte up to the RS skipped, then the RS on its own.
    uint32_t consumed = 0;
    AutoRefCounted<ICommand> skipped = parser->produceCommand(data, index, &consumed);
    ASSERT_FALSE(!skipped);
    EXPECT_EQ(one.size() - 1, consumed);
    for (size_t i = 0; i < held.size(); ++i) EXPECT_NE(held[i].operator->(), skipped.operator->());
    skipped->reset();
    index += consumed;
    AutoRefCounted<ICommand> separator = parser->produceCommand(data, index, &consumed);
    ASSERT_FALSE(!separator);
    EXPECT_EQ(1u, consumed);
    separator->reset();
    for (size_t i = 0; i < held.size(); ++i) held[i]->reset();
}

TEST(BarcodeTest, CommandStates) {
    Barcode* barcodeCommand = new Barcode;
    AutoRefCounted<ICommand> command(barcodeCommand);
    uint32_t length = 0;
    const uint8_t* header = command->getCommandHeader(&length);
    ASSERT_EQ(2u, length);
    EXPECT_EQ(0x62, header[1]);
    EXPECT_EQ(0x1E, command->getTerminatingCharacter());
    EXPECT_THROW(command->requiredRemainingDataLength(), ICommand::CommandException);
    Barcode::InitializeData record = {com::veskora::ambrel::IPageController::blackColorState};
    EXPECT_EQ(6u, feedCommand(command, record, Blocks({"\x06\x01\x02\x10", "A" + RS})));
    EXPECT_EQ(ICommand::completedState, command->getCommandState());
    EXPECT_EQ(0u, command->requiredRemainingDataLength());
    EXPECT_THROW(command->setCommandData(&record, sizeof(record)), ICommand::CommandException);
    EXPECT_EQ(16u, barcodeCommand->getHeight());
    EXPECT_EQ((4u * 11 + 2) * 3, barcodeCommand->getWidth());  // START B, A, check, STOP
    barcodeCommand->render(0, 0);
    EXPECT_EQ(ICommand::resetState, command->getCommandState());
    // A refused parameter: aborted, and an aborted barcode cannot execute.
    EXPECT_EQ(1u, feedCommand(command, record, Blocks({"\x06\x07"})));
    EXPECT_EQ(ICommand::abortedState, command->getCommandState());
    EXPECT_THROW(command->executeCommand(AutoRefCounted<com::veskora::ambrel::IPageController>(), makeVector()),
                 ICommand::CommandException);
    command->reset();
}

}  // namespace
