// Drawing speed of raster windows: a 12 x 24 glyph in horizLong at normal and
// inverted rotation, and a 576 x 24 box. Rates are in dots per second.
#include <veskora/dravik/IDravikFactory.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace com::veskora;
using namespace com::veskora::dravik;

// The logical line size, shared by the raster setup, the glyph positions and the dot counts.
const uint32_t sd_lineWidth = 576;
const uint32_t sd_lineHeight = 24;

// A print line of 576 x 24 dots; for quarter rotations the raster is turned
// so that the window's logical size is still 576 x 24.
AutoRefCounted<IRasterWindow> lineWindow(AutoRefCounted<IGenericRaster>* raster,
                                         IRasterWindow::Rotation rotation) {
    const bool quarter = rotation == IRasterWindow::clockwise90Rotation ||
                         rotation == IRasterWindow::clockwise270Rotation;
    // A quarter turn swaps the sides: the raster becomes 24 wide and 576 high, and the window
    // covers all of it. Callers can then use the same x and y for each rotation.
    const uint32_t width = quarter ? sd_lineHeight : sd_lineWidth;
    const uint32_t height = quarter ? sd_lineWidth : sd_lineHeight;
    *raster = getDravikFactory()->createGenericRaster();
    (*raster)->setHints(IGenericRaster::interleavedHint, 9, 6);
    (*raster)->initialize(width, height, 203, 1, false, false, IGenericRaster::general);
    return (*raster)->getCanvas(0, 0, width, height, rotation, IRasterWindow::blackColorPlaneKey);
}

void drawGlyphs(benchmark::State& state, IRasterWindow::Rotation rotation, uint32_t mag) {
    AutoRefCounted<IGenericRaster> raster;
    AutoRefCounted<IRasterWindow> window = lineWindow(&raster, rotation);
    // Twelve dots need two bytes per row, for 24 rows. The fill wraps at 256 (11, 48, 85 and so
    // on), giving a mixed pattern of set and clear bits.
    std::vector<unsigned char> glyph(2 * 24);
    for (size_t i = 0; i < glyph.size(); ++i) glyph[i] = static_cast<unsigned char>(i * 37 + 11);
    // Magnification 1 gives 48 positions, the last from x = 564 to the edge at 576; magnification
    // 2 gives 24. k wraps before a glyph could pass the edge.
    const uint32_t step = 12 * mag;
    const uint32_t positions = sd_lineWidth / step;
    uint32_t k = 0;
    for (auto _ : state) {
        // The source height shrinks as the magnification grows, so the drawn glyph stays 24 dots
        // high. At 2 only the first 12 rows of the pattern are used. The raster isn't cleared
        // between passes.
        window->setPixelBlock(k * step, 0, glyph.data(), 12, 24 / mag, IRasterWindow::horizLong,
                              mag, mag, IRasterWindow::orEqualsPixelOp);
        if (++k == positions) k = 0;
        benchmark::ClobberMemory();
    }
    // Counts drawn dots, not source dots: 288 at magnification 1, and 24 x 24 = 576 at 2.
    const double dots = 12.0 * 24 * mag;
    state.counters["dots/s"] =
        benchmark::Counter(dots * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_GlyphNormal(benchmark::State& state) { drawGlyphs(state, IRasterWindow::normalRotation, 1); }
void BM_GlyphInverted(benchmark::State& state) {
    drawGlyphs(state, IRasterWindow::invertedRotation, 1);
}
void BM_GlyphClockwise90(benchmark::State& state) {
    drawGlyphs(state, IRasterWindow::clockwise90Rotation, 1);
}
void BM_GlyphNormalDoubleSize(benchmark::State& state) {
    drawGlyphs(state, IRasterWindow::normalRotation, 2);
}

void BM_Box576x24(benchmark::State& state) {
    AutoRefCounted<IGenericRaster> raster;
    AutoRefCounted<IRasterWindow> window = lineWindow(&raster, IRasterWindow::normalRotation);
    for (auto _ : state) {
        window->drawBox(0, 0, sd_lineWidth, sd_lineHeight, IRasterWindow::invertBox);
        benchmark::ClobberMemory();
    }
    // Each box counts its full area, 13,824 dots. The product is taken in double, so a long run
    // can't overflow 32 bits.
    state.counters["dots/s"] = benchmark::Counter(double(sd_lineWidth) * sd_lineHeight *
                                                      state.iterations(),
                                                  benchmark::Counter::kIsRate);
}

BENCHMARK(BM_GlyphNormal);
BENCHMARK(BM_GlyphInverted);
BENCHMARK(BM_GlyphClockwise90);
BENCHMARK(BM_GlyphNormalDoubleSize);
BENCHMARK(BM_Box576x24);

}  // namespace

BENCHMARK_MAIN();
