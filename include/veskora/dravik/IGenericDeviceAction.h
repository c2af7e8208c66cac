// A device request (reset, test print, clearing buffers, the ETB command).
// getType answers deviceActionType; a new action holds hardwareResetRequest.
#ifndef VESKORA_DRAVIK_IGENERICDEVICEACTION_H
#define VESKORA_DRAVIK_IGENERICDEVICEACTION_H

#include <veskora/dravik/IDravik.h>

namespace com {
namespace veskora {
namespace dravik {

class IGenericDeviceAction : public IDravik {
public:
    enum Request {
        hardwareResetRequest = 0,
        hardwareResetAndTestPrintRequest = 1,
        testPrintRequest = 2,
        clearPrintAndReceiveBuffersRequest = 3,
        etbCommandRequest = 4
    };

    virtual Request getRequest() const = 0;
    virtual void setRequest(Request request) = 0;

protected:
    ~IGenericDeviceAction() = default;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
