/*
 * Sizes and draws Code 39 symbols. complete computes the width from the number of characters, and
 * draw emits them between two '*' characters through drawCharacter, which looks up the element
 * pattern. With request.option set, both go through expandCharacterCode39, so the bytes counted as
 * pairs are the ones drawn as pairs.
 */
#include "Code39.h"

#include <cstring>

namespace com {
namespace veskora {
namespace ambrel {

namespace {

// The position here is the index into sd_patterns, so both tables must keep the same order and
// length.
const char sd_characters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";

// Nine elements per character, the first from bit 8; a set bit is wide.
const uint16_t sd_patterns[] = {
    0x034, 0x121, 0x061, 0x160, 0x031, 0x130, 0x070, 0x025, 0x124, 0x064,  // 0-9
    0x109, 0x049, 0x148, 0x019, 0x118, 0x058, 0x00D, 0x10C, 0x04C, 0x01C,  // A-J
    0x103, 0x043, 0x142, 0x013, 0x112, 0x052, 0x007, 0x106, 0x046, 0x016,  // K-T
    0x181, 0x0C1, 0x1C0, 0x091, 0x190, 0x0D0,                              // U-Z
    0x085, 0x184, 0x0C4, 0x0A8, 0x0A2, 0x08A, 0x02A, 0x094};               // - . sp $ / + % *

// The bytes low to high map to prefix and the letters from first on.
struct Range {
    uint8_t low;
    uint8_t high;
    char prefix;
    char first;
};

// The letter advances with the byte: 'a' (0x61) gives '+' and 'A', ',' (0x2C) gives '/' and 'L'.
// Space, digits and capitals are in no range and stay single characters.
const Range sd_fullAscii[] = {
    {0x00, 0x00, '%', 'U'}, {0x01, 0x1A, '$', 'A'}, {0x1B, 0x1F, '%', 'A'}, {0x21, 0x2E, '/', 'A'},
    {0x2F, 0x2F, '/', 'O'}, {0x3A, 0x3A, '/', 'Z'}, {0x3B, 0x3F, '%', 'F'},
    {0x40, 0x40, '%', 'V'}, {0x5B, 0x5F, '%', 'K'}, {0x60, 0x60, '%', 'W'}, {0x61, 0x7A, '+', 'A'},
    {0x7B, 0x7F, '%', 'P'}};

bool pair(uint8_t byte) {
    char prefix = 0, letter = 0;
    Code39::expandCharacterCode39(byte, &prefix, &letter);
    return prefix != 0;
}

}  // namespace

void Code39::expandCharacterCode39(uint8_t byte, char* prefix, char* letter) {
    *prefix = 0;
    *letter = static_cast<char>(byte);
    for (const Range& range : sd_fullAscii) {
        if (byte >= range.low && byte <= range.high) {
            *prefix = range.prefix;
            *letter = static_cast<char>(range.first + (byte - range.low));
            return;
        }
    }
}

bool Code39::complete(const SymbolRequest& request, uint32_t* width) {
    const SymbolData& data = *request.data;
    uint32_t characters = data.size();
    if (request.option) {
        for (uint32_t i = 0; i < data.size(); ++i) characters += pair(data[i]) ? 1 : 0;
    }
    // Every pattern has exactly three wide elements, so all table characters are equally wide.
    // With narrow 2 and wide 5 that is 27; three characters give 5 * 27 + 4 * 2 = 143. The narrow
    // element drawn after the closing '*' is not counted.
    const uint32_t character = 3 * request.wide + 6 * request.narrow;
    *width = (characters + 2) * character + (characters + 1) * request.narrow;
    return true;
}

void Code39::draw(const SymbolRequest& request, ElementRun* run, HriText* hri) {
    const SymbolData& data = *request.data;
    // Only the data characters use this height; the '*' at either end takes the full
    // request.height.
    const uint32_t dataHeight = request.dataBarHeight();
    hri->text.clear();
    hri->mode = Centre;
    drawCharacter(request, run, '*', request.height);
    for (uint32_t i = 0; i < data.size(); ++i) {
        const uint8_t byte = data[i];
        if (!request.option) {
            drawCharacter(request, run, byte, dataHeight);
            hri->text += static_cast<char>(byte);
            continue;
        }
        char prefix = 0, letter = 0;
        expandCharacterCode39(byte, &prefix, &letter);
        if (prefix) drawCharacter(request, run, static_cast<uint8_t>(prefix), dataHeight);
        drawCharacter(request, run, static_cast<uint8_t>(letter), dataHeight);
        hri->text += letter;
    }
    drawCharacter(request, run, '*', request.height);
}

void Code39::drawCharacter(const SymbolRequest& request, ElementRun* run, uint8_t character,
                           uint32_t height) {
    // strchr would match a zero byte with the string's terminator and give an index past the end
    // of sd_patterns, so zero is kept out of the search.
    const char* found = character ? std::strchr(sd_characters, character) : 0;
    const uint32_t pattern = found ? sd_patterns[found - sd_characters] : 0;
    run->narrowWide(pattern, 9, request.narrow, request.wide, height);
    run->element(request.narrow, height);
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
