/*
 * Sets the line spacing through the page controller. The amount is fixed in setCommandData for ESC
 * 0, 1 and 2, or chosen by the parameter byte for ESC z; ESC A takes its byte but changes nothing.
 * The default used by ESC 2 is read in initialize and survives reset.
 */
#include "LineFeedAmount.h"

#include <string>

#include "IPageController.h"
#include "SettingAccess.h"

namespace com {
namespace veskora {
namespace ambrel {

namespace {
const int32_t kNarrowSpacing = 24;
const int32_t kWideSpacing = 32;
}  // namespace

LineFeedAmount::LineFeedAmount()
    : d_command(0), d_lineFeedAmount(-1), d_defaultLineSpacing(kWideSpacing) {}

LineFeedAmount::~LineFeedAmount() {}

void LineFeedAmount::initialize() {
    std::string text;
    const bool found = SettingAccess::readText(d_systemConfig, "Ambrel/Defaults/Line Spacing", &text);
    // Only the exact text "3mm" gives 24; a missing or different setting gives 32.
    d_defaultLineSpacing = found && text == "3mm" ? kNarrowSpacing : kWideSpacing;
}

void LineFeedAmount::reset() {
    Command::reset();
    d_command = 0;
    // Marks that no amount is chosen; perform then leaves the spacing as it is.
    d_lineFeedAmount = -1;
}

void LineFeedAmount::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    d_command = static_cast<const InitializeData*>(data)->d_command;
    setHeader(0x1B, d_command);
    switch (d_command) {
        case '0':
        case '1':
            d_lineFeedAmount = kNarrowSpacing;
            expectParameters(0);
            return;
        case '2':
            // The default is copied now, so a later initialize does not alter this occurrence.
            d_lineFeedAmount = static_cast<int32_t>(d_defaultLineSpacing);
            expectParameters(0);
            return;
        case 'A':
        case 'z':
            setCommandType(parameterType);
            expectParameters(1);
            return;
        default:
            refuse();
            return;
    }
}

void LineFeedAmount::takeParameter(uint32_t, uint8_t byte) {
    if (d_command == 'A') {
        // ESC A accepts 0 to 127 and keeps no amount.
        if (byte >= 128) refuse();
        return;
    }
    uint8_t choice = 0;
    // For ESC z, choice 0 gives 24 and choice 1 gives 32.
    if (takeChoice(byte, 2, &choice)) {
        d_lineFeedAmount = choice == 0 ? kNarrowSpacing : kWideSpacing;
    }
}

void LineFeedAmount::perform(AutoRefCounted<IPageController> pageController,
                             AutoRefCounted<dravik::IDravikVector>) {
    if (!pageController || d_command == 'A' || d_lineFeedAmount < 0) return;
    pageController->setLineFeedAmount(static_cast<uint32_t>(d_lineFeedAmount));
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
