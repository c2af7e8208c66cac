/*
 * Creates the library's actions, rasters, vectors and sensors, handing each out in a counted
 * reference. createDravik chooses the class from a type name at run time, while the typed methods
 * fix it at compile time; either way the caller gets a new object in its default state. A single
 * factory, made during static initialisation, stands behind both exported C functions. Its methods
 * keep no record of what they create, so an object's lifetime depends only on its references.
 */
#include "DravikFactory.h"

#include "BinaryStatusSchema.h"
#include "DeviceAction.h"
#include "DravikVector.h"
#include "GenericRaster.h"
#include "PageEndAction.h"
#include "PanelSwitchConfigurationAction.h"
#include "PaperCutterAction.h"
#include "PaperFeedMotorAction.h"
#include "PeripheralActivateAction.h"
#include "Sensor.h"
#include "SensorVector.h"
#include "ThermalPrintHeadAction.h"

namespace com {
namespace veskora {
namespace dravik {

// Statics of one source file are initialised in the order of their definitions, so this name
// exists before the factory below and is destroyed after it.
const std::string DravikFactory::d_factoryType("DravikFactory");
// Until this line has run, instance() returns null, which matters to static initialisers in other
// source files that may run earlier.
std::unique_ptr<const DravikFactory> DravikFactory::sd_singleton(new DravikFactory);

const DravikFactory* DravikFactory::instance() { return sd_singleton.get(); }

DravikFactory::~DravikFactory() {}

const std::string& DravikFactory::getFactoryType() const { return d_factoryType; }

// Names are matched exactly, including case. They are the strings callers pass in, so renaming a
// class must not change them; "GenericDeviceAction" already differs from its class, DeviceAction.
AutoRefCounted<IDravik> DravikFactory::createDravik(const std::string& type) const {
    // This constructor can throw schemaParserFailureException, so a known name may still fail with
    // something other than actionTypeNotSupported.
    if (type == "BinaryStatusSchema") return AutoRefCounted<IDravik>(new BinaryStatusSchema);
    if (type == "GenericRaster") return AutoRefCounted<IDravik>(new GenericRaster);
    if (type == "PaperCutterAction") return AutoRefCounted<IDravik>(new PaperCutterAction);
    if (type == "PaperFeedMotorAction") return AutoRefCounted<IDravik>(new PaperFeedMotorAction);
    if (type == "PeripheralActivateAction") {
        return AutoRefCounted<IDravik>(new PeripheralActivateAction);
    }
    if (type == "ThermalPrintHeadAction") {
        return AutoRefCounted<IDravik>(new ThermalPrintHeadAction);
    }
    if (type == "GenericDeviceAction") return AutoRefCounted<IDravik>(new DeviceAction);
    if (type == "PanelSwitchConfigurationAction") {
        return AutoRefCounted<IDravik>(new PanelSwitchConfigurationAction);
    }
    if (type == "PageEndAction") return AutoRefCounted<IDravik>(new PageEndAction);
    // Vectors and sensors have no name in the list above, so asking for "SensorVector" or "Sensor"
    // ends here; they are made only by their typed methods.
    throw actionTypeNotSupported;
}

AutoRefCounted<IGenericRaster> DravikFactory::createGenericRaster() const {
    return AutoRefCounted<IGenericRaster>(new GenericRaster);
}

AutoRefCounted<IPaperCutterAction> DravikFactory::createPaperCutterAction() const {
    return AutoRefCounted<IPaperCutterAction>(new PaperCutterAction);
}

AutoRefCounted<IPaperFeedMotorAction> DravikFactory::createPaperFeedMotorAction() const {
    return AutoRefCounted<IPaperFeedMotorAction>(new PaperFeedMotorAction);
}

AutoRefCounted<IPeripheralActivateAction> DravikFactory::createPeripheralActivateAction() const {
    return AutoRefCounted<IPeripheralActivateAction>(new PeripheralActivateAction);
}

AutoRefCounted<IThermalPrintHeadAction> DravikFactory::createThermalPrintHeadAction() const {
    return AutoRefCounted<IThermalPrintHeadAction>(new ThermalPrintHeadAction);
}

AutoRefCounted<IGenericDeviceAction> DravikFactory::createGenericDeviceAction() const {
    return AutoRefCounted<IGenericDeviceAction>(new DeviceAction);
}

// Throws schemaParserFailureException when the XML library is not ready, before any schema text is
// set.
AutoRefCounted<IStatusSchema> DravikFactory::createStatusSchemaAction() const {
    return AutoRefCounted<IStatusSchema>(new BinaryStatusSchema);
}

AutoRefCounted<IPanelSwitchConfigurationAction>
DravikFactory::createPanelSwitchConfigurationAction() const {
    return AutoRefCounted<IPanelSwitchConfigurationAction>(new PanelSwitchConfigurationAction);
}

AutoRefCounted<IPageEndAction> DravikFactory::createPageEndAction() const {
    return AutoRefCounted<IPageEndAction>(new PageEndAction);
}

AutoRefCounted<IDravikVector> DravikFactory::createDravikVector() const {
    return AutoRefCounted<IDravikVector>(new DravikVector);
}

AutoRefCounted<ISensorVector> DravikFactory::createSensorVector() const {
    return AutoRefCounted<ISensorVector>(new SensorVector);
}

AutoRefCounted<ISensor> DravikFactory::createSensor() const {
    return AutoRefCounted<ISensor>(new Sensor);
}

void DravikFactory::createSensor(const std::string& id, bool value,
                                 AutoRefCounted<ISensorVector> sensorVector) const {
    // A null vector makes the call do nothing: no sensor is made and no error is reported.
    if (!sensorVector) return;
    AutoRefCounted<ISensor> sensor(new Sensor);
    sensor->setId(id);
    sensor->setValue(value);
    // The id and value are set beforehand because the vector receives the sensor as const.
    sensorVector->putLast(const_pointer_cast<const ISensor>(sensor));
}

}  // namespace dravik
}  // namespace veskora
}  // namespace com

extern "C" {

// Returns the same object as getDravikFactory, seen through its more general interface. C linkage
// keeps both names unmangled, so a program that loads the library at run time can look them up by
// plain name.
VESKORA_EXPORT const com::veskora::IFactory* getFactory() {
    return com::veskora::dravik::DravikFactory::instance();
}

VESKORA_EXPORT const com::veskora::dravik::IDravikFactory* getDravikFactory() {
    return com::veskora::dravik::DravikFactory::instance();
}
}
