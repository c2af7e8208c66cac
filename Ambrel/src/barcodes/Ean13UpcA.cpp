/*
 * Builds both symbols as one string of element widths in drawDigits, which UpcEan::draw then turns
 * into bars. UPC-A takes the same path with a '0' put in front, which selects six odd parities.
 * The complete methods write the width even when they refuse the data.
 */
#include "Ean13UpcA.h"

#include "UpcEan.h"

namespace com {
namespace veskora {
namespace ambrel {

namespace {

// Parities of digits 2-7 chosen by the first digit (1 odd, 0 even).
const char sd_leftParities[] = "111111110100110010110001101100100110100011101010101001100101";

// Positions in the widths string, ends included: 0-2 start and 3-6 the first digit drawn, 27-31
// centre, 52-55 the check digit and 56-58 the end.
const UpcEan::GuardRange sd_guards[] = {{0, 6}, {27, 31}, {52, 58}};

}  // namespace

bool Ean13UpcA::completeUpcA(const SymbolRequest& request, uint32_t* width) {
    *width = 95 * request.module;
    return UpcEan::accepts(*request.data, 11);
}

bool Ean13UpcA::completeEan13(const SymbolRequest& request, uint32_t* width) {
    *width = 95 * request.module;
    return UpcEan::accepts(*request.data, 12);
}

void Ean13UpcA::drawUpcA(const SymbolRequest& request, ElementRun* run, HriText* hri) {
    const std::string data = UpcEan::digits(*request.data, 11);
    drawDigits(request, run, "0" + data);
    hri->text = data;
    hri->mode = Spread;
}

void Ean13UpcA::drawEan13(const SymbolRequest& request, ElementRun* run, HriText* hri) {
    const std::string data = UpcEan::digits(*request.data, 12);
    drawDigits(request, run, data);
    hri->text = data + UpcEan::checkDigit(data.data(), 12);
    hri->mode = Spread;
}

// The characters must be ASCII digits, as digits[0] indexes the parity table. It is not drawn
// itself: a first digit 1 shows only as the parities 110100.
void Ean13UpcA::drawDigits(const SymbolRequest& request, ElementRun* run, const std::string& digits) {
    const char* parities = sd_leftParities + 6 * (digits[0] - '0');
    std::string widths = "111";
    for (uint32_t i = 1; i <= 6; ++i) UpcEan::appendDigit(&widths, digits[i], parities[i - 1] - '0');
    widths += "11111";
    for (uint32_t i = 7; i < 12; ++i) UpcEan::appendDigit(&widths, digits[i], 1);
    UpcEan::appendDigit(&widths, UpcEan::checkDigit(digits.data(), 12), 1);
    widths += "111";
    UpcEan::draw(request, run, widths, sd_guards, 3);
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
