// What a symbology needs from the barcode command: the data, the element
// widths in dots for n3, the bar height n4, the guard reduction and the one
// option that applies (Code39 full ASCII, ITF bearer bars); and what its
// drawing step gives back: the human-readable text and how it is placed.
#ifndef AMBREL_BARCODES_SYMBOLREQUEST_H
#define AMBREL_BARCODES_SYMBOLREQUEST_H

#include <cstdint>
#include <string>

#include "SymbolData.h"

namespace com {
namespace veskora {
namespace ambrel {

enum HRIDrawMode : uint32_t {
    Centre = 0,  // packed at the width of the digit 0, centred under the symbol
    Spread = 1   // one character per equal cell of the symbol width
};

struct SymbolRequest {
    const SymbolData* data;
    uint32_t module;
    uint32_t narrow;
    uint32_t wide;
    uint32_t height;
    uint32_t guard;
    bool option;

    // The height of a bar that is not a guard bar.
    uint32_t dataBarHeight() const { return height > guard ? height - guard : 1; }
};

struct HriText {
    std::string text;
    HRIDrawMode mode;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
