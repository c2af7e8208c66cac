/*
 * Collects the parameters of the character set commands and passes them to the code page found
 * through the page controller at execution. setCommandData sets the initial parameter count; two
 * commands raise it while their header is being read, once it is known that glyph data follows.
 * takeParameter hands those two to helpers that sort header bytes from data bytes by position. The
 * large blank code page buffer is allocated when its command starts and given up in perform, while
 * the smaller download glyph lives in the object.
 */
#include "CharacterSet.h"

#include <cstring>

#include "IPageController.h"

namespace com {
namespace veskora {
namespace ambrel {

namespace {
const uint32_t kDownloadHeaderLength = 3;      // c1 c2 n
const uint32_t kBlankCodePageHeaderLength = 2;  // n1 n2
const uint16_t kFirstDownloadCode = 0x20;
const uint16_t kLastDownloadCode = 0x7F;
const uint16_t kFirstBlankCode = 0x80;
const uint8_t kLastInternationalSet = 15;
}  // namespace

CharacterSet::CharacterSet()
    : d_command(0),
      d_zeroStyleParam(-1),
      d_codePageParam(-1),
      d_fontSelect(ICodePage::not_set),
      d_intCharSetParam(-1),
      d_c1(-1),
      d_c2(-1),
      d_n1(-1),
      d_n2(-1),
      d_charNumParam(-1),
      d_charDataReceived(0),
      d_blankCodePageDataReceived(0) {
    std::memset(d_charData, 0, sizeof(d_charData));
    treatAbortedAsUnstarted();
}

CharacterSet::~CharacterSet() {}

// The blank code page buffer is not released here. The zeroed count keeps storeBlankCodePage from
// treating it as filled, and the next ESC GS = replaces it.
void CharacterSet::reset() {
    Command::reset();
    d_command = 0;
    d_zeroStyleParam = -1;
    d_codePageParam = -1;
    d_fontSelect = ICodePage::not_set;
    d_intCharSetParam = -1;
    d_c1 = -1;
    d_c2 = -1;
    d_n1 = -1;
    d_n2 = -1;
    d_charNumParam = -1;
    d_charDataReceived = 0;
    d_blankCodePageDataReceived = 0;
}

void CharacterSet::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    const uint8_t command = static_cast<const InitializeData*>(data)->d_command;
    switch (command) {
        case '%':
        case '/':
        case 'R':
            setHeader(0x1B, command);
            setCommandType(parameterType);
            expectParameters(1);
            break;
        case '&':
            setHeader(0x1B, command);
            setCommandType(variableLengthType);
            expectParameters(kDownloadHeaderLength);
            break;
        case 't':
            setHeader(0x1B, 0x1D, command);
            setCommandType(parameterType);
            expectParameters(1);
            break;
        case '=':
            setHeader(0x1B, 0x1D, command);
            setCommandType(variableLengthType);
            // Room for two fonts of 128 glyphs at 48 bytes, 12288 in all; the trailing () zeroes
            // it. It is allocated before n1 and n2 are known, so it exists even when no data
            // follows.
            d_blankCodePageDownloadData.reset(new uint8_t[sd_blankCodePageDataSize]());
            expectParameters(kBlankCodePageHeaderLength);
            break;
        case 'F':
            setHeader(0x1B, 0x1E, command);
            setCommandType(parameterType);
            expectParameters(1);
            break;
        default:
            return;  // not a command of this class; the object stays free
    }
    // Stored only for a recognised byte; takeParameter and perform choose their branch by it.
    d_command = command;
}

uint8_t CharacterSet::getTerminatingCharacter() { throw notCharacterTerminatedCommandException; }

uint32_t CharacterSet::requiredRemainingDataLength() const {
    const uint32_t remaining = Command::requiredRemainingDataLength();
    // Once n1 and n2 are in, the blank code page command reports sd_openLength in place of the
    // count of bytes still due.
    if (d_command == '=' && d_state == initializedState &&
        d_paramsTaken >= kBlankCodePageHeaderLength) {
        return sd_openLength;
    }
    return remaining;
}

void CharacterSet::takeParameter(uint32_t position, uint8_t byte) {
    switch (d_command) {
        case '%':
            // Only raw 0 and '0' give 0. An out-of-range byte comes back as non-zero and so means
            // on; nothing is refused.
            d_charNumParam = choiceParameter(byte, 1) == 0 ? 0 : 1;
            return;
        case '/':
            d_zeroStyleParam = choiceParameter(byte, 1) == 0 ? 0 : 1;
            return;
        case 'R': {
            int32_t value = -1;
            if (byte == '@') {
                value = kLastInternationalSet;
            } else if (byte != 'F') {
                // 'F' is kept away from this call because as a hexadecimal digit it would mean 15,
                // which is reached by '@' instead. It leaves value at -1 and is refused, while 'E'
                // gives 14.
                value = hexChoiceParameter(byte, kLastInternationalSet + 1);
            }
            if (value < 0) {
                refuse();
                return;
            }
            d_intCharSetParam = value;
            return;
        }
        case 't':
            d_codePageParam = byte;
            return;
        case 'F':
            // Raw values only: the digits are refused.
            if (byte == ICodePage::fontA || byte == ICodePage::fontB) {
                d_fontSelect = static_cast<ICodePage::FontABTypeSet>(byte);
            } else {
                refuse();
            }
            return;
        case '&':
            takeDownloadParameter(position, byte);
            return;
        case '=':
            takeBlankCodePageParameter(position, byte);
            return;
        default:
            refuse();
            return;
    }
}

void CharacterSet::takeDownloadParameter(uint32_t position, uint8_t byte) {
    if (position == 0) {
        if (choiceParameter(byte, 2) == 1) {
            d_c1 = 1;
        } else {
            refuseLater();
        }
        return;
    }
    if (position == 1) {
        // A bad first parameter ends the command at the second one.
        const int32_t c2 = choiceParameter(byte, 2);
        if (d_abortPending || c2 < 0) {
            refuse();
            return;
        }
        d_c2 = c2;
        // Raises the total from 3 to 51 before n is taken, so the command goes on to the 48 glyph
        // bytes. A deletion stays at 3 and ends with n.
        if (c2 == 1) d_paramsWanted += sd_downloadCharacterSize;
        return;
    }
    if (position == 2) {
        d_charNumParam = byte;
        return;
    }
    // Position 3 is the first glyph byte, index 0, and position 50 the last, index 47.
    const uint32_t dataIndex = position - kDownloadHeaderLength;
    if (dataIndex < sd_downloadCharacterSize) {
        d_charData[dataIndex] = byte;
        d_charDataReceived = dataIndex + 1;
    }
}

void CharacterSet::takeBlankCodePageParameter(uint32_t position, uint8_t byte) {
    if (position == 0) {
        d_n1 = byte;
        return;
    }
    if (position == 1) {
        d_n2 = byte;
        // n1 must be the raw value 0 but n2 the character '0'. The total then grows from 2 to
        // 12290; with other values the command ends here, the received count stays 0 and
        // storeBlankCodePage stores nothing.
        if (d_n1 == 0 && d_n2 == '0') d_paramsWanted += sd_blankCodePageDataSize;
        return;
    }
    const uint32_t dataIndex = position - kBlankCodePageHeaderLength;
    if (dataIndex < sd_blankCodePageDataSize && d_blankCodePageDownloadData) {
        d_blankCodePageDownloadData[dataIndex] = byte;
        d_blankCodePageDataReceived = dataIndex + 1;
    }
}

void CharacterSet::perform(AutoRefCounted<IPageController> pageController,
                           AutoRefCounted<dravik::IDravikVector>) {
    AutoRefCounted<ICodePage> codePage;
    if (!!pageController) codePage = pageController->getCodePage();
    if (!codePage) {
        // Without a code page the data has nowhere to go, so the buffer is freed now.
        d_blankCodePageDownloadData.reset();
        return;
    }
    switch (d_command) {
        case '%':
            codePage->setUseDownloadCharacters(d_charNumParam != 0);
            codePage->copyDownloadCharacterFromOriginalToTemporary();
            return;
        case '&':
            // A code outside the range is dropped only here, after its glyph bytes have been
            // taken, so they are not left over in the input.
            if (d_charNumParam < kFirstDownloadCode || d_charNumParam > kLastDownloadCode) return;
            if (d_c2 == 1) {
                codePage->setDownloadCharacter(static_cast<uint16_t>(d_charNumParam), d_charData);
            } else {
                codePage->delDownloadCharacter(static_cast<uint16_t>(d_charNumParam));
            }
            return;
        case '/':
            codePage->setUseSlashedZero(d_zeroStyleParam != 0);
            return;
        case 'R':
            codePage->setInternationalCharacterSet(static_cast<uint32_t>(d_intCharSetParam));
            return;
        case 't':
            // setCodePageData takes no argument, so the number has to be handed over first. The
            // font selection below keeps the same order.
            codePage->setCodePageNumber(static_cast<uint32_t>(d_codePageParam));
            codePage->setCodePageData();
            return;
        case '=':
            storeBlankCodePage(*codePage);
            return;
        case 'F':
            codePage->setFontSelect(d_fontSelect);
            codePage->setCodePageData();
            codePage->copyDownloadCharacterFromOriginalToTemporary();
            return;
        default:
            return;
    }
}

void CharacterSet::storeBlankCodePage(ICodePage& codePage) {
    // Moving the buffer into a local frees it on every way out, including an exception from the
    // code page, and leaves the member empty.
    std::unique_ptr<uint8_t[]> data(std::move(d_blankCodePageDownloadData));
    // A partly received set is dropped whole, so no glyph is replaced unless all 12288 bytes
    // arrived.
    if (!data || d_blankCodePageDataReceived != sd_blankCodePageDataSize) return;
    for (uint32_t i = 0; i < sd_blankCodePageCharacters; ++i) {
        const uint16_t code = static_cast<uint16_t>(kFirstBlankCode + i);
        codePage.setBlankCodePageCharacter(code, ICodePage::fontA,
                                           &data[i * sd_downloadCharacterSize]);
    }
    // The font B glyphs start 6144 bytes in, after the whole of font A. Code 0x81 (i = 1) thus
    // takes bytes 48 to 95 for font A and 6192 to 6239 for font B.
    for (uint32_t i = 0; i < sd_blankCodePageCharacters; ++i) {
        const uint16_t code = static_cast<uint16_t>(kFirstBlankCode + i);
        codePage.setBlankCodePageCharacter(
            code, ICodePage::fontB,
            &data[sd_blankCodePageFontSize + i * sd_downloadCharacterSize]);
    }
    // Every glyph has been handed over, so the buffer is given back before the save starts.
    data.reset();
    codePage.saveBlankCodePage();
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
