/*
 * Runs three one-byte line end commands from one object. setCommandData accepts the byte and
 * completes without parameters, and perform chooses the page controller call by it. The carriage
 * return treatment comes from the configuration through initialize and outlasts each occurrence.
 */
#include "LF.h"

#include <string>

#include "IPageController.h"
#include "SettingAccess.h"

namespace com {
namespace veskora {
namespace ambrel {

namespace {
const uint8_t kLineFeed = 0x0A;
const uint8_t kCarriageReturn = 0x0D;
const uint8_t kGroupSeparator = 0x1D;
}  // namespace

LF::LF() : d_ignoreCRCode(true), d_command(0) {}

LF::~LF() {}

void LF::initialize() {
    std::string treatment;
    // Carriage returns are ignored unless the setting can be read and holds exactly this text.
    d_ignoreCRCode = !(SettingAccess::readText(d_systemConfig,
                                               "Ambrel/Defaults/Carriage Return Code Treatment",
                                               &treatment) &&
                       treatment == "execute line feed");
}

void LF::reset() {
    Command::reset();
    // d_ignoreCRCode is left alone: it is a setting, not part of the occurrence.
    d_command = 0;
}

void LF::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    const uint8_t command = static_cast<const InitializeData*>(data)->d_command;
    if (command != kLineFeed && command != kCarriageReturn && command != kGroupSeparator) {
        refuse();
        return;
    }
    // Stored only once accepted, so a refused byte never reaches the member.
    d_command = command;
    setHeader(command);
    setCommandType(fixedLengthType);
    expectParameters(0);
}

void LF::perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) {
    switch (d_command) {
        case kLineFeed:
            pageController->executeLF(resultStore);
            break;
        case kCarriageReturn:
            // An ignored carriage return still executes as a valid command, just without output.
            if (!d_ignoreCRCode) pageController->executeLF(resultStore);
            break;
        case kGroupSeparator:
            pageController->printLineBuffer(true, resultStore);
            break;
    }
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
