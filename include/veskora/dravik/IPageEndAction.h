// A page or document boundary in the action stream, which filters use to
// find pages. The creator sets the break type at once after creation.
#ifndef VESKORA_DRAVIK_IPAGEENDACTION_H
#define VESKORA_DRAVIK_IPAGEENDACTION_H

#include <veskora/dravik/IGenericMechAction.h>

namespace com {
namespace veskora {
namespace dravik {

class IPageEndAction : public IGenericMechAction {
public:
    enum BreakType {
        beginDocumentBreakType = 0,
        beginPageBreakType = 1,
        endPageBreakType = 2,
        endDocumentBreakType = 3
    };

    virtual BreakType getBreakType() const = 0;
    virtual void setBreakType(BreakType breakType) = 0;

protected:
    ~IPageEndAction() = default;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
