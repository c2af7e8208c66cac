// UPC-E: data in UPC-A form (number system 0 or 1, ten digits, an ignored
// check digit), zero-suppressed to six digits; 51 modules. The check digit of
// the UPC-A form chooses the parities of the six digits. Data that cannot be
// suppressed draws nothing, though its width keeps its place in the line.
#ifndef AMBREL_BARCODES_UPCE_H
#define AMBREL_BARCODES_UPCE_H

#include <cstdint>
#include <string>

#include "ElementRun.h"
#include "SymbolRequest.h"

namespace com {
namespace veskora {
namespace ambrel {

class UpcE {
public:
    static bool complete(const SymbolRequest& request, uint32_t* width);
    // HRI: the six suppressed digits.
    static void draw(const SymbolRequest& request, ElementRun* run, HriText* hri);
    // The six digits of the zero-suppressed form of d0 to d10; empty when
    // no rule applies or the number system is not 0 or 1.
    static std::string compressUPCAtoE(const std::string& upca);
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
