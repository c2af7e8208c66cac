/*
 * Turns request data into Code 128 symbol values, and those values into module widths.
 * formatCode128 un-escapes the data to one byte per value, cuts it into segments by asking
 * countCode128Characters how far each set reaches, converts each segment and closes with the check
 * value and STOP. draw must then get those values and their count with the same request, because
 * it un-escapes the data again for the HRI text. Nothing is kept between calls; the values array
 * belongs to the caller.
 */
#include "Code128.h"

#include <cstring>
#include <vector>

namespace com {
namespace veskora {
namespace ambrel {

namespace {

// Module widths of the values 0-105, six per value (bar first); STOP apart.
const char sd_patterns[] =
    "212222222122222221121223121322131222122213122312132212221213"  // 0-9
    "221312231212112232122132122231113222123122123221223211221132"  // 10-19
    "221231213212223112312131311222321122321221312212322112322211"  // 20-29
    "212123212321232121111323131123131321112313132113132311211313"  // 30-39
    "231113231311112133112331132131113123113321133121313121211331"  // 40-49
    "231131213113213311213131311123311321331121312113312311332111"  // 50-59
    "314111221411431111111224111422121124121421141122141221112214"  // 60-69
    "112412122114122411142112142211241211221114413111241112134111"  // 70-79
    "111242121142121241114212124112124211411212421112421211212141"  // 80-89
    "214121412121111143111341131141114113114311411113411311113141"  // 90-99
    "114131311141411131211412211214211232";                         // 100-105
// Seven elements of 13 modules together, against 11 for the other values; the width formula adds
// the 2 extra modules.
const char sd_stopPattern[] = "2331112";

const uint8_t sd_stop = 106;
const uint8_t sd_start[] = {103, 104, 105};  // by set A, B, C
// Indexed by Set, like sd_start. 101 and 100 are also FNC4 in sd_fncA and sd_fncB; the two uses do
// not clash because a segment is never followed by another of the same set.
const uint8_t sd_code[] = {101, 100, 99};    // CODE A, CODE B, CODE C

bool isDigit(uint8_t v) { return v >= '0' && v <= '9'; }
bool isFnc(uint8_t v) { return v >= Code128::code128FNC1 && v <= Code128::code128FNC4; }
bool isStart(uint8_t v) { return v >= Code128::code128STARTA && v <= Code128::code128STARTC; }

// FNC1-FNC4 in set A and set B.
const uint8_t sd_fncA[] = {102, 97, 96, 101};
const uint8_t sd_fncB[] = {102, 97, 96, 100};

// Expects a value that set A can take: 'A' (0x41) gives 33, a carriage return (0x0D) gives 77.
uint8_t convertASCIIToCode128SetA(uint8_t v) {
    if (isFnc(v)) return sd_fncA[v - Code128::code128FNC1];
    return v < 0x20 ? static_cast<uint8_t>(v + 64) : static_cast<uint8_t>(v - 0x20);
}

uint8_t convertASCIIToCode128SetB(uint8_t v) {
    if (isFnc(v)) return sd_fncB[v - Code128::code128FNC1];
    return static_cast<uint8_t>(v - 0x20);
}

// The value that '%' and next stand for; code128ILLEGAL when none.
uint8_t escapeValue(uint8_t next) {
    if (next >= '@' && next <= '_') return static_cast<uint8_t>(next - '@');
    if (next >= '1' && next <= '4') return static_cast<uint8_t>(Code128::code128FNC1 + (next - '1'));
    if (next == '5') return 0x7F;
    if (next == '0') return '%';
    if (next >= '6' && next <= '8') return static_cast<uint8_t>(Code128::code128STARTA + (next - '6'));
    return Code128::code128ILLEGAL;
}

}  // namespace

// Raw bytes from 0x80 up are dropped, so such a value in the result can only come from an escape;
// isFnc and isStart rely on this. Control characters, FNC values and START requests each leave one
// blank in the HRI.
void Code128::unEscapeCode128(const SymbolData& data, std::string* values, std::string* hri) {
    values->clear();
    hri->clear();
    for (uint32_t i = 0; i < data.size(); ++i) {
        const uint8_t byte = data[i];
        if (byte >= 0x80) continue;
        // A '%' as the last byte has no partner and is taken as a plain character, in the HRI too.
        if (byte == '%' && i + 1 < data.size()) {
            const uint8_t value = escapeValue(data[i + 1]);
            if (value == code128ILLEGAL) {
                *values += '%';
                continue;
            }
            *values += static_cast<char>(value);
            *hri += value >= 0x20 && value <= 0x7F ? static_cast<char>(value) : ' ';
            ++i;
            continue;
        }
        *values += static_cast<char>(byte);
        *hri += static_cast<char>(byte);
    }
}

uint32_t Code128::countCode128Characters(Set set, const std::string& values, size_t position) {
    uint32_t count = 0;
    if (set == setC) {
        while (position + count < values.size() && isDigit(static_cast<uint8_t>(values[position + count]))) ++count;
        // Set C packs digits in pairs, so an odd last digit is left to the next segment: "12345"
        // gives 4.
        return count - count % 2;
    }
    const uint8_t low = set == setA ? 0x00 : 0x20;
    const uint8_t high = set == setA ? 0x5F : 0x7F;
    uint32_t digitRun = 0;
    for (size_t i = position; i < values.size(); ++i) {
        const uint8_t v = static_cast<uint8_t>(values[i]);
        // FNC values lie above both ranges but exist in sets A and B, so they must be let through
        // before the range test.
        if (!isFnc(v) && (v < low || v > high)) break;
        if (isDigit(v)) {
            // The fourth digit in a row ends the segment in front of the run, leaving the run to
            // set C. count holds the three digits already passed: for "AB1234" it is 5 here and
            // the result is 2; for "1234" the result is 0.
            if (++digitRun == 4) return count - 3;
        } else {
            digitRun = 0;
        }
        ++count;
    }
    return count;
}

bool Code128::formatCode128(const SymbolRequest& request, uint8_t* values, uint32_t* count,
                            uint32_t* width) {
    std::string text, hri;
    unEscapeCode128(*request.data, &text, &hri);
    int requested = -1;
    if (!text.empty() && isStart(static_cast<uint8_t>(text[0]))) {
        requested = static_cast<uint8_t>(text[0]) - code128STARTA;
        text.erase(0, 1);
    }
    // A START request anywhere else has no set that takes it.
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isStart(static_cast<uint8_t>(text[i]))) plain += text[i];
    }
    std::vector<uint8_t> out;
    size_t position = 0;
    while (position < plain.size()) {
        const uint32_t a = countCode128Characters(setA, plain, position);
        const uint32_t b = countCode128Characters(setB, plain, position);
        const uint32_t c = countCode128Characters(setC, plain, position);
        const uint32_t counts[] = {a, b, c};
        // The set reaching further wins, and set B wins a tie: "AB" counts 2 in both and goes to
        // B.
        Set set = c >= 4 ? setC : (a <= b ? setB : setA);
        // A requested set that takes nothing here is passed over, as set A is before "1234". Set C
        // is accepted on request for as few as two digits.
        if (requested >= 0 && counts[requested] > 0) set = static_cast<Set>(requested);
        requested = -1;
        const uint32_t taken = counts[set];
        // A segment of no values would leave position where it is and the loop would not end.
        if (taken == 0) return false;
        out.push_back(out.empty() ? sd_start[set] : sd_code[set]);
        for (uint32_t k = 0; k < taken; ++k) {
            const uint8_t v = static_cast<uint8_t>(plain[position + k]);
            if (set == setC) {
                // taken is even for set C, so the second digit is within the segment; "42" becomes
                // the single value 42.
                out.push_back(static_cast<uint8_t>(10 * (v - '0') + (plain[position + k + 1] - '0')));
                ++k;
            } else {
                out.push_back(set == setA ? convertASCIIToCode128SetA(v) : convertASCIIToCode128SetB(v));
            }
        }
        position += taken;
        // The check value and STOP no longer fit, so further segments cannot help; the length test
        // below refuses the data.
        if (out.size() + 2 > code128MaxFormattedDataLength) break;
    }
    if (out.empty()) {
        *count = 0;
        *width = 0;
        return false;
    }
    // The start value and the first value after it both have weight 1. "AB" in set B: 104 + 33 * 1
    // + 34 * 2 = 205, and 205 % 103 = 102.
    uint32_t check = out[0];
    for (size_t i = 1; i < out.size(); ++i) check += out[i] * static_cast<uint32_t>(i);
    out.push_back(static_cast<uint8_t>(check % 103));
    out.push_back(sd_stop);
    *width = (static_cast<uint32_t>(out.size()) * 11 + 2) * request.module;
    // Segments are appended whole and can overshoot the limit, so this test has to come before the
    // copy into the caller's array.
    if (out.size() > code128MaxFormattedDataLength) {
        *count = 0;
        return false;
    }
    std::memcpy(values, out.data(), out.size());
    *count = static_cast<uint32_t>(out.size());
    return true;
}

void Code128::draw(const SymbolRequest& request, const uint8_t* values, uint32_t count,
                   ElementRun* run, HriText* hri) {
    for (uint32_t i = 0; i < count; ++i) {
        // The check value is at most 102, so only the closing value equals sd_stop; the others
        // index the table, value 33 at offset 198.
        if (values[i] == sd_stop) run->modules(sd_stopPattern, 7, request.module, request.height);
        else run->modules(sd_patterns + 6 * values[i], 6, request.module, request.height);
    }
    std::string text;
    unEscapeCode128(*request.data, &text, &hri->text);
    hri->mode = Centre;
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
