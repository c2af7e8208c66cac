/*
 * Translates printer actions into command bytes for the emulation chosen in the configuration.
 * setConfiguration() stores both sets, settles the emulation and publishes raster hints that fit
 * it; initialize() then reads the remaining settings from those sets, so it has to come second.
 * produceHurvels() sends each action to a producer by its type, and mechanical ones once more by
 * their target. The producers append to the end of one shared result vector, so the output keeps
 * the order of the actions. Two of the four emulations yield commands; in the others only status
 * objects come out.
 */
#include "VeskKrelConverter.h"

#include "MultiByteStatus.h"

#include <veskora/configuration/ISetting.h>
#include <veskora/configuration/SettingReader.h>
#include <veskora/dravik/IGenericMechAction.h>
#include <veskora/dravik/IRasterWindow.h>
#include <veskora/dravik/IStatusSchema.h>
#include <veskora/hurvel/ITargetOutputData.h>
#include <veskora/tolvane/IBinaryDataBlock.h>
#include <veskora/tolvane/IBinaryDataBuffer.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace com {
namespace veskora {
namespace pravon {

using configuration::IConfigurationSet;
using configuration::ISetting;
using configuration::SettingReader;
using dravik::IDravik;
using dravik::IDravikVector;
using dravik::IGenericDeviceAction;
using dravik::IGenericMechAction;
using dravik::IGenericRaster;
using dravik::IPanelSwitchConfigurationAction;
using dravik::IPaperCutterAction;
using dravik::IPaperFeedMotorAction;
using dravik::IPeripheralActivateAction;
using dravik::IRasterWindow;
using dravik::IStatusSchema;
using dravik::IThermalPrintHeadAction;
using hurvel::IHurvel;
using hurvel::IHurvelVector;
using hurvel::ITargetOutputData;
using tolvane::IBinaryDataBlock;
using tolvane::IBinaryDataBuffer;

// The three factories are looked up once, during static initialisation, and shared by all
// converters.
const hurvel::IHurvelFactory* VeskKrelConverter::sd_hurvelFactory = getHurvelFactory();
const tolvane::ITolvaneFactory* VeskKrelConverter::sd_tolvaneFactory = getTolvaneFactory();
const configuration::IConfigurationSetFactory* VeskKrelConverter::sd_configFactory =
    getConfigurationSetFactory();

namespace {

const char* const kEmulationKey = "Pravon/Emulation";
const char* const kPaperWidthKey = "Pravon/Paper Width";
const char* const kCompressVKey = "Pravon/CompressV";
const char* const kCompressHKey = "Pravon/CompressH";
const char* const kBackFeedKey = "Pravon/BackFeed";
const char* const kCompressibilityHKey = "Fennox/CompressibilityH";
// writeHints() puts these three into the temporary set; nothing here reads them back.
const char* const kColorPlaneHintKey = "Hints/Color Plane Hint";
const char* const kBytesBeforeKey = "Hints/Bytes Before Scan Line";
const char* const kBytesAfterKey = "Hints/Bytes After Scan Line";

// Feed distances are scaled to this resolution by convertResolution().
const uint32_t kPrinterResolution = 203;
// The most rows one band carries in block line mode: 120 rows go out as bands of 50, 50 and 20.
const uint32_t kBandLines = 50;
// The largest number of three decimal digits, so a raster feed parameter is exactly three digits
// long.
const int32_t kRasterFeedChunk = 999;
// The line mode feed has a single parameter byte, which holds no more than this.
const int32_t kLineFeedChunk = 255;
// These two size the frame arrays in produceInterleavedRaster() and are also published as hints,
// so the hints and the frames cannot disagree on their lengths.
const uint32_t kFrameBefore = 9;
const uint32_t kFrameAfter = 6;

// A uint32 setting that reads as 0, or not at all, gives the fallback.
uint32_t readNonZeroUint32(const AutoRefCounted<IConfigurationSet>& set, const char* key,
                           uint32_t fallback) {
    uint32_t value = 0;
    if (!SettingReader::readUInt32(set, key, &value) || value == 0) return fallback;
    return value;
}

// Inserts a new setting under key; false when anything fails, including an
// existing key (which is left as it is).
template <class T>
bool insertHint(const configuration::IConfigurationSetFactory* factory,
                const AutoRefCounted<IConfigurationSet>& set, const char* key,
                ISetting::Type type, const T& value) {
    if (!factory || !set) return false;
    // Swallowing the exception here keeps a hint that cannot be stored from ending
    // setConfiguration().
    try {
        AutoRefCounted<ISetting> setting = factory->createSetting();
        if (!setting) return false;
        setting->initialize(type);
        setting->setValue(value);
        set->insertSetting(key, setting);
        return true;
    } catch (...) {
        return false;
    }
}

// The low byte of a computed command parameter.
unsigned char low(uint32_t value) { return static_cast<unsigned char>(value & 0xff); }

// Pads with zeros in front but never shortens: with a minimum of 3, 7 becomes 007 and 1234 stays
// as it is.
void appendDecimal(std::string& out, uint32_t value, size_t minimumDigits) {
    std::string digits = std::to_string(value);
    if (digits.size() < minimumDigits) out.append(minimumDigits - digits.size(), '0');
    out += digits;
}

// The pointer is good only while text lives and is not changed.
const unsigned char* bytesOf(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// The owner handle under which a plane buffer joins a block without a copy.
AutoRefCounted<IRefCounted> ownerOf(const AutoRefCounted<const IBinaryDataBuffer>& buffer) {
    // Const is dropped only to obtain the counting handle; no bytes are written through it.
    AutoRefCounted<IBinaryDataBuffer> writable = const_pointer_cast<IBinaryDataBuffer>(buffer);
    return static_pointer_cast<IRefCounted>(writable);
}

}  // namespace

// The same values that initialize() and readEmulation() fall back to, so a converter without a
// configuration uses the same settings as one whose keys are all absent.
VeskKrelConverter::VeskKrelConverter()
    : d_paperWidth(76),
      d_compressV(100),
      d_compressH(100),
      d_backFeed(0),
      d_compressibilityH(100),
      d_emulation(modifiedVeskRasterMode) {}

VeskKrelConverter::~VeskKrelConverter() {}

void VeskKrelConverter::setConfiguration(AutoRefCounted<IConfigurationSet> systemConfig,
                                         AutoRefCounted<IConfigurationSet> tempConfig) {
    d_systemConfig = systemConfig;
    d_tempConfig = tempConfig;
    // Has to precede writeHints(), which chooses the hints by d_emulation.
    readEmulation();
    writeHints();
}

void VeskKrelConverter::readEmulation() {
    std::string text;
    // Reset before the read, so that a second configuration without the key does not keep the
    // earlier mode. A text that matches none of the names below also ends up here.
    d_emulation = modifiedVeskRasterMode;
    if (!SettingReader::readText(d_systemConfig, kEmulationKey, &text)) return;
    if (text == "lineMode") {
        d_emulation = lineMode;
    } else if (text == "blockLineMode") {
        d_emulation = blockLineMode;
    } else if (text == "veskRasterMode") {
        d_emulation = veskRasterMode;
    }
}

void VeskKrelConverter::writeHints() {
    if (d_emulation == modifiedVeskRasterMode) {
        // The chain stops at the first failure: if the set already has a colour plane hint,
        // neither byte count is written, so the counts are not published next to a layout that was
        // chosen elsewhere.
        insertHint(sd_configFactory, d_tempConfig, kColorPlaneHintKey, ISetting::stringType,
                   std::string("Interleaved")) &&
            insertHint(sd_configFactory, d_tempConfig, kBytesBeforeKey, ISetting::uint32Type,
                       kFrameBefore) &&
            insertHint(sd_configFactory, d_tempConfig, kBytesAfterKey, ISetting::uint32Type,
                       kFrameAfter);
    } else if (d_emulation == blockLineMode) {
        insertHint(sd_configFactory, d_tempConfig, kColorPlaneHintKey, ISetting::stringType,
                   std::string("Block"));
    }
}

void VeskKrelConverter::initialize() {
    // Every setting is put back to its default before it is read, so calling this again leaves
    // nothing behind from the last run.
    d_paperWidth = 76;
    std::string width;
    if (SettingReader::readText(d_systemConfig, kPaperWidthKey, &width)) {
        // A number that does not fit a uint32 is unreadable, not wrapped.
        errno = 0;
        // Parsing stops at the first character that is not a digit, so "58 mm" gives 58. A text
        // without a leading number gives 0, which the range test turns down, and the width stays
        // 76. errno is cleared first because strtoll does not reset it on success.
        const long long value = std::strtoll(width.c_str(), 0, 10);
        if (errno == 0 && value > 0 && value <= 0xFFFFFFFFLL) {
            d_paperWidth = static_cast<uint32_t>(value);
        }
    }

    d_compressV = readNonZeroUint32(d_systemConfig, kCompressVKey, 100);
    d_compressH = readNonZeroUint32(d_systemConfig, kCompressHKey, 100);

    uint32_t backFeed = 0;
    bool backFeedRead = SettingReader::readUInt32(d_systemConfig, kBackFeedKey, &backFeed);
    // Both ends count as valid: 3 and 11 are kept, while 2 and 12 become 0.
    d_backFeed = backFeedRead && backFeed >= 3 && backFeed <= 11 ? backFeed : 0;

    // A value published for the job overrides the configured one, 0 included.
    d_compressibilityH = 100;
    if (!SettingReader::readUInt32(d_tempConfig, kCompressibilityHKey, &d_compressibilityH)) {
        SettingReader::readUInt32(d_systemConfig, kCompressibilityHKey, &d_compressibilityH);
    }
}

// Every producer except the one for status asks this first, so in the other two modes such actions
// add nothing at all, not even an empty output.
bool VeskKrelConverter::producesCommands() const {
    return d_emulation == modifiedVeskRasterMode || d_emulation == blockLineMode;
}

void VeskKrelConverter::appendCommand(AutoRefCounted<IHurvelVector> hurvels,
                                      const unsigned char* bytes, size_t length) {
    AutoRefCounted<ITargetOutputData> output = sd_hurvelFactory->createTargetOutputData();
    // With length 0 the bytes may be null, and an empty output is still added below. An action
    // that has no command thus keeps its place in the result.
    if (length > 0) {
        output->getBuffer()->addDataCopy(bytes, static_cast<uint32_t>(length));
    }
    hurvels->putLast(static_pointer_cast<IHurvel>(output));
}

void VeskKrelConverter::useEmulation(AutoRefCounted<IHurvelVector> hurvels) const {
    // Block line mode has no set-up commands of its own.
    if (d_emulation != modifiedVeskRasterMode) return;

    const unsigned char start[] = {0x1b, 0x2a, 0x72, 0x61};
    appendCommand(hurvels, start, sizeof start);

    // Any one of the three is enough: 76 wide paper with a horizontal compression of 67 also
    // counts as narrow.
    const bool narrow = d_paperWidth == 58 || d_compressH == 67 || d_compressibilityH == 67;
    const unsigned char width[] = {0x1b, 0x1e, 0x41, static_cast<unsigned char>(narrow ? 1 : 0)};
    appendCommand(hurvels, width, sizeof width);

    // Only these exact percentages have a code. Any other, such as 60, is sent as 0 for either
    // direction.
    const unsigned char h = d_compressH == 67 ? 1 : 0;
    const unsigned char v = d_compressV == 75 ? 2 : d_compressV == 50 ? 1 : 0;
    const unsigned char compress[] = {0x1b, 0x1d, 0x63, h, v};
    appendCommand(hurvels, compress, sizeof compress);

    std::string backFeed("\x1b\x2a\x72\x74");
    appendDecimal(backFeed, d_backFeed, 1);
    // The literal's own terminator is not part of the string, so the closing zero has to be added
    // by hand. A back feed of 11 gives 1b 2a 72 74 31 31 00.
    backFeed.push_back('\0');
    appendCommand(hurvels, bytesOf(backFeed), backFeed.size());
}

AutoRefCounted<IHurvelVector> VeskKrelConverter::produceHurvels(
    AutoRefCounted<IDravikVector> draviks) {
    // No actions means no result at all, whereas a vector that holds only null entries gives an
    // empty result vector.
    if (!draviks || draviks->getSize() == 0) return AutoRefCounted<IHurvelVector>();

    AutoRefCounted<IHurvelVector> hurvels = sd_hurvelFactory->createHurvelVector();
    const size_t size = draviks->getSize();

    // The set-up commands go out at most once and ahead of everything else, and only if some
    // action is not a status request. For a status followed by a cut the order is set-up, status,
    // cut; for a status alone there is no set-up.
    for (size_t i = 0; i < size; ++i) {
        AutoRefCounted<IDravik> action = draviks->getAt(i);
        if (!action || action->getType() == IDravik::statusActionType) continue;
        useEmulation(hurvels);
        break;
    }

    for (size_t i = 0; i < size; ++i) {
        produceAction(draviks->getAt(i), hurvels);
    }
    return hurvels;
}

void VeskKrelConverter::produceAction(AutoRefCounted<IDravik> action,
                                      AutoRefCounted<IHurvelVector> hurvels) const {
    if (!action) return;
    // The casts below check nothing at run time, so an action's type must match the interface it
    // really has.
    switch (action->getType()) {
        case IDravik::deviceActionType:
            produceDeviceAction(static_pointer_cast<IGenericDeviceAction>(action), hurvels);
            break;
        case IDravik::statusActionType:
            // There is no producesCommands() check on this path, so status objects are made in
            // every mode.
            hurvels->putLast(static_pointer_cast<IHurvel>(
                MultiByteStatus::create(static_pointer_cast<IStatusSchema>(action))));
            break;
        case IDravik::rasterActionType:
            produceRasterOutputData(static_pointer_cast<IGenericRaster>(action), hurvels);
            break;
        case IDravik::mechActionType:
            produceMechAction(action, hurvels);
            break;
        // An unknown type adds nothing, unlike an unknown request within a known type, which adds
        // an empty output.
        default:
            break;
    }
}

void VeskKrelConverter::produceMechAction(AutoRefCounted<IDravik> action,
                                          AutoRefCounted<IHurvelVector> hurvels) const {
    AutoRefCounted<IGenericMechAction> mech = static_pointer_cast<IGenericMechAction>(action);
    // Second stage of the dispatch: the target decides which interface the action is cast to,
    // again without a run-time check.
    switch (mech->getTarget()) {
        case IGenericMechAction::paperCutterTarget:
            producePaperCutAction(static_pointer_cast<IPaperCutterAction>(mech), hurvels);
            break;
        case IGenericMechAction::paperFeedMotorTarget:
            producePaperFeedMotorAction(static_pointer_cast<IPaperFeedMotorAction>(mech), hurvels);
            break;
        case IGenericMechAction::peripheralDriveCircuitTarget:
            producePeripheralDriveCircuitAction(
                static_pointer_cast<IPeripheralActivateAction>(mech), hurvels);
            break;
        case IGenericMechAction::thermalPrintHeadTarget:
            produceThermalPrintHeadAction(static_pointer_cast<IThermalPrintHeadAction>(mech),
                                          hurvels);
            break;
        case IGenericMechAction::panelSwitchTarget:
            producePanelSwitchConfigurationAction(
                static_pointer_cast<IPanelSwitchConfigurationAction>(mech), hurvels);
            break;
        default:
            break;
    }
}

void VeskKrelConverter::produceDeviceAction(AutoRefCounted<IGenericDeviceAction> action,
                                            AutoRefCounted<IHurvelVector> hurvels) const {
    if (!producesCommands()) return;
    const bool raster = d_emulation == modifiedVeskRasterMode;
    switch (action->getRequest()) {
        case IGenericDeviceAction::hardwareResetRequest: {
            const unsigned char bytes[] = {0x1b, 0x3f, 0x40, 0x0a, 0x00};
            appendCommand(hurvels, bytes, sizeof bytes);
            break;
        }
        case IGenericDeviceAction::hardwareResetAndTestPrintRequest: {
            const unsigned char bytes[] = {0x1b, 0x3f, 0x0a, 0x00};
            appendCommand(hurvels, bytes, sizeof bytes);
            break;
        }
        // The one device request whose bytes depend on the emulation; the others send the same
        // command in both.
        case IGenericDeviceAction::clearPrintAndReceiveBuffersRequest: {
            const unsigned char rasterBytes[] = {0x1b, 0x2a, 0x72, 0x43};
            const unsigned char lineBytes[] = {0x18};
            if (raster) {
                appendCommand(hurvels, rasterBytes, sizeof rasterBytes);
            } else {
                appendCommand(hurvels, lineBytes, sizeof lineBytes);
            }
            break;
        }
        case IGenericDeviceAction::etbCommandRequest: {
            const unsigned char bytes[] = {0x17};
            appendCommand(hurvels, bytes, sizeof bytes);
            break;
        }
        default:  // testPrintRequest and anything unknown
            appendCommand(hurvels, 0, 0);
            break;
    }
}

void VeskKrelConverter::produceRasterOutputData(AutoRefCounted<IGenericRaster> raster,
                                                AutoRefCounted<IHurvelVector> hurvels) const {
    if (!producesCommands()) return;
    const uint32_t planes = raster->getColorPlanes();
    // The low two bits say which planes exist: 1 for black, 2 for alternate, 3 for both. With
    // neither there is nothing to send, and the raster's own exception leaves produceHurvels().
    if ((planes & 3) == 0) throw IGenericRaster::colorPlaneNotExistException;
    if (d_emulation == blockLineMode) {
        produceBlockRaster(raster, hurvels);
    } else {
        produceInterleavedRaster(raster, hurvels);
    }
}

void VeskKrelConverter::produceBlockRaster(AutoRefCounted<IGenericRaster> raster,
                                           AutoRefCounted<IHurvelVector> hurvels) const {
    const uint32_t width = raster->getWidth();
    const uint32_t height = raster->getHeight();
    const uint32_t planes = raster->getColorPlanes();
    // Rounds up to whole bytes: a width of 576 gives 72 and 577 gives 73. Written this way it
    // cannot overflow, as adding 7 to a very large width could.
    const uint32_t lineBytes = width / 8 + (width % 8 != 0 ? 1 : 0);

    // Each plane buffer must hold every row the bands refer to.
    AutoRefCounted<const IBinaryDataBuffer> black;
    // These handles keep the plane buffers alive while the raw pointers below are in use.
    AutoRefCounted<const IBinaryDataBuffer> alternate;
    const unsigned char* blackBytes = 0;
    const unsigned char* alternateBytes = 0;
    // Multiplied in 64 bits, so that a large raster cannot wrap to a small number and slip past
    // the length checks.
    const uint64_t needed = static_cast<uint64_t>(lineBytes) * height;
    uint32_t length = 0;
    if (planes & IRasterWindow::blackColorPlaneKey) {
        black = raster->getBlackRasterData();
        blackBytes = black->getLockedBuffer(&length);
        // Both planes are checked before any output is made, so a short buffer adds no partial
        // raster to the result.
        if (length < needed) throw IGenericRaster::doesNotMatchHintException;
    }
    if (planes & IRasterWindow::alternateColorPlaneKey) {
        alternate = raster->getAlternateRasterData();
        alternateBytes = alternate->getLockedBuffer(&length);
        if (length < needed) throw IGenericRaster::doesNotMatchHintException;
    }

    AutoRefCounted<ITargetOutputData> output = sd_hurvelFactory->createTargetOutputData();
    AutoRefCounted<IBinaryDataBlock> block = output->getBuffer();
    for (uint32_t first = 0; first < height; first += kBandLines) {
        // The last band takes what is left. Comparing the difference, and not first plus the band
        // size, keeps the test free of overflow.
        const uint32_t lines = height - first < kBandLines ? height - first : kBandLines;
        // After the command come the number of planes, the bytes per line and the rows in this
        // band, the last two with the low byte first. For one plane of 576 dots a full band starts
        // with 1b 1d 53 01 48 00 32 00.
        const unsigned char header[] = {0x1b, 0x1d, 0x53,
                                        static_cast<unsigned char>(planes == 3 ? 2 : 1),
                                        low(lineBytes), low(lineBytes >> 8),
                                        low(lines), low(lines >> 8)};
        block->addDataCopy(header, sizeof header);
        // These products cannot wrap: at least one plane is present, and its 32-bit length was
        // found to cover lineBytes times the full height.
        const uint32_t offset = lineBytes * first;
        const uint32_t bandBytes = lineBytes * lines;
        if (blackBytes) {
            // Each plane's rows are preceded by its number, 0 for black and 1 for alternate. When
            // both are present they alternate band by band, not plane by plane.
            const unsigned char plane = 0x00;
            block->addDataCopy(&plane, 1);
            // The block refers to the plane's memory, and the owner handle keeps that memory alive
            // after this method returns.
            block->addData(ownerOf(black), blackBytes + offset, bandBytes);
        }
        if (alternateBytes) {
            const unsigned char plane = 0x01;
            block->addDataCopy(&plane, 1);
            block->addData(ownerOf(alternate), alternateBytes + offset, bandBytes);
        }
    }
    hurvels->putLast(static_pointer_cast<IHurvel>(output));
}

void VeskKrelConverter::produceInterleavedRaster(AutoRefCounted<IGenericRaster> raster,
                                                 AutoRefCounted<IHurvelVector> hurvels) const {
    const uint32_t width = raster->getWidth();
    const uint32_t planes = raster->getColorPlanes();
    const uint32_t lineBytes = width / 8 + (width % 8 != 0 ? 1 : 0);
    const bool protect = raster->getProtectFromCompress();

    // A protected raster is bracketed by two commands that differ in the last byte, 0x64 before it
    // and 0x65 after it, each in an output of its own.
    if (protect) {
        const unsigned char bytes[] = {0x1b, 0x1d, 0x63, 0x00, 0x64};
        appendCommand(hurvels, bytes, sizeof bytes);
    }

    // Two planes use the 'k' line transfer and move on by one line in the
    // alternate line's trailer ('Y' 1); a single plane uses 'b'.
    const unsigned char transfer = planes == 3 ? 0x6b : 0x62;
    // The two frames differ in the fifth byte, 0x30 for black and 0x31 for alternate. The last two
    // bytes are the line length, low byte first: 72 bytes per line give 48 00.
    const unsigned char blackFrame[kFrameBefore] = {0x1b, 0x2a, 0x72, 0x4b, 0x30, 0x00,
                                                    transfer, low(lineBytes), low(lineBytes >> 8)};
    const unsigned char alternateFrame[kFrameBefore] = {
        0x1b, 0x2a, 0x72, 0x4b, 0x31, 0x00, transfer, low(lineBytes), low(lineBytes >> 8)};
    // A line that needs no trailer still gets six bytes, because the published hint promised that
    // many after every scan line.
    const unsigned char noTrailer[kFrameAfter] = {0, 0, 0, 0, 0, 0};
    const unsigned char advance[kFrameAfter] = {0x1b, 0x2a, 0x72, 0x59, 0x31, 0x00};

    AutoRefCounted<const IBinaryDataBuffer> buffer;
    // The frames are handed over before the data is asked for, so that the raster can put them
    // around its scan lines; nothing here adds them afterwards.
    if (planes == 3) {
        raster->setScanLineHintBytes(blackFrame, kFrameBefore, noTrailer, kFrameAfter,
                                     IRasterWindow::blackColorPlaneKey);
        raster->setScanLineHintBytes(alternateFrame, kFrameBefore, advance, kFrameAfter,
                                     IRasterWindow::alternateColorPlaneKey);
        buffer = raster->getInterleavedRasterData();
    } else if (planes == 1) {
        raster->setScanLineHintBytes(blackFrame, kFrameBefore, noTrailer, kFrameAfter,
                                     IRasterWindow::blackColorPlaneKey);
        buffer = raster->getBlackRasterData();
    } else {
        // A lone alternate plane goes without the advance trailer, since the single-plane transfer
        // is used for it as well.
        raster->setScanLineHintBytes(alternateFrame, kFrameBefore, noTrailer, kFrameAfter,
                                     IRasterWindow::alternateColorPlaneKey);
        buffer = raster->getAlternateRasterData();
    }

    uint32_t length = 0;
    const unsigned char* bytes = buffer->getLockedBuffer(&length);
    AutoRefCounted<ITargetOutputData> output = sd_hurvelFactory->createTargetOutputData();
    AutoRefCounted<IBinaryDataBlock> block = output->getBuffer();
    // The whole buffer joins the block as one segment without being copied.
    block->addData(ownerOf(buffer), bytes, length);
    const unsigned char formFeed[] = {0x1b, 0x0c, 0x0a};
    block->addDataCopy(formFeed, sizeof formFeed);
    hurvels->putLast(static_pointer_cast<IHurvel>(output));

    if (protect) {
        const unsigned char end[] = {0x1b, 0x1d, 0x63, 0x00, 0x65};
        appendCommand(hurvels, end, sizeof end);
    }
}

void VeskKrelConverter::producePaperCutAction(AutoRefCounted<IPaperCutterAction> action,
                                              AutoRefCounted<IHurvelVector> hurvels) const {
    if (!producesCommands()) return;
    const bool feed = action->getFeedToCutter();
    const uint32_t percentage = action->getCutPercentage();
    // Row: 0 = no cut depth, 1 = full cut, 2 = partial cut.
    const int row = percentage == 0 ? 0 : percentage == 100 ? 1 : 2;

    if (d_emulation == modifiedVeskRasterMode) {
        // Indexed by feed first and by cut depth second. A 50 percent cut with feed picks "13", so
        // the command becomes 1b 2a 72 65 31 33 00, followed by 1b 0c 19.
        static const char* const kRasterCut[2][3] = {{"1", "8", "12"}, {"3", "9", "13"}};
        std::string bytes("\x1b\x2a\x72\x65");
        bytes += kRasterCut[feed ? 1 : 0][row];
        bytes.push_back('\0');
        bytes += "\x1b\x0c\x19";
        appendCommand(hurvels, bytesOf(bytes), bytes.size());
        return;
    }

    static const unsigned char kLineCut[2][3] = {{0, 0x30, 0x31}, {0x74, 0x32, 0x33}};
    const unsigned char parameter = kLineCut[feed ? 1 : 0][row];
    // Zero marks the one combination without a command, neither feed nor cut, and leaves an empty
    // output. Feed without a cut sends 0x74.
    if (parameter == 0) {
        appendCommand(hurvels, 0, 0);
        return;
    }
    const unsigned char bytes[] = {0x1b, 0x64, parameter};
    appendCommand(hurvels, bytes, sizeof bytes);
}

// Scales a distance from the action's resolution to the printer's and drops the fraction: 100 dots
// at 180 give 20300 / 180, which is 112. A resolution of 0 gives no movement in place of a
// division by zero.
int32_t VeskKrelConverter::convertResolution(int32_t dots, uint32_t resolution) const {
    if (resolution == 0) return 0;
    const int64_t converted = static_cast<int64_t>(dots) * kPrinterResolution /
                              static_cast<int64_t>(resolution);
    // The product fits in 64 bits but the quotient may not fit in 32, so it is held at the nearest
    // limit and cannot change sign.
    if (converted > INT32_MAX) return INT32_MAX;
    if (converted < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(converted);
}

void VeskKrelConverter::producePaperFeedMotorAction(AutoRefCounted<IPaperFeedMotorAction> action,
                                                    AutoRefCounted<IHurvelVector> hurvels) const {
    if (!producesCommands()) return;
    switch (action->getMotorAction()) {
        case IPaperFeedMotorAction::setSpeedMotorAction: {
            const uint32_t speed = action->getSpeed();
            // 80 and above gives 0x30, 60 to 79 gives 0x31, and anything slower gives 0x32.
            const unsigned char level = speed > 79 ? 0x30 : speed >= 60 ? 0x31 : 0x32;
            const unsigned char bytes[] = {0x1b, 0x1e, 0x72, level};
            appendCommand(hurvels, bytes, sizeof bytes);
            break;
        }
        case IPaperFeedMotorAction::feedDotsMotorAction: {
            // A distance of zero or less skips both loops. Block line mode then adds an empty
            // output, while raster mode still sends its closing three bytes.
            int32_t remaining = convertResolution(action->getDots(), action->getYResolution());
            std::string bytes;
            if (d_emulation == blockLineMode) {
                // 600 dots become three commands in one output, with the parameters 255, 255 and
                // 90.
                while (remaining > 0) {
                    const int32_t chunk = remaining > kLineFeedChunk ? kLineFeedChunk : remaining;
                    bytes += "\x1b\x49";
                    bytes.push_back(static_cast<char>(chunk));
                    remaining -= chunk;
                }
            } else {
                // 1500 dots are sent as 999 and then 501, each number closed by a zero byte. A
                // chunk of 7 is written as 007.
                while (remaining > 0) {
                    const int32_t chunk =
                        remaining > kRasterFeedChunk ? kRasterFeedChunk : remaining;
                    bytes += "\x1b\x2a\x72\x59";
                    appendDecimal(bytes, static_cast<uint32_t>(chunk), 3);
                    bytes.push_back('\0');
                    remaining -= chunk;
                }
                bytes += "\x1b\x0c\x0a";
            }
            appendCommand(hurvels, bytesOf(bytes), bytes.size());
            break;
        }
        default:  // feed to black mark, top search
            appendCommand(hurvels, 0, 0);
            break;
    }
}

void VeskKrelConverter::producePeripheralDriveCircuitAction(
    AutoRefCounted<IPeripheralActivateAction> action,
    AutoRefCounted<IHurvelVector> hurvels) const {
    if (!producesCommands()) return;
    switch (action->getMode()) {
        case IPeripheralActivateAction::drivePeripheralMode: {
            // Peripheral 1 has a byte of its own; every other number is driven by 0x1a.
            const unsigned char bytes[] = {
                static_cast<unsigned char>(action->getPeripheralNumber() == 1 ? 0x07 : 0x1a)};
            appendCommand(hurvels, bytes, sizeof bytes);
            break;
        }
        case IPeripheralActivateAction::setPulseDurationMode: {
            // Durations are sent in tens, so 200 goes out as 20. A quotient above 255 keeps only
            // its low byte.
            const unsigned char bytes[] = {0x1b, 0x07, low(action->getActivePulseDuration() / 10),
                                           low(action->getIdlePulseDuration() / 10)};
            appendCommand(hurvels, bytes, sizeof bytes);
            break;
        }
        case IPeripheralActivateAction::timedDrivePeripheralMode: {
            // This command counts in twenties, not tens: the same 200 is sent as 10 here.
            const unsigned char bytes[] = {0x1b, 0x1d, 0x07, low(action->getPeripheralNumber()),
                                           low(action->getActivePulseDuration() / 20),
                                           low(action->getIdlePulseDuration() / 20)};
            appendCommand(hurvels, bytes, sizeof bytes);
            break;
        }
        case IPeripheralActivateAction::setBuzzerPulseDurationMode: {
            const unsigned char bytes[] = {0x1b, 0x1d, 0x19, 0x11,
                                           low(action->getPeripheralNumber()),
                                           low(action->getActivePulseDuration() / 20),
                                           low(action->getIdlePulseDuration() / 20)};
            appendCommand(hurvels, bytes, sizeof bytes);
            break;
        }
        case IPeripheralActivateAction::timedDriveBuzzerMode: {
            const unsigned char bytes[] = {0x1b, 0x1d, 0x19, 0x12,
                                           low(action->getPeripheralNumber()),
                                           low(action->getActivePulseDuration()),
                                           low(action->getIdlePulseDuration() >> 8)};
            appendCommand(hurvels, bytes, sizeof bytes);
            break;
        }
        default:
            appendCommand(hurvels, 0, 0);
            break;
    }
}

void VeskKrelConverter::produceThermalPrintHeadAction(
    AutoRefCounted<IThermalPrintHeadAction> action, AutoRefCounted<IHurvelVector> hurvels) const {
    if (!producesCommands()) return;
    switch (action->getMode()) {
        case IThermalPrintHeadAction::monoColorMode: {
            const unsigned char bytes[] = {0x1b, 0x1e, 0x43, 0x30};
            appendCommand(hurvels, bytes, sizeof bytes);
            break;
        }
        case IThermalPrintHeadAction::multipleColorMode: {
            const unsigned char bytes[] = {0x1b, 0x1e, 0x43, 0x31};
            appendCommand(hurvels, bytes, sizeof bytes);
            break;
        }
        case IThermalPrintHeadAction::densityMode: {
            const uint32_t density = action->getDensity();
            // 30 above 129, then one step per ten percent down to 36 at 79 or less.
            unsigned char level = 0x30;
            // The test against 129 keeps the unsigned subtraction from wrapping. 129 and 120 both
            // give 0x31, 119 gives 0x32, 80 gives 0x35, and from 79 down it is 0x36.
            if (density <= 129) level = density >= 80 ? 0x31 + (129 - density) / 10 : 0x36;
            const unsigned char bytes[] = {0x1b, 0x1e, 0x64, level};
            appendCommand(hurvels, bytes, sizeof bytes);
            break;
        }
        default:  // high heat
            appendCommand(hurvels, 0, 0);
            break;
    }
}

void VeskKrelConverter::producePanelSwitchConfigurationAction(
    AutoRefCounted<IPanelSwitchConfigurationAction> action,
    AutoRefCounted<IHurvelVector> hurvels) const {
    if (!producesCommands()) return;
    // A command exists only for all switches together; an action on a single switch leaves an
    // empty output.
    if (action->getPanelSwitch() != IPanelSwitchConfigurationAction::allPanelSwitches) {
        appendCommand(hurvels, 0, 0);
        return;
    }
    // Any configuration other than enabled is sent as disabled, 0x31.
    const bool enabled =
        action->getConfiguration() == IPanelSwitchConfigurationAction::enabledConfiguration;
    const unsigned char bytes[] = {0x1b, 0x65, static_cast<unsigned char>(enabled ? 0x30 : 0x31)};
    appendCommand(hurvels, bytes, sizeof bytes);
}

}  // namespace pravon
}  // namespace veskora
}  // namespace com
