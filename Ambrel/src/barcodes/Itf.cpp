/*
 * Draws digits in pairs, ten elements to a pair, between start and stop. complete must have
 * accepted the data before draw runs, because each digit indexes the pattern table. Empty data
 * passes and draws start and stop alone.
 */
#include "Itf.h"

namespace com {
namespace veskora {
namespace ambrel {

namespace {

// Five elements per digit, the first from bit 4; a set bit is wide.
const uint8_t sd_patterns[] = {0x06, 0x11, 0x09, 0x18, 0x05, 0x14, 0x0C, 0x03, 0x12, 0x0A};

}  // namespace

bool Itf::complete(const SymbolRequest& request, uint32_t* width) {
    // Each digit has three narrow and two wide elements; start and stop add six narrow and one
    // wide.
    const uint32_t digits = request.data->size() + request.data->size() % 2;
    *width = digits * (3 * request.narrow + 2 * request.wide) + 6 * request.narrow + request.wide;
    return request.data->digitsOnly();
}

void Itf::draw(const SymbolRequest& request, ElementRun* run, HriText* hri) {
    const SymbolData& data = *request.data;
    std::string digits(data.size() % 2, '0');
    for (uint32_t i = 0; i < data.size(); ++i) digits += static_cast<char>(data[i]);
    const uint32_t n = request.narrow, w = request.wide, h = request.height;
    run->narrowWide(0, 4, n, w, h);
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        const uint32_t bars = sd_patterns[digits[i] - '0'];
        const uint32_t spaces = sd_patterns[digits[i + 1] - '0'];
        // For "12" the bars follow 10001 and the spaces 01001: wide-narrow, narrow-wide,
        // narrow-narrow, narrow-narrow, wide-wide.
        for (uint32_t bit = 5; bit > 0; --bit) {
            run->element((bars >> (bit - 1)) & 1u ? w : n, h);
            run->element((spaces >> (bit - 1)) & 1u ? w : n, h);
        }
    }
    run->narrowWide(0x4, 3, n, w, h);
    // Drawn after the stop so that position() is the full symbol width.
    if (request.option && h > 9 * n) {
        run->box(0, 0, run->position(), 3 * n);
        run->box(0, h - 3 * n, run->position(), 3 * n);
    }
    hri->text = digits.substr(data.size() % 2);
    hri->mode = Spread;
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
