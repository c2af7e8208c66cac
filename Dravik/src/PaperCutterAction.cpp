/*
 * Holds the cut percentage and the feed flag of a paper cut, two values that do not affect each
 * other; only the percentage is checked.
 */
#include "PaperCutterAction.h"

namespace com {
namespace veskora {
namespace dravik {

PaperCutterAction::PaperCutterAction() : d_cutPercentage(0), d_feedToCutter(false) {}

IDravik::Type PaperCutterAction::getType() const { return mechActionType; }

bool PaperCutterAction::doNotBuffer() const { return false; }

IGenericMechAction::Target PaperCutterAction::getTarget() const { return paperCutterTarget; }

// Accepts 0 to 100 inclusive. A value of 101 throws before the assignment, so the earlier
// percentage stays.
void PaperCutterAction::setCutPercentage(uint32_t cutPercentage) {
    if (cutPercentage > 100) throw badButPercentageException;
    d_cutPercentage = cutPercentage;
}

uint32_t PaperCutterAction::getCutPercentage() const { return d_cutPercentage; }

void PaperCutterAction::setFeedToCutter(bool feedToCutter) { d_feedToCutter = feedToCutter; }

bool PaperCutterAction::getFeedToCutter() const { return d_feedToCutter; }

}  // namespace dravik
}  // namespace veskora
}  // namespace com
