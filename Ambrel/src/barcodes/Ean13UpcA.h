// UPC-A and EAN-13: 95 modules. UPC-A data is 11 digits (a 12th, the check
// digit, is ignored) and is drawn as EAN-13 with a leading 0; EAN-13 data is
// 12 digits (a 13th is ignored). The first digit chooses the parities of the
// next six; the check digit is always computed. Start, centre and end guards,
// the first digit and the check digit are guard bars.
#ifndef AMBREL_BARCODES_EAN13UPCA_H
#define AMBREL_BARCODES_EAN13UPCA_H

#include <cstdint>

#include "ElementRun.h"
#include "SymbolRequest.h"

namespace com {
namespace veskora {
namespace ambrel {

class Ean13UpcA {
public:
    // The width in dots; false when the data is refused.
    static bool completeUpcA(const SymbolRequest& request, uint32_t* width);
    static bool completeEan13(const SymbolRequest& request, uint32_t* width);
    // HRI: UPC-A the 11 data digits; EAN-13 the 12 data digits and the check digit.
    static void drawUpcA(const SymbolRequest& request, ElementRun* run, HriText* hri);
    static void drawEan13(const SymbolRequest& request, ElementRun* run, HriText* hri);

private:
    // digits: the 12 digits before the check digit.
    static void drawDigits(const SymbolRequest& request, ElementRun* run, const std::string& digits);
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
