// The bars of every symbology drawn as dot rows copied down, against the
// same bars drawn dot by dot with setPixel: random data, element widths,
// heights, guard reductions and options, into windows of either colour plane
// of interleaved and block rasters, in every rotation, at random offsets and
// sizes (clipping the symbol), over random dots that spaces must keep.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <veskora/dravik/IDravikFactory.h>
#include <veskora/dravik/IGenericRaster.h>

#include "barcodes/Code128.h"
#include "barcodes/Code39.h"
#include "barcodes/Code93.h"
#include "barcodes/Ean13UpcA.h"
#include "barcodes/Ean8.h"
#include "barcodes/ElementRun.h"
#include "barcodes/Itf.h"
#include "barcodes/Nw7.h"
#include "barcodes/UpcE.h"

using namespace com::veskora::ambrel;
using com::veskora::AutoRefCounted;
using com::veskora::dravik::IGenericRaster;
using com::veskora::dravik::IRasterWindow;

namespace {

// Answers false for data the symbology refuses; on success the uint32_t receives the symbol's
// width in dots, from which the test sizes its window.
typedef bool (*Complete)(const SymbolRequest&, uint32_t*);
typedef void (*Draw)(const SymbolRequest&, ElementRun*, HriText*);

// Code128 draws its formatted values.
uint8_t t_values[Code128::code128MaxFormattedDataLength];
// Set by completeCode128 and read by drawCode128, so a draw is valid only after a successful
// complete on the same data. Rig::data returns on the first success, which leaves the accepted
// values here.
uint32_t t_valueCount = 0;

// Brings Code128's formatting to the Complete signature, which has no place for the formatted
// values; they go into t_values instead.
bool completeCode128(const SymbolRequest& request, uint32_t* width) {
    return Code128::formatCode128(request, t_values, &t_valueCount, width);
}

void drawCode128(const SymbolRequest& request, ElementRun* run, HriText* hri) {
    Code128::draw(request, t_values, t_valueCount, run, hri);
}

struct Symbology {
    const char* name;
    Complete complete;
    Draw draw;
    const char* alphabet;  // empty: any byte 0x00-0x7F
    // Both bounds are inclusive and apply to random data only; with a pattern its own length
    // counts.
    uint32_t minLength;
    uint32_t maxLength;
    const char* pattern;  // when given, the data instead: 'd' a digit, 't' 0-2
};

const char sd_digits[] = "0123456789";

// UPC-E needs a pattern because few random 11-digit numbers can be zero-suppressed. "tddt0000ddd"
// yields numbers such as 04210000526, which compresses to 425261. The lengths of UPC-A, EAN-8 and
// EAN-13 cover data without and with its check digit.
const Symbology sd_symbologies[] = {
    // UPC-A data that compresses to UPC-E.
    {"UPC-E", UpcE::complete, UpcE::draw, sd_digits, 11, 11, "tddt0000ddd"},
    {"UPC-A", Ean13UpcA::completeUpcA, Ean13UpcA::drawUpcA, sd_digits, 11, 12, nullptr},
    {"EAN-8", Ean8::complete, Ean8::draw, sd_digits, 7, 8, nullptr},
    {"EAN-13", Ean13UpcA::completeEan13, Ean13UpcA::drawEan13, sd_digits, 12, 13, nullptr},
    {"Code39", Code39::complete, Code39::draw, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", 1, 12,
     nullptr},
    {"ITF", Itf::complete, Itf::draw, sd_digits, 1, 14, nullptr},
    {"Code128", completeCode128, drawCode128, "", 1, 12, nullptr},
    {"Code93", Code93::complete, Code93::draw, "", 1, 10, nullptr},
    {"NW-7", Nw7::complete, Nw7::draw, "A0123456789-$:/.+B", 3, 12, nullptr},
};

const IRasterWindow::Rotation sd_rotations[] = {
    IRasterWindow::normalRotation, IRasterWindow::invertedRotation,
    IRasterWindow::clockwise90Rotation, IRasterWindow::clockwise270Rotation};

// Both planes of the raster, dot by dot.
std::string dots(const AutoRefCounted<IGenericRaster>& raster) {
    // Reading both planes and the whole raster, not just the window drawn into, also exposes dots
    // written to the wrong plane or outside the window.
    std::string out;
    for (IRasterWindow::ColorPlaneKey plane :
         {IRasterWindow::blackColorPlaneKey, IRasterWindow::alternateColorPlaneKey}) {
        AutoRefCounted<const IRasterWindow> w = raster->getWindow(
            0, 0, raster->getWidth(), raster->getHeight(), IRasterWindow::normalRotation, plane);
        for (uint32_t y = 0; y < raster->getHeight(); ++y) {
            for (uint32_t x = 0; x < raster->getWidth(); ++x) out += w->getPixel(x, y) ? '#' : '.';
            out += '\n';
        }
    }
    return out;
}

class Rig {
public:
    // The generator belongs to the caller and must outlive the rig. Every pick advances this one
    // sequence, so adding, removing or reordering picks changes all the cases that follow.
    explicit Rig(std::mt19937* random) : d_random(random) {}

    // Both ends are inclusive, and low must not be above high.
    uint32_t pick(uint32_t low, uint32_t high) {
        return std::uniform_int_distribution<uint32_t>(low, high)(*d_random);
    }

    // Data that the symbology accepts, tried at random.
    bool data(const Symbology& s, SymbolRequest* request, SymbolData* data, uint32_t* width) {
        // request->data must already point at data: complete sees the bytes only through the
        // request.
        const std::string alphabet = s.alphabet;
        for (int attempt = 0; attempt < 200; ++attempt) {
            data->clear();
            if (s.pattern) {
                for (const char* p = s.pattern; *p; ++p) {
                    // A 't' in first place gives 0 or 1, since compressUPCAtoE answers an empty
                    // string for a number starting with 2; a later 't' gives 0 to 2. Other
                    // characters are copied as they stand.
                    const uint32_t top = p == s.pattern ? 1 : 2;
                    data->append(static_cast<uint8_t>(*p == 'd'   ? '0' + pick(0, 9)
                                                      : *p == 't' ? '0' + pick(0, top)
                                                                  : *p));
                }
                if (s.complete(*request, width)) return true;
                continue;
            }
            const uint32_t length = pick(s.minLength, s.maxLength);
            for (uint32_t i = 0; i < length; ++i) {
                // The empty alphabet is handled apart, because size() - 1 would wrap round for it.
                data->append(alphabet.empty()
                                 ? static_cast<uint8_t>(pick(0, 0x7F))
                                 : static_cast<uint8_t>(alphabet[pick(0, alphabet.size() - 1)]));
            }
            if (s.complete(*request, width)) return true;
        }
        return false;
    }

    // A raster of both planes with random dots, the same for every seed.
    AutoRefCounted<IGenericRaster> raster(uint32_t width, uint32_t height, bool interleaved,
                                          uint32_t seed) {
        AutoRefCounted<IGenericRaster> r = getDravikFactory()->createGenericRaster();
        r->initialize(width, height, 203, 3, false, false, IGenericRaster::general);
        r->setHints(interleaved ? IGenericRaster::interleavedHint : IGenericRaster::blockHint, 1,
                    1);
        // A generator of its own makes the dots depend on the seed alone, so two calls with equal
        // sizes and seed give equal rasters, and the shared sequence does not move.
        std::mt19937 fill(seed);
        const uint32_t rowBytes = (width + 7) / 8;
        std::vector<unsigned char> bytes(size_t(rowBytes) * height);
        for (IRasterWindow::ColorPlaneKey plane :
             {IRasterWindow::blackColorPlaneKey, IRasterWindow::alternateColorPlaneKey}) {
            // ANDing two random values sets each dot with a chance of one in four, leaving mostly
            // blank ground with enough dots to show a space that erases.
            for (unsigned char& b : bytes) b = static_cast<unsigned char>(fill() & fill());
            r->getCanvas(0, 0, width, height, IRasterWindow::normalRotation, plane)
                ->setPixelBlock(0, 0, bytes.data(), width, height, IRasterWindow::horizLong, 1, 1,
                                IRasterWindow::equalsPixelOp);
        }
        return r;
    }

private:
    std::mt19937* d_random;
};

// Each round draws a symbol through ElementRun on one raster, then paints the boxes the run
// recorded with setPixel on a twin raster, and compares the two. As the boxes come from the same
// run, this checks how bars reach the raster, not whether the symbology chose the right bars.
TEST(BarcodeRowsTest, RowsCopiedDownEqualBarsDrawnDotByDot) {
    std::mt19937 random(20261227);
    Rig rig(&random);
    for (const Symbology& s : sd_symbologies) {
        for (int round = 0; round < 30; ++round) {
            SymbolData data;
            SymbolRequest request;
            request.data = &data;
            request.module = rig.pick(1, 4);
            request.narrow = rig.pick(1, 4);
            // Wide elements are at least one dot wider than narrow ones.
            request.wide = request.narrow + rig.pick(1, 6);
            request.height = rig.pick(0, 3) == 0 ? rig.pick(49, 255) : rig.pick(1, 48);
            // Half the rounds have no guard reduction; the others may exceed the bar height by up
            // to 2, which covers reductions that would leave no data bar.
            request.guard = rig.pick(0, 1) ? 0 : rig.pick(1, request.height + 2);
            request.option = rig.pick(0, 1) != 0;
            uint32_t width = 0;
            ASSERT_TRUE(rig.data(s, &request, &data, &width)) << s.name;

            const IRasterWindow::Rotation rotation = sd_rotations[rig.pick(0, 3)];
            const bool quarter = rotation == IRasterWindow::clockwise90Rotation ||
                                 rotation == IRasterWindow::clockwise270Rotation;
            // Logical size: sometimes narrower or lower than the symbol.
            const uint32_t across =
                rig.pick(0, 3) == 0 ? rig.pick(1, width) : width + rig.pick(0, 9);
            // At most 64 rows are drawn, so a symbol 200 rows tall is clipped at the bottom.
            const uint32_t down = std::min<uint32_t>(
                rig.pick(0, 3) == 0 ? rig.pick(1, request.height) : request.height + rig.pick(0, 3),
                64);
            // The window is given in raster directions, so a quarter turn swaps the sides: 100
            // across and 40 down become w 40 and h 100.
            const uint32_t w = quarter ? down : across;
            const uint32_t h = quarter ? across : down;
            // Offsets 0 to 15 start the window at every bit position of a byte.
            const uint32_t x0 = rig.pick(0, 15), y0 = rig.pick(0, 3);
            const bool interleaved = rig.pick(0, 1) != 0;
            const IRasterWindow::ColorPlaneKey plane =
                rig.pick(0, 1) ? IRasterWindow::blackColorPlaneKey
                               : IRasterWindow::alternateColorPlaneKey;
            const uint32_t seed = rig.pick(0, 1u << 30);
            SCOPED_TRACE(std::string(s.name) + " round " + std::to_string(round) + " rotation " +
                         std::to_string(rotation) + " window " + std::to_string(w) + "x" +
                         std::to_string(h) + " height " + std::to_string(request.height) +
                         " guard " + std::to_string(request.guard));

            // The spare columns and two spare rows beyond the window catch drawing that runs over
            // its edge.
            AutoRefCounted<IGenericRaster> rows =
                rig.raster(x0 + w + rig.pick(0, 9), y0 + h + 2, interleaved, seed);
            // The size is taken from the first raster, as a second pick could give another width.
            AutoRefCounted<IGenericRaster> reference =
                rig.raster(rows->getWidth(), rows->getHeight(), interleaved, seed);
            std::vector<ElementRun::Box> boxes;
            {
                AutoRefCounted<IRasterWindow> window =
                    rows->getCanvas(x0, y0, w, h, rotation, plane);
                // The run gets a bare pointer, so window is declared first and outlives it.
                ElementRun run(window.operator->(), &boxes);
                // The HRI text is neither drawn nor compared here.
                HriText hri = {std::string(), Centre};
                s.draw(request, &run, &hri);
                run.finish();
            }
            // Without this check a symbol that drew nothing would pass, both rasters holding just
            // their random dots.
            ASSERT_FALSE(boxes.empty());
            AutoRefCounted<IRasterWindow> window =
                reference->getCanvas(x0, y0, w, h, rotation, plane);
            // Swapping the sides back gives the limits in the symbol's own directions, which are
            // those of the boxes.
            const uint64_t maxX = quarter ? h : w, maxY = quarter ? w : h;
            for (const ElementRun::Box& b : boxes) {
                for (uint64_t y = b.y; y < uint64_t(b.y) + b.height && y < maxY; ++y) {
                    // Boxes can reach past a clipped window, so the loops stop at its edge: x 90
                    // and width 8 with maxX 95 sets dots 90 to 94. The 64-bit sums cannot wrap.
                    for (uint64_t x = b.x; x < uint64_t(b.x) + b.width && x < maxX; ++x) {
                        window->setPixel(uint32_t(x), uint32_t(y), true,
                                         IRasterWindow::equalsPixelOp);
                    }
                }
            }
            ASSERT_EQ(dots(reference), dots(rows));
        }
    }
}

}  // namespace
