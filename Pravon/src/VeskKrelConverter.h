// The raster target converter: turns the final vector of device actions into
// raster printer command bytes, one target output data per action, and each
// status schema action into a MultiByteStatus.
//
// The emulation mode ("Pravon/Emulation", read at every setConfiguration)
// chooses the command language; setConfiguration also publishes the raster
// layout the mode needs into the temporary set ("Hints/..."), at most once per
// temporary set. initialize reads the paper width, compression, back feed and
// compressibility settings once. No read failure is reported: each setting
// falls back to its default. produceHurvels lets exceptions of the actions,
// rasters, blocks and vectors pass out untranslated.
#ifndef VESKORA_PRAVON_VESKKRELCONVERTER_H
#define VESKORA_PRAVON_VESKKRELCONVERTER_H

#include <veskora/CountedObject.h>
#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/dravik/IDravikVector.h>
#include <veskora/dravik/IGenericDeviceAction.h>
#include <veskora/dravik/IGenericRaster.h>
#include <veskora/dravik/IPanelSwitchConfigurationAction.h>
#include <veskora/dravik/IPaperCutterAction.h>
#include <veskora/dravik/IPaperFeedMotorAction.h>
#include <veskora/dravik/IPeripheralActivateAction.h>
#include <veskora/dravik/IThermalPrintHeadAction.h>
#include <veskora/hurvel/IHurvelFactory.h>
#include <veskora/hurvel/IHurvelVector.h>
#include <veskora/tolvane/ITargetConverter.h>
#include <veskora/tolvane/ITolvaneFactory.h>

#include <cstddef>
#include <cstdint>

namespace com {
namespace veskora {
namespace pravon {

class VeskKrelConverter : public CountedObject<tolvane::ITargetConverter> {
public:
    enum EmulationMode : uint32_t {
        lineMode = 0,
        blockLineMode = 1,
        veskRasterMode = 2,
        modifiedVeskRasterMode = 3
    };

    VeskKrelConverter();

    void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                          AutoRefCounted<configuration::IConfigurationSet> tempConfig) override;
    void initialize() override;
    // Null for an empty (or null) input vector.
    AutoRefCounted<hurvel::IHurvelVector> produceHurvels(
        AutoRefCounted<dravik::IDravikVector> draviks) override;

    // Feed dots at resolution dots per inch in the printer's 203 dots per
    // inch, truncated toward zero; 0 for a resolution of 0.
    int32_t convertResolution(int32_t dots, uint32_t resolution) const;

protected:
    virtual ~VeskKrelConverter();

private:
    VeskKrelConverter(const VeskKrelConverter&) = delete;
    VeskKrelConverter& operator=(const VeskKrelConverter&) = delete;

    void readEmulation();
    void writeHints();
    bool producesCommands() const;

    void useEmulation(AutoRefCounted<hurvel::IHurvelVector> hurvels) const;
    void produceAction(AutoRefCounted<dravik::IDravik> action,
                       AutoRefCounted<hurvel::IHurvelVector> hurvels) const;
    void produceMechAction(AutoRefCounted<dravik::IDravik> action,
                           AutoRefCounted<hurvel::IHurvelVector> hurvels) const;
    void produceDeviceAction(AutoRefCounted<dravik::IGenericDeviceAction> action,
                             AutoRefCounted<hurvel::IHurvelVector> hurvels) const;
    void produceRasterOutputData(AutoRefCounted<dravik::IGenericRaster> raster,
                                 AutoRefCounted<hurvel::IHurvelVector> hurvels) const;
    void produceBlockRaster(AutoRefCounted<dravik::IGenericRaster> raster,
                            AutoRefCounted<hurvel::IHurvelVector> hurvels) const;
    void produceInterleavedRaster(AutoRefCounted<dravik::IGenericRaster> raster,
                                  AutoRefCounted<hurvel::IHurvelVector> hurvels) const;
    void producePaperCutAction(AutoRefCounted<dravik::IPaperCutterAction> action,
                               AutoRefCounted<hurvel::IHurvelVector> hurvels) const;
    void producePaperFeedMotorAction(AutoRefCounted<dravik::IPaperFeedMotorAction> action,
                                     AutoRefCounted<hurvel::IHurvelVector> hurvels) const;
    void producePeripheralDriveCircuitAction(
        AutoRefCounted<dravik::IPeripheralActivateAction> action,
        AutoRefCounted<hurvel::IHurvelVector> hurvels) const;
    void produceThermalPrintHeadAction(AutoRefCounted<dravik::IThermalPrintHeadAction> action,
                                       AutoRefCounted<hurvel::IHurvelVector> hurvels) const;
    void producePanelSwitchConfigurationAction(
        AutoRefCounted<dravik::IPanelSwitchConfigurationAction> action,
        AutoRefCounted<hurvel::IHurvelVector> hurvels) const;

    // Appends one output data holding a copy of the bytes (none: empty).
    static void appendCommand(AutoRefCounted<hurvel::IHurvelVector> hurvels,
                              const unsigned char* bytes, size_t length);

    AutoRefCounted<configuration::IConfigurationSet> d_systemConfig;
    AutoRefCounted<configuration::IConfigurationSet> d_tempConfig;
    uint32_t d_paperWidth;
    uint32_t d_compressV;
    uint32_t d_compressH;
    uint32_t d_backFeed;
    uint32_t d_compressibilityH;
    EmulationMode d_emulation;

    static const hurvel::IHurvelFactory* sd_hurvelFactory;
    static const tolvane::ITolvaneFactory* sd_tolvaneFactory;
    static const configuration::IConfigurationSetFactory* sd_configFactory;
};

}  // namespace pravon
}  // namespace veskora
}  // namespace com

#endif
