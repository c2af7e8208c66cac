// A page or document boundary. A new action holds endPageBreakType until its
// creator sets the break type.
#ifndef VESKORA_DRAVIK_PAGEENDACTION_H
#define VESKORA_DRAVIK_PAGEENDACTION_H

#include <veskora/CountedObject.h>
#include <veskora/dravik/IPageEndAction.h>

namespace com {
namespace veskora {
namespace dravik {

class PageEndAction : public CountedObject<IPageEndAction> {
public:
    PageEndAction();

    Type getType() const override;
    bool doNotBuffer() const override;
    Target getTarget() const override;
    BreakType getBreakType() const override;
    void setBreakType(BreakType breakType) override;

private:
    BreakType d_breakType;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
