/*
 * Checks how a factory-made raster lays out its colour planes in bytes, which arguments it
 * refuses, and how windows reach a plane's dots. Hints are set first, initialize then fixes the
 * layout, and drawn dots or hint bytes are compared with a byte vector worked out by hand. A scan
 * line is the before area, the dots in whole bytes, then the after area. The planes argument is a
 * mask, 1 for black and 2 for alternate; only with both and the interleaved hint do their lines
 * alternate in one buffer, otherwise a plane has its own buffer.
 */
#include "RasterTestUtil.h"

#include <gtest/gtest.h>

#include <new>

namespace {

using namespace rastertest;

// Runs the call and returns the GenericRasterException it throws, so that a test can compare the
// value. The call is a plain function pointer, so a lambda passed here must not capture and gets
// the raster as its argument. Exceptions of other types pass through. When nothing is thrown the
// failure is recorded, and the value returned is just a filler that no test here expects.
IGenericRaster::GenericRasterException rasterError(void (*call)(IGenericRaster*),
                                                   IGenericRaster* raster) {
    try {
        call(raster);
    } catch (IGenericRaster::GenericRasterException e) {
        return e;
    }
    ADD_FAILURE() << "no exception";
    return IGenericRaster::windowNotOwnedException;
}

// Maps 0, 1 and 2 to the buffers in the order of the expected array in PlaneLayouts. The getter
// for a buffer that the layout lacks throws, and that exception is left to reach the caller, which
// tests for it.
AutoRefCounted<const tolvane::IBinaryDataBuffer> planeData(
    const AutoRefCounted<IGenericRaster>& raster, int which) {
    switch (which) {
        case 0: return raster->getInterleavedRasterData();
        case 1: return raster->getBlackRasterData();
        default: return raster->getAlternateRasterData();
    }
}

// One request and the buffers it must produce. A length of 0 can stand for an absent buffer
// because a raster of nonzero size has at least one dot byte per line.
struct LayoutCase {
    IGenericRaster::ColorPlaneHint hint;
    uint32_t before, after, planes;
    uint32_t interleaved, black, alternate;  // buffer lengths, 0 when absent
    uint32_t colorPlanes;
};

// A buffer holds (before + 2 + after) bytes for each of the 2 lines, and twice that when both
// planes share it: 3 + 2 + 2 = 7 gives 14 or 28, and 9 + 2 + 6 = 17 gives 68. With a single plane
// the interleaved hint changes nothing, so rows two and three still expect a black or an alternate
// buffer.
TEST(GenericRasterTest, PlaneLayouts) {
    // Width 10, height 2: 2 dot bytes per line.
    const LayoutCase cases[] = {
        {IGenericRaster::blockHint, 3, 2, 1, 0, 14, 0, 1},
        {IGenericRaster::interleavedHint, 3, 2, 1, 0, 14, 0, 1},
        {IGenericRaster::interleavedHint, 3, 2, 2, 0, 0, 14, 2},
        {IGenericRaster::interleavedHint, 3, 2, 3, 28, 0, 0, 3},
        {IGenericRaster::blockHint, 3, 2, 3, 0, 14, 14, 3},
        {IGenericRaster::blockHint, 0, 0, 3, 0, 4, 4, 3},
        {IGenericRaster::interleavedHint, 9, 6, 3, 68, 0, 0, 3},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hint << " " << c.before << " " << c.after << " "
                                        << c.planes);
        AutoRefCounted<IGenericRaster> raster =
            makeRaster(10, 2, c.planes, c.hint, c.before, c.after);
        EXPECT_EQ(raster->getColorPlanes(), c.colorPlanes);
        const uint32_t expected[] = {c.interleaved, c.black, c.alternate};
        for (int which = 0; which < 3; ++which) {
            // An absent buffer has to be refused rather than returned empty, because allBytes
            // tells the two layouts apart by this exception.
            if (expected[which] == 0) {
                EXPECT_THROW(planeData(raster, which), IGenericRaster::GenericRasterException);
                continue;
            }
            std::vector<unsigned char> bytes = bytesOf(planeData(raster, which));
            // Comparing with zeros checks the length and also that a new plane starts cleared,
            // hint areas included.
            EXPECT_EQ(bytes, std::vector<unsigned char>(expected[which], 0));
        }
    }
}

// The canvases cover the whole raster without rotation, so window and raster coordinates are the
// same. The leftmost dot of a byte is its top bit: dot 9 lies in the second dot byte, 9 / 8 = 1,
// at 0x80 >> (9 % 8) = 0x40.
TEST(GenericRasterTest, DotPositionInBlockAndInterleavedPlanes) {
    AutoRefCounted<IGenericRaster> block = makeRaster(10, 2, 1, IGenericRaster::blockHint, 3, 2);
    block->getCanvas(0, 0, 10, 2, IRasterWindow::normalRotation, IRasterWindow::blackColorPlaneKey)
        ->setPixel(9, 1, true, IRasterWindow::equalsPixelOp);
    std::vector<unsigned char> bytes = bytesOf(block->getBlackRasterData());
    std::vector<unsigned char> expected(14, 0);
    expected[11] = 0x40;  // byte 7 + 3 + 1, bit 6
    EXPECT_EQ(bytes, expected);

    AutoRefCounted<IGenericRaster> both =
        makeRaster(10, 2, 3, IGenericRaster::interleavedHint, 3, 2);
    both->getCanvas(0, 0, 10, 2, IRasterWindow::normalRotation,
                    IRasterWindow::alternateColorPlaneKey)
        ->setPixel(0, 0, true, IRasterWindow::equalsPixelOp);
    both->getCanvas(0, 0, 10, 2, IRasterWindow::normalRotation, IRasterWindow::blackColorPlaneKey)
        ->setPixel(9, 1, true, IRasterWindow::equalsPixelOp);
    bytes = bytesOf(both->getInterleavedRasterData());
    expected.assign(28, 0);
    // The scan lines run black 0, alternate 0, black 1, alternate 1. Line n of black therefore
    // starts at byte 2n * 7 and line n of alternate at (2n + 1) * 7, with the dots 3 bytes further
    // on.
    expected[7 + 3] = 0x80;       // alternate line 0 is scan line 1, from byte 7
    expected[14 + 3 + 1] = 0x40;  // black line 1 is scan line 2
    EXPECT_EQ(bytes, expected);
}

// Each refused request must give its own error and leave the raster as if initialize had not been
// called. Planes 5 contains the valid black bit but is still invalid because of the bit above the
// mask, while planes 0 names no plane at all and gives a different error.
TEST(GenericRasterTest, InitializeFailures) {
    struct Case {
        uint32_t width, height, resolution, planes;
        IGenericRaster::ColorPlaneHint hint;
        IGenericRaster::GenericRasterException error;
    };
    const Case cases[] = {
        {10, 2, 203, 4, IGenericRaster::blockHint, IGenericRaster::invalidColorPlaneException},
        {10, 2, 203, 5, IGenericRaster::blockHint, IGenericRaster::invalidColorPlaneException},
        {10, 2, 203, 0, IGenericRaster::blockHint, IGenericRaster::colorPlaneNotExistException},
        {0, 2, 203, 1, IGenericRaster::blockHint, IGenericRaster::zeroSizeException},
        {10, 0, 203, 1, IGenericRaster::blockHint, IGenericRaster::zeroSizeException},
        {10, 2, 0, 1, IGenericRaster::blockHint, IGenericRaster::zeroResolutionException},
    };
    for (const Case& c : cases) {
        AutoRefCounted<IGenericRaster> raster = getDravikFactory()->createGenericRaster();
        raster->setHints(c.hint, 1, 1);
        try {
            raster->initialize(c.width, c.height, c.resolution, c.planes, false, false,
                               IGenericRaster::general);
            ADD_FAILURE() << "no exception for planes " << c.planes;
        } catch (IGenericRaster::GenericRasterException e) {
            EXPECT_EQ(e, c.error) << "planes " << c.planes;
        }
        // Not initialised: no window, and a later initialise may still succeed
        // with new buffers.
        EXPECT_THROW(raster->getWindow(0, 0, 1, 1, IRasterWindow::normalRotation,
                                       IRasterWindow::blackColorPlaneKey),
                     IGenericRaster::GenericRasterException);
        // Hints set after the failure replace the earlier 1 and 1. The 16 dots then take exactly 2
        // bytes; with the old hints the alternate buffer would have 4.
        raster->setHints(IGenericRaster::blockHint, 0, 0);
        raster->initialize(16, 1, 203, 2, true, false, IGenericRaster::logoData);
        EXPECT_EQ(raster->getColorPlanes(), 2u);
        EXPECT_EQ(bytesOf(raster->getAlternateRasterData()).size(), 2u);
    }
}

// No hints are set before initialize here, so the test also covers the defaults: one black buffer
// without hint areas, 576 / 8 = 72 bytes per line.
TEST(GenericRasterTest, StoredValuesAndSecondInitialize) {
    AutoRefCounted<IGenericRaster> raster = getDravikFactory()->createGenericRaster();
    raster->initialize(576, 24, 203, 1, true, false, IGenericRaster::couponData);
    EXPECT_EQ(raster->getWidth(), 576u);
    EXPECT_EQ(raster->getHeight(), 24u);
    EXPECT_EQ(raster->getResolution(), 203u);
    EXPECT_TRUE(raster->getProtectFromMerge());
    EXPECT_FALSE(raster->getProtectFromCompress());
    EXPECT_EQ(raster->getContentType(), IGenericRaster::couponData);
    EXPECT_EQ(raster->getType(), IDravik::rasterActionType);
    EXPECT_FALSE(raster->doNotBuffer());
    // A second initialize is refused even with different, valid arguments.
    EXPECT_EQ(rasterError(
                  [](IGenericRaster* r) {
                      r->initialize(8, 8, 203, 1, false, false, IGenericRaster::general);
                  },
                  raster.operator->()),
              IGenericRaster::alreadyInitializedException);
    // The layout of an initialised raster does not change.
    raster->setHints(IGenericRaster::blockHint, 5, 5);
    // Had the late hints of 5 and 5 been applied, a line would have 82 bytes instead of 72.
    EXPECT_EQ(bytesOf(raster->getBlackRasterData()).size(), 72u * 24);
}

// Sizes must be computed without wrapping at 32 bits. The first raster needs 2^29 bytes per line,
// times 16 lines, which is 2^33 and would wrap to 0, giving a tiny buffer for a huge raster. The
// second call also shows that a raster whose allocation was refused does not count as initialized.
TEST(GenericRasterTest, OversizedLayoutIsNotAllocated) {
    AutoRefCounted<IGenericRaster> raster = getDravikFactory()->createGenericRaster();
    EXPECT_THROW(raster->initialize(UINT32_MAX, 16, 203, 1, false, false, IGenericRaster::general),
                 std::bad_alloc);
    // One byte per line makes 0x90000000 bytes for one plane, but 0x120000000 for the pair. Cut to
    // 32 bits that would be 0x20000000, a size that could well be allocated.
    raster->setHints(IGenericRaster::interleavedHint, 0, 0);
    // One plane fits in 32 bits, the interleaved pair does not.
    EXPECT_THROW(raster->initialize(8, 0x90000000u, 203, 3, false, false, IGenericRaster::general),
                 std::bad_alloc);
}

// A window needs a key that names exactly one existing plane. Key 3 is refused although its black
// bit is present, and a raster that was never initialized has no plane to offer. The cases hold
// raw pointers, so fresh and black must outlive the array.
TEST(GenericRasterTest, WindowPlaneSelection) {
    AutoRefCounted<IGenericRaster> fresh = getDravikFactory()->createGenericRaster();
    AutoRefCounted<IGenericRaster> black = makeRaster(10, 2, 1, IGenericRaster::blockHint, 0, 0);
    struct Case {
        IGenericRaster* raster;
        int key;
    };
    const Case refused[] = {
        {fresh.operator->(), IRasterWindow::blackColorPlaneKey},
        {fresh.operator->(), IRasterWindow::alternateColorPlaneKey},
        {black.operator->(), IRasterWindow::alternateColorPlaneKey},
        {black.operator->(), 3},
        {black.operator->(), 0},
    };
    for (const Case& c : refused) {
        try {
            c.raster->getWindow(0, 0, 1, 1, IRasterWindow::normalRotation,
                                static_cast<IRasterWindow::ColorPlaneKey>(c.key));
            ADD_FAILURE() << "key " << c.key;
        } catch (IGenericRaster::GenericRasterException e) {
            EXPECT_EQ(e, IGenericRaster::colorPlaneNotExistException);
        }
    }
    try {
        // Columns 1 to 10 are asked of a raster whose last column is 9. The plane exists, so the
        // error is about the rectangle and has the window's exception type, not the raster's.
        black->getWindow(1, 0, 10, 2, IRasterWindow::normalRotation,
                         IRasterWindow::blackColorPlaneKey);
        ADD_FAILURE();
    } catch (IRasterWindow::RasterWindowException e) {
        EXPECT_EQ(e, IRasterWindow::windowNotInBufferException);
    }
}

TEST(GenericRasterTest, ScanLineHintBytes) {
    const unsigned char before[] = {0xA1, 0xA2, 0xA3};
    const unsigned char after[] = {0xB1, 0xB2};
    AutoRefCounted<IGenericRaster> both =
        makeRaster(10, 2, 3, IGenericRaster::interleavedHint, 3, 2);
    try {
        // Both lengths must equal those given to setHints; 2 bytes for a 3-byte before area is
        // refused rather than padded.
        both->setScanLineHintBytes(before, 2, after, 2, IRasterWindow::alternateColorPlaneKey);
        FAIL();
    } catch (IGenericRaster::GenericRasterException e) {
        EXPECT_EQ(e, IGenericRaster::doesNotMatchHintException);
    }
    EXPECT_THROW(both->setScanLineHintBytes(0, 3, after, 2, IRasterWindow::blackColorPlaneKey),
                 IGenericRaster::GenericRasterException);
    EXPECT_THROW(both->setScanLineHintBytes(before, 3, after, 2,
                                            static_cast<IRasterWindow::ColorPlaneKey>(3)),
                 IGenericRaster::GenericRasterException);

    both->setScanLineHintBytes(before, 3, after, 2, IRasterWindow::alternateColorPlaneKey);
    std::vector<unsigned char> expected(28, 0);
    // Alternate lines are the odd scan lines of the shared buffer. Within a line of 7 bytes the
    // before area takes 0 to 2, the dots 3 and 4, and the after area starts at 5.
    for (int line : {1, 3}) {
        std::copy(before, before + 3, expected.begin() + line * 7);
        std::copy(after, after + 2, expected.begin() + line * 7 + 5);
    }
    EXPECT_EQ(bytesOf(both->getInterleavedRasterData()), expected);

    AutoRefCounted<IGenericRaster> block = makeRaster(10, 2, 3, IGenericRaster::blockHint, 3, 2);
    block->setScanLineHintBytes(before, 3, after, 2, IRasterWindow::blackColorPlaneKey);
    expected.assign(14, 0);
    for (int line : {0, 1}) {
        std::copy(before, before + 3, expected.begin() + line * 7);
        std::copy(after, after + 2, expected.begin() + line * 7 + 5);
    }
    EXPECT_EQ(bytesOf(block->getBlackRasterData()), expected);
    EXPECT_EQ(bytesOf(block->getAlternateRasterData()), std::vector<unsigned char>(14, 0));
}

// Every length of either area up to 20 bytes, in both layouts: each scan
// line holds the areas and nothing else changes.
TEST(GenericRasterTest, ScanLineHintBytesOfEveryShortLength) {
    unsigned char before[20], after[20];
    for (int i = 0; i < 20; ++i) {
        // The two patterns share no value and contain no zero, so a byte that is shifted, swapped
        // between the areas or left unwritten shows up in the comparison.
        before[i] = static_cast<unsigned char>(0x40 + i);
        after[i] = static_cast<unsigned char>(0x80 + i);
    }
    for (uint32_t b = 0; b <= 20; ++b) {
        // The step grows with b % 3 to save time: all after lengths are tried when b is a multiple
        // of 3, every second or third one otherwise. Length 0 is included on both sides and must
        // be accepted.
        for (uint32_t a = 0; a <= 20; a += (b % 3) + 1) {
            for (auto hint : {IGenericRaster::interleavedHint, IGenericRaster::blockHint}) {
                AutoRefCounted<IGenericRaster> raster = makeRaster(12, 3, 3, hint, b, a);
                raster->setScanLineHintBytes(before, b, after, a,
                                             IRasterWindow::blackColorPlaneKey);
                const size_t lineBytes = b + 2 + a;
                const bool interleaved = hint == IGenericRaster::interleavedHint;
                std::vector<unsigned char> expected(lineBytes * 3 * (interleaved ? 2 : 1), 0);
                for (size_t line = 0; line < 3; ++line) {
                    const size_t at = lineBytes * line * (interleaved ? 2 : 1);
                    std::copy(before, before + b, expected.begin() + at);
                    std::copy(after, after + a, expected.begin() + at + b + 2);
                }
                EXPECT_EQ(bytesOf(interleaved ? raster->getInterleavedRasterData()
                                              : raster->getBlackRasterData()),
                          expected)
                    << b << " " << a << " " << hint;
            }
        }
    }
}

// The raster's last reference goes at the end of the inner block, so the window alone has to keep
// the plane's memory. The test uses dot (15, 3), the last one of the plane.
TEST(GenericRasterTest, WindowKeepsPlaneAlive) {
    AutoRefCounted<IRasterWindow> window;
    {
        AutoRefCounted<IGenericRaster> raster =
            makeRaster(16, 4, 1, IGenericRaster::blockHint, 1, 1);
        window = raster->getCanvas(0, 0, 16, 4, IRasterWindow::normalRotation,
                                   IRasterWindow::blackColorPlaneKey);
    }
    window->setPixel(15, 3, true, IRasterWindow::equalsPixelOp);  // ASan: no use after free
    EXPECT_TRUE(window->getPixel(15, 3));
}

// Every request gives a window of its own arguments, whether or not earlier
// windows of the plane are still held, and a held window never changes.
TEST(GenericRasterTest, EachRequestGivesTheWindowAsAsked) {
    AutoRefCounted<IGenericRaster> raster =
        makeRaster(16, 4, 3, IGenericRaster::interleavedHint, 1, 1);
    AutoRefCounted<IRasterWindow> held = raster->getCanvas(
        2, 1, 5, 2, IRasterWindow::normalRotation, IRasterWindow::blackColorPlaneKey);
    // (1, 0) is the raster dot (6, 3) turned clockwise, (3, 2) turned back.
    for (IRasterWindow::Rotation rotation :
         {IRasterWindow::clockwise90Rotation, IRasterWindow::clockwise270Rotation}) {
        AutoRefCounted<IRasterWindow> other =
            raster->getCanvas(3, 2, 4, 2, rotation, IRasterWindow::blackColorPlaneKey);
        // Width and height stay those of the requested rectangle after a quarter turn; they are
        // not swapped. Only the coordinates turn, so points here run over 2 columns and 4 rows.
        EXPECT_EQ(other->getWidth(), 4u);
        EXPECT_EQ(other->getHeight(), 2u);
        EXPECT_EQ(other->getRotation(), rotation);
        other->setPixel(1, 0, true, IRasterWindow::equalsPixelOp);
    }
    EXPECT_EQ(held->getWidth(), 5u);
    EXPECT_EQ(held->getHeight(), 2u);
    EXPECT_EQ(held->getRotation(), IRasterWindow::normalRotation);
    held->setPixel(0, 0, true, IRasterWindow::equalsPixelOp);  // raster dot (2, 1)
    // Drops the last window still held on the black plane, so that the requests below are made
    // with none alive.
    held = AutoRefCounted<IRasterWindow>();

    // A rectangle that does not fit is refused whatever came before, and the
    // next request is served as usual.
    for (int round = 0; round < 2; ++round) {
        try {
            // Columns 10 to 16 are asked, one past the last column 15. Two rounds check that a
            // refusal leaves nothing behind that would change the next answer.
            raster->getCanvas(10, 0, 7, 1, IRasterWindow::normalRotation,
                              IRasterWindow::blackColorPlaneKey);
            ADD_FAILURE();
        } catch (IRasterWindow::RasterWindowException e) {
            EXPECT_EQ(e, IRasterWindow::windowNotInBufferException);
        }
    }
    raster
        ->getCanvas(13, 3, 3, 1, IRasterWindow::invertedRotation,
                    IRasterWindow::blackColorPlaneKey)
        ->setPixel(0, 0, true, IRasterWindow::equalsPixelOp);  // raster dot (15, 3)
    AutoRefCounted<IRasterWindow> alternate = raster->getCanvas(
        0, 0, 16, 4, IRasterWindow::normalRotation, IRasterWindow::alternateColorPlaneKey);
    EXPECT_EQ(alternate->getColorPlane(), IRasterWindow::alternateColorPlaneKey);
    alternate->setPixel(1, 0, true, IRasterWindow::equalsPixelOp);

    // Lines of 1 + 2 + 1 bytes, black and alternate interleaved.
    std::vector<unsigned char> expected(32, 0);
    // A black line n starts at byte 2 * n * 4, and the added 1 skips the before byte. Dot (2, 1)
    // is thus byte 9 with 0x80 >> 2 = 0x20.
    expected[2 * 1 * 4 + 1] = 0x20;        // black (2, 1)
    expected[2 * 3 * 4 + 1] = 0x02;        // black (6, 3)
    expected[2 * 2 * 4 + 1] = 0x10;        // black (3, 2)
    expected[2 * 3 * 4 + 2] = 0x01;        // black (15, 3)
    expected[(2 * 0 + 1) * 4 + 1] = 0x40;  // alternate (1, 0)
    EXPECT_EQ(bytesOf(raster->getInterleavedRasterData()), expected);
}

}  // namespace
