// The merge filter: ORs a stored one-bit image into the black plane of every
// raster, from the left edge, one image row per scan line, repeating from its
// top; every dot feed becomes a raster of the same height filled the same
// way. The row position runs on for as long as the same image stays cached.
//
// The enable state is decided at every call: "Zanlow/Enable Filter" of the
// temporary set (written per job) gives the per-job mode, in which each page
// merges the next entry of the sequence "Zanlow/Sequence" (image names, each
// closed by ";") and is held until its end; failing that, the system set's
// switch gives the fixed mode, which merges "Zanlow/Image" into every call in
// place. When the block held the root printer driver marker
// ("Zanlow/printSpooler"), a page ends at its end page or end document action,
// or at a document start that finds a document held (rasters, feeds or cuts);
// page and document starts are never held. Without the marker a page ends at
// the next document start. Found disabled, the filter removes the per-job
// keys and passes everything through; held actions stay held.
#ifndef VESKORA_ZANLOW_MERGEDRAVIKFILTER_H
#define VESKORA_ZANLOW_MERGEDRAVIKFILTER_H

#include "DravikFilterBase.h"
#include "StoredImage.h"

#include <veskora/IRefCounted.h>
#include <veskora/dravik/IDravikVector.h>

#include <cstdint>
#include <string>

namespace com {
namespace veskora {
namespace zanlow {

class MergeDravikFilter : public dravikfilter::DravikFilterBase {
public:
    enum EnabledState { disabledState = 0, fixedEnabledState = 1, variableEnabledState = 2 };

    MergeDravikFilter();

    // In the per-job mode every action is taken out of draviks and a new
    // vector returned; otherwise draviks itself.
    AutoRefCounted<dravik::IDravikVector> filter(
        AutoRefCounted<dravik::IDravikVector> draviks) override;

protected:
    ~MergeDravikFilter() override;

private:
    EnabledState checkEnabled() const;
    bool getPrintingRoot() const;
    bool getFixedMergeImage();
    bool getVariableMergeImage();
    bool getMergeImage(const std::string& name);
    void performMerge(AutoRefCounted<dravik::IDravikVector> actions);
    // The next image row, advancing the row position.
    const unsigned char* nextImageRow();
    void removeTemporary(const std::string& key);

    EnabledState d_enabledState;
    AutoRefCounted<dravik::IDravikVector> d_bufferedDraviks;
    // The held actions print, feed or cut paper: they hold a document.
    bool d_paperHeld;
    bool d_PrintingRoot;
    std::string d_imageName;
    dravikfilter::StoredImage d_image;
    uint32_t d_imageScanline;
};

}  // namespace zanlow
}  // namespace veskora
}  // namespace com

#endif
