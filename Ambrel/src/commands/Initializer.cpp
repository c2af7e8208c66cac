/*
 * Takes no parameters and acts entirely through two page controller calls made in perform.
 */
#include "Initializer.h"

#include "IPageController.h"

namespace com {
namespace veskora {
namespace ambrel {

Initializer::Initializer() {}

Initializer::~Initializer() {}

void Initializer::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    setHeader(0x1B, 0x40);
    setCommandType(fixedLengthType);
    expectParameters(0);
}

void Initializer::perform(AutoRefCounted<IPageController> pageController,
                          AutoRefCounted<dravik::IDravikVector> resultStore) {
    // Must come before the initialise call, which also returns the print line to its starting
    // state; text still pending then would not be printed.
    pageController->printLineBuffer(true, resultStore);
    pageController->executeVeskLineModeInitialize();
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
