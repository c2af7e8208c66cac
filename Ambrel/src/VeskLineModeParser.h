// Splits the line-mode byte stream into commands. A scan state remembers the
// introducer bytes read so far (nothing, ESC, ESC GS, ...); the dispatch picks
// the command object for the introducer, fills its record with the values in
// force at that moment (code page, character attributes, colour state) and
// feeds it parameter bytes until it is completed or aborted. A command still
// taking bytes at the end of a block stays owned and continues in the next
// block. Printable bytes go to a pool of 100 Character objects, which the
// print line holds until the line is printed; a byte finding its slot busy
// is skipped. ESC b takes the next of a pool of 100 Barcode objects the same
// way; a busy slot skips the barcode's bytes up to its RS. The source
// emulator executes what produceCommand answers; a preprocessor's parser
// only resets what parse finds, and takes runs of characters in one step
// with parseCharacterRun.
#ifndef AMBREL_VESKLINEMODEPARSER_H
#define AMBREL_VESKLINEMODEPARSER_H

#include <veskora/CountedObject.h>
#include <cstdint>
#include <vector>

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/dravik/IDravikVector.h>
#include <veskora/tolvane/IBinaryDataBlock.h>
#include <veskora/tolvane/ICommandParser.h>

#include "ICodePage.h"
#include "ICommand.h"
#include "IPageController.h"

namespace com {
namespace veskora {
namespace ambrel {

class VeskLineModeParser : public CountedObject<tolvane::ICommandParser> {
public:
    enum NextScanState {
        firstCharacter = 0,
        esc = 1,
        esc_gs = 2,
        esc_gs_x = 3,
        esc_gs_x_s = 4,
        esc_gs_y = 5,
        esc_gs_y_d = 6,
        esc_gs_y_s = 7,
        esc_gs_em = 8,
        esc_rs = 9,
        esc_fs = 10,
        esc_ack = 11,
        esc_us = 12
    };

    static const uint32_t sd_poolSize = 100;

    VeskLineModeParser();

    // Keeps both sets and passes them to every command object in list order.
    void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                          AutoRefCounted<configuration::IConfigurationSet> tempConfig) override;
    // Back to the first-byte state with no owned command; every command object
    // initialised; the automatic-retry setting re-read; preparatory actions due.
    void initialize() override;
    // True with the length of the command just found (which is reset, not
    // executed); false when the block ended first.
    bool parse(AutoRefCounted<tolvane::IBinaryDataBlock> data, uint32_t dataIdx,
               uint32_t* consumed) override;

    // The printable bytes from dataIdx on that parse would each answer as a
    // character of its own (as passPlainCharacter), up to a stop byte.
    uint32_t parseCharacterRun(AutoRefCounted<tolvane::IBinaryDataBlock> data, uint32_t dataIdx,
                               const uint8_t* stopBytes) override;

    virtual ~VeskLineModeParser();

    void setPageController(AutoRefCounted<IPageController> pageController);
    // The preparatory actions of every command object, once after each initialise.
    void insertPreparatoryDraviks(AutoRefCounted<dravik::IDravikVector> resultStore);
    // The next completed or aborted command from dataIdx on, or an empty handle
    // when the block ran out first; *consumed is the bytes of this block used.
    AutoRefCounted<ICommand> produceCommand(AutoRefCounted<tolvane::IBinaryDataBlock> data,
                                            uint32_t dataIdx, uint32_t* consumed);
    // 5 for "AutoRetry", 0 for another text, -1 when missing or before initialise.
    int getAutoRetrySetting() const;

private:
    VeskLineModeParser(const VeskLineModeParser&);
    VeskLineModeParser& operator=(const VeskLineModeParser&);

    void adopt(AutoRefCounted<ICommand>& field, ICommand* command);
    // parse of a printable byte that is a whole character by itself, without
    // starting (measuring) and resetting the Character object: moves the pool
    // index on as the general path does and answers true. False, with nothing
    // changed, in every other case (another scan state, an owned command, a
    // busy slot, a control byte, a lead byte of a double-byte pair).
    bool passPlainCharacter(const AutoRefCounted<tolvane::IBinaryDataBlock>& data, uint32_t idx);
    // The code page to read plain characters with, or null when no byte can
    // be one now (another scan state, an owned command, no page controller);
    // holder keeps a copy asked of a foreign page controller alive.
    const ICodePage* plainCodePage(AutoRefCounted<ICodePage>* holder) const;
    // Whether byte is a whole character by itself with the pool slot free:
    // printable, and not a lead byte of a double-byte pair.
    bool isPlainCharacter(uint8_t byte, const ICodePage* codePage, uint32_t slot) const;
    static uint32_t nextSlot(uint32_t slot) { return slot + 1 == sd_poolSize ? 0 : slot + 1; }
    void dispatch(const AutoRefCounted<tolvane::IBinaryDataBlock>& data, uint32_t idx);

    void scanFirstCharacterCommands(const AutoRefCounted<tolvane::IBinaryDataBlock>& data,
                                    uint32_t idx);
    void scan_ESC_Commands(const AutoRefCounted<tolvane::IBinaryDataBlock>& data, uint32_t idx);
    void scan_ESC_GS_Commands(const AutoRefCounted<tolvane::IBinaryDataBlock>& data, uint32_t idx);
    void scan_ESC_GS_EM_Commands(const AutoRefCounted<tolvane::IBinaryDataBlock>& data,
                                 uint32_t idx);
    void scan_ESC_GS_x_Commands(const AutoRefCounted<tolvane::IBinaryDataBlock>& data,
                                uint32_t idx);
    void scan_ESC_GS_x_S_Commands(const AutoRefCounted<tolvane::IBinaryDataBlock>& data,
                                  uint32_t idx);
    void scan_ESC_GS_y_Commands(const AutoRefCounted<tolvane::IBinaryDataBlock>& data,
                                uint32_t idx);
    void scan_ESC_GS_y_s_Commands(const AutoRefCounted<tolvane::IBinaryDataBlock>& data,
                                  uint32_t idx);
    void scan_ESC_GS_y_D_Commands(const AutoRefCounted<tolvane::IBinaryDataBlock>& data,
                                  uint32_t idx);
    void scan_ESC_FS_Commands(const AutoRefCounted<tolvane::IBinaryDataBlock>& data, uint32_t idx);
    void scan_ESC_RS_Commands(const AutoRefCounted<tolvane::IBinaryDataBlock>& data, uint32_t idx);
    void scan_ESC_ACK_Commands(const AutoRefCounted<tolvane::IBinaryDataBlock>& data,
                               uint32_t idx);
    void scan_ESC_US_Commands(const AutoRefCounted<tolvane::IBinaryDataBlock>& data, uint32_t idx);

    // Starts command with record and owns it; the scan state returns to the
    // first byte. An exception from setCommandData leaves everything as it was.
    template <class Record>
    void start(const AutoRefCounted<ICommand>& command, const Record& record);
    // Owns the IgnoreBytes object skipping the next count bytes (0: the bytes
    // read so far form a command of their own).
    void skip(uint32_t count);
    // Owns the IgnoreBytes object skipping up to, not including, the next RS.
    void skipToRecordSeparator();
    // Forgets the introducer read so far: no command, back to the first byte.
    void drop();
    void enter(NextScanState state);
    // What the current scan state does with a byte it does not list; also the
    // treatment of an introducer whose command object is not wired in.
    void unknown();
    void startCharacter(uint8_t byte);
    // Starts the Barcode object at the pool index, or skips to the next RS
    // while that slot is still held by an unprinted line.
    void startBarcode();
    // Starts the PeripheralDrive object with a PeripheralDrive::Command.
    void startPeripheralDrive(uint32_t command);
    void startPdf417(uint8_t command, uint8_t subCommand);

    AutoRefCounted<IPageController> d_pageController;
    bool d_insertPreparatoryDravikRequired;
    NextScanState d_nextScanState;
    AutoRefCounted<ICommand> d_ownedCommand;
    AutoRefCounted<configuration::IConfigurationSet> d_systemConfig;
    AutoRefCounted<configuration::IConfigurationSet> d_tempConfig;
    AutoRefCounted<ICommand> d_initializerCommand;
    AutoRefCounted<ICommand> d_lineFeedAmountCommand;
    AutoRefCounted<ICommand> d_lfCommand;
    AutoRefCounted<ICommand> d_characterMagnifierCommand;
    AutoRefCounted<ICommand> d_characterSpacerCommand;
    AutoRefCounted<ICommand> d_horizontalMarginCommand;
    AutoRefCounted<ICommand> d_horizontalAlignmentCommand;
    AutoRefCounted<ICommand> d_paperCutCommand;
    AutoRefCounted<ICommand> d_characterCommand[sd_poolSize];
    uint32_t d_characterCommandIdx;
    AutoRefCounted<ICommand> d_bitImageCommand;
    AutoRefCounted<ICommand> d_barcodeCommand[sd_poolSize];
    uint32_t d_barcodeCommandIdx;
    AutoRefCounted<ICommand> d_pdf417Command;
    AutoRefCounted<ICommand> d_qrCodeCommand;
    AutoRefCounted<ICommand> d_logoCommand;
    AutoRefCounted<ICommand> d_paperFeedCommand;
    AutoRefCounted<ICommand> d_characterModifierCommand;
    AutoRefCounted<ICommand> d_characterSetCommand;
    AutoRefCounted<ICommand> d_pageControlCommand;
    AutoRefCounted<ICommand> d_horizontalMovementCommand;
    AutoRefCounted<ICommand> d_peripheralDriveCommand;
    AutoRefCounted<ICommand> d_statusCommand;
    AutoRefCounted<ICommand> d_engineControlCommand;
    AutoRefCounted<ICommand> d_colorCommand;
    AutoRefCounted<ICommand> d_asianDBCSCommand;
    AutoRefCounted<ICommand> d_rotationCommand;
    AutoRefCounted<ICommand> d_deviceControlCommand;
    AutoRefCounted<ICommand> d_panelSwitchEnableCommand;
    AutoRefCounted<ICommand> d_printableWidthCommand;
    int32_t d_autoRetryTime;
    AutoRefCounted<ICommand> d_ignoreBytesCommand;
    std::vector<AutoRefCounted<ICommand> > d_commands;
    // The code page of a page controller of this library, which keeps one
    // for its whole life; empty for any other controller.
    AutoRefCounted<ICodePage> d_fixedCodePage;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
