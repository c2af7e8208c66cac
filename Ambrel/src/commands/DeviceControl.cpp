/*
 * Parses four device commands and turns them into page controller calls, memory switch changes and
 * queued device requests. ETB and CAN complete in setCommandData; ESC ? and ESC GS # have their
 * own addData, which feeds one byte at a time to a parser until the line feed position is filled
 * and then looks for the NUL. Parse errors are only noted on the way, so the command is consumed
 * before it ends aborted. The switches live in d_switches across occurrences, and initialize must
 * follow setConfiguration to load them.
 */
#include "DeviceControl.h"

#include <string>

#include "IPageController.h"
#include "SettingAccess.h"

namespace com {
namespace veskora {
namespace ambrel {

using dravik::IDravik;
using dravik::IDravikVector;
using dravik::IGenericDeviceAction;

const dravik::IDravikFactory* DeviceControl::sd_dravikFactory = getDravikFactory();

namespace {

const uint8_t kEtb = 0x17;
const uint8_t kCan = 0x18;
const uint8_t kSwitchCommand = '#';
const uint8_t kResetCommand = '?';
const uint8_t kLineFeed = 0x0A;
const uint8_t kTerminator = 0x00;
// Must match the size of d_nibles, which is indexed up to this bound.
const uint32_t kNumNibbles = 4;

// An ASCII hexadecimal digit ('0'-'9', 'A'-'F', 'a'-'f'); -1 for any other byte.
int32_t hexDigit(uint8_t byte) {
    if (byte >= '0' && byte <= '9') return byte - '0';
    if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
    if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
    return -1;
}

DeviceControl::Operation operationOf(uint8_t byte) {
    switch (byte) {
        case 'W':
            return DeviceControl::writeResetOp;
        case 'T':
            return DeviceControl::writeResetTestOp;
        case ',':
            return DeviceControl::setBankOp;
        case '+':
            return DeviceControl::setBitOp;
        case '-':
            return DeviceControl::clearBitOp;
        case '@':
            return DeviceControl::initializeOp;
        default:
            return DeviceControl::undefOp;
    }
}

}  // namespace

DeviceControl::DeviceControl()
    : d_command(0),
      d_gotAt(false),
      d_gotBang(false),
      d_operation(undefOp),
      d_operationSet(false),
      d_bankSet(false),
      d_bank(0),
      d_numNibblesSet(0),
      d_gotLF(false),
      d_autoRetryTime(-1) {
    // Also fills d_nibles, which the initializer list leaves out.
    reset();
}

DeviceControl::~DeviceControl() {}

void DeviceControl::initialize() {
    // Reads the set that setConfiguration stored. The reset at the end drops any occurrence still
    // in progress.
    d_switches.load(d_systemConfig);
    d_autoRetryTime = readAutoRetryTime(d_systemConfig);
    reset();
}

int32_t DeviceControl::readAutoRetryTime(
    const AutoRefCounted<configuration::IConfigurationSet>& config) {
    std::string text;
    if (!SettingAccess::readText(config, "Ambrel/Defaults/ETBSetting", &text)) return -1;
    // This class only tests the result for zero, so a missing setting (-1) bars ETB just as
    // "AutoRetry" does.
    return text == "AutoRetry" ? 5 : 0;
}

// Leaves d_switches and d_autoRetryTime alone: switch changes have to outlast their own command so
// that a later 'W' or 'T' can save them.
void DeviceControl::reset() {
    Command::reset();
    d_command = 0;
    d_gotAt = false;
    d_gotBang = false;
    d_operation = undefOp;
    d_operationSet = false;
    d_bankSet = false;
    d_bank = 0;
    d_numNibblesSet = 0;
    for (uint32_t i = 0; i < kNumNibbles; ++i) d_nibles[i] = 0;
    d_gotLF = false;
}

void DeviceControl::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    const uint8_t command = static_cast<const InitializeData*>(data)->d_command;
    switch (command) {
        case kEtb:
            // The constructor's -1 also ends here, so ETB is not accepted before initialize has
            // read a suitable setting. Nothing has been changed yet, and the object stays in
            // resetState.
            if (d_autoRetryTime != 0) throw badDataException;
            d_command = command;
            setHeader(kEtb);
            setCommandType(fixedLengthType);
            expectParameters(0);
            break;
        case kCan:
            d_command = command;
            setHeader(kCan);
            setCommandType(fixedLengthType);
            expectParameters(0);
            break;
        case kSwitchCommand:
            d_command = command;
            setHeader(0x1B, 0x1D, kSwitchCommand);
            setCommandType(characterTerminatedType);
            // Set directly rather than through expectParameters, because the end is found by a
            // terminator and not by a count.
            d_state = initializedState;
            break;
        case kResetCommand:
            d_command = command;
            setHeader(0x1B, kResetCommand);
            setCommandType(characterTerminatedType);
            d_state = initializedState;
            break;
        default:
            d_command = command;
            refuse();
            break;
    }
}

uint8_t DeviceControl::getTerminatingCharacter() {
    checkActive();
    if (d_command == kEtb || d_command == kCan) throw notCharacterTerminatedCommandException;
    return kTerminator;
}

uint32_t DeviceControl::requiredRemainingDataLength() const {
    checkActive();
    // ESC ? may hold any number of '@' and '!', so no exact length can be given before the NUL;
    // ESC GS # answers the same.
    return d_state == completedState ? 0 : sd_openLength;
}

// Replaces the counted intake of the base: d_paramsWanted stays 0 and takeParameter is not used.
// d_gotLF and the other position fields let a command continue in a later block.
uint32_t DeviceControl::addData(AutoRefCounted<tolvane::IBinaryDataBlock> data, uint32_t idx) {
    checkActive();
    if (d_state == completedState) throw noMoreDataRequiredException;
    if (!data) return 0;
    const uint32_t total = data->getTotalLength();
    uint32_t taken = 0;
    while (idx < total) {
        const uint8_t byte = data->getByte(idx);
        ++idx;
        ++taken;
        if (!d_gotLF) {
            if (d_command == kResetCommand) {
                takeResetParameter(byte);
            } else {
                takeSwitchParameter(byte);
            }
            continue;
        }
        // The terminator. Another byte ends the command, which takes what
        // follows up to a NUL or the end of the block and is then refused.
        d_state = completedState;
        // Bytes after the NUL are neither read nor counted in the answer, so they remain for the
        // caller.
        if (byte == kTerminator) break;
        refuseLater();
    }
    // Turns a completed command with a noted error into an aborted one before the caller can see
    // it, which keeps perform from running on bad values.
    if (d_state == completedState && d_abortPending) d_state = abortedState;
    return taken;
}

// ESC ?: any number of '@' and '!', then the line feed.
void DeviceControl::takeResetParameter(uint8_t byte) {
    if (byte == '@') {
        d_gotAt = true;
    } else if (byte == '!') {
        d_gotBang = true;
    } else {
        if (byte != kLineFeed) refuseLater();
        // A wrong byte fills the line feed position too. For 'x', LF, NUL, the 'x' stands in for
        // the line feed, the LF then counts as a bad terminator, and the NUL ends the command,
        // which is aborted with all three bytes taken.
        d_gotLF = true;
    }
}

// ESC GS #: the function, the switch number, four value digits, the line
// feed. Every position takes one byte, valid or not.
void DeviceControl::takeSwitchParameter(uint8_t byte) {
    // The flags select the position in order. The bytes ",300FF" give setBankOp, switch 3 and the
    // digits 0, 0, 15, 15; the next byte must be the line feed.
    if (!d_operationSet) {
        d_operationSet = true;
        d_operation = operationOf(byte);
        if (d_operation == undefOp) refuseLater();
        return;
    }
    const bool zerosOnly = d_operation == writeResetOp || d_operation == writeResetTestOp ||
                           d_operation == initializeOp;
    if (!d_bankSet || d_numNibblesSet < kNumNibbles) {
        const int32_t digit = hexDigit(byte);
        if (digit < 0 || (zerosOnly && digit != 0)) refuseLater();
        // A bad digit is stored as 0 just to fill its position; the refusal noted above keeps it
        // from being used.
        const uint8_t value = digit < 0 ? 0 : static_cast<uint8_t>(digit);
        if (!d_bankSet) {
            d_bankSet = true;
            d_bank = value;
        } else {
            d_nibles[d_numNibblesSet++] = value;
        }
        return;
    }
    if (byte != kLineFeed) refuseLater();
    d_gotLF = true;
}

void DeviceControl::perform(AutoRefCounted<IPageController> pageController,
                            AutoRefCounted<IDravikVector> resultStore) {
    switch (d_command) {
        case kEtb:
            appendRequest(IGenericDeviceAction::etbCommandRequest, resultStore);
            break;
        case kCan:
            pageController->executeVeskLineModeInitialize();
            appendRequest(IGenericDeviceAction::clearPrintAndReceiveBuffersRequest, resultStore);
            break;
        case kResetCommand:
            pageController->initialize();
            appendRequest(d_gotAt || d_gotBang ? IGenericDeviceAction::hardwareResetRequest
                                               : IGenericDeviceAction::hardwareResetAndTestPrintRequest,
                          resultStore);
            break;
        default:
            // Only ESC GS # gets here, as setCommandData aborts an unknown command byte.
            performSwitchCommand(resultStore);
            break;
    }
}

void DeviceControl::performSwitchCommand(const AutoRefCounted<IDravikVector>& resultStore) {
    // The first digit is the highest: "1234" gives 0x1234, which is 4660. Each digit is at most
    // 15, so four of them fill exactly 16 bits.
    const uint16_t value = static_cast<uint16_t>((d_nibles[0] << 12) | (d_nibles[1] << 8) |
                                                 (d_nibles[2] << 4) | d_nibles[3]);
    const uint16_t current = d_switches.get(d_bank);
    switch (d_operation) {
        case writeResetOp:
            // The switches are saved during this call, while the reset is only queued as a request
            // behind it.
            d_switches.save(d_systemConfig);
            appendRequest(IGenericDeviceAction::hardwareResetRequest, resultStore);
            break;
        case writeResetTestOp:
            d_switches.save(d_systemConfig);
            appendRequest(IGenericDeviceAction::hardwareResetRequest, resultStore);
            appendRequest(IGenericDeviceAction::testPrintRequest, resultStore);
            break;
        case setBankOp:
            d_switches.set(d_bank, value);
            break;
        case setBitOp:
            // With 0x00F0 in the switch, a value of 0x000F gives 0x00FF.
            d_switches.set(d_bank, static_cast<uint16_t>(current | value));
            break;
        case clearBitOp:
            // The complement is computed as an int with its upper bits set, and the cast brings
            // the result back to 16 bits: 0x00FF with a value of 0x000F leaves 0x00F0.
            d_switches.set(d_bank, static_cast<uint16_t>(current & ~value));
            break;
        case initializeOp:
            d_switches.clear();
            break;
        default:
            break;
    }
}

void DeviceControl::appendRequest(IGenericDeviceAction::Request request,
                                  const AutoRefCounted<IDravikVector>& resultStore) const {
    AutoRefCounted<IGenericDeviceAction> action = sd_dravikFactory->createGenericDeviceAction();
    action->setRequest(request);
    // Each request is an action of its own, added at the end, so call order is the order in the
    // store: 'T' places the reset before the test print.
    resultStore->putLast(static_pointer_cast<IDravik>(action));
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
