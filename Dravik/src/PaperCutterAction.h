// A paper cut. Defaults: cut percentage 0, no feed to the cutter.
#ifndef VESKORA_DRAVIK_PAPERCUTTERACTION_H
#define VESKORA_DRAVIK_PAPERCUTTERACTION_H

#include <veskora/CountedObject.h>
#include <veskora/dravik/IPaperCutterAction.h>

namespace com {
namespace veskora {
namespace dravik {

class PaperCutterAction : public CountedObject<IPaperCutterAction> {
public:
    PaperCutterAction();

    Type getType() const override;
    bool doNotBuffer() const override;
    Target getTarget() const override;
    void setCutPercentage(uint32_t cutPercentage) override;
    uint32_t getCutPercentage() const override;
    void setFeedToCutter(bool feedToCutter) override;
    bool getFeedToCutter() const override;

private:
    uint32_t d_cutPercentage;
    bool d_feedToCutter;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
