/*
 * Shortens the eleven UPC-A digits to six and draws those, with the number system and check digit
 * carried only by the parities. complete does not test whether the digits can be shortened; draw
 * finds that out and then leaves both run and hri untouched.
 */
#include "UpcE.h"

#include "UpcEan.h"

namespace com {
namespace veskora {
namespace ambrel {

namespace {

// Parities of the six digits chosen by the check digit, number system 0
// (1 odd, 0 even); number system 1 takes the complements.
const char sd_parities[] = "000111001011001101001110010011011001011100010101010110011010";

// Positions in the widths string: the start, then the six end elements after 24 digit elements.
const UpcEan::GuardRange sd_guards[] = {{0, 2}, {27, 32}};

bool zeros(const std::string& d, uint32_t first, uint32_t last) {
    for (uint32_t i = first; i <= last; ++i) {
        if (d[i] != '0') return false;
    }
    return true;
}

}  // namespace

bool UpcE::complete(const SymbolRequest& request, uint32_t* width) {
    *width = 51 * request.module;
    return UpcEan::accepts(*request.data, 11);
}

std::string UpcE::compressUPCAtoE(const std::string& d) {
    if (d.size() < 11 || (d[0] != '0' && d[0] != '1')) return std::string();
    // The last digit names the rule used: 0-2 here, then 3, 4 and 5-9. "01210000345" gives
    // "123451". The order matters, as data with many zeros can fit several rules.
    if (d[3] <= '2' && zeros(d, 4, 7)) return d.substr(1, 2) + d.substr(8, 3) + d[3];
    if (d[3] >= '3' && zeros(d, 4, 8)) return d.substr(1, 3) + d.substr(9, 2) + '3';
    if (zeros(d, 5, 9)) return d.substr(1, 4) + d[10] + '4';
    // "01234500006" gives "123456".
    if (zeros(d, 6, 9) && d[10] >= '5') return d.substr(1, 5) + d[10];
    return std::string();
}

void UpcE::draw(const SymbolRequest& request, ElementRun* run, HriText* hri) {
    const std::string upca = UpcEan::digits(*request.data, 11);
    const std::string six = compressUPCAtoE(upca);
    if (six.empty()) return;
    // The added '0' brings the data to the twelve digits used for EAN-13.
    const char check = UpcEan::checkDigit(("0" + upca).data(), 12);
    const char* parities = sd_parities + 6 * (check - '0');
    const int complement = upca[0] == '1';
    std::string widths = "111";
    // Check digit 0 gives 000111 in number system 0 and 111000 in number system 1.
    for (uint32_t i = 0; i < 6; ++i) UpcEan::appendDigit(&widths, six[i], (parities[i] - '0') ^ complement);
    widths += "111111";
    UpcEan::draw(request, run, widths, sd_guards, 2);
    hri->text = six;
    hri->mode = Spread;
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
