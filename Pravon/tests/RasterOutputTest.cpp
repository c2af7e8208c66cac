// Rasters into printer bytes: raster-mode line frames written into the
// reserved bytes, block-mode bands of 50 lines, compression protection, and
// the plane memory going to the output by reference, never copied.
#include "ConverterHarness.h"

#include <veskora/dravik/IGenericRaster.h>
#include <veskora/dravik/IRasterWindow.h>
#include <veskora/hurvel/ITargetOutputData.h>
#include <veskora/tolvane/IBinaryDataBlock.h>
#include <veskora/tolvane/IBinaryDataBuffer.h>

#include <gtest/gtest.h>

namespace com {
namespace veskora {
namespace pravon {
namespace test {
namespace {

using dravik::IDravik;
using dravik::IGenericRaster;
using dravik::IRasterWindow;

// Draws small rasters with known dots, converts them in raster mode or block mode, and compares
// the resulting bytes and buffer addresses. A layout states how the planes are stored and how many
// bytes are kept free around each row, and it has to suit the mode, or the conversion throws. Most
// tests go from makeRaster through convert to outputs, while those about memory also keep the
// raster and compare its plane pointers with the segments of the output block.
struct Layout {
    IGenericRaster::ColorPlaneHint hint;
    uint32_t before;
    uint32_t after;
};

// The nine bytes before a row hold the row command, such as 1b 2a 72 4b 30 00 6b 02 00, and the
// six after it have room for the line-end command 1b 2a 72 59 31 00.
const Layout kInterleaved = {IGenericRaster::interleavedHint, 9, 6};
const Layout kBlock = {IGenericRaster::blockHint, 0, 0};

// Black plane fully printed; alternate plane with its first and last dot of
// every line printed.
AutoRefCounted<IGenericRaster> makeRaster(const Layout& layout, uint32_t width, uint32_t height,
                                          uint32_t planes, bool protect = false) {
    // The planes argument is a bit mask: 1 for black, 2 for alternate, 3 for both. At a width of
    // 12 a black row is ff f0 and an alternate row is 80 10, with the last four bits as padding.
    AutoRefCounted<IGenericRaster> raster = dravikFactory()->createGenericRaster();
    raster->setHints(layout.hint, layout.before, layout.after);
    raster->initialize(width, height, 203, planes, false, protect, IGenericRaster::general);
    if (planes & IRasterWindow::blackColorPlaneKey) {
        raster->getCanvas(0, 0, width, height, IRasterWindow::normalRotation,
                          IRasterWindow::blackColorPlaneKey)
            ->drawBox(0, 0, width, height, IRasterWindow::fillBox);
    }
    if (planes & IRasterWindow::alternateColorPlaneKey) {
        AutoRefCounted<IRasterWindow> canvas = raster->getCanvas(
            0, 0, width, height, IRasterWindow::normalRotation, IRasterWindow::alternateColorPlaneKey);
        for (uint32_t y = 0; y < height; ++y) {
            canvas->setPixel(0, y, true, IRasterWindow::equalsPixelOp);
            canvas->setPixel(width - 1, y, true, IRasterWindow::equalsPixelOp);
        }
    }
    return raster;
}

AutoRefCounted<hurvel::IHurvelVector> convert(const std::string& mode,
                                              AutoRefCounted<IGenericRaster> raster) {
    // Each call makes a new converter, so no state carries over and raster mode sends its four
    // setup outputs again.
    return makeConverter(mode)->produceHurvels(
        vectorOf({static_pointer_cast<IDravik>(raster)}));
}

Bytes repeat(const Bytes& bytes, size_t times) {
    Bytes all;
    for (size_t i = 0; i < times; ++i) all.insert(all.end(), bytes.begin(), bytes.end());
    return all;
}

// The cast is unchecked, so the index must refer to an output-data entry.
AutoRefCounted<const tolvane::IBinaryDataBlock> blockAt(
    AutoRefCounted<hurvel::IHurvelVector> hurvels, uint32_t index) {
    return static_pointer_cast<hurvel::ITargetOutputData>(hurvels->getAt(index))
        ->getLockedBuffer();
}

TEST(RasterModeTest, TwoPlaneRasterStreamsLineByLine) {
    AutoRefCounted<IGenericRaster> raster = makeRaster(kInterleaved, 12, 2, 3);
    AutoRefCounted<hurvel::IHurvelVector> hurvels = convert("", raster);
    std::vector<Output> all = outputs(hurvels);
    ASSERT_EQ(5u, all.size());

    // Each line takes 34 bytes, two planes of 9 + 2 + 6. The black plane's trailing six bytes stay
    // zero, and only the alternate plane's hold the line-end command, because a line is complete
    // once both planes are sent.
    const Bytes line = concat({hex("1b 2a 72 4b 30 00 6b 02 00"), hex("ff f0"),
                               hex("00 00 00 00 00 00"), hex("1b 2a 72 4b 31 00 6b 02 00"),
                               hex("80 10"), hex("1b 2a 72 59 31 00")});
    EXPECT_EQ(toHex(concat({line, line, hex("1b 0c 0a")})), toHex(all[4].bytes));
}

TEST(RasterModeTest, PlaneGoesOutByReference) {
    AutoRefCounted<IGenericRaster> raster = makeRaster(kInterleaved, 12, 2, 3);
    AutoRefCounted<hurvel::IHurvelVector> hurvels = convert("", raster);
    uint32_t planeLength = 0;
    const unsigned char* plane =
        raster->getInterleavedRasterData()->getLockedBuffer(&planeLength);

    AutoRefCounted<const tolvane::IBinaryDataBlock> block = blockAt(hurvels, 4);
    // One segment is the plane itself and the other holds the closing 1b 0c 0a.
    ASSERT_EQ(2u, block->getNumDataBuffers());
    uint32_t length = 0;
    EXPECT_EQ(plane, block->getDataBuffer(0, &length));
    EXPECT_EQ(planeLength, length);
    // Two planes of 17 bytes over two lines make 68, so the reserved bytes are part of the
    // segment.
    EXPECT_EQ(2u * (9 + 2 + 6) * 2, length);

    // The output keeps the plane alive after the raster has gone.
    raster = AutoRefCounted<IGenericRaster>();
    // The address is fetched again from the block, which is now what keeps the memory valid. Byte
    // 9 is the first pixel byte after the row command.
    const unsigned char* data = block->getDataBuffer(0, &length);
    EXPECT_EQ(0x1b, data[0]);
    EXPECT_EQ(0xff, data[9]);
}

TEST(RasterModeTest, SinglePlaneFrames) {
    struct Case {
        uint32_t planes;
        const char* frame;
        const char* row;
    };
    // With a single plane the command byte is 62 in place of 6b, and no line-end command is
    // written, so all six trailing bytes stay zero. The byte 30 or 31 tells black from alternate.
    const Case cases[] = {
        {1, "1b 2a 72 4b 30 00 62 02 00", "ff f0"},
        {2, "1b 2a 72 4b 31 00 62 02 00", "80 10"},
    };
    for (const Case& c : cases) {
        AutoRefCounted<IGenericRaster> raster = makeRaster(kInterleaved, 12, 3, c.planes);
        AutoRefCounted<hurvel::IHurvelVector> hurvels = convert("", raster);
        const Bytes line = concat({hex(c.frame), hex(c.row), hex("00 00 00 00 00 00")});
        EXPECT_EQ(toHex(concat({repeat(line, 3), hex("1b 0c 0a")})),
                  toHex(outputs(hurvels)[4].bytes))
            << "planes " << c.planes;

        AutoRefCounted<const tolvane::IBinaryDataBuffer> plane =
            c.planes == 1 ? raster->getBlackRasterData() : raster->getAlternateRasterData();
        uint32_t length = 0;
        EXPECT_EQ(plane->getLockedBuffer(&length), blockAt(hurvels, 4)->getDataBuffer(0, &length));
    }
}

// Protection adds one output before the raster and one after it, giving 4 + 3 = 7. They differ
// only in their last byte, 64 before and 65 after.
TEST(RasterModeTest, ProtectedRasterIsFramedByCompressionCommands) {
    std::vector<Output> all = outputs(convert("", makeRaster(kInterleaved, 8, 1, 1, true)));
    ASSERT_EQ(7u, all.size());
    EXPECT_EQ(toHex(hex("1b 1d 63 00 64")), toHex(all[4].bytes));
    EXPECT_EQ(toHex(hex("1b 2a 72 4b 30 00 62 01 00 ff 00 00 00 00 00 00 1b 0c 0a")),
              toHex(all[5].bytes));
    EXPECT_EQ(toHex(hex("1b 1d 63 00 65")), toHex(all[6].bytes));
}

TEST(RasterModeTest, RastersNotLaidOutForTheModeAreRefused) {
    // This layout reserves no bytes around its rows, so there is nowhere to write the row
    // commands.
    EXPECT_THROW(convert("", makeRaster(kBlock, 8, 1, 1)), IGenericRaster::GenericRasterException);
    // Two planes in separate buffers cannot stream line by line.
    EXPECT_THROW(convert("", makeRaster({IGenericRaster::blockHint, 9, 6}, 8, 1, 3)),
                 IGenericRaster::GenericRasterException);
    // A raster that was never initialised must be refused as well.
    EXPECT_THROW(convert("", dravikFactory()->createGenericRaster()),
                 IGenericRaster::GenericRasterException);
}

TEST(BlockLineModeTest, BlackRasterIsCutIntoBandsOfFiftyLines) {
    AutoRefCounted<IGenericRaster> raster = makeRaster(kBlock, 576, 120, 1);
    AutoRefCounted<hurvel::IHurvelVector> hurvels = convert("blockLineMode", raster);
    std::vector<Output> all = outputs(hurvels);
    ASSERT_EQ(1u, all.size());

    // A width of 576 dots is 72 bytes a row, sent as 48 00. The 120 lines split into 50, 50 and
    // 20, sent as 32 00, 32 00 and 14 00, so the last band is simply shorter.
    const Bytes rows50 = Bytes(72 * 50, 0xff);
    const Bytes rows20 = Bytes(72 * 20, 0xff);
    const Bytes expected = concat({hex("1b 1d 53 01 48 00 32 00 00"), rows50,
                                   hex("1b 1d 53 01 48 00 32 00 00"), rows50,
                                   hex("1b 1d 53 01 48 00 14 00 00"), rows20});
    EXPECT_EQ(expected, all[0].bytes);

    // Each band's rows are a segment pointing into the plane.
    uint32_t planeLength = 0;
    const unsigned char* plane = raster->getBlackRasterData()->getLockedBuffer(&planeLength);
    AutoRefCounted<const tolvane::IBinaryDataBlock> block = blockAt(hurvels, 0);
    std::vector<std::pair<long, uint32_t>> references;
    for (uint32_t i = 0; i < block->getNumDataBuffers(); ++i) {
        uint32_t length = 0;
        const unsigned char* data = block->getDataBuffer(i, &length);
        // Segments outside the plane are the band headers and are skipped. The rest are kept as
        // offsets: 72 * 50 = 3600 bytes for each full band, and 1440 for the last, starting at
        // 7200.
        if (data >= plane && data < plane + planeLength) references.push_back({data - plane, length});
    }
    const std::vector<std::pair<long, uint32_t>> bands = {{0, 3600}, {3600, 3600}, {7200, 1440}};
    EXPECT_EQ(bands, references);
}

TEST(BlockLineModeTest, TwoPlaneBandsCarryBothPlanes) {
    AutoRefCounted<IGenericRaster> raster = makeRaster(kBlock, 12, 3, 3);
    std::vector<Output> all = outputs(convert("blockLineMode", raster));
    ASSERT_EQ(1u, all.size());
    // The header gives 02 planes, 02 00 bytes a row and 03 00 lines. Each plane then follows as
    // its number, 00 or 01, and all its rows, so the planes are not mixed line by line as in
    // raster mode.
    EXPECT_EQ(toHex(concat({hex("1b 1d 53 02 02 00 03 00"), hex("00"), repeat(hex("ff f0"), 3),
                            hex("01"), repeat(hex("80 10"), 3)})),
              toHex(all[0].bytes));
}

// Block mode adds no compression commands for a protected raster, so there is still one output.
// The band has a plane count of one but keeps plane number 01, and 81 is the first and last dot of
// an eight-dot row.
TEST(BlockLineModeTest, AlternateOnlyAndProtectedRaster) {
    std::vector<Output> all = outputs(convert("blockLineMode", makeRaster(kBlock, 8, 2, 2, true)));
    ASSERT_EQ(1u, all.size());
    EXPECT_EQ(toHex(hex("1b 1d 53 01 01 00 02 00 01 81 81")), toHex(all[0].bytes));
}

// Block mode needs each plane's rows in one unbroken run, which interleaved storage with reserved
// bytes cannot give.
TEST(BlockLineModeTest, InterleavedRasterIsRefused) {
    EXPECT_THROW(convert("blockLineMode", makeRaster(kInterleaved, 8, 1, 3)),
                 IGenericRaster::GenericRasterException);
}

}  // namespace
}  // namespace test
}  // namespace pravon
}  // namespace veskora
}  // namespace com
