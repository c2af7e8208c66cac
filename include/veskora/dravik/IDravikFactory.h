// The device-action library's one factory (kind "DravikFactory"). Every
// create operation returns a new object with one reference for the caller.
#ifndef VESKORA_DRAVIK_IDRAVIKFACTORY_H
#define VESKORA_DRAVIK_IDRAVIKFACTORY_H

#include <veskora/IFactory.h>
#include <veskora/IRefCounted.h>
#include <veskora/dravik/IDravik.h>
#include <veskora/dravik/IDravikVector.h>
#include <veskora/dravik/IGenericDeviceAction.h>
#include <veskora/dravik/IGenericRaster.h>
#include <veskora/dravik/IPageEndAction.h>
#include <veskora/dravik/IPanelSwitchConfigurationAction.h>
#include <veskora/dravik/IPaperCutterAction.h>
#include <veskora/dravik/IPaperFeedMotorAction.h>
#include <veskora/dravik/IPeripheralActivateAction.h>
#include <veskora/dravik/ISensor.h>
#include <veskora/dravik/ISensorVector.h>
#include <veskora/dravik/IStatusSchema.h>
#include <veskora/dravik/IThermalPrintHeadAction.h>

#include <string>

namespace com {
namespace veskora {
namespace dravik {

class IDravikFactory : public IFactory {
public:
    enum DravikFactoryException {
        actionTypeNotSupported = 0
    };

    // An action by its class name ("BinaryStatusSchema", "GenericRaster",
    // "PaperCutterAction", "PaperFeedMotorAction", "PeripheralActivateAction",
    // "ThermalPrintHeadAction", "GenericDeviceAction",
    // "PanelSwitchConfigurationAction", "PageEndAction"); any other name
    // throws actionTypeNotSupported.
    virtual AutoRefCounted<IDravik> createDravik(const std::string& type) const = 0;
    virtual AutoRefCounted<IGenericRaster> createGenericRaster() const = 0;
    virtual AutoRefCounted<IPaperCutterAction> createPaperCutterAction() const = 0;
    virtual AutoRefCounted<IPaperFeedMotorAction> createPaperFeedMotorAction() const = 0;
    virtual AutoRefCounted<IPeripheralActivateAction> createPeripheralActivateAction() const = 0;
    virtual AutoRefCounted<IThermalPrintHeadAction> createThermalPrintHeadAction() const = 0;
    virtual AutoRefCounted<IGenericDeviceAction> createGenericDeviceAction() const = 0;
    virtual AutoRefCounted<IStatusSchema> createStatusSchemaAction() const = 0;
    virtual AutoRefCounted<IPanelSwitchConfigurationAction> createPanelSwitchConfigurationAction() const = 0;
    virtual AutoRefCounted<IPageEndAction> createPageEndAction() const = 0;
    virtual AutoRefCounted<IDravikVector> createDravikVector() const = 0;
    virtual AutoRefCounted<ISensorVector> createSensorVector() const = 0;
    virtual AutoRefCounted<ISensor> createSensor() const = 0;
    // Creates a sensor with id and value and appends it to sensorVector.
    virtual void createSensor(const std::string& id, bool value,
                              AutoRefCounted<ISensorVector> sensorVector) const = 0;

protected:
    ~IDravikFactory() = default;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

extern "C" {
// The factory object; never null.
VESKORA_EXPORT const com::veskora::dravik::IDravikFactory* getDravikFactory();
}

#endif
