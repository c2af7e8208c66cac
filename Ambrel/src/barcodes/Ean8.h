// JAN/EAN-8: 7 data digits (an 8th is ignored) and the computed check digit,
// all in the odd set; 67 modules; every bar full height.
#ifndef AMBREL_BARCODES_EAN8_H
#define AMBREL_BARCODES_EAN8_H

#include <cstdint>

#include "ElementRun.h"
#include "SymbolRequest.h"

namespace com {
namespace veskora {
namespace ambrel {

class Ean8 {
public:
    static bool complete(const SymbolRequest& request, uint32_t* width);
    // HRI: the 7 data digits and the check digit.
    static void draw(const SymbolRequest& request, ElementRun* run, HriText* hri);
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
