/*
 * Resolves the escapes, turns each byte into one or two values and draws each value as six
 * elements, nine modules in all. complete and draw both start from unEscapeCode93, so they work on
 * the same bytes. The value list is local to draw, and its order matters because the check weights
 * depend on position.
 */
#include "Code93.h"

#include <cstring>

namespace com {
namespace veskora {
namespace ambrel {

namespace {

// A character's position is its value: '0' is 0, 'A' is 10, '%' is 42. The shift values 43-46
// follow on directly.
const char sd_characters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// Module widths of the values 0-47, six per value (bar first); 47 is start
// and stop.
const char sd_patterns[] =
    "131112111213111312111411121113121212121311111114131211141111"  // 0-9
    "211113211212211311221112221211231111112113112212112311122112"  // 10-19
    "132111111123111222111321121122131121212112212211211122211221"  // 20-29
    "221121222111112122112221122121123111121131311112311211321111"  // 30-39
    "112131113121211131121221312111311121122211111141";             // 40-47

const uint8_t sd_startStop = 47;
// The shift characters ($) (%) (/) (+).
const uint8_t sd_dollar = 43, sd_percent = 44, sd_slash = 45, sd_plus = 46;

// Bytes low to high, both included, share one shift; low takes the letter first, the next byte the
// letter after it.
struct Range {
    uint8_t low;
    uint8_t high;
    uint8_t shift;
    char first;
};

const Range sd_fullAscii[] = {
    {0x00, 0x00, sd_percent, 'U'}, {0x01, 0x1A, sd_dollar, 'A'}, {0x1B, 0x1F, sd_percent, 'A'},
    {0x21, 0x2C, sd_slash, 'A'},   {0x3A, 0x3A, sd_slash, 'Z'},  {0x3B, 0x3F, sd_percent, 'F'},
    {0x40, 0x40, sd_percent, 'V'}, {0x5B, 0x5F, sd_percent, 'K'}, {0x60, 0x60, sd_percent, 'W'},
    {0x61, 0x7A, sd_plus, 'A'},    {0x7B, 0x7F, sd_percent, 'P'}};

// Weights run from the end: 1 for the last value, rising to maxWeight, then from 1 again. The
// single value 10 gives 10; with that appended, 1 * 10 + 2 * 10 gives 30.
uint8_t checkValue(const std::vector<uint8_t>& values, uint32_t maxWeight) {
    uint32_t sum = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const uint32_t weight = static_cast<uint32_t>((values.size() - 1 - i) % maxWeight) + 1;
        sum += weight * values[i];
    }
    return static_cast<uint8_t>(sum % 47);
}

}  // namespace

int Code93::characterNumberCode93(uint8_t byte) {
    // strchr would find the terminator for byte 0 and so return 43, the value of ($).
    const char* found = byte ? std::strchr(sd_characters, byte) : 0;
    return found ? static_cast<int>(found - sd_characters) : -1;
}

std::string Code93::unEscapeCode93(const SymbolData& data) {
    std::string text;
    for (uint32_t i = 0; i < data.size(); ++i) {
        const uint8_t byte = data[i];
        // A '%' that starts no escape is kept and the next byte is looked at afresh: "%%A" gives
        // '%' and 0x01.
        if (byte == '%' && i + 1 < data.size()) {
            const uint8_t next = data[i + 1];
            if ((next >= '@' && next <= '_') || next == '5' || next == '0') {
                text += static_cast<char>(next == '5' ? 0x7F : next == '0' ? '%' : next - '@');
                ++i;
                continue;
            }
        }
        text += static_cast<char>(byte);
    }
    return text;
}

void Code93::expandDataCode93(uint8_t byte, std::vector<uint8_t>* values) {
    const int self = characterNumberCode93(byte);
    // This lookup must precede the ranges, since 0x21-0x2C also covers '$', '%' and '+', which
    // stand for themselves.
    if (self >= 0) {
        values->push_back(static_cast<uint8_t>(self));
        return;
    }
    for (const Range& range : sd_fullAscii) {
        // 'a' (0x61) gives 46 and then 10, the value of 'A'.
        if (byte >= range.low && byte <= range.high) {
            values->push_back(range.shift);
            values->push_back(static_cast<uint8_t>(characterNumberCode93(
                static_cast<uint8_t>(range.first + (byte - range.low)))));
            return;
        }
    }
}

bool Code93::complete(const SymbolRequest& request, uint32_t* width) {
    const std::string text = unEscapeCode93(*request.data);
    // Start, C, K and stop at nine modules each, plus the termination bar.
    uint32_t modules = 37;
    for (size_t i = 0; i < text.size(); ++i) {
        modules += characterNumberCode93(static_cast<uint8_t>(text[i])) >= 0 ? 9 : 18;
    }
    *width = modules * request.module;
    return true;
}

void Code93::draw(const SymbolRequest& request, ElementRun* run, HriText* hri) {
    hri->text = unEscapeCode93(*request.data);
    hri->mode = Centre;
    std::vector<uint8_t> values;
    for (size_t i = 0; i < hri->text.size(); ++i) expandDataCode93(static_cast<uint8_t>(hri->text[i]), &values);
    values.push_back(checkValue(values, 20));
    // K also covers C, so C must already be in the list.
    values.push_back(checkValue(values, 15));
    const uint32_t m = request.module, h = request.height;
    run->modules(sd_patterns + 6 * sd_startStop, 6, m, h);
    for (size_t i = 0; i < values.size(); ++i) run->modules(sd_patterns + 6 * values[i], 6, m, h);
    run->modules(sd_patterns + 6 * sd_startStop, 6, m, h);
    run->element(m, h);
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
