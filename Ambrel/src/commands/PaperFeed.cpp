/*
 * Feeds paper by lines or by dots through the page controller. setCommandData keeps the command
 * byte, which then decides how takeParameter checks and scales the single parameter and which feed
 * call perform makes.
 */
#include "PaperFeed.h"

#include "IPageController.h"

namespace com {
namespace veskora {
namespace ambrel {

namespace {
const uint8_t kMaxFeedLines = 127;
}  // namespace

PaperFeed::PaperFeed() : d_command(0), d_feedLength(-1) {}

PaperFeed::~PaperFeed() {}

void PaperFeed::reset() {
    Command::reset();
    d_command = 0;
    d_feedLength = -1;
}

void PaperFeed::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    d_command = static_cast<const InitializeData*>(data)->d_command;
    if (d_command != 'a' && d_command != 'J' && d_command != 'I') {
        refuse();
        return;
    }
    setHeader(0x1B, d_command);
    setCommandType(parameterType);
    expectParameters(1);
}

void PaperFeed::takeParameter(uint32_t, uint8_t byte) {
    // Byte 200 is refused for ESC a but accepted for ESC J and ESC I; 0 is refused for all three.
    if (byte == 0 || (d_command == 'a' && byte > kMaxFeedLines)) {
        refuse();
        return;
    }
    // ESC J 255 gives 510, which would not fit a byte.
    d_feedLength = d_command == 'J' ? 2 * byte : byte;
}

void PaperFeed::perform(AutoRefCounted<IPageController> pageController,
                        AutoRefCounted<dravik::IDravikVector> resultStore) {
    if (d_command == 'a') {
        pageController->feedLines(static_cast<uint32_t>(d_feedLength), resultStore);
    } else {
        pageController->feedDots(static_cast<uint32_t>(d_feedLength), resultStore);
    }
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
