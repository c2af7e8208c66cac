/*
 * Cuts the line-mode byte stream into command objects. While no command is owned, produceCommand
 * sends each byte through dispatch, where the scan state tells which introducer bytes came before;
 * the byte that names a command starts it, and the command then takes its own parameters until it
 * completes or aborts. Scan state and owned command outlive a call, so a sequence may be split at
 * any block boundary. parse and parseCharacterRun step over the same stream without executing it,
 * and their shortcut for plain characters has to leave the pool index where the general path
 * would.
 */
#include "VeskLineModeParser.h"

#include <string>

#include "AsianDBCS.h"
#include "Barcode.h"
#include "BitImage.h"
#include "Character.h"
#include "CharacterMagnifier.h"
#include "CharacterModifier.h"
#include "CharacterSet.h"
#include "CharacterSpacer.h"
#include "Color.h"
#include "Command.h"
#include "DeviceControl.h"
#include "EngineControl.h"
#include "HorizontalAlignment.h"
#include "HorizontalMargin.h"
#include "HorizontalMovement.h"
#include "ICodePage.h"
#include "IgnoreBytes.h"
#include "Initializer.h"
#include "LF.h"
#include "LineFeedAmount.h"
#include "Logo.h"
#include "PageControl.h"
#include "PageController.h"
#include "PanelSwitchEnable.h"
#include "PaperCut.h"
#include "PaperFeed.h"
#include "Pdf417.h"
#include "PeripheralDrive.h"
#include "PrintableWidth.h"
#include "QRCode.h"
#include "Rotation.h"
#include "Status.h"

namespace com {
namespace veskora {
namespace ambrel {

using configuration::IConfigurationSet;
using dravik::IDravikVector;
using tolvane::IBinaryDataBlock;

// Command objects are made in this order, which is also the order of
// setConfiguration, initialize and insertPreparatoryDraviks. A class that is
// not part of the interpreter yet is adopted as 0: its field stays empty and
// its introducers are read as unknown ones (see unknown()).
VeskLineModeParser::VeskLineModeParser()
    : d_insertPreparatoryDravikRequired(true),
      d_nextScanState(firstCharacter),
      d_characterCommandIdx(0),
      d_barcodeCommandIdx(0),
      d_autoRetryTime(-1) {
    adopt(d_initializerCommand, new Initializer);
    adopt(d_lineFeedAmountCommand, new LineFeedAmount);
    adopt(d_lfCommand, new LF);
    adopt(d_characterMagnifierCommand, new CharacterMagnifier);
    adopt(d_horizontalMarginCommand, new HorizontalMargin);
    adopt(d_horizontalAlignmentCommand, new HorizontalAlignment);
    adopt(d_characterSpacerCommand, new CharacterSpacer);
    adopt(d_paperCutCommand, new PaperCut);
    // Characters and bar codes come from rings of sd_poolSize objects each. A produced command can
    // stay in use while later ones start; a slot that is not reset when its turn comes round again
    // is refused.
    for (uint32_t i = 0; i < sd_poolSize; ++i) adopt(d_characterCommand[i], new Character);
    for (uint32_t i = 0; i < sd_poolSize; ++i) adopt(d_barcodeCommand[i], new Barcode);
    adopt(d_pdf417Command, new Pdf417);
    adopt(d_qrCodeCommand, new QRCode);
    adopt(d_bitImageCommand, new BitImage);
    adopt(d_logoCommand, new Logo);
    adopt(d_paperFeedCommand, new PaperFeed);
    adopt(d_characterModifierCommand, new CharacterModifier);
    adopt(d_characterSetCommand, new CharacterSet);
    adopt(d_pageControlCommand, new PageControl);
    adopt(d_horizontalMovementCommand, new HorizontalMovement);
    adopt(d_peripheralDriveCommand, new PeripheralDrive);
    adopt(d_statusCommand, new Status);
    adopt(d_engineControlCommand, new EngineControl);
    adopt(d_colorCommand, new Color);
    adopt(d_asianDBCSCommand, new AsianDBCS);
    adopt(d_rotationCommand, new Rotation);
    adopt(d_deviceControlCommand, new DeviceControl);
    adopt(d_panelSwitchEnableCommand, new PanelSwitchEnable);
    adopt(d_printableWidthCommand, new PrintableWidth);
    adopt(d_ignoreBytesCommand, new IgnoreBytes);
}

VeskLineModeParser::~VeskLineModeParser() {}

void VeskLineModeParser::adopt(AutoRefCounted<ICommand>& field, ICommand* command) {
    if (!command) return;
    field = AutoRefCounted<ICommand>(command);
    d_commands.push_back(field);
}

void VeskLineModeParser::setConfiguration(AutoRefCounted<IConfigurationSet> systemConfig,
                                          AutoRefCounted<IConfigurationSet> tempConfig) {
    d_systemConfig = systemConfig;
    d_tempConfig = tempConfig;
    for (size_t i = 0; i < d_commands.size(); ++i) {
        d_commands[i]->setConfiguration(systemConfig, tempConfig);
    }
}

// Abandons whatever was half read: an unfinished command is reset and let go, an open escape
// sequence is forgotten, and the next byte counts as a first character. The pool indexes stay
// where they are.
void VeskLineModeParser::initialize() {
    d_insertPreparatoryDravikRequired = true;
    d_nextScanState = firstCharacter;
    if (!!d_ownedCommand) {
        d_ownedCommand->reset();
        d_ownedCommand = AutoRefCounted<ICommand>();
    }
    for (size_t i = 0; i < d_commands.size(); ++i) d_commands[i]->initialize();
    // The constructor's -1 holds until this runs, so 0x17 is skipped before the first initialize;
    // afterwards it reaches DeviceControl only when the value is 0. New configuration sets take
    // effect here, not in setConfiguration.
    d_autoRetryTime = DeviceControl::readAutoRetryTime(d_systemConfig);
}

void VeskLineModeParser::setPageController(AutoRefCounted<IPageController> pageController) {
    d_pageController = pageController;
    // The old handle goes first: a controller of another class leaves it empty, and plainCodePage
    // then asks that controller each time instead of using the former one's code page.
    d_fixedCodePage = AutoRefCounted<ICodePage>();
    if (!!pageController && dynamic_cast<PageController*>(pageController.operator->())) {
        d_fixedCodePage = pageController->getCodePage();
    }
}

// Asks the commands once per initialize. The flag falls only after the last one has answered, so
// if one throws, the next call starts again with the first.
void VeskLineModeParser::insertPreparatoryDraviks(AutoRefCounted<IDravikVector> resultStore) {
    if (!d_insertPreparatoryDravikRequired) return;
    for (size_t i = 0; i < d_commands.size(); ++i) {
        d_commands[i]->insertPreparatoryDraviks(resultStore);
    }
    d_insertPreparatoryDravikRequired = false;
}

int VeskLineModeParser::getAutoRetrySetting() const { return d_autoRetryTime; }

// Steps over one command without executing it; an aborted one counts as a command too. False means
// that the block ended first: consumed tells how many bytes were taken, and an unfinished command
// is kept for the next block.
bool VeskLineModeParser::parse(AutoRefCounted<IBinaryDataBlock> data, uint32_t dataIdx,
                               uint32_t* consumed) {
    if (passPlainCharacter(data, dataIdx)) {
        if (consumed) *consumed = 1;
        return true;
    }
    AutoRefCounted<ICommand> command = produceCommand(data, dataIdx, consumed);
    if (!command) return false;
    command->reset();
    return true;
}

// Null when the next byte would not be read as a first character, or without a page controller.
// holder may be what keeps the code page alive, so it has to live as long as the returned pointer
// is used.
const ICodePage* VeskLineModeParser::plainCodePage(AutoRefCounted<ICodePage>* holder) const {
    if (d_nextScanState != firstCharacter || !!d_ownedCommand || !d_pageController) return 0;
    // A page controller of this library keeps one code page for its whole
    // life: the handle taken when it was joined spares a counted copy here.
    if (!!d_fixedCodePage) return d_fixedCodePage.operator->();
    *holder = d_pageController->getCodePage();
    return holder->operator->();
}

// Mirrors the conditions under which startCharacter would start this slot. A slot that is not
// reset has to fail here, because the general path then skips the byte and leaves the pool index
// alone. A byte for which isDBCSCharacter holds also goes the general way, where Character can ask
// for further bytes.
bool VeskLineModeParser::isPlainCharacter(uint8_t byte, const ICodePage* codePage,
                                          uint32_t slot) const {
    return byte >= 0x20 &&
           static_cast<const Command*>(d_characterCommand[slot].operator->())->state() ==
               ICommand::resetState &&
           !codePage->isDBCSCharacter(byte);
}

bool VeskLineModeParser::passPlainCharacter(const AutoRefCounted<IBinaryDataBlock>& data,
                                            uint32_t idx) {
    if (!data || idx >= data->getTotalLength()) return false;
    AutoRefCounted<ICodePage> holder;
    const ICodePage* codePage = plainCodePage(&holder);
    if (!codePage || !isPlainCharacter(data->getByte(idx), codePage, d_characterCommandIdx)) {
        return false;
    }
    // The general path would start this slot's Character and reset it at
    // once: only the pool index moves.
    d_characterCommandIdx = nextSlot(d_characterCommandIdx);
    return true;
}

// Counts the plain characters from dataIdx up to a stop byte, a byte that needs the general path
// or the end of the block. The pool index moves one step for each, as if they had been passed
// singly. On 0 the caller has to go on with parse or produceCommand, which handle the byte that
// stopped the run.
uint32_t VeskLineModeParser::parseCharacterRun(AutoRefCounted<IBinaryDataBlock> data,
                                               uint32_t dataIdx, const uint8_t* stopBytes) {
    if (!data || !stopBytes) return 0;
    AutoRefCounted<ICodePage> holder;
    const ICodePage* codePage = plainCodePage(&holder);
    if (!codePage) return 0;
    const IBinaryDataBlock* block = data.operator->();
    const uint32_t total = block->getTotalLength();
    uint32_t slot = d_characterCommandIdx;
    uint32_t i = dataIdx;
    for (; i < total; ++i) {
        const uint8_t byte = block->getByte(i);
        // stopBytes is a set of 256 bits, so 32 bytes must be readable. For 0x41 the test is bit 1
        // of stopBytes[8], as 0x41 >> 3 is 8 and 0x41 & 7 is 1.
        if ((stopBytes[byte >> 3] >> (byte & 7)) & 1 || !isPlainCharacter(byte, codePage, slot)) {
            break;
        }
        slot = nextSlot(slot);
    }
    d_characterCommandIdx = slot;
    return i < dataIdx ? 0 : i - dataIdx;
}

// Gives out the next command that has completed or aborted. An empty handle means that all bytes
// from dataIdx on were taken and no command ended; an open sequence or owned command is carried
// into the next call. consumed is brought up to date after each step, so it holds the bytes of the
// finished steps even if a command's exception gets through.
AutoRefCounted<ICommand> VeskLineModeParser::produceCommand(AutoRefCounted<IBinaryDataBlock> data,
                                                            uint32_t dataIdx,
                                                            uint32_t* consumed) {
    uint32_t count = 0;
    if (consumed) *consumed = 0;
    const uint32_t total = !data ? 0 : data->getTotalLength();
    // Clamping keeps total - i from wrapping round when dataIdx lies past the end.
    uint32_t i = dataIdx < total ? dataIdx : total;
    // A command started by the block's last byte still gets its turn, so that one which needs no
    // parameters can come out in the same call.
    while (i < total || !!d_ownedCommand) {
        if (!d_ownedCommand) {
            // One byte, one step: for 0x1B 'E' the first pass only sets the esc state, the second
            // starts CharacterModifier and puts the state back to firstCharacter, and count is 2
            // before the command itself takes anything.
            dispatch(data, i);
            ++i;
            ++count;
            if (consumed) *consumed = count;
            continue;
        }
        uint32_t taken = 0;
        ICommand::CommandState state = d_ownedCommand->getCommandState();
        if (state == ICommand::initializedState) {
            try {
                if (d_ownedCommand->requiredRemainingDataLength() != 0) {
                    // Parameters are still due but the block is used up: the command stays owned
                    // and goes on with the first byte of the next call.
                    if (i == total) return AutoRefCounted<ICommand>();
                    taken = d_ownedCommand->addData(data, i);
                    if (taken > total - i) taken = total - i;
                    i += taken;
                    count += taken;
                    if (consumed) *consumed = count;
                }
            } catch (ICommand::CommandException) {
                // After an exception taken is still 0. With bytes left the state is read again: an
                // aborted command is given out below, one that is still initialised falls to the
                // stall branch.
                if (i == total) return AutoRefCounted<ICommand>();
            }
            state = d_ownedCommand->getCommandState();
        } else if (state == ICommand::abortedState && i == total) {
            // A command refused at its introducer is not asked its length
            // (it would throw); as before, the end of the block keeps it
            // owned and the next call gives it out.
            return AutoRefCounted<ICommand>();
        }
        if (state == ICommand::completedState || state == ICommand::abortedState) {
            // The handle passes to the caller, who has to execute or reset the command. The scan
            // state needs no change, as start already set it to firstCharacter.
            AutoRefCounted<ICommand> answer = d_ownedCommand;
            d_ownedCommand = AutoRefCounted<ICommand>();
            return answer;
        }
        if (taken == 0) {
            if (i == total) return AutoRefCounted<ICommand>();
            // A command that neither takes the next byte nor ends would stall
            // the stream: it is given up and the byte is read afresh.
            d_ownedCommand->reset();
            d_ownedCommand = AutoRefCounted<ICommand>();
        }
    }
    return AutoRefCounted<ICommand>();
}

// Reads the one byte at idx, which must lie inside the block, while no command is owned. The scan
// method then starts a command, enters a deeper state or drops the sequence. There is no default:
// a new scan state needs a case here, or its bytes would be swallowed without leaving that state.
void VeskLineModeParser::dispatch(const AutoRefCounted<IBinaryDataBlock>& data, uint32_t idx) {
    switch (d_nextScanState) {
        case firstCharacter:
            scanFirstCharacterCommands(data, idx);
            break;
        case esc:
            scan_ESC_Commands(data, idx);
            break;
        case esc_gs:
            scan_ESC_GS_Commands(data, idx);
            break;
        case esc_gs_x:
            scan_ESC_GS_x_Commands(data, idx);
            break;
        case esc_gs_x_s:
            scan_ESC_GS_x_S_Commands(data, idx);
            break;
        case esc_gs_y:
            scan_ESC_GS_y_Commands(data, idx);
            break;
        case esc_gs_y_d:
            scan_ESC_GS_y_D_Commands(data, idx);
            break;
        case esc_gs_y_s:
            scan_ESC_GS_y_s_Commands(data, idx);
            break;
        case esc_gs_em:
            scan_ESC_GS_EM_Commands(data, idx);
            break;
        case esc_rs:
            scan_ESC_RS_Commands(data, idx);
            break;
        case esc_fs:
            scan_ESC_FS_Commands(data, idx);
            break;
        case esc_ack:
            scan_ESC_ACK_Commands(data, idx);
            break;
        case esc_us:
            scan_ESC_US_Commands(data, idx);
            break;
    }
}

// setCommandData comes first because it may throw: the scan state and the owned command are then
// untouched. Record must be the InitializeData of the class behind the field; it goes over as an
// address and a size, so a mismatch would not be caught here. The record is a local of the caller,
// so a command must not keep its address.
template <class Record>
void VeskLineModeParser::start(const AutoRefCounted<ICommand>& command, const Record& record) {
    command->setCommandData(&record, sizeof(record));
    d_ownedCommand = command;
    d_nextScanState = firstCharacter;
}

// Lets an ignore command take count more bytes, across block ends if need be. A count of 0 still
// starts a command for the bytes read so far, whereas drop starts none and lets produceCommand
// scan on in the same call.
void VeskLineModeParser::skip(uint32_t count) {
    IgnoreBytes::InitializeData record;
    record.d_ignoreType = IgnoreBytes::countingIgnoreType;
    record.d_ignoreCount = count;
    record.d_terminatingCharacter = 0;
    start(d_ignoreBytesCommand, record);
}

void VeskLineModeParser::skipToRecordSeparator() {
    IgnoreBytes::InitializeData record;
    record.d_ignoreType = IgnoreBytes::characterTerminatedIgnoreType;
    record.d_ignoreCount = 0;
    record.d_terminatingCharacter = 0x1E;
    start(d_ignoreBytesCommand, record);
}

void VeskLineModeParser::drop() { d_nextScanState = firstCharacter; }

void VeskLineModeParser::enter(NextScanState state) { d_nextScanState = state; }

void VeskLineModeParser::unknown() {
    switch (d_nextScanState) {
        case firstCharacter:
        case esc_gs_x:
        case esc_gs_x_s:
        case esc_gs_y:
        case esc_gs_y_d:
        case esc_gs_y_s:
            skip(0);
            break;
        case esc_rs:
            skip(1);
            break;
        default:
            drop();
            break;
    }
}

void VeskLineModeParser::startPeripheralDrive(uint32_t command) {
    PeripheralDrive::InitializeData record = {static_cast<PeripheralDrive::Command>(command)};
    start(d_peripheralDriveCommand, record);
}

// Only 'P' carries the page controller's current colour; the other commands, and a parser without
// a controller, carry black. subCommand is 0 except after 'S', where it is the digit's character
// code, so '2' goes over as 0x32.
void VeskLineModeParser::startPdf417(uint8_t command, uint8_t subCommand) {
    Pdf417::InitializeData record;
    record.d_command = command;
    record.d_subCommand = subCommand;
    record.d_colorState = !d_pageController || command != 'P'
                              ? IPageController::blackColorState
                              : d_pageController->getColorState();
    start(d_pdf417Command, record);
}

// Takes code page, attributes and colour when the byte is read; since the emulator executes each
// command before it asks for the next, these include the effect of what came before. If the slot
// is not reset, or no page controller is joined, the byte is skipped and the index stays, so the
// next character tries the same slot.
void VeskLineModeParser::startCharacter(uint8_t byte) {
    const AutoRefCounted<ICommand>& slot = d_characterCommand[d_characterCommandIdx];
    if (!d_pageController || slot->getCommandState() != ICommand::resetState) {
        skip(0);
        return;
    }
    Character::InitializeData record;
    record.d_charIndex = byte;
    record.d_codePage = d_pageController->getCodePage();
    record.d_attributes = d_pageController->getCharacterAttributes();
    record.d_colorState = d_pageController->getColorState();
    start(slot, record);
    // Moved only after start has succeeded: if it throws, the slot keeps its turn.
    d_characterCommandIdx = nextSlot(d_characterCommandIdx);
}

// Without a reset slot or a page controller the whole bar code up to 0x1E has to be skipped;
// ignoring the introducer alone would let its data be read as characters and commands.
void VeskLineModeParser::startBarcode() {
    const AutoRefCounted<ICommand>& slot = d_barcodeCommand[d_barcodeCommandIdx];
    if (!d_pageController || slot->getCommandState() != ICommand::resetState) {
        skipToRecordSeparator();
        return;
    }
    Barcode::InitializeData record = {d_pageController->getColorState()};
    start(slot, record);
    d_barcodeCommandIdx = nextSlot(d_barcodeCommandIdx);
}

// Dispatch tables. An entry whose command class is not wired in yet reads
// unknown(); wiring the class is replacing that call with start(field, record).

void VeskLineModeParser::scanFirstCharacterCommands(const AutoRefCounted<IBinaryDataBlock>& data,
                                                    uint32_t idx) {
    const uint8_t byte = data->getByte(idx);
    switch (byte) {
        case 0x04:
        case 0x05: {
            Status::InitializeData record = {byte};
            start(d_statusCommand, record);
            break;
        }
        case 0x07:
            startPeripheralDrive(PeripheralDrive::belCmd);
            break;
        case 0x09: {
            HorizontalMovement::InitializeData record = {byte};
            start(d_horizontalMovementCommand, record);
            break;
        }
        case 0x0A:
        case 0x0D:
        case 0x1D: {
            LF::InitializeData record = {byte};
            start(d_lfCommand, record);
            break;
        }
        case 0x0B:
        case 0x0C: {
            PageControl::InitializeData record = {byte};
            start(d_pageControlCommand, record);
            break;
        }
        case 0x0E:
        case 0x14: {
            // The flag tells this table from the one after 0x1B, as 0x0E and 0x14 occur in both
            // and the byte alone would not show which was read.
            CharacterMagnifier::InitializeData record = {false, byte};
            start(d_characterMagnifierCommand, record);
            break;
        }
        case 0x0F:
        case 0x12: {
            Rotation::InitializeData record = {byte};
            start(d_rotationCommand, record);
            break;
        }
        case 0x17: {
            // Refused unless the ETB setting allows it: then a byte of its own.
            // The parser's copy of the setting, read as DeviceControl reads
            // its own, spares the refusal's exception.
            if (d_autoRetryTime != 0) {
                skip(0);
                break;
            }
            DeviceControl::InitializeData record = {byte};
            // start leaves scan state and ownership alone when DeviceControl refuses by throwing,
            // so skip can simply take its place. Without the catch the exception would leave
            // produceCommand with this byte uncounted.
            try {
                start(d_deviceControlCommand, record);
            } catch (ICommand::CommandException) {
                skip(0);
            }
            break;
        }
        case 0x18: {
            DeviceControl::InitializeData record = {byte};
            start(d_deviceControlCommand, record);
            break;
        }
        case 0x19:
            startPeripheralDrive(PeripheralDrive::emCmd);
            break;
        case 0x1A:
            startPeripheralDrive(PeripheralDrive::subCmd);
            break;
        case 0x1C:
            startPeripheralDrive(PeripheralDrive::fsCmd);
            break;
        case 0x1B:
            enter(esc);
            break;
        default:
            if (byte >= 0x20) {
                startCharacter(byte);
            } else {
                // 00-03, 06, 08, 10, 11, 13, 15, 16, 1E, 1F
                skip(0);
            }
            break;
    }
}

// Second byte of a sequence. Several commands learn their task only from the byte in the record,
// so codes with the same meaning are folded into one value before start.
void VeskLineModeParser::scan_ESC_Commands(const AutoRefCounted<IBinaryDataBlock>& data,
                                           uint32_t idx) {
    const uint8_t byte = data->getByte(idx);
    switch (byte) {
        case 0x06:
            enter(esc_ack);
            break;
        case 0x07:
            startPeripheralDrive(PeripheralDrive::escBelCmd);
            break;
        case 0x0E:
        case 0x14:
        case 'W':
        case 'h':
        case 'i': {
            CharacterMagnifier::InitializeData record = {true, byte};
            start(d_characterMagnifierCommand, record);
            break;
        }
        case 0x1C:
            enter(esc_fs);
            break;
        case 0x1D:
            enter(esc_gs);
            break;
        case 0x1E:
            enter(esc_rs);
            break;
        case 0x1F:
            enter(esc_us);
            break;
        case ' ':
        case ':':
        case 'M':
        case 'P':
        case 'g': {
            CharacterSpacer::InitializeData record = {byte};
            start(d_characterSpacerCommand, record);
            break;
        }
        case 'p': {
            // 'p' has two meanings, chosen by the code page in force when the byte is read:
            // AsianDBCS if that page reports a DBCS encoding, CharacterSpacer otherwise or without
            // a page controller.
            if (!!d_pageController && d_pageController->getCodePage()->getDBCSCharacterSetEncoding()) {
                AsianDBCS::InitializeData record = {byte};
                start(d_asianDBCSCommand, record);
            } else {
                CharacterSpacer::InitializeData record = {byte};
                start(d_characterSpacerCommand, record);
            }
            break;
        }
        case '$':
        case 'q':
        case 'r':
        case 's':
        case 't': {
            AsianDBCS::InitializeData record = {byte};
            start(d_asianDBCSCommand, record);
            break;
        }
        case '%':
        case '&':
        case '/':
        case 'R': {
            CharacterSet::InitializeData record;
            record.d_command = byte;
            start(d_characterSetCommand, record);
            break;
        }
        case '-':
        case '4':
        case '5':
        case '_': {
            CharacterModifier::InitializeData record = {byte};
            start(d_characterModifierCommand, record);
            break;
        }
        case 'E':
        case 'G': {
            // 'G' is turned into 'E' here and 'H' into 'F' below, so each pair reaches
            // CharacterModifier as one code.
            CharacterModifier::InitializeData record = {'E'};
            start(d_characterModifierCommand, record);
            break;
        }
        case 'F':
        case 'H': {
            CharacterModifier::InitializeData record = {'F'};
            start(d_characterModifierCommand, record);
            break;
        }
        case '0':
        case '1': {
            LineFeedAmount::InitializeData record = {'0'};
            start(d_lineFeedAmountCommand, record);
            break;
        }
        case '2':
        case 'A':
        case 'z': {
            LineFeedAmount::InitializeData record = {byte};
            start(d_lineFeedAmountCommand, record);
            break;
        }
        case 'B':
        case 'C':
        case 'c': {
            PageControl::InitializeData record = {byte};
            start(d_pageControlCommand, record);
            break;
        }
        case 'D': {
            HorizontalMovement::InitializeData record = {byte};
            start(d_horizontalMovementCommand, record);
            break;
        }
        case 'I':
        case 'J':
        case 'a': {
            PaperFeed::InitializeData record = {byte};
            start(d_paperFeedCommand, record);
            break;
        }
        case 'K':
        case 'L':
        case 'X':
        case 'k': {
            // Black and not inverted stand only where no page controller is joined; otherwise both
            // values are taken now, before the command reads its parameters.
            BitImage::InitializeData record = {byte, IPageController::blackColorState, false};
            if (!!d_pageController) {
                record.d_colorState = d_pageController->getColorState();
                record.d_inverted = d_pageController->getInvertedPrint();
            }
            start(d_bitImageCommand, record);
            break;
        }
        case 'Q':
        case 'l': {
            HorizontalMargin::InitializeData record = {byte};
            start(d_horizontalMarginCommand, record);
            break;
        }
        case 'b':
            startBarcode();
            break;
        case 'd': {
            PaperCut::InitializeData record;
            start(d_paperCutCommand, record);
            break;
        }
        case 'e': {
            PanelSwitchEnable::InitializeData record;
            start(d_panelSwitchEnableCommand, record);
            break;
        }
        case '?': {
            DeviceControl::InitializeData record = {byte};
            start(d_deviceControlCommand, record);
            break;
        }
        case '@': {
            Initializer::InitializeData record;
            start(d_initializerCommand, record);
            break;
        }
        case '3':
        case 'N':
        case 'U':
        case 'f':
        case 'j':
        case 'm':
        case 'u':
        case 'w':
        case 'x':
        case 'y':
            // These start no command of their own, but one more byte has to go with them: in 0x1B
            // 'U' '1' the '1' is swallowed, where drop would let it start a Character.
            skip(1);
            break;
        default:
            // Only the two bytes vanish: after 0x1B 'Z' 'A' the 'A' is read as a first character.
            drop();
            break;
    }
}

void VeskLineModeParser::scan_ESC_GS_Commands(const AutoRefCounted<IBinaryDataBlock>& data,
                                              uint32_t idx) {
    const uint8_t byte = data->getByte(idx);
    switch (byte) {
        case 0x07:
            startPeripheralDrive(PeripheralDrive::escGsBelCmd);
            break;
        case 0x18: {
            IgnoreBytes::InitializeData record;
            record.d_ignoreType = IgnoreBytes::commandIgnoreType;
            record.d_ignoreCount = 0;
            record.d_terminatingCharacter = 0;
            start(d_ignoreBytesCommand, record);
            break;
        }
        case 0x19:
            enter(esc_gs_em);
            break;
        case '#': {
            DeviceControl::InitializeData record = {byte};
            start(d_deviceControlCommand, record);
            break;
        }
        case '=':
        case 't': {
            CharacterSet::InitializeData record;
            record.d_command = byte;
            start(d_characterSetCommand, record);
            break;
        }
        case 'A':
        case 'R': {
            HorizontalMovement::InitializeData record = {byte};
            start(d_horizontalMovementCommand, record);
            break;
        }
        case 'a': {
            HorizontalAlignment::InitializeData record;
            start(d_horizontalAlignmentCommand, record);
            break;
        }
        case 'x':
            enter(esc_gs_x);
            break;
        case 'y':
            enter(esc_gs_y);
            break;
        default:
            drop();
            break;
    }
}

// Fourth byte, after 0x1B 0x1D 0x19. Only 0x11 and 0x12 lead anywhere; 0x1B 0x1D 0x19 0x13 uses up
// four bytes and yields no command.
void VeskLineModeParser::scan_ESC_GS_EM_Commands(const AutoRefCounted<IBinaryDataBlock>& data,
                                                 uint32_t idx) {
    switch (data->getByte(idx)) {
        case 0x11:
            startPeripheralDrive(PeripheralDrive::escGsEmDc1cmd);
            break;
        case 0x12:
            startPeripheralDrive(PeripheralDrive::escGsEmDc2cmd);
            break;
        default:
            drop();
            break;
    }
}

// Unlike the tables after 0x1B and 0x1B 0x1D, an unknown byte here ends in skip(0) and not in
// drop, so an ignore command stands for the sequence.
void VeskLineModeParser::scan_ESC_GS_x_Commands(const AutoRefCounted<IBinaryDataBlock>& data,
                                                uint32_t idx) {
    switch (data->getByte(idx)) {
        case 'P':
            startPdf417('P', 0);
            break;
        case 'D':
            startPdf417('D', 0);
            break;
        case 'S':
            enter(esc_gs_x_s);
            break;
        default:
            skip(0);
            break;
    }
}

// Fifth byte, after 0x1B 0x1D 'x' 'S': '0' to '3' go on as the subcommand, while '4', for
// instance, makes the five bytes a skipped sequence.
void VeskLineModeParser::scan_ESC_GS_x_S_Commands(const AutoRefCounted<IBinaryDataBlock>& data,
                                                  uint32_t idx) {
    const uint8_t byte = data->getByte(idx);
    if (byte >= '0' && byte <= '3') {
        startPdf417('S', byte);
    } else {
        skip(0);
    }
}

void VeskLineModeParser::scan_ESC_GS_y_Commands(const AutoRefCounted<IBinaryDataBlock>& data,
                                                uint32_t idx) {
    switch (data->getByte(idx)) {
        case 'P': {
            QRCode::InitializeData record = {'P', 0};
            start(d_qrCodeCommand, record);
            break;
        }
        case 'S':
            enter(esc_gs_y_s);
            break;
        case 'D':
            enter(esc_gs_y_d);
            break;
        default:
            skip(0);
            break;
    }
}

// Reached through a capital 'S', whatever the name suggests. It admits '0' to '2', one digit fewer
// than the 'S' table after 'x'.
void VeskLineModeParser::scan_ESC_GS_y_s_Commands(const AutoRefCounted<IBinaryDataBlock>& data,
                                                  uint32_t idx) {
    const uint8_t byte = data->getByte(idx);
    if (byte >= '0' && byte <= '2') {
        QRCode::InitializeData record = {'S', byte};
        start(d_qrCodeCommand, record);
    } else {
        skip(0);
    }
}

// Only '1' and '2' are known here; '0', which the 'S' table takes, is skipped.
void VeskLineModeParser::scan_ESC_GS_y_D_Commands(const AutoRefCounted<IBinaryDataBlock>& data,
                                                  uint32_t idx) {
    const uint8_t byte = data->getByte(idx);
    if (byte == '1' || byte == '2') {
        QRCode::InitializeData record = {'D', byte};
        start(d_qrCodeCommand, record);
    } else {
        skip(0);
    }
}

// Both codes get the logo store, but the colour mode is filled in for 'p' alone, so Logo must not
// rely on it for 'q'. Without a page controller neither is filled in.
void VeskLineModeParser::scan_ESC_FS_Commands(const AutoRefCounted<IBinaryDataBlock>& data,
                                              uint32_t idx) {
    const uint8_t byte = data->getByte(idx);
    switch (byte) {
        case 'p':
        case 'q': {
            Logo::InitializeData record;
            record.d_command = byte;
            if (!!d_pageController) {
                record.d_logoStore = d_pageController->getLogoStore();
                if (byte == 'p') record.d_colorMode = d_pageController->getColorMode();
            }
            start(d_logoCommand, record);
            break;
        }
        default:
            drop();
            break;
    }
}

void VeskLineModeParser::scan_ESC_RS_Commands(const AutoRefCounted<IBinaryDataBlock>& data,
                                              uint32_t idx) {
    const uint8_t byte = data->getByte(idx);
    switch (byte) {
        case 'a': {
            // Refused by Status: the introducer alone, no effect.
            Status::InitializeData record = {byte};
            start(d_statusCommand, record);
            break;
        }
        case 'd':
        case 'r': {
            EngineControl::InitializeData record = {byte};
            start(d_engineControlCommand, record);
            break;
        }
        case 'C':
        case 'c': {
            Color::InitializeData record = {byte};
            start(d_colorCommand, record);
            break;
        }
        case 'F': {
            // 'F' is the only CharacterSet code that comes with a code page; the records made
            // after 0x1B and 0x1B 0x1D fill in d_command alone.
            CharacterSet::InitializeData record;
            record.d_command = 'F';
            if (!!d_pageController) record.d_codePage = d_pageController->getCodePage();
            start(d_characterSetCommand, record);
            break;
        }
        default:
            // An unknown code after 0x1B 0x1E is taken to have one parameter byte. 0x1B 0x1E 'Z'
            // 0x05 uses up all four bytes; with drop the 0x05 would start a Status command.
            skip(1);
            break;
    }
}

// Status is told by this byte alone which code was met: 0x01 here, 0x04 and 0x05 without an
// introducer, 'a' after 0x1B 0x1E.
void VeskLineModeParser::scan_ESC_ACK_Commands(const AutoRefCounted<IBinaryDataBlock>& data,
                                               uint32_t idx) {
    switch (data->getByte(idx)) {
        case 0x01: {
            Status::InitializeData record = {0x01};
            start(d_statusCommand, record);
            break;
        }
        default:
            drop();
            break;
    }
}

// The same letter leads elsewhere behind another introducer: 'A' starts PrintableWidth here,
// LineFeedAmount after 0x1B and HorizontalMovement after 0x1B 0x1D. A new code therefore belongs
// in the table of its own introducer.
void VeskLineModeParser::scan_ESC_US_Commands(const AutoRefCounted<IBinaryDataBlock>& data,
                                              uint32_t idx) {
    switch (data->getByte(idx)) {
        case 'f': {
            AsianDBCS::InitializeData record = {'f'};
            start(d_asianDBCSCommand, record);
            break;
        }
        case 'p': {
            PageControl::InitializeData record = {'p'};
            start(d_pageControlCommand, record);
            break;
        }
        case 'A': {
            PrintableWidth::InitializeData record;
            start(d_printableWidthCommand, record);
            break;
        }
        default:
            drop();
            break;
    }
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
