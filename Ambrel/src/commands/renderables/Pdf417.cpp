/*
 * Collects the bytes of one PDF417 command at a time, then either merges a setting into the page
 * controller's record or encodes that record and draws the symbol. setCommandData fixes the
 * command's form and byte count, takeParameter and parametersComplete check values into
 * d_templates, and perform branches on the command byte. d_templates holds what is arriving, while
 * d_attributes is a copy of the record fetched at execution, so a refused command changes nothing
 * shared. The image stays in the encoder's global buffer, so render has to run before another
 * symbol is encoded.
 */
#include "Pdf417.h"

#include <cstring>

#include "PageController.h"
#include "pdf417/Pdf417Encoder.h"

namespace com {
namespace veskora {
namespace ambrel {

using dravik::IDravikVector;
using dravik::IRasterWindow;

namespace {
const uint8_t kEsc = 0x1B;
const uint8_t kGs = 0x1D;
const uint8_t kIntroducer = 0x78;  // 'x'
const uint32_t kSizeParameters = 3;  // S 0: n p1 p2
const uint32_t kLengthBytes = 2;     // D: nL nH
const uint8_t kMaxLevel = 8;
const uint8_t kMaxMagnification = 10;
const uint8_t kMaxAspectTerm = 99;
const uint8_t kMinRows = 3;
const uint8_t kMaxRows = 90;
const uint8_t kMaxColumns = 30;
// Inclusive bound on rows x columns: 30 x 30 = 900 passes, 90 x 11 = 990 does not.
const uint32_t kMaxCells = 928;
}  // namespace

Pdf417::Pdf417()
    : d_accurateDataLength(false), d_address(0), d_height(0), d_width(0) {
    treatAbortedAsUnstarted();
    d_command[0] = 0;
    d_command[1] = 0;
    d_templates = PageController::defaultPdf417Attributes();
    d_attributes = d_templates;
}

Pdf417::~Pdf417() {}

IRenderable::VerticalAlignment Pdf417::getVerticalAlignment() const { return topAlignment; }

bool Pdf417::isHorizontalPositionFixed() const { return false; }

// Meaningful only after encodeSymbol has set d_width. The image holds one bit per column and
// d_module turns columns into dots: 120 columns at module 3 are 360 dots.
uint32_t Pdf417::getWidth() const { return d_attributes.d_module * d_width; }

uint32_t Pdf417::getHeight() const { return d_attributes.d_module * d_height; }

uint32_t Pdf417::getDepth() const { return 0; }

uint32_t Pdf417::getHeightMag() const { return 1; }

bool Pdf417::canCauseLineWrap() const { return false; }

bool Pdf417::protectFromMerge() const { return true; }

bool Pdf417::protectFromCompress() const { return true; }

void Pdf417::render(AutoRefCounted<IRasterWindow> windows[], uint32_t numWindows) {
    IRasterWindow* window = windowOfPlane(windows, numWindows);
    // d_address is null until an encode has produced an image.
    if (window && d_address && window->getWidth() >= getWidth()) {
        // Each image row magnified module times both ways; a run of equal
        // rows (the rows of one symbol row) is drawn as one, run x module
        // dot rows tall: the same dots.
        const uint32_t module = d_attributes.d_module;
        // Rounded up to whole bytes: 103 columns take 13. Only these bytes of a row are compared
        // below, not its full stride.
        const uint32_t rowBytes = (d_width + 7) / 8;
        for (uint32_t row = 0; row < d_height;) {
            const uint8_t* bits = d_address + row * pdf417::sd_imageRowBytes;
            uint32_t run = 1;
            // The bound is tested first, so the last row is never compared with memory past the
            // image.
            while (row + run < d_height &&
                   std::memcmp(bits, bits + run * pdf417::sd_imageRowBytes, rowBytes) == 0) {
                ++run;
            }
            // With module 3, a run of 4 rows starting at row 8 is drawn at y = 24, each bit 3 dots
            // wide and 12 dots tall.
            window->setPixelBlock(0, module * row, bits, d_width, 1, IRasterWindow::horizLong,
                                  module, module * run, IRasterWindow::equalsPixelOp);
            row += run;
        }
    }
    // Reached whether or not anything was drawn, so a missing or narrow window does not leave the
    // command unreset.
    reset();
}

// d_attributes is not restored here, because storeSettings and printSymbol both reload it from the
// page controller before using it.
void Pdf417::initialize() {
    Command::initialize();
    d_templates = PageController::defaultPdf417Attributes();
    d_address = 0;
    d_height = 0;
    d_width = 0;
}

void Pdf417::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    const InitializeData* record = static_cast<const InitializeData*>(data);
    d_command[0] = record->d_command;
    d_command[1] = record->d_subCommand;
    // Stays false until a usable length has been read, which keeps takeParameter from writing data
    // bytes before then.
    d_accurateDataLength = false;
    switch (d_command[0]) {
        case 'P':
            d_colorState = record->d_colorState;
            setHeader(kEsc, kGs, kIntroducer, 'P');
            setCommandType(fixedLengthType);
            expectParameters(0);
            break;
        case 'S':
            if (d_command[1] < '0' || d_command[1] > '3') {
                refuse();
                return;
            }
            setHeader(kEsc, kGs, kIntroducer, 'S', d_command[1]);
            setCommandType(parameterType);
            // Sub-command 0 carries three bytes that depend on each other; the other three carry
            // one value each.
            expectParameters(d_command[1] == '0' ? kSizeParameters : 1);
            break;
        case 'D':
            setHeader(kEsc, kGs, kIntroducer, 'D');
            setCommandType(variableLengthType);
            expectParameters(kLengthBytes);
            break;
        default:
            refuse();
            break;
    }
}

// Position counts from 0 after the header. Accepted values go into d_templates only; the page
// controller's record is not touched until perform.
void Pdf417::takeParameter(uint32_t position, uint8_t byte) {
    if (d_command[0] == 'D') {
        if (position == 1) {
            // The low byte was kept in d_params[0] and this is the high one: 0x2C then 0x01 gives
            // 300.
            const uint32_t length = twoByteNumber(d_params[0], byte);
            if (length == 0) {
                refuse();
                return;
            }
            // A longer length is taken byte by byte and then refused.
            d_paramsWanted = kLengthBytes + length;
            d_accurateDataLength = length <= sd_maxDataLength;
            if (d_accurateDataLength) {
                d_templates.d_length = length;
            } else {
                // Neither the length nor the bytes of an oversized command reach d_templates, so
                // d_buffer is not overrun while they are read through.
                refuseLater();
            }
        } else if (position >= kLengthBytes && d_accurateDataLength) {
            // The first data byte, at position 2, lands in d_buffer[0].
            d_templates.d_buffer[position - kLengthBytes] = byte;
        }
        return;
    }
    if (d_command[0] != 'S') return;
    switch (d_command[1]) {
        case '1':
            if (byte > kMaxLevel) refuse();
            else d_templates.d_level = byte;
            break;
        case '2':
            if (byte < 1 || byte > kMaxMagnification) refuse();
            else d_templates.d_module = byte;
            break;
        case '3':
            if (byte < 1 || byte > kMaxMagnification) refuse();
            else d_templates.d_aspect = byte;
            break;
        default:  // '0': checked once all three bytes are in
            break;
    }
}

// Checks the size parameters of S 0 together, because the range of p1 and p2 depends on n. The
// working copy is written only after all tests of a branch have passed; false means the values are
// not acceptable.
bool Pdf417::parametersComplete() {
    if (d_command[0] != 'S' || d_command[1] != '0') return true;
    const uint8_t n = d_params[0];
    const uint8_t p1 = d_params[1];
    const uint8_t p2 = d_params[2];
    if (n == 0) {
        if (p1 < 1 || p1 > kMaxAspectTerm || p2 < 1 || p2 > kMaxAspectTerm) return false;
        d_templates.d_dimType = IPageController::USE_LIMITS;
        // Both terms are at most 99, so two digits suffice: 5 and 12 become "05:12" and the
        // terminator.
        uint8_t* text = d_templates.d_limits;  // "p1:p2", two digits each
        text[0] = static_cast<uint8_t>('0' + p1 / 10);
        text[1] = static_cast<uint8_t>('0' + p1 % 10);
        text[2] = ':';
        text[3] = static_cast<uint8_t>('0' + p2 / 10);
        text[4] = static_cast<uint8_t>('0' + p2 % 10);
        text[5] = '\0';
        return true;
    }
    if (n == 1) {
        // One of the two may be 0, and the product test below then passes trivially; both at 0
        // would fix neither dimension.
        if (p1 == 0 && p2 == 0) return false;
        if (p1 != 0 && (p1 < kMinRows || p1 > kMaxRows)) return false;
        if (p2 > kMaxColumns) return false;
        if (static_cast<uint32_t>(p1) * p2 > kMaxCells) return false;
        d_templates.d_dimType = IPageController::USE_FIXED;
        d_templates.d_row = p1;
        d_templates.d_column = p2;
        return true;
    }
    return false;
}

void Pdf417::perform(AutoRefCounted<IPageController> pageController,
                     AutoRefCounted<IDravikVector> resultStore) {
    if (!pageController) return;
    if (d_command[0] == 'P') {
        printSymbol(pageController, resultStore);
    } else {
        storeSettings(pageController);
    }
}

bool Pdf417::heldAfterPerform() const { return false; }

// Read, change, write back: the record is fetched first so that settings made by earlier commands
// survive when the whole of it is set again.
void Pdf417::storeSettings(const AutoRefCounted<IPageController>& pageController) {
    d_attributes = pageController->getPdf417Attributes();
    if (d_command[0] == 'D') {
        d_attributes.d_length = d_templates.d_length;
        std::memcpy(d_attributes.d_buffer, d_templates.d_buffer, d_templates.d_length);
    } else {
        switch (d_command[1]) {
            case '0':
                d_attributes.d_dimType = d_templates.d_dimType;
                // Only the fields of the chosen kind are copied. The other kind keeps its old
                // values in the record, where d_dimType decides which ones encodeSymbol uses.
                if (d_templates.d_dimType == IPageController::USE_FIXED) {
                    d_attributes.d_row = d_templates.d_row;
                    d_attributes.d_column = d_templates.d_column;
                } else {
                    std::memcpy(d_attributes.d_limits, d_templates.d_limits,
                                sizeof(d_attributes.d_limits));
                }
                break;
            case '1':
                d_attributes.d_level = d_templates.d_level;
                break;
            case '2':
                d_attributes.d_module = d_templates.d_module;
                break;
            default:
                d_attributes.d_aspect = d_templates.d_aspect;
                break;
        }
    }
    pageController->setPdf417Attributes(d_attributes);
}

// Pushes the record into the encoder's global settings, encodes, and takes over the image's
// address and size.
bool Pdf417::encodeSymbol() {
    // Every step runs, so that the encoder always ends up with this record's
    // settings; any failure only stops the printing.
    bool ok = d_attributes.d_length != 0 && d_attributes.d_length <= sd_maxDataLength;
    const bool fixed = d_attributes.d_dimType == IPageController::USE_FIXED;
    pdf417::PDFSetDimType(fixed ? pdf417::fixedDimType : pdf417::limitsDimType);
    pdf417::PDFTruncate(d_attributes.d_truncate ? 1 : 0);
    if (fixed) {
        // The call stands to the left of "&& ok" so that an earlier failure cannot short-circuit
        // it away. The same order is used for each setter below.
        ok = pdf417::PDFSetRowCol(d_attributes.d_row, d_attributes.d_column) == 1 && ok;
    } else {
        // The record came through the page controller: make sure it ends.
        char limits[sizeof(d_attributes.d_limits) + 1];
        std::memcpy(limits, d_attributes.d_limits, sizeof(d_attributes.d_limits));
        limits[sizeof(d_attributes.d_limits)] = '\0';
        ok = pdf417::PDFSetAspect(limits) == 1 && ok;
    }
    ok = pdf417::PDFSetECCLevel(static_cast<int>(d_attributes.d_level)) == 1 && ok;
    // The encoder is not given d_module; getWidth, getHeight and render apply that magnification
    // to the finished image.
    pdf417::ps1000.x_dim = 1;
    ok = pdf417::PDFSetModuleAspect(d_attributes.d_aspect) == 1 && ok;

    // Cleared so that the size of a previous symbol cannot be mistaken for the result of this
    // encode.
    pdf417::image_width = 0;
    pdf417::image_height = 0;
    // After any failure the encoder is still called, but with length 0, so a d_length beyond the
    // buffer is never passed on.
    const uint32_t length = ok ? d_attributes.d_length : 0;
    if (pdf417::pdf417_image(d_attributes.d_buffer, length) != 1) return false;
    if (pdf417::image_width == 0 || pdf417::image_height == 0) return false;
    // Points into the encoder's buffer; nothing is copied or owned here.
    d_address = pdf417::image;
    d_height = pdf417::image_height;
    d_width = pdf417::image_width;
    // The sizes are in dots and must be tested after d_width and d_height are set. At module 4,
    // 160 columns give 640 and pass, while 161 give 644 and fail.
    return ok && getWidth() < sd_sizeLimit && getHeight() < sd_sizeLimit;
}

void Pdf417::printSymbol(const AutoRefCounted<IPageController>& pageController,
                         const AutoRefCounted<IDravikVector>& resultStore) {
    d_attributes = pageController->getPdf417Attributes();
    // Comes before the encoding, so text already waiting is printed even when the symbol is not.
    pageController->printLineBuffer(true, resultStore);
    if (!encodeSymbol()) return;
    pageController->addRenderable(make_autorefcounted_this<IRenderable>(this), resultStore);
    // Prints the line that now holds just the symbol. This happens inside perform, which is why
    // heldAfterPerform can answer false.
    pageController->printLineBuffer(false, resultStore);
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
