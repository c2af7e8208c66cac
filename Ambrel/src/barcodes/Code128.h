// Code128. The data is first un-escaped: '%' with the next byte gives a
// control character ('@'-'_'), FNC1-FNC4 ('1'-'4'), DEL ('5'), '%' ('0') or a
// START request ('6'-'8'); any other pair leaves the '%' literal (not shown in
// the HRI) and reads the next byte normally; bytes 0x80-0xFF are dropped. A
// START request as the first value chooses the set of the first segment when
// that set can take something; anywhere else it is dropped. The values are
// segmented over sets A, B and C (C for runs of four digits or more), with a
// CODE value between segments, the check value and STOP: at most 100 values.
// Data that gives no value, or more than 100 values, is refused.
#ifndef AMBREL_BARCODES_CODE128_H
#define AMBREL_BARCODES_CODE128_H

#include <cstdint>
#include <string>

#include "ElementRun.h"
#include "SymbolRequest.h"

namespace com {
namespace veskora {
namespace ambrel {

class Code128 {
public:
    static const uint32_t code128MaxFormattedDataLength = 100;

    enum Escape : uint8_t {
        code128FNC1 = 0x80,
        code128FNC2 = 0x81,
        code128FNC3 = 0x82,
        code128FNC4 = 0x83,
        code128SHIFT = 0x84,
        code128CODEA = 0x85,
        code128CODEB = 0x86,
        code128CODEC = 0x87,
        code128STARTA = 0x88,
        code128STARTB = 0x89,
        code128STARTC = 0x8A,
        code128ILLEGAL = 0x8B
    };

    enum Set { setA = 0, setB = 1, setC = 2 };

    // The symbol values into values (room for code128MaxFormattedDataLength),
    // their count and the width; false when the data is refused.
    static bool formatCode128(const SymbolRequest& request, uint8_t* values, uint32_t* count,
                              uint32_t* width);
    static void draw(const SymbolRequest& request, const uint8_t* values, uint32_t count,
                     ElementRun* run, HriText* hri);
    // The intermediate values of the data and its HRI text.
    static void unEscapeCode128(const SymbolData& data, std::string* values, std::string* hri);
    // How many values from position on set can take.
    static uint32_t countCode128Characters(Set set, const std::string& values, size_t position);
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
