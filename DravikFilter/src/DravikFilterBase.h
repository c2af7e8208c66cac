// What every raster image filter shares: the two configuration sets, the
// raster layout hints read once at initialize, the kept handles on the line
// width and resolution that the source emulator keeps current, the filter's
// switch, the gate at the start of every call and the making of rasters in
// the hinted layout.
//
// initialize reads, each on its own so that one failure does not stop the
// next: the colour plane hint ("Interleaved" or missing: interleaved, any
// other text: block), the bytes before and after each scan line (0 when
// missing), the handles on "Hints/Scan Line Width" and "Hints/Resolution"
// (empty when missing), the enable switch (temporary set, then system set,
// then false) and last the filter's own settings. No lookup failure is
// reported; each falls back to its default.
#ifndef VESKORA_DRAVIKFILTER_DRAVIKFILTERBASE_H
#define VESKORA_DRAVIKFILTER_DRAVIKFILTERBASE_H

#include <veskora/CountedObject.h>
#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/ISetting.h>
#include <veskora/dravik/IDravikFactory.h>
#include <veskora/dravik/IGenericRaster.h>
#include <veskora/tolvane/IDravikFilter.h>

#include <cstdint>
#include <string>

namespace com {
namespace veskora {
namespace dravikfilter {

class DravikFilterBase : public CountedObject<tolvane::IDravikFilter> {
public:
    // Stores both sets and reads nothing.
    void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                          AutoRefCounted<configuration::IConfigurationSet> tempConfig) override;
    void initialize() override;

protected:
    // enableKey names the filter's switch; an empty key leaves the switch
    // on, for a filter that decides its enable state at every call.
    explicit DravikFilterBase(const std::string& enableKey);
    ~DravikFilterBase() override;

    // The filter's own settings, read last by initialize.
    virtual void initializeSettings();

    // The gate: the switch is on and the line width and resolution are
    // published and not 0.
    bool gateOpen() const;
    bool hintsPublished() const;
    // The current values through the kept handles; 0 when a handle is empty
    // or its setting does not read as uint32.
    uint32_t lineWidth() const;
    uint32_t resolution() const;

    // A new raster in the hinted layout, initialised with these values.
    AutoRefCounted<dravik::IGenericRaster> makeRaster(uint32_t width, uint32_t height,
                                                      uint32_t rasterResolution,
                                                      uint32_t colorPlanes, bool protectFromMerge,
                                                      bool protectFromCompress,
                                                      dravik::IGenericRaster::ContentType content) const;

    // A per-job setting: the temporary set's value, or when that read fails
    // the system set's; false with the value untouched when both fail.
    bool readJobSetting(const std::string& key, bool* value) const;
    bool readJobSetting(const std::string& key, float* value) const;

    AutoRefCounted<configuration::IConfigurationSet> d_systemConfig;
    AutoRefCounted<configuration::IConfigurationSet> d_tempConfig;
    dravik::IGenericRaster::ColorPlaneHint d_colorPlaneHint;
    uint32_t d_hintBytesBeforeScanLine;
    uint32_t d_hintBytesAfterScanLine;
    AutoRefCounted<const configuration::ISetting> d_hintScanLineWidth;
    AutoRefCounted<const configuration::ISetting> d_hintResolution;
    bool d_enabled;

    static const dravik::IDravikFactory* sd_dravikFactory;

private:
    static uint32_t currentValue(const AutoRefCounted<const configuration::ISetting>& handle);
    AutoRefCounted<const configuration::ISetting> keptHandle(const std::string& key) const;

    std::string d_enableKey;
};

}  // namespace dravikfilter
}  // namespace veskora
}  // namespace com

#endif
