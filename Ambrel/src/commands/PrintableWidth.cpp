/*
 * Scales one parameter byte to a width in dots, limits it to a configured maximum, and applies it
 * to the page later. The byte is converted as soon as it arrives; the page controller is touched
 * only in perform. A configured maximum therefore counts only if setConfiguration ran before the
 * parameter was taken.
 */
#include "PrintableWidth.h"

#include "IPageController.h"
#include "PrintLine.h"

namespace com {
namespace veskora {
namespace ambrel {

namespace {
const uint32_t kDotsPerUnit = 8;
}  // namespace

PrintableWidth::PrintableWidth()
    : d_gotPrintableWidth(false),
      d_printableWidth(PrintLine::sd_defaultMaxPrintableWidth),
      d_maxPrintableWidth(PrintLine::sd_defaultMaxPrintableWidth) {}

PrintableWidth::~PrintableWidth() {}

void PrintableWidth::setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                                      AutoRefCounted<configuration::IConfigurationSet>) {
    d_maxPrintableWidth = PrintLine::maxPrintableWidth(systemConfig);
}

void PrintableWidth::reset() {
    Command::reset();
    // Clearing the flag is enough: the old width stays stored, but perform ignores it until a new
    // byte arrives.
    d_gotPrintableWidth = false;
}

void PrintableWidth::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    setHeader(0x1B, 0x1F, 'A');
    setCommandType(parameterType);
    expectParameters(1);
}

void PrintableWidth::takeParameter(uint32_t, uint8_t byte) {
    const uint32_t width = kDotsPerUnit * byte;
    // With a maximum of 576, byte 50 gives 400 dots, while 0 and 73 (584 dots) both give 576.
    d_printableWidth = width == 0 || width > d_maxPrintableWidth ? d_maxPrintableWidth : width;
    d_gotPrintableWidth = true;
}

void PrintableWidth::perform(AutoRefCounted<IPageController> pageController,
                             AutoRefCounted<dravik::IDravikVector> resultStore) {
    if (!pageController || !d_gotPrintableWidth) return;
    // Must come first, so that the pending line is printed before the width changes.
    pageController->printLineBuffer(true, resultStore);
    pageController->setPrintableWidth(d_printableWidth);
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
