// Interleaved 2 of 5: an odd digit count gets a leading '0'; digit pairs
// interleave the bars of the first with the spaces of the second, between
// the start (narrow bar, space, bar, space) and the stop (wide bar, narrow
// space, narrow bar). Bearer bars, when asked for and the bars are taller
// than 9 narrow widths, are 3 narrow widths tall across the top and bottom.
// The data must be digits.
#ifndef AMBREL_BARCODES_ITF_H
#define AMBREL_BARCODES_ITF_H

#include <cstdint>

#include "ElementRun.h"
#include "SymbolRequest.h"

namespace com {
namespace veskora {
namespace ambrel {

class Itf {
public:
    // request.option: bearer bars.
    static bool complete(const SymbolRequest& request, uint32_t* width);
    // HRI: the data, without the added '0'.
    static void draw(const SymbolRequest& request, ElementRun* run, HriText* hri);
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
