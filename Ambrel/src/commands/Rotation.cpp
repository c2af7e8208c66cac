/*
 * Maps a single control byte to one of two page rotations. setCommandData checks and keeps the
 * byte, and perform passes the matching rotation to the page controller; no parameters follow and
 * nothing goes into the result store.
 */
#include "Rotation.h"

#include "IPageController.h"

namespace com {
namespace veskora {
namespace ambrel {

namespace {
const uint8_t kSI = 0x0F;
const uint8_t kDC2 = 0x12;
}  // namespace

Rotation::Rotation() : d_command(0) {}

Rotation::~Rotation() {}

void Rotation::reset() {
    Command::reset();
    d_command = 0;
}

void Rotation::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    d_command = static_cast<const InitializeData*>(data)->d_command;
    // Only SI and DC2 get past this check, so perform needs to test for SI alone.
    if (d_command != kSI && d_command != kDC2) {
        refuse();
        return;
    }
    setHeader(d_command);
    expectParameters(0);
}

void Rotation::perform(AutoRefCounted<IPageController> pageController,
                       AutoRefCounted<dravik::IDravikVector>) {
    if (!pageController) return;
    pageController->setRotation(d_command == kSI ? IPageController::clockwise180Rotation
                                                 : IPageController::normalRotation);
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
