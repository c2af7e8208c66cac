/*
 * Handles the vertical page commands in three steps that share d_command. setCommandData stores
 * the command byte and states how many parameters follow, takeParameter checks and stores them
 * byte by byte, and perform turns the stored values into calls on the page controller or, for ESC
 * US p, into an action in the result store. The length of ESC B and ESC C is not known at the
 * start, so takeParameter adjusts d_paramsWanted as their bytes arrive.
 */
#include "PageControl.h"

#include <veskora/dravik/IPageEndAction.h>

#include "IPageController.h"

namespace com {
namespace veskora {
namespace ambrel {

using dravik::IDravik;
using dravik::IPageEndAction;

namespace {
// ESC c 255 stores this same number as a genuine length, so d_pageLength cannot be tested against
// it.
const uint8_t kUnset = 255;
const uint8_t kMillimetreForm = 0;
const uint8_t kMaxPageLines = 127;
// The longest page of this form is thus 22 x 24 = 528 millimetres.
const uint8_t kMaxPageUnits = 22;       // of 24 millimetres
const uint8_t kMinPageMillimetres = 10;
const uint32_t kMillimetresPerUnit = 24;
}  // namespace

const dravik::IDravikFactory* PageControl::sd_dravikFactory = getDravikFactory();

PageControl::PageControl()
    : d_command(0), d_subCommand(kUnset), d_pageLength(kUnset), d_pageBreakType(kUnset) {}

PageControl::~PageControl() {}

void PageControl::reset() {
    Command::reset();
    d_command = 0;
    // The line form of ESC C does not write d_subCommand: a 0 left from the millimetre form would
    // make perform read 66 lines as 66 x 24 millimetres.
    d_subCommand = kUnset;
    d_pageLength = kUnset;
    d_verticalTabs.clear();
    d_pageBreakType = kUnset;
}

void PageControl::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    d_command = static_cast<const InitializeData*>(data)->d_command;
    switch (d_command) {
        case 0x0B:
        case 0x0C:
            setHeader(d_command);
            expectParameters(0);
            return;
        case 'B':
            setHeader(0x1B, d_command);
            setCommandType(characterTerminatedType);
            // The number of tabs is not known yet; the length stays open until takeParameter meets
            // the NUL.
            expectParameters(sd_openLength);
            return;
        case 'C':
        case 'c':
            setHeader(0x1B, d_command);
            setCommandType(parameterType);
            expectParameters(1);
            return;
        case 'p':
            setHeader(0x1B, 0x1F, d_command);
            setCommandType(parameterType);
            expectParameters(1);
            return;
        default:
            refuse();
            return;
    }
}

uint8_t PageControl::getTerminatingCharacter() {
    checkActive();
    if (d_command != 'B') throw notCharacterTerminatedCommandException;
    return 0;
}

uint32_t PageControl::requiredRemainingDataLength() const {
    // Runs for ESC B too, although its number is dropped there while the state is
    // initializedState.
    const uint32_t remaining = Command::requiredRemainingDataLength();
    return d_command == 'B' && d_state == initializedState ? sd_openLength : remaining;
}

void PageControl::takeParameter(uint32_t position, uint8_t byte) {
    switch (d_command) {
        case 'B':
            // The NUL ends the list: no more bytes wanted.
            if (!d_verticalTabs.take(byte)) d_paramsWanted = d_paramsTaken;
            return;
        case 'C':
            if (position == 0) {
                // A first NUL selects millimetres and asks for a second byte: ESC C NUL 11 stores
                // 11, which perform turns into 264 millimetres. Without the NUL, 66 means 66 lines
                // and the command is complete.
                if (byte == kMillimetreForm) {
                    d_subCommand = kMillimetreForm;
                    d_paramsWanted = 2;
                } else if (byte <= kMaxPageLines) {
                    d_pageLength = byte;
                } else {
                    refuse();
                }
            } else if (byte >= 1 && byte <= kMaxPageUnits) {
                d_pageLength = byte;
            } else {
                refuse();
            }
            return;
        case 'c':
            // No upper check is needed, as a byte ends at 255.
            if (byte >= kMinPageMillimetres) {
                d_pageLength = byte;
            } else {
                refuse();
            }
            return;
        case 'p':
            takeChoice(byte, 4, &d_pageBreakType);
            return;
        default:
            refuse();
            return;
    }
}

void PageControl::perform(AutoRefCounted<IPageController> pageController,
                          AutoRefCounted<dravik::IDravikVector> resultStore) {
    // Applies to ESC US p as well, although that command does not use the controller.
    if (!pageController) return;
    switch (d_command) {
        case 0x0B:
            pageController->executeVT(resultStore);
            return;
        case 0x0C:
            pageController->executeFF(resultStore);
            return;
        case 'B':
            if (d_verticalTabs.count() > 0) {
                pageController->setVerticalTabPositions(d_verticalTabs.tabs(),
                                                        d_verticalTabs.count());
            } else {
                pageController->clearVerticalTabs();
            }
            return;
        case 'C':
            if (d_subCommand == kMillimetreForm) {
                pageController->setPageLineLengthMM(kMillimetresPerUnit * d_pageLength);
            } else {
                pageController->setPageLineLength(d_pageLength);
            }
            return;
        case 'c':
            pageController->setPageLineLengthMM(d_pageLength);
            return;
        case 'p': {
            if (!resultStore) return;
            AutoRefCounted<IPageEndAction> pageEnd = sd_dravikFactory->createPageEndAction();
            // The numbers 0 to 3 are cast unchanged, so they have to agree with the enumerators of
            // BreakType.
            pageEnd->setBreakType(static_cast<IPageEndAction::BreakType>(d_pageBreakType));
            resultStore->putLast(static_pointer_cast<IDravik>(pageEnd));
            return;
        }
        default:
            return;
    }
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
