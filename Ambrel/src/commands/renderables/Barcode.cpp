/*
 * Collects a barcode's parameters and data from the input, has the chosen symbology check and
 * measure them, and later paints the symbol into a raster window. The countdown
 * d_reqRemainingDataLength drives the collection: 4 to 1 for the parameters, a marker value for
 * the open-ended data, 0 after RS. Measuring and drawing both take their settings from request(),
 * so they work from the same element widths. After perform the object keeps its data until render
 * has run, and render resets it for the next command.
 */
#include "Barcode.h"

#include <algorithm>

#include <veskora/tolvane/IBinaryDataBlock.h>

#include "SettingAccess.h"
#include "barcodes/Code39.h"
#include "barcodes/Code93.h"
#include "barcodes/Ean13UpcA.h"
#include "barcodes/Ean8.h"
#include "barcodes/ElementRun.h"
#include "barcodes/Itf.h"
#include "barcodes/Nw7.h"
#include "barcodes/UpcE.h"

namespace com {
namespace veskora {
namespace ambrel {

using configuration::IConfigurationSet;
using dravik::IRasterWindow;

namespace {

const uint8_t sd_header[] = {0x1B, 0x62};
const uint8_t sd_recordSeparator = 0x1E;
// Marks the data phase in the countdown, where the number of bytes still to come is unknown.
// requiredRemainingDataLength returns it unchanged.
const uint32_t sd_collecting = 0xFFFFFFFFu;

// Element widths in dots by n3 - 1: Code39 and NW-7 narrow and wide, ITF
// narrow and wide. The module width of n3 4-9 repeats that of 1-3, as the
// narrow widths of the two-width symbologies do.
const uint8_t sd_narrow[] = {2, 3, 4, 2, 3, 4, 2, 3, 4};
// Wide elements are three times the narrow ones for n3 1-3, about two and a half times for 4-6 and
// twice for 7-9; n3 of 5 gives 3 and 8 dots.
const uint8_t sd_wide[] = {6, 9, 12, 5, 8, 10, 4, 6, 8};
const uint8_t sd_itfNarrow[] = {2, 4, 6, 2, 4, 6, 2, 3, 4};
// ITF orders its ratios differently: 2.5 for n3 1-3, 2 for 4-6 and 3 for 7-9.
const uint8_t sd_itfWide[] = {5, 10, 15, 4, 8, 12, 6, 9, 12};
const uint8_t sd_module[] = {2, 3, 4, 2, 3, 4, 2, 3, 4};

// The glyph record of the code page holds rows of at most 16 dots, 24 rows.
const uint32_t sd_glyphWidth = 16;
// Starting two dots under the bars, 24 rows exactly fill the 26 that sd_hriHeight adds.
const uint32_t sd_glyphRows = 24;

}  // namespace

Barcode::Barcode()
    : d_reqRemainingDataLength(4),
      d_n1(0),
      d_n2(0),
      d_n3(0),
      d_n4(0),
      d_width(0),
      d_barcodeHeight(0),
      d_formattedDataLength(0),
      d_protectFromMerge(true),
      d_protectFromCompress(true),
      d_handedOver(false),
      d_optionITFRenderBearerBars(false),
      d_optionUPCAGuardBarHeight(0),
      d_optionEAN13GuardBarHeight(0),
      d_optionCODE39GuardBarHeight(0),
      d_optionCODE39FullASCII(false) {
    treatAbortedAsUnstarted();
}

Barcode::~Barcode() {}

IRenderable::VerticalAlignment Barcode::getVerticalAlignment() const { return topAlignment; }

bool Barcode::isHorizontalPositionFixed() const { return false; }

uint32_t Barcode::getWidth() const { return d_width; }

// An n4 of 100 gives 100 rows without HRI text and 126 with it.
uint32_t Barcode::getHeight() const { return d_n4 + (hriShown() ? sd_hriHeight : 0); }

uint32_t Barcode::getDepth() const { return 0; }

uint32_t Barcode::getHeightMag() const { return 1; }

bool Barcode::canCauseLineWrap() const { return false; }

bool Barcode::protectFromMerge() const { return d_protectFromMerge; }

bool Barcode::protectFromCompress() const { return true; }

void Barcode::setConfiguration(AutoRefCounted<IConfigurationSet> systemConfig,
                               AutoRefCounted<IConfigurationSet> tempConfig) {
    // The barcode options are read from the system set only. reset() leaves them alone, so they
    // apply to each later barcode this object takes.
    Command::setConfiguration(systemConfig, tempConfig);
    SettingAccess::readBool(systemConfig, "Ambrel/Barcodes/ITF/Bearer Bars", &d_optionITFRenderBearerBars);
    SettingAccess::readUInt32(systemConfig, "Ambrel/Barcodes/UPCA/Guard Bar Height",
                              &d_optionUPCAGuardBarHeight);
    SettingAccess::readUInt32(systemConfig, "Ambrel/Barcodes/EAN13/Guard Bar Height",
                              &d_optionEAN13GuardBarHeight);
    SettingAccess::readUInt32(systemConfig, "Ambrel/Barcodes/CODE39/Guard Bar Height",
                              &d_optionCODE39GuardBarHeight);
    SettingAccess::readBool(systemConfig, "Ambrel/Barcodes/CODE39/Support Full ASCII Character Set",
                            &d_optionCODE39FullASCII);
    SettingAccess::readBool(systemConfig, "Ambrel/Barcodes/Protect From Merging", &d_protectFromMerge);
    d_protectFromCompress = true;
}

const uint8_t* Barcode::getCommandHeader(uint32_t* headerLength) const {
    if (headerLength) *headerLength = sizeof(sd_header);
    return sd_header;
}

ICommand::CommandType Barcode::getCommandType() const { return characterTerminatedType; }

uint8_t Barcode::getTerminatingCharacter() { return sd_recordSeparator; }

// Drops what belongs to one symbol and keeps the configured options. The bytes in d_formattedData
// may stay, because their length goes to 0.
void Barcode::reset() {
    Command::reset();
    d_codePage = AutoRefCounted<ICodePage>();
    d_data.clear();
    d_reqRemainingDataLength = 4;
    d_n1 = d_n2 = d_n3 = d_n4 = 0;
    d_width = 0;
    d_barcodeHeight = 0;
    d_formattedDataLength = 0;
    d_handedOver = false;
}

// Each use has to begin with reset(), as any other state throws. A null pointer throws before
// anything is changed.
void Barcode::setCommandData(const void* data, uint32_t) {
    if (d_state != resetState) throw notResetException;
    if (!data) throw badDataException;
    d_colorState = static_cast<const InitializeData*>(data)->d_colorState;
    d_state = initializedState;
}

uint32_t Barcode::requiredRemainingDataLength() const {
    checkActive();
    return d_reqRemainingDataLength;
}

// Returns how many bytes were taken from idx on. Progress lives in the countdown and d_data, so a
// command may be split anywhere between blocks: '4' '2' '1' 0x50 'A' 'B' RS returns 7 in one call,
// or 3 and then 4 if the block ends after '1'.
uint32_t Barcode::addData(AutoRefCounted<tolvane::IBinaryDataBlock> data, uint32_t idx) {
    checkActive();
    if (d_state == completedState) throw noMoreDataRequiredException;
    if (!data) return 0;
    const uint32_t total = data->getTotalLength();
    uint32_t taken = 0;
    for (; idx < total; ++idx) {
        const uint8_t byte = data->getByte(idx);
        if (d_reqRemainingDataLength != sd_collecting) {
            if (!takeBarcodeParameter(byte)) {
                // The state is set after reset(), which would otherwise wipe it.
                reset();
                d_state = abortedState;
                return taken;
            }
            ++taken;
            continue;
        }
        ++taken;
        // RS counts as taken but is not stored. Parameters never reach this test, so an n4 of 0x1E
        // is a height of 30, not the end of the data.
        if (byte == sd_recordSeparator) {
            barcodeDataObtained();
            return taken;
        }
        d_data.append(byte);
    }
    return taken;
}

// Uses the countdown to tell which parameter the byte is for, and moves on only when the byte is
// accepted. The limit passed to choiceParameter is one above the highest permitted value.
bool Barcode::takeBarcodeParameter(uint8_t byte) {
    int32_t value = -1;
    switch (d_reqRemainingDataLength) {
        case 4:
            value = choiceParameter(byte, 9);
            if (value >= 0) d_n1 = static_cast<uint8_t>(value);
            break;
        case 3:
            value = choiceParameter(byte, 5);
            if (value >= 1) d_n2 = static_cast<uint8_t>(value);
            break;
        case 2:
            value = choiceParameter(byte, 10);
            if (value >= 1) d_n3 = static_cast<uint8_t>(value);
            break;
        default:
            value = byte;
            if (value >= 1) d_n4 = byte;
            break;
    }
    // Zero is a valid choice for n1, where it means UPC-E, but is refused for n2, n3 and n4.
    if (value < (d_reqRemainingDataLength == 4 ? 0 : 1)) return false;
    // The last parameter leads to the marker value instead of 0, because 0 is kept for a finished
    // command.
    d_reqRemainingDataLength = d_reqRemainingDataLength == 1 ? sd_collecting : d_reqRemainingDataLength - 1;
    return true;
}

// Gathers what a symbology needs, both for measuring and for drawing. The result points to d_data
// instead of copying it, so it must not be used after reset().
SymbolRequest Barcode::request() const {
    // Keeps the index within the nine table entries; an n3 that was never set falls back to the
    // first.
    const uint32_t n3 = d_n3 >= 1 && d_n3 <= 9 ? d_n3 - 1u : 0u;
    const bool itfSymbol = d_n1 == itf;
    SymbolRequest request;
    request.data = &d_data;
    request.module = sd_module[n3];
    request.narrow = itfSymbol ? sd_itfNarrow[n3] : sd_narrow[n3];
    request.wide = itfSymbol ? sd_itfWide[n3] : sd_wide[n3];
    request.height = d_n4;
    request.guard = 0;
    request.option = false;
    switch (d_n1) {
        // UPC-E has no setting of its own and shares the UPC-A guard bar height.
        case upcE:
        case upcA:
            request.guard = d_optionUPCAGuardBarHeight;
            break;
        case ean13:
            request.guard = d_optionEAN13GuardBarHeight;
            break;
        case code39:
            request.guard = d_optionCODE39GuardBarHeight;
            request.option = d_optionCODE39FullASCII;
            break;
        case itf:
            request.option = d_optionITFRenderBearerBars;
            break;
        default:
            break;
    }
    return request;
}

void Barcode::barcodeDataObtained() {
    d_reqRemainingDataLength = 0;
    // Completed is assumed first and withdrawn at the end if the symbology refuses the data.
    d_state = completedState;
    d_barcodeHeight = d_n4;
    const SymbolRequest symbol = request();
    bool accepted = false;
    switch (d_n1) {
        case upcE: accepted = UpcE::complete(symbol, &d_width); break;
        case upcA: accepted = Ean13UpcA::completeUpcA(symbol, &d_width); break;
        case ean8: accepted = Ean8::complete(symbol, &d_width); break;
        case ean13: accepted = Ean13UpcA::completeEan13(symbol, &d_width); break;
        case code39: accepted = Code39::complete(symbol, &d_width); break;
        case itf: accepted = Itf::complete(symbol, &d_width); break;
        // The only symbology whose formatted form is kept here, since its draw call needs it; the
        // others draw from the request alone.
        case code128:
            accepted = Code128::formatCode128(symbol, d_formattedData, &d_formattedDataLength, &d_width);
            break;
        case code93: accepted = Code93::complete(symbol, &d_width); break;
        case nw7: accepted = Nw7::complete(symbol, &d_width); break;
        default: break;
    }
    if (!accepted) d_state = abortedState;
}

void Barcode::perform(AutoRefCounted<IPageController> pageController,
                      AutoRefCounted<dravik::IDravikVector> resultStore) {
    if (!pageController) return;
    // Kept now, because the page may select another code page before the line is drawn.
    d_codePage = pageController->getCodePage();
    // From here until reset(), heldAfterPerform answers true, which preserves the data for render.
    d_handedOver = true;
    RenderableCommand::perform(pageController, resultStore);
    // Comes last, so that the printed line includes this symbol.
    if (d_n2 == 1 || d_n2 == 2) pageController->printLineBuffer(false, resultStore);
}

bool Barcode::heldAfterPerform() const { return d_handedOver; }

bool Barcode::hriShown() const { return d_n2 == 2 || d_n2 == 4; }

void Barcode::render(AutoRefCounted<IRasterWindow> windows[], uint32_t numWindows) {
    IRasterWindow* window = numWindows ? windowOfPlane(windows, numWindows) : 0;
    // Even when nothing can be drawn the object is reset, so it is ready for another command.
    if (!window || d_state != completedState || window->getWidth() < d_width) {
        reset();
        return;
    }
    ElementRun run(window);
    const SymbolRequest symbol = request();
    HriText hri = {std::string(), Spread};
    switch (d_n1) {
        case upcE: UpcE::draw(symbol, &run, &hri); break;
        case upcA: Ean13UpcA::drawUpcA(symbol, &run, &hri); break;
        case ean8: Ean8::draw(symbol, &run, &hri); break;
        case ean13: Ean13UpcA::drawEan13(symbol, &run, &hri); break;
        case code39: Code39::draw(symbol, &run, &hri); break;
        case itf: Itf::draw(symbol, &run, &hri); break;
        case code128: Code128::draw(symbol, d_formattedData, d_formattedDataLength, &run, &hri); break;
        case code93: Code93::draw(symbol, &run, &hri); break;
        case nw7: Nw7::draw(symbol, &run, &hri); break;
        default: break;
    }
    run.finish();
    // The text comes from the draw call above, and needs the code page that perform stored.
    if (hriShown() && !hri.text.empty() && !!d_codePage) drawHri(window, hri);
    reset();
}

// Places the text under the bars, either centred as a block or with one equal cell per character.
// The text must not be empty, which render checks, because the cell width is divided by its
// length.
void Barcode::drawHri(IRasterWindow* window, const HriText& hri) const {
    const uint32_t length = static_cast<uint32_t>(hri.text.size());
    const uint32_t digitWidth = d_codePage->getCharacterWidth('0');
    uint32_t step = digitWidth;
    uint32_t start = 0;
    if (hri.mode == Centre) {
        // A text wider than the symbol is not shown at all.
        if (static_cast<uint64_t>(length) * digitWidth > d_width) return;
        // Five characters of 12 dots under a 200-dot symbol start at dot 70. The check above rules
        // out a negative difference, and its 64-bit product cannot wrap.
        start = (d_width - length * digitWidth) / 2;
    } else {
        // Thirteen characters under a 190-dot symbol get cells of 14 dots; with 12-dot digits the
        // first starts at dot 1, and the 8 dots left over stay at the right.
        step = d_width / length;
        start = step / 2 - digitWidth / 2;
    }
    for (uint32_t i = 0; i < length; ++i) {
        uint32_t width = 0, height = 0, depth = 0, flags = 0;
        const uint8_t* glyph = d_codePage->getCharacterBitmapData(
            static_cast<uint8_t>(hri.text[i]), &width, &height, &depth, &flags);
        // A character without a glyph leaves a gap, as positions depend on the index and not on
        // what was drawn.
        if (!glyph) continue;
        window->setPixelBlock(start + i * step, d_n4 + 2, glyph, std::min(width, sd_glyphWidth),
                              std::min(height + depth, sd_glyphRows), IRasterWindow::horizLong, 1, 1,
                              IRasterWindow::equalsPixelOp);
    }
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
