/*
 * Carries one device request code from setRequest to getRequest; the action does not carry out the
 * request itself, and it reports that it must not be buffered.
 */
#include "DeviceAction.h"

namespace com {
namespace veskora {
namespace dravik {

DeviceAction::DeviceAction() : d_request(hardwareResetRequest) {}

IDravik::Type DeviceAction::getType() const { return deviceActionType; }

bool DeviceAction::doNotBuffer() const { return true; }

IGenericDeviceAction::Request DeviceAction::getRequest() const { return d_request; }

void DeviceAction::setRequest(Request request) { d_request = request; }

}  // namespace dravik
}  // namespace veskora
}  // namespace com
