/*
 * Builds the widths of the eight digits around a centre guard and has UpcEan::draw place them
 * without guard ranges. The 67 modules are 3 + 28 + 5 + 28 + 3.
 */
#include "Ean8.h"

#include "UpcEan.h"

namespace com {
namespace veskora {
namespace ambrel {

bool Ean8::complete(const SymbolRequest& request, uint32_t* width) {
    *width = 67 * request.module;
    return UpcEan::accepts(*request.data, 7);
}

void Ean8::draw(const SymbolRequest& request, ElementRun* run, HriText* hri) {
    const std::string data = UpcEan::digits(*request.data, 7);
    const std::string digits = data + UpcEan::checkDigit(data.data(), 7);
    std::string widths = "111";
    for (uint32_t i = 0; i < 4; ++i) UpcEan::appendDigit(&widths, digits[i], 1);
    widths += "11111";
    for (uint32_t i = 4; i < 8; ++i) UpcEan::appendDigit(&widths, digits[i], 1);
    widths += "111";
    // With guard 0 in this copy, dataBarHeight returns the full height for any nonzero height; the
    // caller's request stays unchanged.
    SymbolRequest full = request;
    full.guard = 0;
    UpcEan::draw(full, run, widths, 0, 0);
    hri->text = digits;
    hri->mode = Spread;
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
