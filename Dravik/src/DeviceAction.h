// A device request; new actions hold hardwareResetRequest.
#ifndef VESKORA_DRAVIK_DEVICEACTION_H
#define VESKORA_DRAVIK_DEVICEACTION_H

#include <veskora/CountedObject.h>
#include <veskora/dravik/IGenericDeviceAction.h>

namespace com {
namespace veskora {
namespace dravik {

class DeviceAction : public CountedObject<IGenericDeviceAction> {
public:
    DeviceAction();

    Type getType() const override;
    bool doNotBuffer() const override;
    Request getRequest() const override;
    void setRequest(Request request) override;

private:
    Request d_request;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
