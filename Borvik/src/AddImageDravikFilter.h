// The add-image filter: prints stored images at the top of each page (before
// its first raster or dot feed), at the bottom of each page that printed a
// raster (at its end page or end document, or at the next page or document
// start when it has none), and the per-job coupons that the preprocessor
// announced, at the page end they belong to. The lists
// "Borvik/Top" and "Borvik/Bottom" name their images in the system set and
// print all of them or one per page in turn; the coupons come from the
// "Borvik/Coupons/" settings of the temporary set, which the filter consumes.
// The output is the input with the image rasters inserted, except that each
// cut is held until the next raster, dot feed, page end or page or document
// start, so that a page that got images at its bottom can have its cut fed to
// the cutter; a cut never passes the start of the next page. An image that
// cannot be read or drawn is left out.
#ifndef VESKORA_BORVIK_ADDIMAGEDRAVIKFILTER_H
#define VESKORA_BORVIK_ADDIMAGEDRAVIKFILTER_H

#include "DravikFilterBase.h"

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>
#include <veskora/dravik/IDravikVector.h>
#include <veskora/dravik/IGenericRaster.h>
#include <veskora/dravik/IPaperCutterAction.h>

#include <cstdint>
#include <string>

namespace com {
namespace veskora {
namespace borvik {

class AddImageDravikFilter : public dravikfilter::DravikFilterBase {
public:
    enum Alignment { leftAlign = 0, centreAlign = 1, rightAlign = 2 };
    enum PrintMode { all_PrintMode = 0, cycle_PrintMode = 1 };

    AddImageDravikFilter();

    // A new vector at each call; the input itself when the filter is closed.
    AutoRefCounted<dravik::IDravikVector> filter(
        AutoRefCounted<dravik::IDravikVector> draviks) override;

    // "left" and "right" by name; any other text is centred.
    static Alignment alignmentOf(const std::string& text);

protected:
    ~AddImageDravikFilter() override;
    void initializeSettings() override;

private:
    uint32_t addImages(const std::string& prefix);
    uint32_t addCoupons(const std::string& prefix);
    // Draws the coupon whose name is stored under key, consuming its settings.
    void addCoupon(const std::string& key);
    void popDelimiter();
    // The bottom images and coupons of a page that printed.
    void endPrintedPage();
    void handleCachedCut();
    PrintMode getImagePrintMode(const std::string& prefix) const;
    uint32_t getCycleNumber(const std::string& prefix);
    bool imageNumberExists(const std::string& prefix, uint32_t k) const;
    bool addImageFromListNumber(const std::string& prefix, uint32_t k,
                                dravik::IGenericRaster::ContentType contentType);
    // A raster of the line's width holding the image, or empty when the image
    // cannot be read or does not fit the line.
    AutoRefCounted<dravik::IGenericRaster> getLogoAction(
        const std::string& name, Alignment alignment,
        dravik::IGenericRaster::ContentType contentType) const;
    // The coupon sequence setting of the temporary set and its text, or empty.
    AutoRefCounted<configuration::ISetting> couponSequence(const std::string& prefix,
                                                           std::string* sequence) const;
    bool removeTemporary(const std::string& key);

    AutoRefCounted<dravik::IDravikVector> modifiedDraviks;
    bool printLogoFlag;
    bool enablePageEndAction;
    bool forceCutToFeed;
    AutoRefCounted<dravik::IPaperCutterAction> cachedCutAction;
    bool cutCached;
    bool noFeedNoCut;
    uint32_t d_couponIdx;
    // The last page was ended by a page or document start, and only a cut has
    // come since.
    bool d_pageClosedByStart;

    static const configuration::IConfigurationSetFactory* sd_configFactory;
};

}  // namespace borvik
}  // namespace veskora
}  // namespace com

#endif
