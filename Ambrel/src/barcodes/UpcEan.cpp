#include "UpcEan.h"

namespace com {
namespace veskora {
namespace ambrel {

namespace {

// Module widths of the digits 0-9, four per digit: the odd set (set A, and
// the right-hand set read from a bar) and the even set (set B).
const char sd_oddWidths[] = "3211222121221411113212311114131212133112";
const char sd_evenWidths[] = "1123122222121141231113214111213131212113";

}  // namespace

char UpcEan::checkDigit(const char* digits, uint32_t count) {
    uint32_t sum = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t weight = (count - 1 - i) % 2 == 0 ? 3 : 1;
        sum += weight * static_cast<uint32_t>(digits[i] - '0');
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

void UpcEan::appendDigit(std::string* widths, char digit, int parity) {
    const char* table = parity == 1 ? sd_oddWidths : sd_evenWidths;
    widths->append(table + 4 * (digit - '0'), 4);
}

std::string UpcEan::digits(const SymbolData& data, uint32_t count) {
    std::string text;
    for (uint32_t i = 0; i < count && i < data.size(); ++i) text += static_cast<char>(data[i]);
    return text;
}

bool UpcEan::accepts(const SymbolData& data, uint32_t minimum) {
    return (data.size() == minimum || data.size() == minimum + 1) && data.digitsOnly();
}

void UpcEan::draw(const SymbolRequest& request, ElementRun* run, const std::string& widths,
                  const GuardRange* guards, uint32_t guardCount) {
    for (uint32_t i = 0; i < widths.size(); ++i) {
        bool guard = false;
        for (uint32_t g = 0; g < guardCount; ++g) guard = guard || (i >= guards[g].first && i <= guards[g].last);
        run->element(static_cast<uint32_t>(widths[i] - '0') * request.module,
                     guard ? request.height : request.dataBarHeight());
    }
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
