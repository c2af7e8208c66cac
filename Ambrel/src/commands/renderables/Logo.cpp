/*
 * Prints a stored logo (command p) or receives new ones into the logo store (command q). Printing
 * uses the base class's parameter handling, which feeds takeParameter. Storing overrides it with a
 * small state machine in addData: a count byte, then for each logo four size bytes and its data.
 * The members set to -1 record which of these bytes is due next, and d_readingData tells size
 * bytes from data. perform then either closes the registration or puts the logo on a line of its
 * own.
 */
#include "Logo.h"

#include <new>

namespace com {
namespace veskora {
namespace ambrel {

using dravik::IRasterWindow;

namespace {
const uint32_t kPrintParameters = 2;  // n m
const uint32_t kScaleCount = 4;
}  // namespace

Logo::InitializeData::InitializeData()
    : d_command(0), d_colorMode(IPageController::singleColorMode) {}

// -1 marks a value not yet received, because 0 is valid for the slot, the scale and the size
// bytes.
Logo::Logo()
    : d_command(0),
      d_colorMode(IPageController::singleColorMode),
      d_printLogoNumber(-1),
      d_printLogoScale(-1),
      d_numberOfLogosToStore(-1),
      d_xn1(-1),
      d_xn2(-1),
      d_yn1(-1),
      d_yn2(-1),
      d_logosRead(0),
      d_logoWidth(0),
      d_logoHeight(0),
      d_totalLogoBytes(0),
      d_readIdx(0),
      d_readingData(false) {
    treatAbortedAsUnstarted();
}

Logo::~Logo() {}

IRenderable::VerticalAlignment Logo::getVerticalAlignment() const { return topAlignment; }

bool Logo::isHorizontalPositionFixed() const { return false; }

// The size is looked up in the store on each call rather than cached, and is 0 when the slot holds
// no logo.
uint32_t Logo::getWidth() const {
    uint32_t width = 0, height = 0;
    slotData(d_printLogoNumber, &width, &height);
    return width * xMag();
}

uint32_t Logo::getHeight() const {
    uint32_t width = 0, height = 0;
    slotData(d_printLogoNumber, &width, &height);
    return height * yMag();
}

uint32_t Logo::getDepth() const { return 0; }

uint32_t Logo::getHeightMag() const { return 1; }

bool Logo::canCauseLineWrap() const { return false; }

// The second plane is requested by colour mode alone, even if the partner logo turns out to be
// absent.
IRasterWindow::ColorPlaneKey Logo::getRequiredColorPlanes() const {
    if (d_colorMode != IPageController::twoColorMode) return IRasterWindow::blackColorPlaneKey;
    return static_cast<IRasterWindow::ColorPlaneKey>(IRasterWindow::blackColorPlaneKey |
                                                     IRasterWindow::alternateColorPlaneKey);
}

void Logo::render(AutoRefCounted<IRasterWindow> windows[], uint32_t numWindows) {
    if (numWindows > 0 && d_printLogoNumber >= 0) {
        drawSlot(windowOfPlane(windows, numWindows, IRasterWindow::blackColorPlaneKey),
                 d_printLogoNumber);
        if (d_colorMode == IPageController::twoColorMode) {
            // Logos pair up as 1 and 2, 3 and 4, ...; 255 has no partner.
            const int32_t number = d_printLogoNumber + 1;
            // Pairing works on numbers from 1, while slots count from 0: slot 4 is number 5, its
            // partner is 6, and slot 5 is drawn. For an even number such as 6 the partner is 5.
            const int32_t partner = number % 2 != 0 ? number + 1 : number - 1;
            if (partner <= static_cast<int32_t>(sd_numLogos)) {
                drawSlot(windowOfPlane(windows, numWindows, IRasterWindow::alternateColorPlaneKey),
                         partner - 1);
            }
        }
    }
    reset();
}

void Logo::drawSlot(IRasterWindow* window, int32_t slot) const {
    uint32_t width = 0, height = 0;
    const uint8_t* data = slotData(slot, &width, &height);
    // An absent window or an empty slot skips just this plane, so one logo of a pair can be drawn
    // without the other.
    if (!window || !data) return;
    window->setPixelBlock(0, 0, data, width, height, IRasterWindow::vertTall, xMag(), yMag(),
                          IRasterWindow::equalsPixelOp);
}

const uint8_t* Logo::slotData(int32_t slot, uint32_t* width, uint32_t* height) const {
    *width = 0;
    *height = 0;
    // The sign test must precede the cast, which would turn -1 into a huge slot number.
    if (!d_logoStore || slot < 0) return 0;
    const uint8_t* data = d_logoStore->getLogoData(static_cast<uint32_t>(slot), width, height);
    // Clears whatever sizes the store may have written, so that an empty slot measures 0 by 0.
    if (!data) *width = *height = 0;
    return data;
}

// Scales 1 and 3 double the width, 2 and 3 the height. A 64 x 48 logo becomes 128 x 48 at scale 1,
// 64 x 96 at 2 and 128 x 96 at 3; an unset scale of -1 leaves it as it is.
uint32_t Logo::xMag() const { return d_printLogoScale == 1 || d_printLogoScale == 3 ? 2 : 1; }

uint32_t Logo::yMag() const { return d_printLogoScale == 2 || d_printLogoScale == 3 ? 2 : 1; }

void Logo::reset() {
    Command::reset();
    d_command = 0;
    d_logoStore = AutoRefCounted<ILogoStore>();
    d_colorMode = IPageController::singleColorMode;
    d_printLogoNumber = -1;
    d_printLogoScale = -1;
    d_numberOfLogosToStore = -1;
    d_logosRead = 0;
    d_readingData = false;
    // Frees the data of a logo that was interrupted halfway.
    d_logoBuffer.reset();
    clearLogoSize();
}

// Runs between logos as well as on reset: with the four size bytes back at -1, takeDefinitionByte
// starts filling them anew.
void Logo::clearLogoSize() {
    d_xn1 = d_xn2 = d_yn1 = d_yn2 = -1;
    d_logoWidth = 0;
    d_logoHeight = 0;
    d_totalLogoBytes = 0;
    d_readIdx = 0;
}

void Logo::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    const InitializeData* record = static_cast<const InitializeData*>(data);
    d_command = record->d_command;
    d_logoStore = record->d_logoStore;
    d_colorMode = record->d_colorMode;
    switch (d_command) {
        case 'p':
            setHeader(0x1B, 0x1C, 'p');
            setCommandType(parameterType);
            expectParameters(kPrintParameters);
            return;
        case 'q':
            setHeader(0x1B, 0x1C, 'q');
            setCommandType(variableLengthType);
            d_state = initializedState;
            // Registration opens as soon as the command is recognised, before the count byte, and
            // perform closes it. Without a store the command is still read to its end.
            if (!!d_logoStore) d_logoStore->beginLogoRegistration();
            return;
        default:
            refuse();
            return;
    }
}

uint32_t Logo::requiredRemainingDataLength() const {
    if (d_command != 'q') return Command::requiredRemainingDataLength();
    checkActive();
    if (d_state == completedState) return 0;
    // The count byte is asked for by itself. After that the total depends on sizes not read yet,
    // so sd_openLength is returned until the last logo is complete.
    return d_numberOfLogosToStore < 0 ? 1 : sd_openLength;
}

uint32_t Logo::addData(AutoRefCounted<tolvane::IBinaryDataBlock> data, uint32_t idx) {
    if (d_command != 'q') return Command::addData(data, idx);
    checkActive();
    if (d_state == completedState) throw noMoreDataRequiredException;
    if (!data) return 0;
    const uint32_t total = data->getTotalLength();
    const uint32_t start = idx;
    // Stops at completion even if the block has more bytes, leaving those to the caller through
    // the returned count.
    while (idx < total && d_state == initializedState) {
        if (!d_readingData) {
            takeDefinitionByte(data->getByte(idx++));
            continue;
        }
        const uint64_t left = d_totalLogoBytes - d_readIdx;
        // Takes the smaller of what the logo needs and what the block has: with 500 bytes left and
        // 200 available it takes 200, and the next call resumes at d_readIdx.
        const uint32_t count = left < total - idx ? static_cast<uint32_t>(left) : total - idx;
        if (d_logoBuffer) {
            uint8_t* target = d_logoBuffer.get() + d_readIdx;
            for (uint32_t i = 0; i < count; ++i) target[i] = data->getByte(idx + i);
        }
        idx += count;
        d_readIdx += count;
        if (d_readIdx == d_totalLogoBytes) endLogoData();
    }
    return idx - start;
}

void Logo::takeDefinitionByte(uint8_t byte) {
    if (d_numberOfLogosToStore < 0) {
        d_numberOfLogosToStore = byte;
        d_logosRead = 0;
        // A count of 0 has nothing to wait for, so the command completes here.
        if (byte == 0) d_state = completedState;
    } else if (d_xn1 < 0) {
        d_xn1 = byte;
    } else if (d_xn2 < 0) {
        d_xn2 = byte;
    } else if (d_yn1 < 0) {
        d_yn1 = byte;
    } else {
        d_yn2 = byte;
        beginLogoData();
    }
}

void Logo::beginLogoData() {
    d_logoWidth = 8 * twoByteNumber(static_cast<uint8_t>(d_xn1), static_cast<uint8_t>(d_xn2));
    d_logoHeight = 8 * twoByteNumber(static_cast<uint8_t>(d_yn1), static_cast<uint8_t>(d_yn2));
    // Size bytes 10 0 5 0 give 80 x 40 dots and 400 bytes. The 64-bit product is needed because
    // each side can reach 524280 dots, whose product overflows 32 bits.
    d_totalLogoBytes = static_cast<uint64_t>(d_logoWidth) * d_logoHeight / 8;
    // A logo without area ends the whole command, even when more logos were announced. Entering
    // the data phase with 0 bytes due is thereby avoided.
    if (d_totalLogoBytes == 0) {
        d_state = completedState;
        return;
    }
    d_readIdx = 0;
    d_readingData = true;
    // A logo too large to keep is refused before anything is allocated; its
    // bytes are still read, so that none of them print as text.
    if (!!d_logoStore && d_totalLogoBytes <= sd_maxLogoDataLength) {
        // A failed allocation leaves the buffer null and is handled like a logo that is too large.
        d_logoBuffer.reset(new (std::nothrow) uint8_t[d_totalLogoBytes]);
    }
}

void Logo::endLogoData() {
    // A buffer exists only if beginLogoData saw a store, so the store needs no test of its own
    // here.
    if (d_logoBuffer) {
        d_logoStore->setLogoData(static_cast<uint32_t>(d_logosRead), d_logoWidth, d_logoHeight,
                                 d_logoBuffer.get());
        d_logoBuffer.reset();
    }
    d_readingData = false;
    clearLogoSize();
    // The count advances for skipped logos too, so the following ones keep their slot numbers.
    if (++d_logosRead >= d_numberOfLogosToStore) d_state = completedState;
}

void Logo::takeParameter(uint32_t position, uint8_t byte) {
    if (position == 0) {
        if (byte == 0) {
            refuse();
            return;
        }
        // Logo numbers 1 to 255 become slots 0 to 254; 0 was refused above.
        d_printLogoNumber = byte - 1;
        return;
    }
    uint8_t scale = 0;
    if (takeChoice(byte, kScaleCount, &scale)) d_printLogoScale = scale;
}

void Logo::perform(AutoRefCounted<IPageController> pageController,
                   AutoRefCounted<dravik::IDravikVector> resultStore) {
    if (d_command == 'q') {
        if (!!d_logoStore) d_logoStore->endLogoRegistration();
        if (!!pageController) pageController->printLineBuffer(true, resultStore);
        return;
    }
    if (!pageController) return;
    // Prints what is already on the line first, so that the logo does not share it. This happens
    // even if the slot then proves empty.
    pageController->printLineBuffer(true, resultStore);
    uint32_t width = 0, height = 0;
    if (!slotData(d_printLogoNumber, &width, &height)) return;
    RenderableCommand::perform(pageController, resultStore);
    // Prints the line that now holds the logo, before any later text can join it.
    pageController->printLineBuffer(false, resultStore);
}

// perform has already printed the logo's line when it returns, so the object need not wait for a
// later one.
bool Logo::heldAfterPerform() const { return false; }

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
