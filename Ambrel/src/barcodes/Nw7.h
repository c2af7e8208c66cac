// NW-7 (Codabar): one character of seven elements per data byte, each
// followed by a narrow gap; the data carries its own start and stop
// characters ('A'-'D' and their other spellings) and no check character is
// added. A byte without a pattern draws as seven narrow elements. Data
// without any byte is refused.
#ifndef AMBREL_BARCODES_NW7_H
#define AMBREL_BARCODES_NW7_H

#include <cstdint>

#include "ElementRun.h"
#include "SymbolRequest.h"

namespace com {
namespace veskora {
namespace ambrel {

class Nw7 {
public:
    static bool complete(const SymbolRequest& request, uint32_t* width);
    // HRI: the data bytes.
    static void draw(const SymbolRequest& request, ElementRun* run, HriText* hri);
    // Seven elements, the first from bit 6; a set bit is wide.
    static uint32_t barPatternNW7(uint8_t byte);
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
