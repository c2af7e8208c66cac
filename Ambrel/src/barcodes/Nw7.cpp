/*
 * Looks up a seven-element pattern for each data byte, in complete to add up the width and in draw
 * to place the elements. Both use barPatternNW7, so a byte without a pattern measures as it draws.
 */
#include "Nw7.h"

#include <cstring>

namespace com {
namespace veskora {
namespace ambrel {

namespace {

const char sd_characters[] = "0123456789-$:/.+ABCD";
const uint8_t sd_patterns[] = {0x03, 0x06, 0x09, 0x60, 0x12, 0x42, 0x21, 0x24, 0x30, 0x48,
                               0x0C, 0x18, 0x45, 0x51, 0x54, 0x15, 0x1A, 0x29, 0x0B, 0x0E};

// The other spellings of the start and stop characters.
const char sd_aliases[] = "TatNbn*cEde";
// Each letter answers the alias at the same position: 'T', 'a' and 't' give 'A', '*' and 'c' give
// 'C'.
const char sd_aliasOf[] = "AAABBBCCDDD";

}  // namespace

uint32_t Nw7::barPatternNW7(uint8_t byte) {
    const char* alias = byte ? std::strchr(sd_aliases, byte) : 0;
    if (alias) byte = static_cast<uint8_t>(sd_aliasOf[alias - sd_aliases]);
    const char* found = byte ? std::strchr(sd_characters, byte) : 0;
    // No table entry is 0, so 0 means that the byte has no pattern.
    return found ? sd_patterns[found - sd_characters] : 0;
}

bool Nw7::complete(const SymbolRequest& request, uint32_t* width) {
    const SymbolData& data = *request.data;
    uint32_t dots = 0;
    for (uint32_t i = 0; i < data.size(); ++i) {
        const uint32_t pattern = barPatternNW7(data[i]);
        // "A1A" with narrow 2 and wide 5 has 13 narrow and 8 wide elements and two gaps: 70 dots.
        for (uint32_t bit = 0; bit < 7; ++bit) dots += (pattern >> bit) & 1u ? request.wide : request.narrow;
    }
    *width = data.size() ? dots + request.narrow * (data.size() - 1) : 0;
    return data.size() > 0;
}

void Nw7::draw(const SymbolRequest& request, ElementRun* run, HriText* hri) {
    const SymbolData& data = *request.data;
    hri->text.clear();
    hri->mode = Spread;
    for (uint32_t i = 0; i < data.size(); ++i) {
        run->narrowWide(barPatternNW7(data[i]), 7, request.narrow, request.wide, request.height);
        // The gap makes eight elements per character, so the next one starts on a bar. The last
        // gap is not in the width from complete.
        run->element(request.narrow, request.height);
        hri->text += static_cast<char>(data[i]);
    }
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
