/*
 * Gives raster filters their common setup, gate and raster making. setConfiguration has to come
 * before initialize, which reads from the sets stored there. Layout hints and the switch are
 * copied once, while line width and resolution are read through kept handles at each call, so the
 * gate can open or close between calls without another initialize.
 */
#include "DravikFilterBase.h"

#include <veskora/configuration/SettingReader.h>

namespace com {
namespace veskora {
namespace dravikfilter {

using configuration::IConfigurationSet;
using configuration::ISetting;
using configuration::SettingReader;
using dravik::IGenericRaster;

const dravik::IDravikFactory* DravikFilterBase::sd_dravikFactory = getDravikFactory();

// A named switch starts off and stays off until initialize reads it; with an empty key initialize
// skips that read.
DravikFilterBase::DravikFilterBase(const std::string& enableKey)
    : d_colorPlaneHint(IGenericRaster::interleavedHint),
      d_hintBytesBeforeScanLine(0),
      d_hintBytesAfterScanLine(0),
      d_enabled(enableKey.empty()),
      d_enableKey(enableKey) {}

DravikFilterBase::~DravikFilterBase() {}

void DravikFilterBase::setConfiguration(AutoRefCounted<IConfigurationSet> systemConfig,
                                        AutoRefCounted<IConfigurationSet> tempConfig) {
    d_systemConfig = systemConfig;
    d_tempConfig = tempConfig;
}

void DravikFilterBase::initialize() {
    std::string planeHint;
    d_colorPlaneHint = IGenericRaster::interleavedHint;
    // The comparison is exact, so "interleaved" in lower case selects the block layout.
    if (SettingReader::readText(d_tempConfig, "Hints/Color Plane Hint", &planeHint) &&
        planeHint != "Interleaved") {
        d_colorPlaneHint = IGenericRaster::blockHint;
    }
    d_hintBytesBeforeScanLine = 0;
    // The value is zeroed before the read and again on failure, so nothing from an earlier
    // initialize or a failed read remains.
    if (!SettingReader::readUInt32(d_tempConfig, "Hints/Bytes Before Scan Line",
                                   &d_hintBytesBeforeScanLine)) {
        d_hintBytesBeforeScanLine = 0;
    }
    d_hintBytesAfterScanLine = 0;
    if (!SettingReader::readUInt32(d_tempConfig, "Hints/Bytes After Scan Line",
                                   &d_hintBytesAfterScanLine)) {
        d_hintBytesAfterScanLine = 0;
    }
    d_hintScanLineWidth = keptHandle("Hints/Scan Line Width");
    d_hintResolution = keptHandle("Hints/Resolution");
    if (!d_enableKey.empty()) {
        d_enabled = false;
        if (!readJobSetting(d_enableKey, &d_enabled)) d_enabled = false;
    }
    // Runs last so that an override can already use the hints, handles and switch.
    initializeSettings();
}

void DravikFilterBase::initializeSettings() {}

// With no temporary set or a failed lookup the handle is empty, which currentValue turns into 0
// and so keeps the gate closed.
AutoRefCounted<const ISetting> DravikFilterBase::keptHandle(const std::string& key) const {
    if (!d_tempConfig) return AutoRefCounted<const ISetting>();
    try {
        return d_tempConfig->retrieveLockedSetting(key);
    } catch (IConfigurationSet::ConfigurationSetException) {
        return AutoRefCounted<const ISetting>();
    }
}

uint32_t DravikFilterBase::currentValue(const AutoRefCounted<const ISetting>& handle) {
    if (!handle) return 0;
    uint32_t value = 0;
    try {
        handle->getValue(&value);
    } catch (ISetting::SettingException) {
        return 0;
    }
    return value;
}

uint32_t DravikFilterBase::lineWidth() const { return currentValue(d_hintScanLineWidth); }

uint32_t DravikFilterBase::resolution() const { return currentValue(d_hintResolution); }

// 0 doubles as the sign for a missing value, so a setting that really holds 0 also counts as
// unpublished.
bool DravikFilterBase::hintsPublished() const { return lineWidth() != 0 && resolution() != 0; }

bool DravikFilterBase::gateOpen() const { return d_enabled && hintsPublished(); }

// The hints are set before initialize, so the raster has its layout when the dimensions arrive.
AutoRefCounted<IGenericRaster> DravikFilterBase::makeRaster(
    uint32_t width, uint32_t height, uint32_t rasterResolution, uint32_t colorPlanes,
    bool protectFromMerge, bool protectFromCompress, IGenericRaster::ContentType content) const {
    AutoRefCounted<IGenericRaster> raster = sd_dravikFactory->createGenericRaster();
    raster->setHints(d_colorPlaneHint, d_hintBytesBeforeScanLine, d_hintBytesAfterScanLine);
    raster->initialize(width, height, rasterResolution, colorPlanes, protectFromMerge,
                       protectFromCompress, content);
    return raster;
}

// The result tells whether a read worked, not what was read: a false stored in the temporary set
// still wins over a true in the system set.
bool DravikFilterBase::readJobSetting(const std::string& key, bool* value) const {
    return SettingReader::readBool(d_tempConfig, key, value) ||
           SettingReader::readBool(d_systemConfig, key, value);
}

bool DravikFilterBase::readJobSetting(const std::string& key, float* value) const {
    return SettingReader::readFloat(d_tempConfig, key, value) ||
           SettingReader::readFloat(d_systemConfig, key, value);
}

}  // namespace dravikfilter
}  // namespace veskora
}  // namespace com
