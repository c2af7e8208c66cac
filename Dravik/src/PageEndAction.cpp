/*
 * Describes a page or document boundary to its consumers: type, target and buffering answers are
 * constants, while the break type is plain state that can be replaced at any time.
 */
#include "PageEndAction.h"

namespace com {
namespace veskora {
namespace dravik {

PageEndAction::PageEndAction() : d_breakType(endPageBreakType) {}

IDravik::Type PageEndAction::getType() const { return mechActionType; }

bool PageEndAction::doNotBuffer() const { return false; }

IGenericMechAction::Target PageEndAction::getTarget() const { return pageTarget; }

IPageEndAction::BreakType PageEndAction::getBreakType() const { return d_breakType; }

void PageEndAction::setBreakType(BreakType breakType) { d_breakType = breakType; }

}  // namespace dravik
}  // namespace veskora
}  // namespace com
