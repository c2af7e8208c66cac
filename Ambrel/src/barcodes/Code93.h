// Code93. '%' with '@'-'_' gives a control character, with '5' DEL, with '0'
// '%'; any other '%' is literal. Each resolved byte is one of the 43
// characters or a shift pair of the full ASCII table; bytes 0x80-0xFF are not
// encoded (they still count in the width and show in the HRI). Start, the
// values, the check characters C and K, stop and a one-module termination bar.
#ifndef AMBREL_BARCODES_CODE93_H
#define AMBREL_BARCODES_CODE93_H

#include <cstdint>
#include <string>
#include <vector>

#include "ElementRun.h"
#include "SymbolRequest.h"

namespace com {
namespace veskora {
namespace ambrel {

class Code93 {
public:
    static bool complete(const SymbolRequest& request, uint32_t* width);
    static void draw(const SymbolRequest& request, ElementRun* run, HriText* hri);
    // The resolved bytes of the data.
    static std::string unEscapeCode93(const SymbolData& data);
    // Appends the values (0-46) of one resolved byte; none for 0x80-0xFF.
    static void expandDataCode93(uint8_t byte, std::vector<uint8_t>* values);
    // The value of one of the 43 characters; -1 for any other byte.
    static int characterNumberCode93(uint8_t byte);
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
