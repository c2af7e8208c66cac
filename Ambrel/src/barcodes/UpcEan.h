// What UPC-A, UPC-E, EAN-8 and EAN-13 share: the check digit, the digit
// patterns of the odd and even parity sets, and the drawing of an element
// string in which given element ranges are guard bars.
#ifndef AMBREL_BARCODES_UPCEAN_H
#define AMBREL_BARCODES_UPCEAN_H

#include <cstdint>
#include <string>

#include "ElementRun.h"
#include "SymbolRequest.h"

namespace com {
namespace veskora {
namespace ambrel {

class UpcEan {
public:
    // An element range [first, last] of guard bars.
    struct GuardRange {
        uint32_t first;
        uint32_t last;
    };

    // The check digit ('0'-'9') over count ASCII digits, weight 3 on the last.
    static char checkDigit(const char* digits, uint32_t count);
    // Appends the four module widths of a digit ('0'-'9'): parity 1 the odd
    // set (also the right-hand digits), any other the even set.
    static void appendDigit(std::string* widths, char digit, int parity);
    // The first count data bytes as text.
    static std::string digits(const SymbolData& data, uint32_t count);
    // True when the data holds minimum or minimum + 1 digits (a check digit
    // present is ignored).
    static bool accepts(const SymbolData& data, uint32_t minimum);
    // Draws widths in modules; bars inside a guard range are the full
    // height, the others the data bar height.
    static void draw(const SymbolRequest& request, ElementRun* run, const std::string& widths,
                     const GuardRange* guards, uint32_t guardCount);
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
