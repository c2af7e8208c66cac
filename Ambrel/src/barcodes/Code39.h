// Code39: '*', the data characters, '*', each of nine elements (three wide)
// followed by a narrow gap; no check character. A byte outside the 43
// characters draws as nine narrow elements. In full-ASCII mode each byte is
// one or two characters of the full ASCII table and the HRI shows, per byte,
// the byte itself or the second character of its pair. Data characters are
// shortened by the guard reduction; the two '*' are full height.
#ifndef AMBREL_BARCODES_CODE39_H
#define AMBREL_BARCODES_CODE39_H

#include <cstdint>

#include "ElementRun.h"
#include "SymbolRequest.h"

namespace com {
namespace veskora {
namespace ambrel {

class Code39 {
public:
    // request.option: full ASCII.
    static bool complete(const SymbolRequest& request, uint32_t* width);
    static void draw(const SymbolRequest& request, ElementRun* run, HriText* hri);
    // The characters of one byte in full-ASCII mode: the prefix (0 when the
    // byte stands for itself) and the letter.
    static void expandCharacterCode39(uint8_t byte, char* prefix, char* letter);

private:
    static void drawCharacter(const SymbolRequest& request, ElementRun* run, uint8_t character,
                              uint32_t height);
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
