// A paper cut: the cut percentage (0 to 100, 100 a full cut; above 100 throws
// badButPercentageException) and whether the paper is first fed to the cutter.
#ifndef VESKORA_DRAVIK_IPAPERCUTTERACTION_H
#define VESKORA_DRAVIK_IPAPERCUTTERACTION_H

#include <veskora/dravik/IGenericMechAction.h>

#include <cstdint>

namespace com {
namespace veskora {
namespace dravik {

class IPaperCutterAction : public IGenericMechAction {
public:
    enum PaperCutterActionException {
        badButPercentageException = 0
    };

    virtual void setCutPercentage(uint32_t cutPercentage) = 0;
    virtual uint32_t getCutPercentage() const = 0;
    virtual void setFeedToCutter(bool feedToCutter) = 0;
    virtual bool getFeedToCutter() const = 0;

protected:
    ~IPaperCutterAction() = default;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
