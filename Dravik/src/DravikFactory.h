// The device-action library's factory, one object per process made by the
// library's static initialisation.
#ifndef VESKORA_DRAVIK_DRAVIKFACTORY_H
#define VESKORA_DRAVIK_DRAVIKFACTORY_H

#include <veskora/dravik/IDravikFactory.h>

#include <memory>
#include <string>

namespace com {
namespace veskora {
namespace dravik {

// Has no data members per object, only the two statics below, so the create methods can be const
// and do not affect one another. Each returned reference belongs to the caller; the factory keeps
// none.
class DravikFactory : public IDravikFactory {
public:
    // The object stays owned by sd_singleton: callers must not delete the pointer, nor use it
    // after the library's statics are destroyed.
    static const DravikFactory* instance();

    const std::string& getFactoryType() const override;
    // Throws actionTypeNotSupported for a name it does not know.
    AutoRefCounted<IDravik> createDravik(const std::string& type) const override;
    AutoRefCounted<IGenericRaster> createGenericRaster() const override;
    AutoRefCounted<IPaperCutterAction> createPaperCutterAction() const override;
    AutoRefCounted<IPaperFeedMotorAction> createPaperFeedMotorAction() const override;
    AutoRefCounted<IPeripheralActivateAction> createPeripheralActivateAction() const override;
    AutoRefCounted<IThermalPrintHeadAction> createThermalPrintHeadAction() const override;
    AutoRefCounted<IGenericDeviceAction> createGenericDeviceAction() const override;
    AutoRefCounted<IStatusSchema> createStatusSchemaAction() const override;
    AutoRefCounted<IPanelSwitchConfigurationAction> createPanelSwitchConfigurationAction()
        const override;
    AutoRefCounted<IPageEndAction> createPageEndAction() const override;
    AutoRefCounted<IDravikVector> createDravikVector() const override;
    AutoRefCounted<ISensorVector> createSensorVector() const override;
    AutoRefCounted<ISensor> createSensor() const override;
    // Appends the new sensor to sensorVector instead of returning it.
    void createSensor(const std::string& id, bool value,
                      AutoRefCounted<ISensorVector> sensorVector) const override;

    // Public because the default deleter of sd_singleton has to call it.
    virtual ~DravikFactory();

private:
    static const std::string d_factoryType;
    static std::unique_ptr<const DravikFactory> sd_singleton;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
